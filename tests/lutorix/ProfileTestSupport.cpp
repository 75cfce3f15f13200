/*
 * Gives profile tests a callback object with adjustable answers, plus tools to take ICC profile
 * bytes apart and put them together. RawProfile::parse reads the tag table into rows, and tag()
 * later cuts a tag's data out of the stored bytes, while buildProfile goes the other way from a
 * header and a tag list. Both directions use the big-endian helpers here. The callbacks share
 * static maps and the report list, which constructing a PrefsCallbacks empties.
 */
#include "tests/lutorix/ProfileTestSupport.h"

#include "platform/plugin/PluginHost.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zentyr::lutorix::test {
namespace {

void getPrefsVal(ZPObject*, int32_t id, int32_t* value)
{
    // An id without an entry leaves the value as the caller set it, so the caller's own default
    // shows through.
    const auto it = PrefsCallbacks::prefs().find(id);
    if (it != PrefsCallbacks::prefs().end())
        *value = it->second;
}
void getStringVal(ZPObject*, int32_t id, ZPString** value)
{
    const auto it = PrefsCallbacks::texts().find(id);
    if (it == PrefsCallbacks::texts().end())
        return;
    // The old string is released before its slot is overwritten, which would otherwise lose the
    // reference.
    plugin::PluginHost::release(*value);
    *value = plugin::PluginHost::makeString(it->second);
}
void getIntegerVal(ZPObject*, int32_t id, int32_t* value)
{
    if (id == 0)
        *value = 5040100;
}
void displayError(ZPObject*, ZPString* message, int32_t code, ZPString* file, int32_t line, int32_t fatal, int32_t info)
{
    RecordingCallbacks::reports().push_back(
        {plugin::PluginHost::text(message), code, plugin::PluginHost::text(file), line, fatal, info});
}
void displayStrError(ZPObject*, int32_t id, int32_t code, ZPString* file, int32_t line, int32_t fatal, int32_t info)
{
    RecordingCallbacks::reports().push_back({"#" + std::to_string(id), code, plugin::PluginHost::text(file), line, fatal, info});
}

template <typename F>
void* fn(F f)
{
    return reinterpret_cast<void*>(f);
}

const ZPMethodDefinition kMethods[] = {
    {fn(&getPrefsVal), "GetPrefsVal_( ID As Integer, ByRef val As Integer )", 0},
    {fn(&getIntegerVal), "GetIntegerVal_( ID As Integer, ByRef val As Integer )", 0},
    {fn(&getStringVal), "GetStringVal_( ID As Integer, ByRef val As String )", 0},
    {fn(&displayError),
     "DisplayError_( message As String, err As Integer, file As String, line As Integer, fatal As Integer, infoID As Integer )", 0},
    {fn(&displayStrError),
     "DisplayStrError_( ID As Integer, err As Integer, file As String, line As Integer, fatal As Integer, infoID As Integer )", 0},
};
// The method count of 5 has to match kMethods.
const ZPClassDefinition kClass = {ZP_INTERFACE_VERSION, "TestProfileCallbacks", nullptr, 0, nullptr, nullptr, nullptr, 0,
                                  kMethods, 5, nullptr, 0};

void appendBE32(QByteArray& b, uint32_t v)
{
    // Shifts by 24, 16, 8 and 0, and the cast keeps the low byte, so 0x01020304 is appended as 01
    // 02 03 04.
    for (int i = 0; i < 4; ++i)
        b.append(char(v >> (24 - 8 * i)));
}

}  // namespace

PrefsCallbacks::PrefsCallbacks(plugin::PluginHost& host)
{
    if (!host.findClass(kClass.name))
        host.registerClass(&kClass);
    m_object = host.newInstance(kClass.name);
    // Cleared on construction, so answers a test sets earlier do not survive.
    prefs().clear();
    texts().clear();
    RecordingCallbacks::reports().clear();
}

PrefsCallbacks::~PrefsCallbacks() { plugin::PluginHost::release(m_object); }

std::map<int, int>& PrefsCallbacks::prefs()
{
    static std::map<int, int> answers;
    return answers;
}

std::map<int, std::string>& PrefsCallbacks::texts()
{
    static std::map<int, std::string> answers;
    return answers;
}

// Does no bounds check: the caller must make sure that four bytes exist from o on. Reading through
// uint8_t keeps bytes of 0x80 and above from being sign-extended.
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
    // Below 132 bytes there is no complete tag count after the 128-byte header, so the result
    // keeps the bytes but has no rows.
    if (bytes.size() < 132)
        return profile;
    const uint32_t count = be32(bytes, 128);
    // The count comes from the data and may be too large, so the loop also ends at the last entry
    // that fits whole. Entry i ends at 132 + 12 * (i + 1); a file of 156 bytes yields two rows at
    // most. Offsets and sizes are stored unchecked.
    for (uint32_t i = 0; i < count && 132 + 12 * (i + 1) <= uint32_t(bytes.size()); ++i) {
        const int row = int(132 + 12 * i);
        profile.rows.push_back({bytes.mid(row, 4).toStdString(), be32(bytes, row + 4), be32(bytes, row + 8)});
    }
    return profile;
}

std::optional<QByteArray> RawProfile::tag(const std::string& signature) const
{
    // The sum is taken in 64 bits because offset 0xFFFFFFF0 plus size 0x20 would wrap to 0x10 in
    // 32 bits and pass. A row reaching past the end is skipped, and the first matching one that
    // fits wins. A tag of size 0 gives an empty array, not nullopt.
    for (const Row& row : rows)
        if (row.signature == signature && uint64_t(row.offset) + row.size <= uint64_t(bytes.size()))
            return bytes.mid(int(row.offset), int(row.size));
    return std::nullopt;
}

std::vector<std::string> RawProfile::signatures() const
{
    // Keeps table order and duplicates, and includes rows whose data tag() would refuse.
    std::vector<std::string> list;
    for (const Row& row : rows)
        list.push_back(row.signature);
    return list;
}

QByteArray buildProfile(const QByteArray& header128, const std::vector<std::pair<std::string, QByteArray>>& tags)
{
    QByteArray table;
    QByteArray data;
    // Data begins after the header, the count and the table: for two tags at 128 + 4 + 24 = 156.
    uint32_t offset = 128 + 4 + 12 * uint32_t(tags.size());
    for (const auto& [signature, bytes] : tags) {
        // Exactly four bytes are copied, so a signature must be four characters long.
        table.append(signature.c_str(), 4);
        appendBE32(table, offset + uint32_t(data.size()));
        appendBE32(table, uint32_t(bytes.size()));
        data.append(bytes);
        // Padding follows the recorded size, so a 5-byte tag is listed as 5 but takes 8, and the
        // next one starts at a multiple of four.
        while (data.size() % 4)
            data.append('\0');
    }
    // A longer header is cut and a shorter one filled with zeros, because the offsets above assume
    // 128 bytes.
    QByteArray profile = header128.left(128);
    profile.resize(128, '\0');
    appendBE32(profile, uint32_t(tags.size()));
    profile.append(table).append(data);
    QByteArray size;
    appendBE32(size, uint32_t(profile.size()));
    // The total size is known only now. It replaces the header's first four bytes, whatever the
    // caller put there, without moving anything.
    profile.replace(0, 4, size);
    return profile;
}

// A name of its own here: these tests reach their helpers as test::, which zentyr::test would make ambiguous.
QByteArray readFile(const QString& path)
{
    return zentyr::test::readFile(path);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // WriteOnly truncates an existing file, so no old bytes remain behind shorter content.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// Does nothing unless the environment variable names a folder. QFile::copy does not overwrite, so
// the first file copied under a given name stays.
void keepSeed(const QString& path)
{
    const QString folder = qEnvironmentVariable("ZENTYR_WRITE_FUZZ_SEEDS");
    if (!folder.isEmpty())
        QFile::copy(path, QDir(folder).filePath(QFileInfo(path).fileName()));
}

}  // namespace zentyr::lutorix::test
