/*
 * Writes test profiles to disk through lcms2 and reads their tags back as raw bytes, so that a
 * test can compare other readers with lcms2. The writer starts from lcms2's sRGB profile and lays
 * the caller's tags over it; vcgtTag makes the bytes for one such tag. Tag names go through the
 * same packing on writing and reading.
 */
#include "tests/store/ProfileTestSupport.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtEndian>

#include <lcms2.h>

namespace zentyr::store::test {
namespace {

// Packs four characters with the first in the highest byte, so "vcgt" becomes 0x76636774. The text
// must have at least four characters; later ones are ignored.
cmsTagSignature signatureOf(const QString& tag)
{
    const QByteArray text = tag.toLatin1();
    return static_cast<cmsTagSignature>((uint32_t(uint8_t(text[0])) << 24) | (uint32_t(uint8_t(text[1])) << 16) |
                                        (uint32_t(uint8_t(text[2])) << 8) | uint32_t(uint8_t(text[3])));
}

}  // namespace

QString writeProfile(const QString& name, const QMap<QString, QByteArray>& rawTags)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation) + "/profiles";
    QDir().mkpath(folder);
    const QString path = folder + "/" + name;
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    for (auto it = rawTags.begin(); it != rawTags.end(); ++it)
        cmsWriteRawTag(profile, signatureOf(it.key()), it.value().constData(), static_cast<cmsUInt32Number>(it.value().size()));
    // lcms2 writes the file here, so the raw tags must be in the profile by now.
    cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
    cmsCloseProfile(profile);
    return path;
}

QByteArray lcmsRawTag(const QString& path, const QString& tag)
{
    cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
    if (!profile)
        return {};
    QByteArray bytes;
    if (cmsIsTag(profile, signatureOf(tag))) {
        // With no buffer, cmsReadRawTag returns the tag's size; the second call then fills the
        // bytes.
        bytes.resize(static_cast<qsizetype>(cmsReadRawTag(profile, signatureOf(tag), nullptr, 0)));
        cmsReadRawTag(profile, signatureOf(tag), bytes.data(), static_cast<cmsUInt32Number>(bytes.size()));
    }
    cmsCloseProfile(profile);
    return bytes;
}

bool lcmsHasTag(const QString& path, const QString& tag)
{
    cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
    // A file that can't be opened counts as not having the tag.
    const bool has = profile && cmsIsTag(profile, signatureOf(tag));
    if (profile)
        cmsCloseProfile(profile);
    return has;
}

QByteArray vcgtTag(int entryCount, int entrySize, int channels, uint32_t tagType)
{
    // Starting from zeros leaves bytes 4 to 7, which no line below sets, at zero.
    QByteArray tag(18, '\0');
    // Valid only until the first append, which may move the bytes, so the header is finished
    // before the table.
    auto* head = reinterpret_cast<uchar*>(tag.data());
    qToBigEndian<uint32_t>(0x76636774u, head);  // "vcgt"
    qToBigEndian<uint32_t>(tagType, head + 8);
    qToBigEndian<uint16_t>(static_cast<uint16_t>(channels), head + 12);
    qToBigEndian<uint16_t>(static_cast<uint16_t>(entryCount), head + 14);
    qToBigEndian<uint16_t>(static_cast<uint16_t>(entrySize), head + 16);
    const int top = entrySize == 1 ? 255 : 65535;
    // Channels follow one another whole, not interleaved. With 256 one-byte entries the last
    // values are 255, 255 * 7 / 8 = 223 and 255 * 6 / 8 = 191. A single entry is 0, which avoids
    // dividing by entryCount - 1.
    for (int c = 0; c < channels; ++c) {
        for (int i = 0; i < entryCount; ++i) {
            // Each channel a ramp scaled down a little more: red full, green 7/8, blue 6/8.
            const int value = entryCount > 1 ? top * i / (entryCount - 1) * (8 - c) / 8 : 0;
            if (entrySize == 1) {
                tag.append(static_cast<char>(value));
            } else {
                char bytes[2];
                qToBigEndian<uint16_t>(static_cast<uint16_t>(value), bytes);
                tag.append(bytes, 2);
            }
        }
    }
    return tag;
}

}  // namespace zentyr::store::test
