/*
 * Makes ICC profiles for tests and reads them back by two separate paths: through lcms2, and
 * through RawProfile, which walks the tag table by offset without the library. Profiles come from
 * lcms2 with raw tags put in (writeProfile) or are laid out byte by byte (buildProfile), so one
 * path can be checked against the other. Numbers in a profile are big-endian, which the be and
 * appendBE helpers keep on any machine.
 */
#include "tests/support/ProfileReadBack.h"

#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <lcms2.h>

namespace zentyr::test {
namespace {

// Needs four characters, the first highest: "vcgt" gives 0x76636774. The uint8_t casts keep a
// character above 127 from sign-extending over the others.
cmsTagSignature signatureOf(const QString& tag)
{
    const QByteArray text = tag.toLatin1();
    return static_cast<cmsTagSignature>((uint32_t(uint8_t(text[0])) << 24) | (uint32_t(uint8_t(text[1])) << 16) |
                                        (uint32_t(uint8_t(text[2])) << 8) | uint32_t(uint8_t(text[3])));
}

void appendBE32(QByteArray& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char(v >> (24 - 8 * i)));
}

}  // namespace

QString writeProfile(const QString& name, const QMap<QString, QByteArray>& rawTags)
{
    // One folder per test process, removed when it ends: test binaries run side by side and
    // reuse profile names.
    static const QTemporaryDir profiles(QDir::tempPath() + "/zentyr-test-profiles-XXXXXX");
    const QString folder = profiles.path();
    const QString path = folder + "/" + name;
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    // The bytes go in unparsed, so each value must carry its own type signature and reserved
    // bytes, as vcgtTag's result does.
    for (auto it = rawTags.begin(); it != rawTags.end(); ++it)
        cmsWriteRawTag(profile, signatureOf(it.key()), it.value().constData(),
                       static_cast<cmsUInt32Number>(it.value().size()));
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
        // Without a buffer the call only returns the tag's size; the second one fills the bytes.
        bytes.resize(static_cast<qsizetype>(cmsReadRawTag(profile, signatureOf(tag), nullptr, 0)));
        cmsReadRawTag(profile, signatureOf(tag), bytes.data(), static_cast<cmsUInt32Number>(bytes.size()));
    }
    cmsCloseProfile(profile);
    return bytes;
}

bool lcmsHasTag(const QString& path, const QString& tag)
{
    cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
    const bool has = profile && cmsIsTag(profile, signatureOf(tag));
    if (profile)
        cmsCloseProfile(profile);
    return has;
}

std::vector<uint16_t> lcmsVcgtSteps(const QString& path)
{
    std::vector<uint16_t> steps;
    cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
    // The curves belong to the profile, so they are evaluated before it is closed.
    const auto* curves = profile ? static_cast<cmsToneCurve**>(cmsReadTag(profile, cmsSigVcgtTag)) : nullptr;
    // i * 257 spreads 0 to 255 over the full 16 bits (255 * 257 = 65535), giving 768 steps, red's
    // first; without the tag the list stays empty.
    for (int channel = 0; curves && channel < 3; ++channel)
        for (int i = 0; i < 256; ++i)
            steps.push_back(cmsEvalToneCurve16(curves[channel], uint16_t(i * 257)));
    if (profile)
        cmsCloseProfile(profile);
    return steps;
}

QByteArray vcgtTag(int entryCount, int entrySize, int channels, uint32_t tagType)
{
    // Bytes 4 to 7 are reserved and stay zero; the entries follow from byte 18.
    QByteArray tag(18, '\0');
    auto* head = reinterpret_cast<uchar*>(tag.data());
    qToBigEndian<uint32_t>(0x76636774u, head);  // "vcgt"
    qToBigEndian<uint32_t>(tagType, head + 8);
    qToBigEndian<uint16_t>(static_cast<uint16_t>(channels), head + 12);
    qToBigEndian<uint16_t>(static_cast<uint16_t>(entryCount), head + 14);
    qToBigEndian<uint16_t>(static_cast<uint16_t>(entrySize), head + 16);
    const int top = entrySize == 1 ? 255 : 65535;
    for (int c = 0; c < channels; ++c) {
        // With 256 one-byte entries the last is 255 for red, 223 for green and 191 for blue. A
        // single entry is 0, as the ramp would divide by zero.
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

// Does not check the range: the caller makes sure that four bytes from o on exist.
uint32_t be32(const QByteArray& b, int o)
{
    const auto* p = reinterpret_cast<const uint8_t*>(b.constData()) + o;
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

uint16_t be16(const QByteArray& b, int o)
{
    const auto* p = reinterpret_cast<const uint8_t*>(b.constData()) + o;
    return uint16_t(p[0] << 8 | p[1]);
}

RawProfile RawProfile::read(const QString& path) { return parse(readFile(path)); }

RawProfile RawProfile::parse(const QByteArray& bytes)
{
    RawProfile profile;
    profile.bytes = bytes;
    // 128 bytes of header and 4 of tag count; anything shorter gives a profile without rows.
    if (bytes.size() < 132)
        return profile;
    const uint32_t count = be32(bytes, 128);
    // A count larger than the file holds ends at the last whole row: 156 bytes have room for two,
    // whatever the count says.
    for (uint32_t i = 0; i < count && 132 + 12 * (i + 1) <= uint32_t(bytes.size()); ++i) {
        const int row = int(132 + 12 * i);
        profile.rows.push_back({bytes.mid(row, 4).toStdString(), be32(bytes, row + 4), be32(bytes, row + 8)});
    }
    return profile;
}

std::optional<QByteArray> RawProfile::tag(const std::string& signature) const
{
    // Summed in 64 bits, since offset 0xFFFFFFF0 plus size 0x20 would wrap to 0x10 and seem to
    // fit. Of rows with the same signature the first that fits wins.
    for (const Row& row : rows)
        if (row.signature == signature && uint64_t(row.offset) + row.size <= uint64_t(bytes.size()))
            return bytes.mid(int(row.offset), int(row.size));
    return std::nullopt;
}

std::vector<std::string> RawProfile::signatures() const
{
    std::vector<std::string> list;
    for (const Row& row : rows)
        list.push_back(row.signature);
    return list;
}

QByteArray buildProfile(const QByteArray& header128, const std::vector<std::pair<std::string, QByteArray>>& tags)
{
    QByteArray table;
    QByteArray data;
    // Offsets count from the start of the file: with two tags the data begins at 128 + 4 + 24 =
    // 156.
    uint32_t offset = 128 + 4 + 12 * uint32_t(tags.size());
    for (const auto& [signature, bytes] : tags) {
        table.append(signature.c_str(), 4);
        appendBE32(table, offset + uint32_t(data.size()));
        appendBE32(table, uint32_t(bytes.size()));
        data.append(bytes);
        // Each tag starts on a multiple of four, but the table has the unpadded size: a 5-byte tag
        // is listed as 5 and takes up 8.
        while (data.size() % 4)
            data.append('\0');
    }
    QByteArray profile = header128.left(128);
    profile.resize(128, '\0');
    appendBE32(profile, uint32_t(tags.size()));
    profile.append(table).append(data);
    // The header's first field is the size of the whole file, so it is written last, over whatever
    // header128 had there.
    QByteArray size;
    appendBE32(size, uint32_t(profile.size()));
    profile.replace(0, 4, size);
    return profile;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

void keepSeed(const QString& path)
{
    // Does nothing unless the variable names a folder. QFile::copy does not overwrite, so the
    // first seed of a name stays.
    const QString folder = qEnvironmentVariable("ZENTYR_WRITE_FUZZ_SEEDS");
    if (!folder.isEmpty())
        QFile::copy(path, QDir(folder).filePath(QFileInfo(path).fileName()));
}

}  // namespace zentyr::test
