#include "lutorix/ICCProfile.h"

#include "lutorix/HostCallbacks.h"
#include "lutorix/LibraryUtils.h"

#include <QLocale>

#include <cstdio>
#include <ctime>

namespace zentyr::lutorix {
namespace {

constexpr int kMaxDescriptionUnits = 255;
constexpr int32_t kPrefICCFileVersion = 1;
constexpr int kScriptCodeBytes = 67;

bool knownClass(uint32_t deviceClass)
{
    for (const uint32_t known : {sig("abst"), sig("link"), sig("mntr"), sig("prtr"), sig("scnr"), sig("spac")})
        if (deviceClass == known)
            return true;
    return false;
}

QString cutToUnits(const QString& text, int units)
{
    QString cut = text.left(units);
    // A cut between the halves of a surrogate pair would leave an invalid character, so the first
    // half goes too: 255 units ending that way become 254.
    if (cut.size() == units && cut.back().isHighSurrogate())
        cut.chop(1);
    return cut;
}

void appendBE32(QByteArray& bytes, uint32_t v)
{
    uint8_t b[4];
    putBE32(b, v);
    bytes.append(reinterpret_cast<const char*>(b), 4);
}

void appendBE16(QByteArray& bytes, uint16_t v)
{
    uint8_t b[2];
    putBE16(b, v);
    bytes.append(reinterpret_cast<const char*>(b), 2);
}

QByteArray utf16BE(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text)
        appendBE16(bytes, c.unicode());
    return bytes;
}

// Two ASCII letters of a locale code; the fallback when the locale has none.
QByteArray twoLetters(const QString& code, const char* fallback)
{
    // Always hands back two bytes for a two-letter fallback, which the fixed offsets in mlucTag
    // depend on.
    QByteArray letters = code.toLatin1().left(2);
    return letters.size() == 2 ? letters : QByteArray(fallback);
}

QByteArray tintaraStamp()
{
    const std::time_t now = std::time(nullptr);
    // Zeroed first, so the fields hold defined values even if localtime_r fails.
    std::tm t{};
    localtime_r(&now, &t);
    char text[64];
    std::snprintf(text, sizeof text, "TINTARA %04d%02d%02d%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

}  // namespace

bool iccVersion4() { return RBA_GetPrefsVal(kPrefICCFileVersion) == 1; }

// A version 2 `text` tag holds 7-bit ASCII: "©" becomes "(c)", anything else outside ASCII "?".
QByteArray asciiText(const QByteArray& utf8)
{
    QByteArray ascii;
    for (const QChar c : QString::fromUtf8(utf8)) {
        // A character outside the basic plane arrives as two surrogates; the high one gives the
        // "?" and the low one nothing, so it counts once.
        if (c.unicode() < 0x80)
            ascii += static_cast<char>(c.unicode());
        else if (c == QChar(0x00A9))
            ascii += "(c)";
        else if (!c.isLowSurrogate())
            ascii += '?';
    }
    return ascii;
}

QByteArray textTag(const QByteArray& zeroTerminatedText)
{
    QByteArray bytes("text\0\0\0\0", 8);
    bytes.append(zeroTerminatedText);
    return bytes;
}

QByteArray mlucTag(const QString& text)
{
    const QByteArray string = utf16BE(cutToUnits(text, kMaxDescriptionUnits));
    QByteArray bytes("mluc\0\0\0\0", 8);
    // One record of 12 bytes: language, country, length in bytes and offset. The text starts at 28
    // because 8 head bytes, 4 for the count, 4 for the record size and the 12 record bytes precede
    // it. "Hi" has length 4 and makes a 32-byte tag.
    appendBE32(bytes, 1);
    appendBE32(bytes, 12);
    bytes.append(twoLetters(LanguageCode(), "en"));
    bytes.append(twoLetters(CountryCode(), "US"));
    appendBE32(bytes, uint32_t(string.size()));
    appendBE32(bytes, 28);
    bytes.append(string);
    return bytes;
}

void ICCProfile::CreateProfile(const QUrl& url)
{
    if (!url.isLocalFile())
        throw ICCSystemFailure{kProfileFileNotFound};
    mProfile = ProfileElements::create(url.toLocalFile());
}

void ICCProfile::OpenProfile(const QUrl& url)
{
    if (!url.isLocalFile())
        throw ICCSystemFailure{kProfileFileNotFound};
    int16_t status = 0;
    std::unique_ptr<ProfileElements> opened = ProfileElements::open(url.toLocalFile(), &status);
    if (!opened)
        throw ICCSystemFailure{status};
    // Replaced only after a successful open, so a failure leaves the current profile in place.
    mProfile = std::move(opened);
}

void ICCProfile::CloseProfile() { mProfile.reset(); }

void ICCProfile::requireProfile() const
{
    if (!mProfile)
        throw ICCSystemFailure{kProfileFileNotFound};
}

int16_t ICCProfile::writeElement(uint32_t signature, const QByteArray& bytes)
{
    requireProfile();
    mProfile->writeTag(signature, bytes);
    // Updates after every tag, and the status goes back to the caller, who decides whether to
    // throw or return it.
    return mProfile->update();
}

void ICCProfile::SetupProfileHeader()
{
    // Starts from a fresh header, so values set in mHeader earlier are lost.
    mHeader = IccHeader{};
    mHeader.size = 128;
    mHeader.version = iccVersion4() ? 0x04000000 : 0x02400000;
    // With a class not in the list, the class and both colour space fields keep their defaults. Of
    // the known classes, only mntr and scnr get RGB and XYZ.
    if (knownClass(mDeviceClass)) {
        mHeader.deviceClass = mDeviceClass;
        if (mDeviceClass == sig("mntr") || mDeviceClass == sig("scnr")) {
            mHeader.colorSpace = sig("RGB ");
            mHeader.pcs = sig("XYZ ");
        }
    }
    mHeader.stampNow();
    mHeader.magic = sig("acsp");
    mHeader.platform = sig("APPL");
    mHeader.manufacturer = sig("NONE");
    std::copy(std::begin(kD50Fixed), std::end(kD50Fixed), mHeader.illuminant);
    mHeader.creator = sig("Nkzt");
}

void ICCProfile::WriteProfileHeader()
{
    requireProfile();
    mProfile->setHeader(mHeader);
    if (const int16_t status = mProfile->update())
        throw ICCSystemFailure{status};
}

void ICCProfile::SetProfileCopyright(const char* text)
{
    const QByteArray body(text ? text : "");
    mCopyright = body;
    mCopyright.resize((body.size() + 4) / 4 * 4, '\0');
}

void ICCProfile::WriteProfileCopyright()
{
    if (mCopyright.isEmpty())
        throw ICCWriterFailure{kErrNoMemory108};
    // Version 4 has no `text` copyright: it is written as `mluc` there.
    QByteArray ascii = asciiText(QByteArray(mCopyright.constData()));
    // Reading through constData() stopped at the first zero and dropped the old padding. It is
    // computed again because the length can change: "© A" is 4 bytes in UTF-8, but "(c) A" is 5
    // and is padded to 8.
    ascii.resize((ascii.size() + 4) / 4 * 4, '\0');
    const QByteArray tag = iccVersion4() ? mlucTag(QString::fromUtf8(mCopyright.constData())) : textTag(ascii);
    if (const int16_t status = writeElement(sig("cprt"), tag))
        throw ICCSystemFailure{status};
}

void ICCProfile::SetProfileDescription(const QString& description)
{
    mDescription = description;
    mHasDescription = true;
}

void ICCProfile::WriteProfileDescription()
{
    if (iccVersion4())
        WriteDescTag4();
    else
        WriteDescTag2();
}

void ICCProfile::WriteDescTag2()
{
    if (!mHasDescription)
        throw ICCWriterFailure{kErrNoMemory108};
    const QString text = cutToUnits(mDescription, kMaxDescriptionUnits);
    QByteArray ascii = CFStringToASCII(text);
    if (ascii.isEmpty())
        ascii = tintaraStamp();
    // The Macintosh part is a fixed field of 67 bytes, so the text is held to 66 to leave room for
    // its terminator.
    QByteArray script = CFStringToMac(text).left(kScriptCodeBytes - 1);

    QByteArray tag("desc\0\0\0\0", 8);
    // Both counts include the terminator: this one is in bytes, the Unicode one below in 16-bit
    // units.
    appendBE32(tag, uint32_t(ascii.size() + 1));
    tag.append(ascii).append('\0');
    appendBE32(tag, 0);  // Unicode language code
    appendBE32(tag, uint32_t(text.size() + 1));
    tag.append(utf16BE(text));
    appendBE16(tag, 0);
    appendBE16(tag, 0);  // ScriptCode: Roman
    tag.append(char(script.isEmpty() ? 0 : script.size() + 1));
    script.resize(kScriptCodeBytes, '\0');
    tag.append(script);
    // Cleared before the write, so the description is used up even if writing fails;
    // SetProfileDescription has to be called again before another attempt.
    mHasDescription = false;
    mDescription.clear();
    if (const int16_t status = writeElement(sig("desc"), tag))
        throw ICCSystemFailure{status};
}

void ICCProfile::WriteDescTag4()
{
    if (!mHasDescription)
        throw ICCWriterFailure{kErrNoMemory108};
    const QByteArray tag = mlucTag(mDescription);
    // Used up before the write here as well, so both versions need a new description for each
    // profile.
    mHasDescription = false;
    mDescription.clear();
    if (const int16_t status = writeElement(sig("desc"), tag))
        throw ICCSystemFailure{status};
}

}  // namespace zentyr::lutorix
