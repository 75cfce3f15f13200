// The sheet: its return stack, the two-entry rewind, the make-and-model question (checked on
// the display's record file), leaving the identification track and the check-or-full start.
#include "tests/common/store/FakeDisplays.h"
#include "tests/zentyrcal/app/WizardFixture.h"
#include "zentyrcal/app/DisplayRecordSteps.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace zentyr::app::test {
namespace {

// rewindTwo drops up to two entries: 12, 21, 22 becomes 12, and that single entry becomes an empty
// stack (top -1). pop on an empty stack answers false and leaves its argument alone, hence the 99.
TEST(WizardStateTest, ReturnStack)
{
    WizardState state;
    state.push(21);
    state.push(22);
    state.rewindTwo();
    EXPECT_EQ(state.returnTop(), -1) << "as before both pushes";
    state.push(12);
    state.push(21);
    state.push(22);
    state.rewindTwo();
    EXPECT_EQ(state.returnTop(), 0);
    EXPECT_EQ(state.returnEntry(0), 12);
    state.rewindTwo();
    EXPECT_EQ(state.returnTop(), -1) << "one entry: the rewind empties it, never below";
    int page = 99;
    EXPECT_FALSE(state.pop(page));
    EXPECT_EQ(page, 99);

    for (int i = 0; i < 300; ++i)
        state.push(i);
    // With N for kReturnEntries, 300 pushes of 0 to 299 leave the entries 300 - N to 299: a full
    // stack gives up its oldest page, not the latest.
    EXPECT_EQ(state.returnTop(), WizardState::kReturnEntries - 1);
    EXPECT_EQ(state.returnEntry(0), 300 - WizardState::kReturnEntries) << "the oldest dropped";
    ASSERT_TRUE(state.pop(page));
    EXPECT_EQ(page, 299);
    state.clearReturn();
    EXPECT_EQ(state.returnTop(), -1);
}

TEST_F(Wizard, PushPopAndAddPage)
{
    open();
    sheet().PushReturn(21);
    sheet().PushReturn(22);
    EXPECT_EQ(sheet().PopReturn(), 22);
    EXPECT_EQ(sheet().PopReturn(), 21);
    EXPECT_EQ(app.beeps, 0);
    EXPECT_EQ(sheet().PopReturn(), 12) << "empty: the current page";
    EXPECT_EQ(app.beeps, 1);

    WizardPage* before = sheet().page(12);
    StubPage other(12);
    sheet().AddPage(12, &other);
    EXPECT_EQ(sheet().page(12), before) << "AddPage has no effect";
    EXPECT_EQ(sheet().HomePage(), 12);
    EXPECT_TRUE(sheet().SkipDisplayTechnology());
}

// The order matters: AddSoftProofPages makes the pages without a parent, and
// PostEmbedSoftProofPages then puts them into the sheet's widgets of the same numbers.
TEST_F(Wizard, SoftProofPagesAddedLaterAreEmbeddedOnRequest)
{
    open();
    EXPECT_EQ(sheet().page(54), nullptr);
    sheet().AddSoftProofPages();
    ASSERT_NE(sheet().page(55), nullptr);
    EXPECT_EQ(sheet().page(55)->fHelpFileName, "INF_SoftproofStart.htm");
    EXPECT_EQ(sheet().page(55)->parentWidget(), nullptr);
    sheet().PostEmbedSoftProofPages();
    EXPECT_EQ(sheet().page(54)->parentWidget(), sheet().widget(54));
    EXPECT_EQ(sheet().page(55)->parentWidget(), sheet().widget(55));
}

// ExitEDI asks the normal rule while the track is still 2 and sets it to 0 afterwards; a rule that
// reads the track would otherwise see 0. The answer 21 is the rule's own.
TEST_F(Wizard, ExitEdiMarksTheDisplayAndLeavesTheTrackAfterTheNormalRule)
{
    open();
    order.normal[51] = 21;
    WizardState::shared().setTrack(2);
    int trackDuringRule = -1;
    // A local class cannot use the test's local variables, so the override writes through a
    // pointer; a value of -1 would mean the rule was not asked.
    struct Spy : OrderDouble {
        int* seen;
        int NextPageNormal(WizardSheet& s, int page) override
        {
            *seen = WizardState::shared().track();
            return OrderDouble::NextPageNormal(s, page);
        }
    } spy;
    spy.seen = &trackDuringRule;
    spy.normal[51] = 21;
    sheet().wire({&app, &help, stubPageFactory(), {}, &spy, {}});
    EXPECT_EQ(sheet().ExitEDI(51), 21);
    EXPECT_EQ(trackDuringRule, 2);
    EXPECT_EQ(track(), 0);
    EXPECT_EQ(app.identified, 1);
}

// With two displays page 12 leads to the chooser, 50; asked from 50 itself, the answer moves on to
// 30 and does not circle back. The last three rows each change one value of the third: the full
// flag, track 2 or a missing calibration is enough to turn 30 into 27.
TEST_F(Wizard, CalibrationCheckOrFull)
{
    struct Row {
        const char* name;
        int displays, page;
        bool calibrated, full;
        int track, answer;
    } rows[] = {
        {"two displays", 2, 12, true, false, 0, 50},
        {"two displays from the chooser", 2, 50, true, false, 0, 30},
        {"calibrated, with a record", 1, 12, true, false, 0, 30},
        {"full calibration asked", 1, 12, true, true, 0, 27},
        {"identification track", 1, 12, true, false, 2, 27},
        {"never calibrated", 1, 12, false, false, 0, 27},
    };
    open();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        app.displays = row.displays;
        app.calibratedWithRecord = row.calibrated;
        app.g.gFullCalibration = row.full;
        WizardState::shared().setTrack(row.track);
        EXPECT_EQ(sheet().CalibrationCheckOrFull(row.page), row.answer);
    }
}

// The make and model steps on real record files.
class RecordsApp : public AppDouble {
public:
    // The display is added to facts and its handle set before UpdateRecord looks at it;
    // WriteRecord then gives recordFile() a file to read.
    RecordsApp()
    {
        facts.add(0x51, "Vexa 27");
        gamma.handle = 0x51;
        EXPECT_TRUE(records.UpdateRecord(gamma).ok());
        records.WriteRecord(gamma);
    }
    int64_t lookUpMakeAndModel(QString& make, QString& model) const override
    {
        return steps.lookUpMakeAndModel(make, model);
    }
    void storeMakeAndModel(const QString& make, const QString& model) override { steps.storeMakeAndModel(make, model); }
    void markDisplayIdentified() override { EXPECT_TRUE(steps.markDisplayIdentified().ok()); }

    QByteArray recordFile() const { return singleRecordFile(records); }

    // Members are built in this order: records takes facts, and steps takes records and a function
    // returning gamma, so those have to be declared first.
    store::test::FakeFacts facts;
    store::DisplayInfo records{facts, "Orvanta", "ZentyrCal"};
    store::test::FakeGamma gamma;
    bool known = true;
    DisplayRecordSteps steps{records, [this] { return &gamma; },
                             [this](display::DisplayId id, QString& make, QString& model) -> int64_t {
                                 if (!known || id != 0x51)
                                     return -1;
                                 make = "Vexa";
                                 model = "V27Q";
                                 return 3;
                             }};
};

// SetUp installs the window with records as its application, so the tests here do not call open(),
// which would install app instead. The inherited TearDown deletes the window before records is
// destroyed.
class MakeAndModel : public Wizard {
protected:
    void SetUp() override
    {
        Wizard::SetUp();
        AppDialog::install({world.context.build, &records, &help, stubPageFactory(), {}, &order, {}});
        window = &AppDialog::instance();
    }
    RecordsApp records;
};

TEST_F(MakeAndModel, TheHeadersQuestionWritesNothing)
{
    const QByteArray before = records.recordFile();
    // Without this, two empty results would compare equal below and show nothing.
    ASSERT_FALSE(before.isEmpty());
    EXPECT_FALSE(sheet().ShowMakeAndModel());
    EXPECT_EQ(records.recordFile(), before);
    EXPECT_FALSE(records.recordFile().contains("V27Q"));
}

// What the lookup finds is stored whether or not the page is skipped: in the second row Vexa and
// V27Q are written, but the held Control key keeps the page.
TEST_F(MakeAndModel, ThePageOrdersQuestionStoresAndControlKeepsThePage)
{
    struct Row {
        const char* name;
        bool known, control, skip, stored;
    } rows[] = {
        {"known", true, false, true, true},
        {"known, Control held", true, true, false, true},
        {"unknown", false, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        records.known = row.known;
        records.control = row.control;
        // Blanks what the previous row stored, so a make and model found below come from this row.
        records.records.SetMakeModel(records.gamma, "", "");
        EXPECT_EQ(sheet().SkipMakeAndModel(), row.skip);
        EXPECT_EQ(sheet().ShowMakeAndModel(), !row.skip);
        EXPECT_EQ(records.recordFile().contains("<Model>V27Q</Model>"), row.stored);
        EXPECT_EQ(records.records.GetValue(records.gamma, "Manufacturer", {}), row.stored ? "Vexa" : "");
    }
}

TEST_F(MakeAndModel, ExitEdiMarksTheRecordFileIdentified)
{
    // Starts the mark at 1, so the 0 found afterwards in both the records and the file comes from
    // ExitEDI.
    records.records.SetValue(records.gamma, "NewMonitorList", "1");
    records.records.WriteRecord(records.gamma);
    sheet().ExitEDI(51);
    EXPECT_EQ(records.records.GetValue(records.gamma, "NewMonitorList", {}), "0");
    EXPECT_TRUE(records.recordFile().contains("<NewMonitorList>0</NewMonitorList>"))
        << records.recordFile().constData();
}

}  // namespace
}  // namespace zentyr::app::test
