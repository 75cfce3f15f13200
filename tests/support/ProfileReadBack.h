#pragma once
// Profiles read back apart from the code under test, two ways: lcms2's own reading, and a small
// byte-level ICC reader and writer of ours, independent of lcms2. Also the profiles the tests
// write with lcms2 and the vcgt tags they put in them.
#include "tests/support/TestFiles.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zentyr::test {

// An sRGB display profile with the given raw tags (signature text to bytes), written by lcms2.
QString writeProfile(const QString& name, const QMap<QString, QByteArray>& rawTags = {});
// The tag's bytes as lcms2 reads them from the file; empty when the tag is missing.
QByteArray lcmsRawTag(const QString& path, const QString& tag);
bool lcmsHasTag(const QString& path, const QString& tag);
// The profile's vcgt as lcms2 evaluates it at 256 inputs in 16-bit steps, red, green then
// blue; empty without one.
std::vector<uint16_t> lcmsVcgtSteps(const QString& path);
// A vcgt table tag of three channels: value(channel, i) for each entry.
QByteArray vcgtTag(int entryCount, int entrySize, int channels = 3, uint32_t tagType = 0);

uint32_t be32(const QByteArray& bytes, int offset);
uint16_t be16(const QByteArray& bytes, int offset);
template <typename T>
T hostField(const QByteArray& bytes, int offset)
{
    T value{};
    std::memcpy(&value, bytes.constData() + offset, sizeof(T));
    return value;
}

// One profile file as its bytes say: header, and each tag-table row with its bytes when they lie
// inside the file.
struct RawProfile {
    QByteArray bytes;
    struct Row {
        std::string signature;
        uint32_t offset;
        uint32_t size;
    };
    std::vector<Row> rows;
    static RawProfile read(const QString& path);
    static RawProfile parse(const QByteArray& bytes);
    std::optional<QByteArray> tag(const std::string& signature) const;
    std::vector<std::string> signatures() const;
};

// A profile laid out by hand: a 128-byte header and tags in order, 4-byte aligned.
QByteArray buildProfile(const QByteArray& header128, const std::vector<std::pair<std::string, QByteArray>>& tags);
void writeFile(const QString& path, const QByteArray& bytes);
// Copies a written file into $ZENTYR_WRITE_FUZZ_SEEDS when set: how the fuzz corpus is made.
void keepSeed(const QString& path);

}  // namespace zentyr::test
