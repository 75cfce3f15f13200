#pragma once
// Helpers of the profile and target tests: a host callback object whose preference answers the
// test sets, and a small byte-level ICC reader and writer of our own, independent of lcms2 and of
// the code under test.
#include "tests/lutorix/LutorixTestHost.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zentyr::lutorix::test {

// Answers GetPrefsVal from prefs() (absent ids are left unanswered, so the library takes -999),
// texts from texts() (absent: left empty), and records reports in RecordingCallbacks::reports().
class PrefsCallbacks {
public:
    explicit PrefsCallbacks(plugin::PluginHost& host);
    ~PrefsCallbacks();
    ZPObject* object() const { return m_object; }
    static std::map<int, int>& prefs();
    static std::map<int, std::string>& texts();

private:
    ZPObject* m_object = nullptr;
};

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
QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);
// Copies a written file into $ZENTYR_WRITE_FUZZ_SEEDS when set: how the fuzz corpus is made.
void keepSeed(const QString& path);

}  // namespace zentyr::lutorix::test
