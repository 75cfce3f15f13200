#include "zentyrtray/profiles/ProfileClassification.h"

#include "common/base/RegularFile.h"
#include "common/texts/WhatsNewCheck.h"
#include "zentyrtray/core/RoomLightSwitching.h"

#include <QStringDecoder>
#include <QtEndian>

#include <iconv.h>
#include <lcms2.h>

#include <vector>

namespace zentyr::tray {
namespace {

bool hasTag(cmsHPROFILE profile, uint32_t tag) { return cmsIsTag(profile, cmsTagSignature(tag)); }

// The copyright's plain text for empty language and country codes; nothing when the tag is
// missing or lcms2 does not read it as multi-localised text.
QString copyrightText(cmsHPROFILE profile)
{
    if (!hasTag(profile, signature("cprt")))
        return {};
    const auto* text = static_cast<const cmsMLU*>(cmsReadTag(profile, cmsSigCopyrightTag));
    if (!text)
        return {};
    // Without a buffer lcms2 only reports the size it needs. The text belongs to the profile and
    // is not freed here.
    const cmsUInt32Number bytes = cmsMLUgetASCII(text, cmsNoLanguage, cmsNoCountry, nullptr, 0);
    if (bytes == 0)
        return {};
    std::vector<char> ascii(bytes + 1, '\0');
    cmsMLUgetASCII(text, cmsNoLanguage, cmsNoCountry, ascii.data(), bytes);
    return QString::fromLatin1(ascii.data());
}

// Gives an empty text when the converter is not available or the bytes are not valid Shift-JIS.
QString shiftJis(const QByteArray& bytes)
{
    iconv_t converter = iconv_open("UTF-8", "SHIFT_JIS");
    if (converter == iconv_t(-1))
        return {};
    QByteArray in = bytes;
    QByteArray out(bytes.size() * 4 + 4, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    size_t inLeft = size_t(in.size()), outLeft = size_t(out.size());
    const size_t done = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(converter);
    if (done == size_t(-1))
        return {};
    // The length is the buffer's size less what iconv left over: two bytes get a buffer of 12, and
    // a character of three UTF-8 bytes leaves 9.
    return QString::fromUtf8(out.constData(), out.size() - qsizetype(outLeft));
}

}  // namespace

ProfileClass DoTestProfile(const OpenedProfile& opened)
{
    auto* profile = static_cast<cmsHPROFILE>(opened.handle());
    ProfileClass result;
    bool low = false, med = false, high = false;
    QString baseName;
    // The level flags and the base name are needed for the call only; the result keeps just the
    // yes or no.
    result.isRLS = IsRLSProfileName(GetNameFromDesc(&opened, false), low, med, high, baseName);
    result.isZentyrTuned = hasTag(profile, signature("QV01"));
    result.isOrvanta = copyrightText(profile).contains(QLatin1String("Orvanta"), Qt::CaseInsensitive);
    result.hasLUT = hasTag(profile, signature("vcgt"));
    result.has3DLut = hasTag(profile, signature("A2B0"));
    if (result.isOrvanta && result.hasLUT)
        result.isOrvantaQV03 = hasTag(profile, signature("QV03"));
    // A class not named here leaves all of these flags false.
    switch (uint32_t(cmsGetDeviceClass(profile))) {
    case signature("scnr"): result.isScanner = true; break;
    case signature("mntr"): result.isDisplay = true; break;
    case signature("prtr"): result.isPrinter = true; break;
    case signature("link"): result.isDeviceLink = true; break;
    case signature("abst"): result.isAbstract = true; break;
    case signature("spac"): result.isColorSpace = true; break;
    case signature("nmcl"): result.isNamedColor = true; break;
    default: break;
    }
    // This must follow the switch, which may have set isDisplay. Clearing it keeps a tablet
    // profile out of the list's display filter.
    result.isTablet = hasTag(profile, signature("QV04"));
    if (result.isTablet)
        result.isDisplay = false;
    return result;
}

uint32_t profileColorSpace(const OpenedProfile& profile)
{
    return uint32_t(cmsGetColorSpace(static_cast<cmsHPROFILE>(profile.handle())));
}

int64_t GetPlatformFromProfileHeader(const QString& file)
{
    if (file.isEmpty())
        return 0;
    const base::Result<QByteArray> header = base::readRegularFileStart(file, 128);
    // The field fills bytes 40 to 43, so at least 44 bytes are needed.
    if (!header.ok() || header.value().size() < 44)
        return 0;
    return int64_t(qFromBigEndian<qint32>(header.value().constData() + 40));
}

QString GetStringFrom4ByteInteger(int64_t value)
{
    // A negative number from the signed header field keeps its bit pattern here, so -1 becomes
    // 0xFFFFFFFF.
    const auto bits = uint32_t(uint64_t(value) & 0xFFFFFFFFu);
    QString text;
    // 0x4D534654 gives 4D, 53, 46 and 54 in turn, which is "MSFT".
    for (int shift = 24; shift >= 0; shift -= 8)
        text += QChar(char16_t((bits >> shift) & 0xFF));
    return text;
}

uint32_t SwapInt32BigToHost(uint32_t value) { return qFromBigEndian(value); }

uint32_t SwapOSTypeBigToHost(uint32_t code)
{
    // The code's four characters in reverse order on a little-endian host.
    return qFromBigEndian(code);
}

QString ProfileCreationDateTime(const OpenedProfile&, double& seconds)
{
    seconds = 0;
    return {};
}

QString GetFixedDateTimeFromMixedString(const QByteArray& bytes, const QString& language)
{
    const bool japanese = language.compare(QLatin1String("JPN"), Qt::CaseInsensitive) == 0;
    // Each pair gets a fresh decoder, so nothing carries over from one to the next. In UTF-16 the
    // bytes 00 41 give "A"; bytes past the end give an empty text.
    auto pair = [&](qsizetype at) {
        const QByteArray two = bytes.mid(at, 2);
        if (japanese)
            return shiftJis(two);
        QStringDecoder utf16(QStringDecoder::Utf16BE);
        return QString(utf16(two));
    };
    return pair(0) + pair(2) + QString::fromUtf8(bytes.mid(4));
}

QString GetFixedDateTimeFromMixedString(const QString& text)
{
    return GetFixedDateTimeFromMixedString(text.toLocal8Bit(), texts::WhatsNewCheck::kLanguage());
}

}  // namespace zentyr::tray
