/*
 * Checks the enciphered monitor database from the cipher up to the lookups that turn a device id,
 * or a vendor and product id, into a sensor mode, make and model. Most cases put XML on disk
 * through writeDatabase, which enciphers it under the default key at MonitorList::databasePath(),
 * then ask a MonitorList and compare its number and out strings. A MessageRecorder made after the
 * setup collects what the store tells the user and what goes to the debug record. A lookup answers
 * -1 when it has no display to give, 0 for a display without a sensor mode, and otherwise the mode
 * itself. Some cases need that path to be empty when they start, so no case may inherit another's
 * database.
 */
#include "common/store/monitordb/MonitorDatabase.h"

#include "common/store/device/SensorMode.h"
#include "common/store/prefs/Preferences.h"
#include "tests/common/store/StoreTestSupport.h"
#include "tests/support/SimulatedRig.h"
#include "tests/support/TempHome.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <functional>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace zentyr::store {
namespace {

using test::MessageRecorder;

// The cipher functions take the key as bytes. A MonitorList built without settings reads with this
// same key, which is why files written with it can be looked up.
QByteArray key() { return MonitorDatabaseSettings::defaultCipherKey().toUtf8(); }

// Puts xml, enciphered under the default key, where MonitorList reads it. An ASSERT in a void
// helper returns from the helper alone: the test is marked failed, but the caller runs on with
// whatever file was there before.
void writeDatabase(const QByteArray& xml)
{
    // The vector is fixed, so the same XML gives the same file bytes, and two texts of equal
    // length give files of equal length.
    const QByteArray file = encipherMonitorDatabase(xml, key(), QByteArray("0123456789abcdef"));
    ASSERT_FALSE(file.isEmpty());
    test::writeBytes(MonitorList::databasePath(), file);
}

TEST(MonitorDatabaseCipher, Cfb128MatchesThePublishedVectorAndRoundTrips)
{
    // AES-128 CFB128 test vector of NIST SP 800-38A (F.3.13), first block.
    const QByteArray key128 = QByteArray::fromHex("2b7e151628aed2a6abf7158809cf4f3c");
    const QByteArray vector = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
    const QByteArray plain = QByteArray::fromHex("6bc1bee22e409f96e93d7e117393172a");
    const QByteArray file = encipherMonitorDatabase(plain, key128, vector);
    // The enciphered block starts at offset 16. Deciphering is given just the file and the key, so
    // the vector it needs has to come out of the file, ahead of that block.
    EXPECT_EQ(file.mid(16).toHex(), "3b3fd92eb72dad20333449f8e83cfb4a");
    EXPECT_EQ(decipherMonitorDatabase(file, key128), plain);

    // These 50 bytes are three blocks of 16 and 2 bytes over, so the last block is a partial one.
    // The text must come back with no padding added and nothing cut.
    const QByteArray text = "<Monitors><Display/></Monitors> with an odd length";
    EXPECT_EQ(decipherMonitorDatabase(encipherMonitorDatabase(text, key(), vector), key()), text);
    // Failure shows as an empty result. 15 bytes are fewer than the 16 that stand before the text,
    // and "short key" has 9 bytes where 16 are needed.
    EXPECT_TRUE(decipherMonitorDatabase(QByteArray(15, 'x'), key()).isEmpty());
    EXPECT_TRUE(decipherMonitorDatabase(file, "short key").isEmpty());
    // The count is of UTF-8 bytes, not characters: a default with one accented letter could look
    // 16 long and still be refused as a key.
    EXPECT_EQ(MonitorDatabaseSettings::defaultCipherKey().toUtf8().size(), 16);
}

TEST(MonitorDatabaseSettingsTest, PreferencesOverrideTheDefaults)
{
    Preferences preferences("Orvanta", "ZentyrCal", "Preferences.xml");
    // Taken before anything is stored, so these are the values in force while the preferences hold
    // none of the four settings.
    const MonitorDatabaseSettings defaults = MonitorDatabaseSettings::fromPreferences(preferences);
    EXPECT_EQ(defaults.cipherKey, MonitorDatabaseSettings::defaultCipherKey());
    EXPECT_EQ(defaults.server.scheme(), "https");
    EXPECT_EQ(defaults.transferLimit, std::chrono::seconds(20));

    preferences.SetValue(MonitorDatabaseSettings::kCipherKeySetting, QString("0123456789ABCDEF"), true);
    preferences.SetValue(MonitorDatabaseSettings::kServerSetting, QString("https://127.0.0.1:8443"), true);
    preferences.SetValue(MonitorDatabaseSettings::kTransferLimitSetting, int64_t{45});
    preferences.SetValue(MonitorDatabaseSettings::kSizeLimitSetting, int64_t{2048});
    // A second reading picks up the stored values: the integer 45 becomes 45 seconds, and port
    // 8443 is parsed out of the stored address text.
    const MonitorDatabaseSettings set = MonitorDatabaseSettings::fromPreferences(preferences);
    EXPECT_EQ(set.cipherKey, "0123456789ABCDEF");
    EXPECT_EQ(set.server.port(), 8443);
    EXPECT_EQ(set.transferLimit, std::chrono::seconds(45));
    EXPECT_EQ(set.sizeLimit, 2048);
}

// Ids are compared as text, so their form matters: upper case, zeros on the left. 10 gives 000A
// and 4268 (0x10AC) gives 10AC. 74565 (0x12345) keeps its five digits, since cutting it to four
// would make it equal to another id.
TEST(MonitorDatabaseHex4, PadsToFourAndNeverCuts)
{
    EXPECT_EQ(MonitorList::Hex4(0), "0000");
    EXPECT_EQ(MonitorList::Hex4(4268), "10AC");
    EXPECT_EQ(MonitorList::Hex4(74565), "12345");
    EXPECT_EQ(MonitorList::Hex4(10), "000A");
}

// One database for the whole table of lookups. Its first element maps three-letter prefixes to
// vendor ids: ABC/10AC/x gives ABC the vendor 10AC and the third part is ignored. The displays
// after it differ in one point each: child order, letter case, a repeated pair, no mode, no PID.
// Changing an element here changes what a row below proves.
constexpr char kDatabase[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<monitors>
  <vidbydevid><a>ABC/10AC/x</a><b>ABD/</b><c>/10AC</c><d><e/></d><f>GSM/1E6D</f></vidbydevid>
  <Display><VID>10AC</VID><PID>A0B1</PID><Make>Delta</Make><Model>D24</Model><Type>LCD</Type><SensorMode>5</SensorMode></Display>
  <Display><PID>0C01</PID><VID>1E6D</VID><Make>Elm</Make><Model>E27</Model><Type>LCD</Type><SensorMode>4</SensorMode></Display>
  <Display><VID>0610</VID><PID>7777</PID><Make>Fig</Make><Model>F1</Model><Type>LCD</Type><SensorMode>6</SensorMode></Display>
  <Display><VID>4C2D</VID><PID>7777</PID><Make>Gum</Make><Model>G1</Model><Type>LCD</Type><SensorMode>3</SensorMode></Display>
  <Display><VID>4C2D</VID><PID>7777</PID><Make>Second</Make><Model>G2</Model><Type>LCD</Type><SensorMode>2</SensorMode></Display>
  <Display><VID>5555</VID><PID>0001</PID><Make>Hazel</Make><Model>H1</Model><Type>LCD</Type></Display>
  <Display><VID>6666</VID><Make>NoPid</Make><SensorMode>3</SensorMode></Display>
  <DISPLAY><vid>10ac</vid><pid>1234</pid><make>Delta</make><model>By device id</model><type>LCD</type><sensormode>3.9</sensormode></DISPLAY>
  <Other><VID>10AC</VID><PID>9999</PID><SensorMode>5</SensorMode></Other>
</monitors>
)";

TEST(MonitorDatabaseLookup, Cases)
{
    writeDatabase(kDatabase);
    // What a row asks for and expects. make and model count just when result is not -1; reports is
    // the number of debug blocks the lookup may leave.
    struct Row {
        const char* name;
        QString deviceId, vendorId, productId;
        int64_t result;
        QString make, model;
        int reports;
    };
    // A device id is split after its third letter. ABC1234 gives prefix ABC, so vendor 10AC, and
    // product 1234; that finds the last display, whose mode text 3.9 is read as 3. GSM0C01 becomes
    // 1E6D and 0C01 and finds Elm with 4.
    const Row rows[] = {
        {"letter case of names and ids", "", "10ac", "a0b1", 5, "Delta", "D24", 0},
        {"PID before VID", "", "1E6D", "0C01", 4, "Elm", "E27", 0},
        {"VID differs, next element tried", "", "4C2D", "7777", 3, "Gum", "G1", 0},
        {"first match wins", "", "0610", "7777", 6, "Fig", "F1", 0},
        {"no sensor mode: 0 and a report", "", "5555", "0001", 0, "Hazel", "H1", 1},
        {"no PID never matches", "", "6666", "", -1, "", "", 0},
        {"no such display", "", "FFFF", "0001", -1, "", "", 0},
        {"other elements ignored", "", "10AC", "9999", -1, "", "", 0},
        {"device id through the table", "ABC1234", "", "", 3, "Delta", "By device id", 0},
        {"device id, a second entry", "GSM0C01", "", "", 4, "Elm", "E27", 0},
    };
    const MonitorList list;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new recorder in each turn keeps the report of one row from being counted for the next.
        MessageRecorder messages;
        // Starting from "old" shows that a match really writes both strings; left empty, an
        // untouched string could pass unnoticed.
        QString make = "old", model = "old";
        EXPECT_EQ(list.Lookup(row.deviceId, row.vendorId, row.productId, make, model), row.result);
        if (row.result != -1) {
            EXPECT_EQ(make, row.make);
            EXPECT_EQ(model, row.model);
        }
        EXPECT_EQ(messages.debugBlocks.size(), row.reports);
        EXPECT_TRUE(messages.userMessages.isEmpty());
    }
    MessageRecorder messages;
    QString make, model;
    EXPECT_EQ(list.Lookup({}, "5555", "0001", make, model), 0);
    // The first parentheses hold the device id, empty here because the lookup went by vendor and
    // product; the second hold that pair.
    EXPECT_EQ(messages.debugBlocks.value(0), "MonitorList.Lookup - SensorMode key missing. () (5555/0001)");
    // The two shorter calls run the same search without a device id. One gives the mode alone, the
    // other fills make and model too, and case is ignored here as well.
    EXPECT_EQ(list.LookupVIDPID("10AC", "A0B1"), 5);
    EXPECT_EQ(list.LookupMakeModelByVIDPID("1e6d", "0c01", make, model), 4);
    EXPECT_EQ(model, "E27");
}

// Device ids that the table cannot resolve. Each gives -1, but who is told depends on whether a
// table had been read when the first display was reached.
TEST(MonitorDatabaseLookup, DeviceIdTableFaults)
{
    const MonitorList list;
    QString make, model;
    {
        // "ABD/" and "/10AC" add nothing.
        writeDatabase(kDatabase);
        MessageRecorder messages;
        // ABD has no vendor in the table, so the lookup ends with a debug block and no match.
        EXPECT_EQ(list.Lookup("ABD1234", {}, {}, make, model), -1);
        EXPECT_EQ(messages.debugBlocks, QStringList{"MonitorList.Lookup - uncaught exception"});
    }
    {
        // A Display element before any table.
        writeDatabase("<m><Display><VID>1</VID><PID>2</PID></Display><VIDbyDevID><a>ABC/1</a></VIDbyDevID></m>");
        MessageRecorder messages;
        // The table does name ABC, but it stands after the display. Elements are taken in document
        // order, so at that display there is nothing to translate the prefix with; this goes to
        // the user with code 99.
        EXPECT_EQ(list.Lookup("ABC2", {}, {}, make, model), -1);
        ASSERT_EQ(messages.userMessages.size(), 1);
        EXPECT_EQ(messages.userMessages[0].text, "NilObject Exception");
        EXPECT_EQ(messages.userMessages[0].code, 99);
    }
    {
        // A later table replaces the earlier one whole.
        writeDatabase("<m><VIDbyDevID><a>ABC/1</a></VIDbyDevID><VIDbyDevID><a>XYZ/1</a></VIDbyDevID>"
                      "<Display><VID>1</VID><PID>2</PID><SensorMode>4</SensorMode></Display></m>");
        MessageRecorder messages;
        // XYZ2 splits into XYZ and 2, the table gives vendor 1, and display 1/2 answers 4. ABC
        // stood in the first table alone, so it no longer leads anywhere.
        EXPECT_EQ(list.Lookup("XYZ2", {}, {}, make, model), 4);
        EXPECT_EQ(list.Lookup("ABC2", {}, {}, make, model), -1);
    }
}

TEST(MonitorDatabaseLookup, UnreadableDatabases)
{
    const MonitorList list;
    QString make = "x", model = "x";
    {
        MessageRecorder messages;
        // Having no database at all is a quiet case: -1, the old make cleared, and no message of
        // either kind.
        EXPECT_EQ(list.Lookup({}, "10AC", "A0B1", make, model), -1);  // no file
        EXPECT_TRUE(make.isEmpty());
        // Five bytes cannot be deciphered, and this is just as quiet as having no file.
        test::writeBytes(MonitorList::databasePath(), "short");
        EXPECT_EQ(list.Lookup({}, "10AC", "A0B1", make, model), -1);
        EXPECT_TRUE(messages.userMessages.isEmpty() && messages.debugBlocks.isEmpty());
    }
    {
        // This one deciphers well but its elements are never closed, so it is the parser that
        // fails, and the user is told.
        writeDatabase("<m><Display>");
        MessageRecorder messages;
        EXPECT_EQ(list.Lookup({}, "10AC", "A0B1", make, model), -1);
        ASSERT_EQ(messages.userMessages.size(), 1);
        EXPECT_EQ(messages.userMessages[0].text, "XML Exception");
        EXPECT_NE(messages.userMessages[0].code, 0);
    }
    {
        // Another key deciphers to noise.
        writeDatabase(kDatabase);
        MonitorDatabaseSettings settings;
        // This key has the right length, so it is accepted and its output is what fails as XML.
        // The default key must still give 5 from the same file straight after.
        settings.cipherKey = "another16charkey";
        MessageRecorder messages;
        EXPECT_EQ(MonitorList(settings).Lookup({}, "10AC", "A0B1", make, model), -1);
        EXPECT_EQ(MonitorList().Lookup({}, "10AC", "A0B1", make, model), 5);
        // 17 bytes, one too many. A key of the wrong length gives -1 and a debug block that names
        // the setting to correct.
        settings.cipherKey = "seventeen chars!!";
        EXPECT_EQ(MonitorList(settings).Lookup({}, "10AC", "A0B1", make, model), -1);
        // Asserted because last() must not be called on an empty list.
        ASSERT_FALSE(messages.debugBlocks.isEmpty());
        EXPECT_EQ(messages.debugBlocks.last(),
                  "MonitorList.StatCheck - the MonitorDatabaseKey setting is not 16 bytes");
    }
}

// The limits of every XML we read: such a database is refused whole, though its display would
// match, and the parser never meets it.
TEST(MonitorDatabaseLookup, DatabasesBeyondTheLimitsAreRefused)
{
    const QByteArray display = "<Display><VID>5A01</VID><PID>0001</PID><Make>Lumera</Make><Model>L4</Model>"
                               "<Type>LCD</Type><SensorMode>4</SensorMode></Display>";
    // Each row passes one limit and stays within the others: 300 levels against 256, 5000
    // characters against 4096. The 3 MB value is still a file of acceptable size, so it is the
    // text limit that stops it. reason is the start of the explanation expected in the debug
    // block.
    const struct {
        const char* name;
        QByteArray xml;
        QString reason;
    } rows[] = {
        {"nested 300 deep",
         "<m>" + display + QByteArray("<x>").repeated(300) + QByteArray("</x>").repeated(300) + "</m>",
         "elements nested deeper than 256"},
        {"declared entities",
         "<!DOCTYPE m [<!ENTITY e \"Lumera\">]><m>" + QByteArray(display).replace("Lumera", "&e;") + "</m>",
         "document type declarations with declarations are not accepted"},
        {"a 3 MB value", "<m>" + QByteArray(display).replace("Lumera", QByteArray(3 * 1024 * 1024, 'L')) + "</m>",
         "a text of <Make> is longer than 4096 characters"},
        {"a long attribute",
         "<m>" + QByteArray(display).replace("<Make>", "<Make note=\"" + QByteArray(5000, 'n') + "\">") + "</m>",
         "a text of <Make@note> is longer than 4096 characters"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        writeDatabase(row.xml);
        MessageRecorder messages;
        EXPECT_EQ(MonitorList().LookupVIDPID("5A01", "0001"), -1);
        ASSERT_EQ(messages.userMessages.size(), 1);
        EXPECT_EQ(messages.userMessages[0].text, "XML Exception");
        EXPECT_EQ(messages.userMessages[0].method, "Lookup");
        ASSERT_EQ(messages.debugBlocks.size(), 1);
        // The user gets the general text, while the debug block carries the reason. Just its
        // beginning is compared, so details may follow it.
        EXPECT_TRUE(messages.debugBlocks[0].startsWith("MonitorList.Lookup - the database is refused: " + row.reason))
            << messages.debugBlocks[0].toStdString();
    }
    // Within them, the same database is read.
    writeDatabase("<m>" + display + QByteArray("<x>").repeated(200) + QByteArray("</x>").repeated(200) + "</m>");
    // 200 levels under the root stay below 256, so the display gives its 4. The limit decides
    // here, not the mere presence of nested elements.
    EXPECT_EQ(MonitorList().LookupVIDPID("5A01", "0001"), 4);
}

// The file is read at every lookup, yet deciphered and parsed only when it changed: what it
// cannot read is said once per change, not at every lookup.
TEST(MonitorDatabaseLookup, ParsedOncePerChangeOfTheFile)
{
    writeDatabase("<m><Display>");
    {
        MessageRecorder messages;
        // Every turn builds a new MonitorList, yet there is one message in all. What is remembered
        // about the file therefore outlives the object that read it.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(MonitorList().LookupVIDPID("10AC", "A0B1"), -1);
        EXPECT_EQ(messages.userMessages.size(), 1);
    }
    // Rewritten at once with another text of the same size: still seen as a change.
    writeDatabase("<n><Display>");
    {
        MessageRecorder messages;
        // The texts differ in one letter and have the same length, so the file size is unchanged.
        // A check by size alone would leave this recorder empty.
        EXPECT_EQ(MonitorList().LookupVIDPID("10AC", "A0B1"), -1);
        EXPECT_EQ(messages.userMessages.size(), 1);
    }
    writeDatabase(kDatabase);
    MessageRecorder messages;
    // The failure remembered for the earlier contents must not stick once a readable file is in
    // place.
    EXPECT_EQ(MonitorList().LookupVIDPID("10AC", "A0B1"), 5);
    EXPECT_EQ(MonitorList().LookupVIDPID("1E6D", "0C01"), 4);
    // Another key is another reading of the same file.
    MonitorDatabaseSettings other;
    // The remembered result belongs to a file and a key together. The other key must not be given
    // the 5 found with the default one, nor spoil the default reading that follows.
    other.cipherKey = "another16charkey";
    EXPECT_EQ(MonitorList(other).LookupVIDPID("10AC", "A0B1"), -1);
    EXPECT_EQ(MonitorList().LookupVIDPID("10AC", "A0B1"), 5);
}

// What stands in the file's place and cannot be read is told to the user, once, at once.
TEST(MonitorDatabaseLookup, UnreadableFileIsToldToTheUser)
{
    const QString path = MonitorList::databasePath();
    // make plants the item at the path and message is the exact text the user must see. A pipe and
    // a folder fail in one way, an oversized file in another.
    const struct {
        const char* name;
        std::function<void()> make;
        QString message;
    } rows[] = {
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
         "MonitorList.StatCheck-ReadError1 True 2"},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(path)); }, "MonitorList.StatCheck-ReadError1 True 2"},
        {"over the size limit",
         [&] {
             // resize sets the length without writing the contents; 17 MiB is enough to pass the
             // default size limit.
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             ASSERT_TRUE(file.resize(17 * 1024 * 1024));
         },
         "MonitorList.StatCheck-ReadError2 True 3"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears the item of the row before: the first call takes a folder away, the second a pipe
        // or a file.
        QDir(path).removeRecursively();
        QFile::remove(path);
        row.make();
        MessageRecorder messages;
        // Looked up twice with separate objects and told once. With the pipe this also shows that
        // the read does not wait for a writer.
        EXPECT_EQ(MonitorList().LookupVIDPID("10AC", "A0B1"), -1);
        EXPECT_EQ(MonitorList().LookupVIDPID("10AC", "A0B1"), -1);
        ASSERT_EQ(messages.userMessages.size(), 1);
        EXPECT_EQ(messages.userMessages[0].text, row.message);
        // StatCheck goes to the file directly, past what the lookups remember, so it fails with an
        // empty string and adds the second message.
        EXPECT_EQ(MonitorList().StatCheck(path), QString()) << "the reader of the file itself tells it at every call";
        EXPECT_EQ(messages.userMessages.size(), 2);
    }
}

TEST(MonitorDatabaseDisplays, IdsOfActiveDisplays)
{
    // Two simulated panels, told apart by the LUT size they were made with, so the test needs no
    // real display.
    zentyr::test::SimulatedRig rig{zentyr::test::SimulatedRig::builtInPanels({256, 1024})};
    const display::DisplayInfo info = rig.displays().display(rig.displayWithLut(256)).value();
    QString vendorId = "kept", productId = "kept";
    // Here 0 means success and 1 failure, unlike the lookups, where 0 is an answer without a mode.
    EXPECT_EQ(MonitorList::GetMonitorVIDPID(rig.displays(), rig.displayWithLut(256), vendorId, productId), 0);
    EXPECT_EQ(vendorId, MonitorList::Hex4(info.vendorId));
    EXPECT_EQ(productId, MonitorList::Hex4(info.productId));
    vendorId = productId = "kept";
    // 987654 is no display of the rig. On failure the out strings stay as they were, so a caller
    // must look at the result before using them.
    EXPECT_EQ(MonitorList::GetMonitorVIDPID(rig.displays(), 987654, vendorId, productId), 1);
    EXPECT_EQ(vendorId, "kept");

    // The entry is built from the ids the rig reports, written through Hex4 as GetMonitorVIDPID
    // writes them, so the match does not depend on which ids the rig uses.
    writeDatabase(QString("<m><Display><VID>%1</VID><PID>%2</PID><Make>Sim</Make><Model>Panel</Model>"
                          "<Type>LCD</Type><SensorMode>5</SensorMode></Display></m>")
                      .arg(MonitorList::Hex4(info.vendorId), MonitorList::Hex4(info.productId))
                      .toUtf8());
    MessageRecorder messages;
    QString make, model = "kept";
    EXPECT_EQ(MonitorList().GetMonitorMakeModel(rig.displays(), rig.displayWithLut(256), make, model), 5);
    EXPECT_EQ(make, "Sim");
    // The first step fails, so no lookup follows: the answer is -1, and the 1 from
    // GetMonitorVIDPID is passed on as the message's code.
    EXPECT_EQ(MonitorList().GetMonitorMakeModel(rig.displays(), 987654, make, model), -1);
    ASSERT_EQ(messages.userMessages.size(), 1);
    EXPECT_EQ(messages.userMessages[0].text, "GetMonitorVIDPID failed");
    EXPECT_EQ(messages.userMessages[0].code, 1);
    EXPECT_EQ(messages.userMessages[0].method, "GetMonitorMakeModel");
}

TEST(MonitorDatabaseFiles, ShippedDatabaseInstalledOnceAndReadable)
{
    const QString shipped = zentyr::test::binPath("Support/spectrum");
    ASSERT_TRUE(QFile::exists(shipped)) << shipped.toStdString();
    // The result tells whether a file was put in place: true on the empty home, false once a
    // database is there.
    EXPECT_TRUE(MonitorList::installShippedDatabase(shipped));
    EXPECT_FALSE(MonitorList::installShippedDatabase(shipped));  // never over one that is there
    MessageRecorder messages;
    QString make, model;
    // Read with default settings, so the shipped file must be enciphered under the default key.
    EXPECT_GT(MonitorList().LookupMakeModelByVIDPID("5A01", "0001", make, model), 1);
    EXPECT_FALSE(make.isEmpty());
    EXPECT_TRUE(messages.userMessages.isEmpty());
}

TEST(MonitorDatabaseFiles, ToolBuildsADatabaseTheLookupReads)
{
    // The scripts are found from the test data folder, two levels up, so moving that folder breaks
    // this path.
    const QString root = QDir(zentyr::test::testDataPath()).absoluteFilePath("../..");
    const QString source = QDir(root).filePath("scripts/monitor-database/spectrum.xml");
    const QString output = QDir(MonitorList::databaseFolder()).filePath("built");
    QProcess tool;
    tool.start("bash", {QDir(root).filePath("scripts/make-monitor-database.sh"), source, output});
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    // Its version answer: the digest and size of what it wrote.
    const QByteArray built = test::readFile(output);
    // The answer has the form digest, hyphen, size: 32 hex digits of MD5 followed by the byte
    // count. Trimming removes the line end.
    const QByteArray answer = tool.readAllStandardOutput().trimmed();
    EXPECT_EQ(answer,
              QCryptographicHash::hash(built, QCryptographicHash::Md5).toHex() + "-" +
                  QByteArray::number(built.size()));

    QFile xml(source);
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    // The tool and the library must agree on the file layout: deciphered, the built file is the
    // source again, byte for byte.
    EXPECT_EQ(decipherMonitorDatabase(built, key()), xml.readAll());
    // rename does not replace an existing file, so this also needs the database path to be free.
    // It leaves nothing at output, which the last check relies on.
    ASSERT_TRUE(QFile::rename(output, MonitorList::databasePath()));
    EXPECT_EQ(MonitorList().LookupVIDPID("5b22", "1000"), 4);

    QProcess refused;
    // A key of 5 bytes must end the tool with an error and leave no file behind, not even a
    // partial one.
    refused.start("bash", {QDir(root).filePath("scripts/make-monitor-database.sh"), source, output, "short"});
    ASSERT_TRUE(refused.waitForFinished(60000));
    EXPECT_NE(refused.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(output));
}

}  // namespace
}  // namespace zentyr::store
