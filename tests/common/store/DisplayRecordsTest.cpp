// What a display record holds, linking displays to records and refreshing them.
#include "common/base/SharedFile.h"
#include "common/store/prefs/StoreText.h"
#include "common/store/records/DisplayInfo.h"
#include "tests/common/store/FakeDisplays.h"
#include "tests/common/store/StoreTestSupport.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace zentyr::store;
using namespace zentyr::store::test;
using Field = RecordGamma::Field;

namespace {

// Contains letters as well as digits, so that the row with the lower-case form really differs from
// it.
const QString kUuid = "0E8B1F52-3C4D-4E5F-8A9B-0C1D2E3F4A5B";

// Has the keys a record needs before a display can link to it; tests take one out to make it
// incomplete. Name, size and depth agree with the fixture's display, so it also matches without a
// UUID. An empty uuid leaves the key out altogether instead of storing an empty value.
Fields completeRecord(const QString& uuid, const QString& name = "Desk-1")
{
    Fields record{{"DisplayName", name},          {"ResolutionHorizontal", "1920"},
                  {"ResolutionVertical", "1080"}, {"ColorDepth", "32"},
                  {"DisplayType", "1"},           {"DisplayTechnology", "2"},
                  {"BacklightTechnology", "2"},   {"UseThisDisplay", "1"},
                  {"CertifyThisDisplay", "0"},    {"HasBrightness", "0"},
                  {"HasContrast", "1"},           {"HasBacklight", "0"},
                  {"HasKelvinPresets", "1"},      {"HasKelvinSlider", "0"},
                  {"HasRGBSliders", "1"}};
    if (!uuid.isEmpty())
        record.insert("UUID", uuid);
    return record;
}

class DisplayRecords : public testing::Test {
protected:
    FakeFacts facts;
    DisplayInfo info{facts, kCompanyFolder, kCalibrationFolder};
    MessageRecorder messages;
    FakeGamma gamma;

    void SetUp() override
    {
        // The id given here and the gamma's handle have to agree, as the handle is how the record
        // finds the display's facts. Being the first display, "Desk" becomes "Desk-1" in the
        // records.
        facts.add(11, "Desk");
        gamma.handle = 11;
        gamma.uuid = kUuid;
        // A fixed clock lets the tests compare the creation date and time exactly.
        info.setClock([] { return QDateTime(QDate(2024, 1, 31), QTime(13, 5, 9)); });
    }
    QString folder() const
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
            "/Orvanta/ZentyrCal/DisplayInformation";
    }
    // Records stored as files, read back into the table in this order.
    void store(const QList<Fields>& records)
    {
        QDir().mkpath(folder());
        // The files are named r0.xml, r1.xml and so on, and the reader goes by name, so the list
        // position becomes the table index. That holds up to ten records: r10.xml would sort
        // before r2.xml.
        for (int i = 0; i < records.size(); ++i) {
            QString body;
            // Values are escaped, so one holding < or & still gives a well-formed file. The keys
            // go in as they are and must be valid element names.
            for (auto it = records[i].cbegin(); it != records[i].cend(); ++it)
                body += QString("<%1>%2</%1>").arg(it.key(), it.value().toHtmlEscaped());
            writeBytes(QString("%1/r%2.xml").arg(folder()).arg(i),
                       QString("<DisplayInformation><Record>%1</Record></DisplayInformation>").arg(body).toUtf8());
        }
        info.ReadDatabase();
        // A failed ASSERT leaves this helper only; the calling test carries on after it.
        ASSERT_EQ(info.numRecords(), records.size());
    }
};

}  // namespace

TEST_F(DisplayRecords, LinkingRules)
{
    struct Row {
        const char* name;
        QList<Fields> records;
        int64_t index;
    };
    // Differs in name and width but has the same UUID, so a link can come from the UUID alone.
    Fields otherName = completeRecord(kUuid, "Elsewhere-3");
    otherName["ResolutionHorizontal"] = "800";
    Fields noSliders = completeRecord({});
    noSliders.remove("HasRGBSliders");
    Fields noHeight = completeRecord({});
    noHeight.remove("ResolutionVertical");
    Fields otherDepth = completeRecord({});
    otherDepth["ColorDepth"] = "24";
    // A UUID in the record decides by itself: if it differs, an equal name and size do not help.
    // Without one, name, width, height and depth all have to agree. The scan takes the first
    // record that fits, so record 0, matched by name, wins over record 1 with the equal UUID.
    const Row rows[] = {
        {"equal UUID links whatever the name and size", {otherName}, 0},
        {"UUID in other letter case", {completeRecord(kUuid.toLower())}, 0},
        {"other UUID never links by name", {completeRecord("11111111-2222-3333-4444-555555555555")}, -1},
        {"no UUID links on name, size and depth", {completeRecord({})}, 0},
        {"no UUID and another depth", {otherDepth}, -1},
        {"a missing size key does not match", {noHeight}, -1},
        {"the lower index wins", {completeRecord({}), completeRecord(kUuid)}, 0},
        {"an incomplete record is passed over", {noSliders, completeRecord({})}, 1},
        {"no records", {}, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The files of the previous row would otherwise be read along with this row's and shift
        // the indexes.
        QDir(folder()).removeRecursively();
        store(row.records);
        FakeGamma display = gamma;
        // Starts from an index that no row expects, so a result of -1 has to be written by
        // UpdateGamma and cannot be left over.
        display.index = 5;
        info.UpdateGamma(display);
        EXPECT_EQ(display.index, row.index);
    }
}

TEST_F(DisplayRecords, IncompleteRecordCopiesNothingIntoTheDisplay)
{
    Fields noSliders = completeRecord({});
    noSliders.remove("HasRGBSliders");
    // Type 3 stands for a front projector in the table of the next test and would change the
    // display's values, so a copy begun before the record was found incomplete would show.
    noSliders["DisplayType"] = "3";
    store({noSliders});
    const auto before = gamma.fields;
    info.UpdateGamma(gamma);
    EXPECT_EQ(gamma.index, -1);
    EXPECT_EQ(gamma.fields, before);
    EXPECT_EQ(gamma.monitorType, -1);
}

TEST_F(DisplayRecords, LinkedValuesFlowIntoTheDisplayAndBrightnessBecomesBacklight)
{
    struct Row {
        const char* name;
        QString type, technology;
        int64_t monitorType, brightness, backlight;
    };
    // Type 1 gives monitor type 0 or, with technology 1, type 1. Type 2 gives 3, type 3 gives 2,
    // and 0, 4 and 5 give -1. Each record says HasBrightness 1 and HasBacklight 0; for monitor
    // types 0 and 3 the two trade places, and for the others they stay as stored.
    const Row rows[] = {
        {"desktop LCD", "1", "2", 0, 0, 1},
        {"desktop CRT keeps brightness", "1", "1", 1, 1, 0},
        {"laptop", "2", "0", 3, 0, 1},
        {"front projector", "3", "3", 2, 1, 0},
        {"rear projector is unknown", "4", "3", -1, 1, 0},
        {"digital frame is unknown", "5", "2", -1, 1, 0},
        {"unspecified", "0", "2", -1, 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QDir(folder()).removeRecursively();
        // Linked by UUID, so the fields changed below cannot affect whether the record is found.
        Fields record = completeRecord(kUuid);
        record["DisplayType"] = row.type;
        record["DisplayTechnology"] = row.technology;
        record["HasBrightness"] = "1";
        record["UseThisDisplay"] = "0.9";  // a number text truncates toward zero
        record["HasContrast"] = "yes";     // not a number: 0
        store({record});
        FakeGamma display = gamma;
        info.UpdateGamma(display);
        ASSERT_EQ(display.index, 0);
        EXPECT_EQ(display.monitorType, row.monitorType);
        EXPECT_EQ(display.field(Field::mHasBrightness), row.brightness);
        EXPECT_EQ(display.field(Field::mHasBacklight), row.backlight);
        // This field is filled from the key UseThisDisplay: "0.9" truncates to 0. The RGB sliders,
        // stored as "1", show that the zeros here are not just values left uncopied.
        EXPECT_EQ(display.field(Field::mCalibrateThisDisplay), 0);
        EXPECT_EQ(display.field(Field::mHasContrast), 0);
        EXPECT_EQ(display.field(Field::mHasRGBSliders), 1);
    }
}

TEST_F(DisplayRecords, ValuesWithoutARecord)
{
    // Without a record the method's own name comes back, not the fallback, and no message is
    // shown: the single one counted below belongs to SetValue. A caller cannot take the result for
    // a stored value.
    EXPECT_EQ(info.GetValue(gamma, "Gamut", "-1"), "DisplayInfo.GetValue");
    info.SetValue(gamma, "Gamut", "3");
    ASSERT_EQ(messages.userMessages.size(), 1);
    EXPECT_EQ(messages.userMessages[0].text, "DisplayInfo.SetValue( Gamut, 3 ) gamma.mDI_Index equals -1");
    EXPECT_EQ(info.numRecords(), 0);

    ASSERT_TRUE(info.UpdateRecord(gamma).ok());
    EXPECT_EQ(info.GetValue(gamma, "Nothing", "fallback"), "fallback");
    // The fallback stands in for a missing key only. Gamut exists in a new record with "-1", so
    // the "0" is not used.
    EXPECT_EQ(info.GetValue(gamma, "Gamut", "0"), "-1");
}

TEST_F(DisplayRecords, NewRecordIsAppendedAndFilled)
{
    // All three records carry the display's name and size, yet UpdateRecord appends a fourth: it
    // does not search for a match. Finding an existing record is the work of UpdateGamma, which
    // has to run first.
    store({completeRecord("A"), completeRecord("B"), completeRecord("C")});
    // Set to a known type so that the later -1 shows the refresh working it out again from display
    // type 0.
    gamma.monitorType = 0;
    gamma.profileName = "";
    gamma.ambientY = 12.5;
    // In the order top, left, width, height, depth, as the expected keys show. The negative left
    // edge, a screen to the left of the main one, has to keep its sign.
    gamma.monitorBounds = {10, -1920, 1920, 1200, 30};
    ASSERT_TRUE(info.UpdateRecord(gamma).ok());
    EXPECT_EQ(gamma.index, 3);
    EXPECT_EQ(info.numRecords(), 4);
    EXPECT_EQ(gamma.monitorType, -1);
    const Fields record = info.record(3);
    const QLocale locale = QLocale::system();
    // The whole map is compared, so a key added to or dropped from UpdateRecord has to be changed
    // here too. The empty profile name becomes "unknown", and the user's name starts as a copy of
    // the system name.
    const QMap<QString, QString> expected{{"FirstCal", "1"},
                                          {"Gamut", "-1"},
                                          {"Backlight", "-1"},
                                          {"Version", "1"},
                                          {"DateCreated", locale.toString(QDate(2024, 1, 31), QLocale::ShortFormat)},
                                          {"TimeCreated", locale.toString(QTime(13, 5, 9), QLocale::ShortFormat)},
                                          {"ComputerName", validateFileName(computerName())},
                                          {"DisplayName", "Desk-1"},
                                          {"DisplayNameUser", "Desk-1"},
                                          {"DisplayType", "0"},
                                          {"DisplayTechnology", "0"},
                                          {"BacklightTechnology", "0"},
                                          {"UseThisDisplay", "1"},
                                          {"CertifyThisDisplay", "0"},
                                          {"CertificationTarget", "D65 2.2"},
                                          {"ProfileName", "unknown"},
                                          {"AmbientEnvironment", "12.5"},
                                          {"ResolutionHorizontal", "1920"},
                                          {"ResolutionVertical", "1200"},
                                          {"DesktopLocationTop", "10"},
                                          {"DesktopLocationLeft", "-1920"},
                                          {"ColorDepth", "30"},
                                          {"HasBrightness", "0"},
                                          {"HasContrast", "0"},
                                          {"HasBacklight", "0"},
                                          {"HasKelvinPresets", "0"},
                                          {"HasKelvinSlider", "0"},
                                          {"HasRGBSliders", "0"},
                                          {"MacID", "PowerEdge"},
                                          {"UUID", kUuid},
                                          {"VID", "10AC"},
                                          {"PID", "A0C4"}};
    EXPECT_EQ(record, expected);
}

TEST_F(DisplayRecords, SecondRefreshRewritesTimesAndKeepsCreationKeys)
{
    ASSERT_TRUE(info.UpdateRecord(gamma).ok());
    info.SetValue(gamma, "DisplayNameUser", "My desk");
    info.SetValue(gamma, "FirstCal", "0");
    gamma.profileName = "Desk";
    gamma.profileExtension = ".icc";
    info.setClock([] { return QDateTime(QDate(2025, 6, 1), QTime(8, 0)); });
    // The gamma now has index 0, so the same record is refreshed and no second one is appended.
    ASSERT_TRUE(info.UpdateRecord(gamma).ok());
    EXPECT_EQ(info.numRecords(), 1);
    const Fields record = info.record(0);
    // Despite their names, DateCreated and TimeCreated move with each refresh. FirstCal, Gamut and
    // a name chosen by the user are set when the record is made and then left alone.
    EXPECT_EQ(record.value("DateCreated"), QLocale::system().toString(QDate(2025, 6, 1), QLocale::ShortFormat));
    EXPECT_EQ(record.value("TimeCreated"), QLocale::system().toString(QTime(8, 0), QLocale::ShortFormat));
    EXPECT_EQ(record.value("FirstCal"), "0");
    EXPECT_EQ(record.value("Gamut"), "-1");
    EXPECT_EQ(record.value("DisplayNameUser"), "My desk");
    EXPECT_EQ(record.value("ProfileName"), "Desk.icc");
}

// A display first met without a product name and named later (as a panel that gains its
// EDID): the name the user sees follows while the user never chose one, and stays otherwise.
TEST_F(DisplayRecords, AUserNameTakenFromTheSystemNameFollowsIt)
{
    struct Row {
        const char* name;
        QString userName;  // empty: the one the first refresh took
        QString expected;
    };
    const Row rows[] = {
        {"never named", {}, "Desk-1"},
        {"named by the user", "My desk", "My desk"},
        {"named by its make and model", "Zentyr Simulated Panel-1", "Zentyr Simulated Panel-1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeFacts unnamedFirst;
        // An empty product name is stored as "UNKNOWN-1", and the user's name takes the same text.
        unnamedFirst.add(11, "");
        DisplayInfo records{unnamedFirst, kCompanyFolder, kCalibrationFolder};
        FakeGamma display;
        display.handle = 11;
        display.uuid = kUuid;
        ASSERT_TRUE(records.UpdateRecord(display).ok());
        ASSERT_EQ(records.GetValue(display, "DisplayNameUser", ""), "UNKNOWN-1");
        if (!row.userName.isEmpty())
            records.SetValue(display, "DisplayNameUser", row.userName);
        // The display gains its name between the two refreshes. The second one finds the user's
        // name still equal to the old system name, "UNKNOWN-1", and moves it to "Desk-1"; a name
        // that differs from the old one counts as chosen and stays.
        unnamedFirst.displays[0].productNames = QHash<QString, QString>{{"en_US", "Desk"}};
        ASSERT_TRUE(records.UpdateRecord(display).ok());
        EXPECT_EQ(records.GetValue(display, "DisplayName", ""), "Desk-1");
        EXPECT_EQ(records.GetValue(display, "DisplayNameUser", ""), row.expected);
    }
}

TEST_F(DisplayRecords, FailureInAStepIsReportedAndLaterKeysKeepTheirValues)
{
    ASSERT_TRUE(info.UpdateRecord(gamma).ok());
    gamma.profileName = "New";
    gamma.monitorBounds.width = 640;
    // Makes the ambient step fail. The profile name is stored before that step and the size after
    // it, so "New" arrives while the width stays at 1920 instead of 640. The failure is shown in a
    // box, but the call still returns ok, so callers cannot learn of it from the result.
    gamma.failAmbient = 1;
    messages.userMessages.clear();
    EXPECT_TRUE(info.UpdateRecord(gamma).ok());
    ASSERT_EQ(messages.userMessages.size(), 1);
    EXPECT_EQ(messages.userMessages[0].text, "DisplayInfo.UpdateRecord\nwhat=OutOfBoundsException\nwhere=16\n");
    EXPECT_EQ(info.record(0).value("ProfileName"), "New");
    EXPECT_EQ(info.record(0).value("ResolutionHorizontal"), "1920");
}

TEST_F(DisplayRecords, FailedIdLookupKeepsTheEarlierIds)
{
    ASSERT_TRUE(info.UpdateRecord(gamma).ok());
    // Any result but 0 is a failure, and the two strings are left empty. Storing them regardless
    // would wipe the VID taken by the first refresh.
    info.setVidPidLookup([](zentyr::display::DisplayId, QString&, QString&) -> int64_t { return 1; });
    messages.userMessages.clear();
    ASSERT_TRUE(info.UpdateRecord(gamma).ok());
    ASSERT_EQ(messages.userMessages.size(), 1);
    EXPECT_EQ(messages.userMessages[0].text, "GetMonitorVIDPID failed");
    EXPECT_EQ(messages.userMessages[0].code, 1);
    EXPECT_EQ(messages.userMessages[0].source, "DisplayInfo");
    EXPECT_EQ(messages.userMessages[0].method, "UpdateRecord");
    EXPECT_EQ(messages.userMessages[0].placement, 6);
    EXPECT_EQ(info.record(0).value("VID"), "10AC");
}

TEST_F(DisplayRecords, StaleIndexIsAFailureForTheCaller)
{
    // The table is empty, so index 4 points at nothing. Unlike -1, which asks for a new record,
    // such an index gives an error and appends nothing.
    gamma.index = 4;
    EXPECT_FALSE(info.UpdateRecord(gamma).ok());
    EXPECT_EQ(info.numRecords(), 0);
}

TEST(DisplayRecordNames, SequenceIsTheNumberAfterTheLastDash)
{
    // What follows the last dash counts if it is a number, so "A-1-3" gives "3". With no dash the
    // whole name is tried: "24" passes and "Color LCD" does not.
    const std::pair<QString, QString> rows[] = {{"Color LCD-2", "2"}, {"Color LCD", ""}, {"Color LCD-x", ""},
                                                {"A-1-3", "3"},       {"24", "24"},      {"A-", ""}};
    for (const auto& [name, sequence] : rows) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(DisplayInfo::GetSequence(name), sequence);
    }
}

TEST_F(DisplayRecords, MakeAndModelNameTheDisplayUnlessTheUserDid)
{
    struct Row {
        const char* name;
        QString displayName, userName, make, model, expected;
    };
    // A user's name equal to the display's name, or one such as "-1" or "-2", counts as not
    // chosen. The new name is make, space, model, then a dash and the sequence, so an empty model
    // leaves "Acme -2". With make and model both empty the display's name is used.
    const Row rows[] = {
        {"user's own name stays", "Color LCD-2", "Desk", "Acme", "Q27", "Desk"},
        {"unnamed takes make, model and sequence", "Color LCD-2", "Color LCD-2", "Acme", "Q27", "Acme Q27-2"},
        {"empty model", "Color LCD-2", "-1", "Acme", "", "Acme -2"},
        {"no make or model keeps the display's name", "Color LCD", "-2", "", "", "Color LCD"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QDir(folder()).removeRecursively();
        FakeGamma display = gamma;
        // With no index, each row appends a record of its own. Removing the folder above clears
        // the files, not the table in memory.
        display.index = -1;
        ASSERT_TRUE(info.UpdateRecord(display).ok());
        info.SetValue(display, "DisplayName", row.displayName);
        info.SetValue(display, "DisplayNameUser", row.userName);
        info.SetMakeModel(display, row.make, row.model);
        EXPECT_EQ(info.GetValue(display, "DisplayNameUser", ""), row.expected);
        // An empty make or model is stored as an empty value: "none" would come back if the key
        // were missing.
        EXPECT_EQ(info.GetValue(display, "Manufacturer", "none"), row.make);
        EXPECT_EQ(info.GetValue(display, "Model", "none"), row.model);
        // The file is written in both cases.
        const DomFile file = readWithDom(folder() + "/" + validateFileName(computerName()) + "_Desk-1_Information.xml");
        ASSERT_TRUE(file.wellFormed);
        EXPECT_EQ(file.childNames, QStringList{"Record"});
    }
}

TEST_F(DisplayRecords, StartUpLinksRefreshesAndWritesEveryDisplayAndTheNextStartFindsThem)
{
    facts.add(12, "Side");
    FakeGamma side;
    side.handle = 12;
    side.uuid = "22222222-2222-2222-2222-222222222222";
    side.fields[Field::mDisplayType] = 2;
    std::vector<RecordGamma*> tracker{&gamma, &side};
    ASSERT_TRUE(info.WriteDatabase(tracker).ok());
    EXPECT_EQ(info.numRecords(), 2);
    EXPECT_EQ(QDir(folder()).entryList({"*.xml"}, QDir::Files).size(), 2);

    // Sets the key in the record of each tracked display and saves it too: the next object, which
    // knows only the files, finds the value.
    info.SetAll(tracker, "NewMonitorList", "1");

    FakeGamma gammaAgain, sideAgain;
    gammaAgain.handle = 11;
    gammaAgain.uuid = kUuid;
    sideAgain.handle = 12;
    sideAgain.uuid = side.uuid;
    DisplayInfo next(facts, kCompanyFolder, kCalibrationFolder);
    // Listed in the opposite order to the first start, so the right links cannot come from
    // position and have to come from the UUIDs.
    std::vector<RecordGamma*> nextTracker{&sideAgain, &gammaAgain};
    // Reads the files by itself, so no ReadDatabase is needed before it. Display type 2, saved by
    // the first start, then arrives in the new gamma and gives monitor type 3.
    next.UpdateGammaObjects(nextTracker);
    ASSERT_NE(sideAgain.index, -1);
    ASSERT_NE(gammaAgain.index, -1);
    EXPECT_NE(sideAgain.index, gammaAgain.index);
    EXPECT_EQ(sideAgain.field(Field::mDisplayType), 2);
    EXPECT_EQ(sideAgain.monitorType, 3);
    EXPECT_EQ(next.GetValue(sideAgain, "DisplayName", ""), "Side-2");
    EXPECT_EQ(next.GetValue(gammaAgain, "NewMonitorList", ""), "1");
    EXPECT_TRUE(messages.userMessages.isEmpty());
}

TEST_F(DisplayRecords, StartUpHoldsTheFolderLockFromTheReadToTheLastWrite)
{
    // Between the read and the writes (the vendor lookup runs there) no other program may
    // get the lock, or a record it wrote then would be overwritten with the older content.
    const QString lockPath = folder() + ".lock";
    // The lock file lies beside the record folder, so the parent has to exist before anyone can
    // create it.
    QDir().mkpath(folder());
    std::vector<bool> freeBetween;
    // Serves as a probe: it runs after the read and before the write, and tries the lock without
    // waiting. Should it succeed, the lock is given back when the lookup returns.
    info.setVidPidLookup([&](zentyr::display::DisplayId, QString& vid, QString& pid) -> int64_t {
        QLockFile other(lockPath);
        freeBetween.push_back(other.tryLock(0));
        vid = "0001";
        pid = "0002";
        return 0;
    });
    std::vector<RecordGamma*> tracker{&gamma};
    ASSERT_TRUE(info.WriteDatabase(tracker).ok());
    // One entry, as there is one display, and it is false. An empty list would mean that the probe
    // never ran and would fail as well.
    EXPECT_EQ(freeBetween, std::vector<bool>{false});
    QLockFile after(lockPath);
    EXPECT_TRUE(after.tryLock(0));
}

TEST_F(DisplayRecords, StartUpWaitsForAnotherWriterAndKeepsItsChange)
{
    const auto lookup = [](zentyr::display::DisplayId, QString&, QString&) -> int64_t { return 0; };
    info.setVidPidLookup(lookup);
    std::vector<RecordGamma*> tracker{&gamma};
    ASSERT_TRUE(info.WriteDatabase(tracker).ok());  // an earlier start left the record
    const QString file = QDir(folder()).entryList({"*.xml"}, QDir::Files).value(0);
    ASSERT_FALSE(file.isEmpty());
    std::atomic<bool> holding{false};
    std::thread writer([&] {
        // The writer takes the lock, says so, and changes the file only after a pause. A start
        // that read without waiting would load the record before the note was added and then write
        // the older content over it.
        zentyr::base::SharedFileLock lock(folder());
        holding = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        QFile record(folder() + "/" + file);
        ASSERT_TRUE(record.open(QIODevice::ReadOnly));
        QByteArray content = record.readAll();
        record.close();
        content.replace("</Record>", "<CustomNote>kept</CustomNote></Record>");
        ASSERT_TRUE(zentyr::base::writeFileAtomically(folder() + "/" + file, content).ok());
    });
    // The second start may begin only when the lock is surely held; otherwise it could finish
    // first and the test would prove nothing.
    while (!holding)
        std::this_thread::yield();
    // A new object, whose table is empty, so the note can reach it only through the file.
    DisplayInfo start(facts, kCompanyFolder, kCalibrationFolder);
    start.setVidPidLookup(lookup);
    ASSERT_TRUE(start.WriteDatabase(tracker).ok());
    writer.join();
    // No code here knows the key CustomNote, so this also shows that unknown keys are read into
    // the table and, as the file check below confirms, written back.
    EXPECT_EQ(start.GetValue(gamma, "CustomNote", "lost"), "kept");
    QFile written(folder() + "/" + file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("<CustomNote>kept</CustomNote>"));
}
