// The page order without pages: every rule row per track and program mode, the typical
// routes pressed through, the display-matching walk, and leaving display identification on
// the display's record file.
#include "tests/zentyrcal/app/WizardFixture.h"
#include "tests/zentyrcal/app/WorldDouble.h"
#include "zentyrcal/app/DisplayRecordSteps.h"
#include "zentyrcal/app/WizardPageOrder.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

namespace zentyr::app::test {
namespace {

// The information window as the page order reaches it: the current display at each refresh.
class InformationWindow : public tools::OpenToolWindows {
public:
    // Keeps a reference to the world, so the display noted at a refresh is the one current at that
    // moment. The world must outlive this object.
    explicit InformationWindow(const WorldDouble& world) : m_world(world) {}
    bool isOpen(tools::ToolWindow window) const override { return open && window == tools::ToolWindow::Information; }
    void refresh(tools::ToolWindow window) override
    {
        // A refresh while the window is closed leaves no entry, which is how the closed-window
        // cases can expect an empty list.
        if (isOpen(window))
            shown.append(m_world.current);
    }
    void show(tools::ToolWindow, ui::DisplayId) override { ADD_FAILURE() << "the page order opens no window"; }

    bool open = false;
    QVector<int> shown;

private:
    const WorldDouble& m_world;
};

// A sheet with the page order over the doubles; a known make and model, one identified display.
class Scene {
public:
    // The mode becomes the program flavor that picks the set of rules: 2 for the full interface, 1
    // for the middle one, 0 for the simplest.
    explicit Scene(int mode = 2)
    {
        // The track, flags and return list live in one shared state, so they are cleared before
        // the rows set their own, and again in the destructor for the next test.
        WizardState::shared().reset();
        app.toolWindowsDouble = &information;
        app.flavor = mode;
        app.knownMake = "Vexa";
        app.knownModel = "V27Q";
        // The application double and the page order work on the same records, so what one writes
        // the other reads.
        app.ownRecords = &world.info;
        // The sheet gets no page factory: the rules are asked by page number alone, and the order
        // under test is the real one.
        sheet.wire({&app, &help, {}, {}, &order, {}});
        // Collects the page numbers the sheet announces, in order. A rule that asks the sheet
        // again from inside therefore shows up as two entries.
        QObject::connect(&sheet, &WizardSheet::OnUpdateStatusBar, [this](int page) { reports.append(page); });
    }
    ~Scene() { WizardState::shared().reset(); }

    WizardState& state() { return WizardState::shared(); }
    int next(int page) { return sheet.NextPage(page); }
    // One press of Next on page, as the page base does it; the before/after page first steps
    // through its proof images in the matching track.
    int pressNext(int page)
    {
        if (page == 0 && state().track() == kTrackMatching) {
            // The image number is raised before the comparison. Coming from 21, the presses reach
            // 22 and 23 and stay on page 0; at 24 the track turns normal and the press goes on to
            // 23. While images remain, nothing is put on the return list and the page order is not
            // asked.
            if (++state().proofImage <= world.lastProof)
                return 0;
            state().setTrack(kTrackNormal);
        }
        // The page being left goes on the return list before the order is asked, because a rule
        // may rewind that list and counts on this entry being there.
        sheet.PushReturn(page);
        return next(page);
    }
    // Walks "54 12 25[2] ... end": the first page, then each answer with the track after it.
    void walk(const QString& steps)
    {
        // The first token is where the walk starts and is not checked; each later token is the
        // answer expected from the page before it.
        const QStringList tokens = steps.split(' ', Qt::SkipEmptyParts);
        int page = tokens.first().toInt();
        for (qsizetype i = 1; i < tokens.size(); ++i) {
            QString token = tokens[i];
            int expectedTrack = -1;
            if (const qsizetype open = token.indexOf('['); open > 0) {
                // For "25[2]" the bracket is at 2 and the length is 5, so one character from
                // position 3 gives track 2, and the left two characters give page 25.
                expectedTrack = token.mid(open + 1, token.size() - open - 2).toInt();
                token = token.left(open);
            }
            const int expected = token == u"end" ? -1 : token.toInt();
            const int answer = pressNext(page);
            // A failed assertion leaves walk but not the test that called it, so the checks after
            // the call still run and may fail as a consequence.
            ASSERT_EQ(answer, expected) << "leaving " << page << " (step " << i << ")";
            // Track 0 is a real expectation, so -1 stands for a token without a bracket, whose
            // track is not checked.
            if (expectedTrack >= 0) {
                ASSERT_EQ(state().track(), expectedTrack) << "after " << answer;
            }
            page = answer;
        }
    }

    // The order of these members matters: information and order are built from world, and sheet
    // comes after all it is wired to, so it is destroyed before them.
    AppDouble app;
    InteractiveHelp help{{}};
    WorldDouble world;
    InformationWindow information{world};
    WizardPageOrder order{world};
    WizardSheet sheet;
    QVector<int> reports;
};

using Prepare = void (*)(Scene&);

// Fills the setup column of rows that need no change, so runRows can call it without testing for
// null.
void nothing(Scene&) {}
void firstCal(Scene& s) { s.world.set("FirstCal", "1"); }
void twoDisplays(Scene& s) { s.world.addDisplay(); }
// With a first calibration and a second display, page 12 has to ask which display is meant (53)
// before it goes on to 25.
void firstCalTwoDisplays(Scene& s)
{
    firstCal(s);
    twoDisplays(s);
}
void oneClick(Scene& s) { s.app.oneClick = true; }
void oneClickNamed(Scene& s)
{
    oneClick(s);
    s.app.promptForName = true;
}
// Clearing the make alone is enough to count as unknown; the model stays set.
void unknownMake(Scene& s) { s.app.knownMake.clear(); }
// Takes a value and so does not fit the Prepare signature; rows wrap it in a lambda. Here 0 is
// ReCAL, 1 CheckCAL and 2 FullCAL.
void action(Scene& s, int value) { s.state().recalibrationAction = value; }
// The expert console numbers its actions differently: 0 ReCAL, 1 FullCAL, 2 CheckCAL, 3 Profile
// Only. A value copied from a recalibration row would therefore pick another action.
void expert(Scene& s, int value) { s.state().expertNextAction = value; }

// One question to the page order: in this mode and track, after setUp, leaving page must give
// answer and leave the state on trackAfter.
struct Row {
    const char* name;
    int mode, track;
    Prepare setUp;
    int page, answer, trackAfter;
    int full = -1;  // gFullCalibration afterwards: 1 true, 0 false, -1 not looked at
};

void runRows(std::span<const Row> rows)
{
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new scene per row keeps the rows independent, so they can be moved or removed without
        // changing the others.
        Scene s(row.mode);
        s.state().setTrack(row.track);
        s.app.g.gFullCalibration = row.full == 0;  // the opposite of what the row expects
        // Runs after the track and the calibration flag are set, so a row's setup has the last
        // word over both.
        row.setUp(s);
        EXPECT_EQ(s.next(row.page), row.answer);
        EXPECT_EQ(s.state().track(), row.trackAfter);
        if (row.full >= 0) {
            EXPECT_EQ(s.app.g.gFullCalibration, row.full == 1);
        }
    }
}

TEST(PageOrder, NormalTrackFullInterface)
{
    // Rows with two outcomes come in pairs, as 54 leads to 12 or to 55. Leaving 12 goes to
    // identification (25, track 2) on any one sign of an unidentified display, among them a user
    // name of -1 or -2, blanks ignored. From 22, 47 and 24, CheckCAL changes to track 5, while
    // ReCAL and FullCAL stay on track 0 and differ in the full calibration flag.
    const Row rows[] = {
        {"10", 2, 0, nothing, 10, 54, 0},
        {"54, soft proofing not chosen", 2, 0, nothing, 54, 12, 0},
        {"54, soft proofing chosen", 2, 0, [](Scene& s) { s.world.softproof = true; }, 54, 55, 0},
        {"55", 2, 0, nothing, 55, 55, 0},
        {"12, identified", 2, 0, nothing, 12, 4, 0},
        {"12, first calibration", 2, 0, firstCal, 12, 25, 2},
        {"12, first calibration, two displays", 2, 0, firstCalTwoDisplays, 12, 53, 2},
        {"12, no display type", 2, 0, [](Scene& s) { s.world.gamma(0).monitorType = -1; }, 12, 25, 2},
        {"12, new in the list", 2, 0, [](Scene& s) { s.world.set("NewMonitorList", "1"); }, 12, 25, 2},
        {"12, user name -2 with blanks", 2, 0, [](Scene& s) { s.world.set("DisplayNameUser", "  -2 "); }, 12, 25, 2},
        {"12, user name -1", 2, 0, [](Scene& s) { s.world.set("DisplayNameUser", "-1"); }, 12, 25, 2},
        {"12, sensor mode does not count here", 2, 0, [](Scene& s) { s.world.set("SensorMode", "1"); }, 12, 4, 0},
        {"15, first calibration", 2, 0, firstCal, 15, 21, 0},
        {"15, calibrated before", 2, 0, nothing, 15, 47, 0},
        {"4, assistant", 2, 0, [](Scene& s) { s.state().workflowWizard = true; }, 4, 47, 0},
        {"4, display matching", 2, 0, [](Scene& s) { s.state().workflowStudio = true; }, 4, 49, 1},
        {"4, expert console", 2, 0, nothing, 4, 24, 0},
        {"21, advanced", 2, 0, [](Scene& s) { s.state().calibrationAdvanced = true; }, 21, 22, 0},
        {"21, basic", 2, 0, nothing, 21, 1, 0},
        {"22, back to basic, first calibration", 2, 0, [](Scene& s) { firstCal(s), s.state().advancedBasic = true; },
         22, 21, 0},
        {"22, back to basic", 2, 0, [](Scene& s) { s.state().advancedBasic = true; }, 22, 47, 0},
        {"22, CheckCAL", 2, 0, [](Scene& s) { action(s, 1); }, 22, 1, 5},
        {"22, ReCAL", 2, 0, [](Scene& s) { action(s, 0); }, 22, 1, 0, 0},
        {"22, FullCAL", 2, 0, [](Scene& s) { action(s, 2); }, 22, 1, 0, 1},
        {"5 without presets in the list", 2, 0, nothing, 5, 1, 0},
        {"6 without a slider in the list", 2, 0, nothing, 6, 1, 0},
        {"47, advanced", 2, 0, [](Scene& s) { s.state().recalibrationAdvanced = true; }, 47, 22, 0},
        {"47, CheckCAL", 2, 0, [](Scene& s) { action(s, 1); }, 47, 1, 5},
        {"47, ReCAL", 2, 0, [](Scene& s) { action(s, 0); }, 47, 1, 0, 0},
        {"34", 2, 0, nothing, 34, 18, 0},
        {"18", 2, 0, nothing, 18, 1, 0},
        {"1", 2, 0, nothing, 1, 2, 0},
        {"1, room-light set", 2, 0, [](Scene& s) { s.world.ambientLight = 2; }, 1, 0, 0},
        {"1, one click without naming", 2, 0, oneClick, 1, -1, 0, 1},
        {"1, one click with naming", 2, 0, oneClickNamed, 1, 2, 0, 1},
        {"29", 2, 0, nothing, 29, 0, 0},
        {"0", 2, 0, nothing, 0, 23, 0},
        {"2", 2, 0, nothing, 2, 0, 0},
        {"2, one click with naming", 2, 0, oneClickNamed, 2, -1, 0},
        {"2, one click without naming", 2, 0, oneClick, 2, 0, 0},
        {"23", 2, 0, nothing, 23, -1, 0},
        {"24, CheckCAL", 2, 0, [](Scene& s) { expert(s, 2); }, 24, 1, 5},
        {"24, FullCAL", 2, 0, [](Scene& s) { expert(s, 1); }, 24, 1, 0, 1},
        {"24, ReCAL", 2, 0, [](Scene& s) { expert(s, 0); }, 24, 1, 0, 0},
        {"24, Profile Only", 2, 0, [](Scene& s) { expert(s, 3); }, 24, 1, 4},
        {"24, another action", 2, 0, [](Scene& s) { expert(s, 7); }, 24, 0, 0},
        {"any other page", 2, 0, nothing, 46, 4, 0},
    };
    runRows(rows);
}

TEST(PageOrder, NormalTrackMiddleInterface)
{
    // Here the sensor mode does count: 1, empty or not a number sends 12 to identification, which
    // the full interface ignores. Change settings on 47 goes through 21 first, and 21 then carries
    // out the chosen action, so CheckCAL moves to track 5 there and not on 47.
    const Row rows[] = {
        {"10", 1, 0, nothing, 10, 12, 0},
        {"12, identified", 1, 0, nothing, 12, 47, 0},
        {"12, sensor mode 1", 1, 0, [](Scene& s) { s.world.set("SensorMode", "1"); }, 12, 25, 2},
        {"12, no sensor mode", 1, 0, [](Scene& s) { s.world.set("SensorMode", ""); }, 12, 25, 2},
        {"12, sensor mode not a number", 1, 0, [](Scene& s) { s.world.set("SensorMode", "x"); }, 12, 25, 2},
        {"12, first calibration, two displays", 1, 0, firstCalTwoDisplays, 12, 53, 2},
        {"53", 1, 0, nothing, 53, 25, 0},
        {"15, first calibration", 1, 0, firstCal, 15, 21, 0},
        {"15", 1, 0, nothing, 15, 47, 0},
        {"21, change settings, CheckCAL", 1, 0,
         [](Scene& s) { action(s, 1), s.state().recalibrationChangeSettings = true; }, 21, 1, 5},
        {"21", 1, 0, nothing, 21, 1, 0},
        {"47, change settings", 1, 0, [](Scene& s) { s.state().recalibrationChangeSettings = true; }, 47, 21, 0},
        {"47, CheckCAL", 1, 0, [](Scene& s) { action(s, 1); }, 47, 1, 5},
        {"47, FullCAL", 1, 0, [](Scene& s) { action(s, 2); }, 47, 1, 0, 1},
        {"5", 1, 0, nothing, 5, 1, 0},
        {"6", 1, 0, nothing, 6, 1, 0},
        {"34", 1, 0, nothing, 34, 18, 0},
        {"18", 1, 0, nothing, 18, 1, 0},
        {"1", 1, 0, nothing, 1, 2, 0},
        {"29", 1, 0, nothing, 29, 0, 0},
        {"0", 1, 0, nothing, 0, 23, 0},
        {"2", 1, 0, nothing, 2, 0, 0},
        {"23", 1, 0, nothing, 23, -1, 0},
        {"any other page", 1, 0, nothing, 4, 12, 0},
    };
    runRows(rows);
}

TEST(PageOrder, NormalTrackSimplestInterface)
{
    // This interface keeps to track 0 even through identification, and it ends after page 0 where
    // the others still show 23. A one-click run does not end at 1 when the name is asked for. The
    // last row shows that an unknown mode value follows the same rules.
    const Row rows[] = {
        {"12 leaves the track", 0, 0, firstCal, 12, 25, 0},
        {"12, two displays", 0, 0, twoDisplays, 12, 53, 0},
        {"53", 0, 0, nothing, 53, 25, 0},
        {"25, make and model known", 0, 0, nothing, 25, 1, 0},
        {"25, make and model unknown", 0, 0, unknownMake, 25, 51, 0},
        {"51: display technology skipped", 0, 0, nothing, 51, 1, 0},
        {"52", 0, 0, nothing, 52, 1, 0},
        {"10", 0, 0, nothing, 10, 25, 0},
        {"1", 0, 0, nothing, 1, 2, 0},
        {"1, one click without naming", 0, 0, oneClick, 1, -1, 0},
        {"1, one click with naming", 0, 0, oneClickNamed, 1, 2, 0},
        {"2", 0, 0, nothing, 2, 0, 0},
        {"0", 0, 0, nothing, 0, -1, 0},
        {"46", 0, 0, nothing, 46, -1, 0},
        {"23", 0, 0, nothing, 23, -1, 0},
        {"any other page", 0, 0, nothing, 21, 25, 0},
        {"another mode value", 7, 0, nothing, 0, -1, 0},
    };
    runRows(rows);
}

TEST(PageOrder, OtherTracks)
{
    // Tracks are 1 matching, 2 identification, 4 profile only and 5 check. A page foreign to its
    // track puts the track back to 0, but the answer differs: 0 from matching, 27 from profile
    // only and check, and the normal rule from identification, so 12 gives 4. Track 3 has no rules
    // of its own and keeps its number.
    const Row rows[] = {
        {"matching 49", 2, 1, nothing, 49, 35, 1},
        {"matching 35, measured", 2, 1, nothing, 35, 34, 1},
        {"matching 34", 2, 1, nothing, 34, 41, 1},
        {"matching 41", 2, 1, nothing, 41, 43, 1},
        {"matching 43, none matched", 2, 1, nothing, 43, 1, 1},
        {"matching 1", 2, 1, nothing, 1, 2, 1},
        {"matching 0, proof images left", 2, 1, [](Scene& s) { s.state().proofImage = 23; }, 0, 0, 1},
        {"matching 0, past the last image", 2, 1, [](Scene& s) { s.state().proofImage = 24; }, 0, 23, 1},
        {"matching 23", 2, 1, nothing, 23, -1, 1},
        {"matching, any other page", 2, 1, nothing, 12, 0, 0},
        {"identification 40", 2, 2, nothing, 40, 25, 2},
        {"identification 53", 2, 2, nothing, 53, 25, 2},
        {"identification 25, known", 2, 2, nothing, 25, 15, 2},
        {"identification 25, unknown", 2, 2, unknownMake, 25, 51, 2},
        {"identification 51", 2, 2, nothing, 51, 15, 2},
        {"identification 15, first calibration", 2, 2, firstCal, 15, 21, 0},
        {"identification 15, middle interface", 1, 2, nothing, 15, 47, 0},
        {"identification, any other page", 2, 2, nothing, 12, 4, 0},
        {"profile only 24", 2, 4, nothing, 24, 1, 4},
        {"profile only 1", 2, 4, nothing, 1, 0, 4},
        {"profile only 0", 2, 4, nothing, 0, 23, 4},
        {"profile only 23", 2, 4, nothing, 23, -1, 4},
        {"profile only, any other page", 2, 4, nothing, 12, 27, 0},
        {"check 21", 2, 5, nothing, 21, 1, 5},
        {"check 22, back to basic", 2, 5, [](Scene& s) { s.state().advancedBasic = true; }, 22, 47, 5},
        {"check 22", 2, 5, nothing, 22, 1, 5},
        {"check 1", 2, 5, nothing, 1, 29, 5},
        {"check 29", 2, 5, nothing, 29, 0, 5},
        {"check 29, recalibrate", 2, 5, [](Scene& s) { s.state().checkCalRecalibrate = true; }, 29, 47, 0, 0},
        {"check 0", 2, 5, nothing, 0, 23, 5},
        {"check 23", 2, 5, nothing, 23, -1, 5},
        {"check, any other page", 2, 5, nothing, 47, 27, 0},
        {"track 3 counts as normal", 2, 3, nothing, 23, -1, 3},
    };
    runRows(rows);
}

TEST(PageOrder, TypicalRoutes)
{
    // A route checks that the answers chain together, with state carried from page to page, which
    // the single rows cannot show.
    struct Route {
        const char* name;
        int mode;
        Prepare setUp;
        const char* steps;
    } routes[] = {
        {"new display, soft proofing not chosen", 2, firstCal, "54 12 25[2] 15 21[0] 1 2 0 23 end"},
        {"calibrated before, assistant, ReCAL", 2, [](Scene& s) { s.state().workflowWizard = true; },
         "12 4 47 1 2 0 23 end"},
        {"CheckCAL", 2, [](Scene& s) { action(s, 1); }, "47 1[5] 29 0 23 end"},
        {"CheckCAL, then recalibrate", 2, [](Scene& s) { action(s, 1), s.state().checkCalRecalibrate = true; },
         "47 1[5] 29 47[0]"},
        {"expert console, Profile Only", 2, [](Scene& s) { expert(s, 3); }, "4 24 1[4] 0 23 end"},
        {"middle interface, ReCAL", 1, nothing, "12 47 1 2 0 23 end"},
        {"simplest interface, two displays", 0, twoDisplays, "12 53 25 1 2 0 end"},
        {"one click without naming, middle", 1, oneClick, "1 end"},
        {"one click without naming, full", 2, oneClick, "1 end"},
        {"presets only", 2, [](Scene& s) { s.world.gamma(0).fields[store::RecordGamma::Field::mHasKelvinPresets] = 1; },
         "21 5 1"},
        {"presets and slider", 2,
         [](Scene& s) {
             // With both controls the list puts 5 before 6, so the route is 21, 5, 6, 1; with
             // presets alone it goes from 5 straight to 1.
             s.world.gamma(0).fields[store::RecordGamma::Field::mHasKelvinPresets] = 1;
             s.world.gamma(0).fields[store::RecordGamma::Field::mHasKelvinSlider] = 1;
         },
         "21 5 6 1"},
        {"room light measured", 2, [](Scene& s) { s.world.ambientLight = 1; }, "21 34 18 1"},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        Scene s(route.mode);
        route.setUp(s);
        // Starts as true so that the false expected after a ReCAL must come from the route itself.
        s.app.g.gFullCalibration = true;
        s.walk(route.steps);
        // The route's name selects the extra checks, and upper and lower case count: "ReCAL" picks
        // two routes and "recalibrate" one. Renaming a route can silently drop its checks.
        if (QString(route.name).contains("ReCAL")) {
            EXPECT_FALSE(s.app.g.gFullCalibration);
        }
        if (QString(route.name).contains("recalibrate")) {
            EXPECT_EQ(s.world.radio, 0) << "the recalibration page set to ReCAL";
            EXPECT_FALSE(s.app.g.gFullCalibration);
        }
    }
}

TEST(PageOrder, AdvancedBackToBasicRewindsTwo)
{
    Scene s;
    // Builds the return list 12, 21 by hand; pressNext then adds 22. Going back to basic removes
    // 22 and 21, which leaves 12 as entry 0, so the top index is 0.
    s.sheet.PushReturn(12);
    s.sheet.PushReturn(21);
    s.state().advancedBasic = true;
    EXPECT_EQ(s.pressNext(22), 47);
    EXPECT_EQ(s.state().returnTop(), 0);
    EXPECT_EQ(s.state().returnEntry(0), 12) << "Back from 47 leads where 21 was reached from";
}

TEST(PageOrder, PresetsPageLeftWithoutPresetsInTheList)
{
    Scene s;
    // With a slider and no presets the list is 1, 6, 1. Page 5 can still be left, though it is not
    // in the list.
    s.world.gamma(0).fields[store::RecordGamma::Field::mHasKelvinSlider] = 1;
    EXPECT_EQ(s.next(21), 6);
    EXPECT_EQ(s.next(5), 1) << "position -1 reads entry 0";
}

TEST(PageOrder, IdentificationSkipsMakeAndModelAndReportsBothAnswers)
{
    Scene s;
    s.state().setTrack(kTrackIdentification);
    // Make and model are known, so 51 is not shown: the rule for 25 asks the sheet for the page
    // after 51 and passes that answer on, and both calls announce 15.
    EXPECT_EQ(s.next(25), 15);
    EXPECT_EQ(s.reports, (QVector<int>{15, 15})) << "the inner call reports first";
    // The known make and model are stored although the user did not see the page that asks for
    // them.
    EXPECT_EQ(s.app.stored, QStringList{"Vexa/V27Q"});
}

TEST(PageOrder, OneClickRoomLightSetSwitchesAndEnds)
{
    Scene s;
    oneClickNamed(s);
    s.world.ambientLight = 2;
    // Naming is switched on, which would otherwise lead from 1 to page 2; a room light already set
    // ends the run here instead.
    EXPECT_EQ(s.next(1), -1);
    EXPECT_EQ(s.world.roomLightSwitches, 1);
    EXPECT_EQ(s.reports, QVector<int>{-1}) << "the end reaches the step list";

    Scene plain;
    plain.world.ambientLight = 2;
    // Without one click the profile switch still happens, but the run goes on to page 0, skipping
    // 2.
    EXPECT_EQ(plain.next(1), 0);
    EXPECT_EQ(plain.world.roomLightSwitches, 1);
    plain.world.ambientLight = 0;
    EXPECT_EQ(plain.next(1), 2);
    // The count stays at 1 from the call before, so leaving page 1 with a room light of 0 switched
    // nothing.
    EXPECT_EQ(plain.world.roomLightSwitches, 1);

    Scene simplest(0);
    oneClickNamed(simplest);
    simplest.world.ambientLight = 2;
    EXPECT_EQ(simplest.next(1), 2);
    EXPECT_EQ(simplest.world.roomLightSwitches, 0) << "the simplest interface switches no profiles";
    EXPECT_FALSE(simplest.app.g.gFullCalibration);
}

// The matching walk: which displays become current, and the open information window refilled.
TEST(PageOrder, DisplayMatching)
{
    // madeCurrent lists the displays in the order they were made current, and informationShown
    // what the open window was refilled with. For displays 1 and 2 these are 0, 1, 2, 0 and 1, 2:
    // the reference display at either end is not shown in the window.
    struct Case {
        const char* name;
        int displays;
        std::vector<int> matched;
        bool informationOpen;
        const char* steps;
        QVector<int> madeCurrent, informationShown;
    } cases[] = {
        {"displays 0 and 1, display 0 current",
         2,
         {0, 1},
         true,
         "4 49[1] 35 35 35 34 41 43 1 2 1 2 0 0 0 23[0] end",
         {0, 0, 1, 0},
         {0, 1}},
        {"displays 1 and 2, 0 not matched", 3, {1, 2}, true, "49 35 35 35 34 41 43 1 2 1 2 0", {0, 1, 2, 0}, {1, 2}},
        {"information window closed", 2, {0, 1}, false, "41 43 1 2 1 2 0", {0, 1, 0}, {}},
        {"a seventh display is never matched",
         7,
         {0, 1, 2, 3, 4, 5},
         false,
         "41 43 1 2 1 2 1 2 1 2 1 2 1 2 0",
         {0, 1, 2, 3, 4, 5, 0},
         {}},
        {"only a sixth display matched of seven", 7, {5}, false, "41 43 1 2 0", {5, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        // The world begins with one display, so this adds the rest.
        while (s.world.displayCount() < c.displays)
            s.world.addDisplay();
        s.state().workflowStudio = true;
        // A walk starting on 4 enters the matching track by itself through the workflow flag; one
        // that starts further on needs the track set by hand.
        if (!QString(c.steps).startsWith("4 "))
            s.state().setTrack(kTrackMatching);
        // The list has six entries, so a matched index must lie between 0 and 5; with seven
        // displays the last has no entry.
        for (int i : c.matched)
            s.state().matchMonitor[static_cast<size_t>(i)] = true;
        // Two displays still lack a brightness measurement, so page 35 answers itself twice before
        // 34. That is why the steps read 35 35 35 34: one arrival from 49 and two repeats.
        s.world.brightnessPending = 2;
        s.information.open = c.informationOpen;
        s.walk(c.steps);
        EXPECT_EQ(s.world.madeCurrent, c.madeCurrent);
        EXPECT_EQ(s.information.shown, c.informationShown);
    }
}

TEST(PageOrder, LastMatchedDisplayGoesBackToTheReferenceOverTheProofImages)
{
    Scene s;
    s.world.addDisplay();
    s.world.addDisplay();
    // The reference is display 1 here, not the first one, so going back to it can be told apart
    // from going back to display 0.
    s.world.current = 1;
    s.state().setTrack(kTrackMatching);
    s.state().matchMonitor = {true, true, false, false, false, false};
    EXPECT_EQ(s.next(49), 35);
    // Leaving 49 notes the display current at that moment as the reference. Later steps change the
    // current display, so it has to be taken here.
    EXPECT_EQ(s.order.mainUnisyncMonitor(), 1);
    s.world.brightnessPending = 1;
    EXPECT_EQ(s.next(35), 35);
    EXPECT_TRUE(s.world.madeCurrent.isEmpty()) << "the current display stays while one is unmeasured";
    EXPECT_EQ(s.next(41), 43);
    // Leaving 43 takes the first matched display, 0. The first press on 2 finds display 1 and
    // returns to page 1 for it; the second finds no more and goes to the proof images.
    EXPECT_EQ(s.next(43), 1);
    EXPECT_EQ(s.world.current, 0);
    EXPECT_EQ(s.next(2), 1);
    EXPECT_EQ(s.world.current, 1);
    EXPECT_EQ(s.next(2), 0);
    EXPECT_EQ(s.world.current, 1) << "the reference display";
    // The proof images start from 21 and the before/after page on tab 1, both set on the way into
    // page 0.
    EXPECT_EQ(s.state().proofImage, 21);
    EXPECT_EQ(s.state().beforeAfterInitialTab, 1);
    // Stands at 2 afterwards, one past the last matched display.
    EXPECT_EQ(s.order.curMonitor(), 2);
}

// Marks the display identified on its record file, as the application does.
class RecordsAppDouble : public AppDouble {
public:
    // The current display is looked up through a function at the time of marking, so a later
    // change of display is followed. The world is held by reference and must outlive this double.
    explicit RecordsAppDouble(WorldDouble& world)
        : steps(
              world.info, [&world] { return world.currentDisplay(); },
              [](display::DisplayId, QString&, QString&) -> int64_t { return -1; })
    {
        ownRecords = &world.info;
    }
    void markDisplayIdentified() override
    {
        // Counts the calls and also runs the real record steps, so a test can check both when the
        // marking happened and what reached the file.
        ++identified;
        EXPECT_TRUE(steps.markDisplayIdentified().ok());
    }
    DisplayRecordSteps steps;
};

// "NewMonitorList" of the one record file, read with an XML reader; empty when absent.
QString newMonitorListOnFile(const store::DisplayInfo& records)
{
    const QDir folder(records.recordFolder());
    const QStringList files = folder.entryList({"*.xml"}, QDir::Files);
    // The two text answers equal neither "0" nor "1", so a comparison fails and prints the reason
    // instead of reading some other file.
    if (files.size() != 1)
        return "no single record file";
    QFile file(folder.filePath(files.first()));
    if (!file.open(QIODevice::ReadOnly))
        return "unreadable";
    QXmlStreamReader xml(&file);
    QString value;
    // Reads on to the end after a match so that a broken rest of the file is noticed too; if the
    // element occurred twice, the later one would count.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"NewMonitorList")
            value = xml.readElementText();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return value;
}

TEST(PageOrder, LeavingIdentificationWritesTheRecordIdentifiedOnlyAtItsEnd)
{
    Scene s;
    RecordsAppDouble app(s.world);
    app.flavor = 2;
    app.knownMake = "Vexa";
    app.knownModel = "V27Q";
    // Wires the sheet again so that it uses the double that writes records in place of the scene's
    // own; the order and the help stay the same.
    s.sheet.wire({&app, &s.help, {}, {}, &s.order, {}});
    s.world.set("NewMonitorList", "1");
    // Setting the value changes the record in memory, and this puts it on file. The assertion
    // below makes sure the file starts at 1, so the 0 at the end is a real change.
    s.world.info.WriteRecord(*s.world.currentDisplay());
    ASSERT_EQ(newMonitorListOnFile(s.world.info), "1");

    s.state().setTrack(kTrackIdentification);
    EXPECT_EQ(s.pressNext(53), 25);
    // Clearing the make keeps page 51 in the route; with a known make, 25 would go straight to 15.
    app.knownMake.clear();
    EXPECT_EQ(s.pressNext(25), 51);
    EXPECT_EQ(s.pressNext(51), 15);
    EXPECT_EQ(app.identified, 0);
    EXPECT_EQ(newMonitorListOnFile(s.world.info), "1") << "not before the user went through identification";

    // Leaving 15 ends identification: the track returns to normal and the display is marked once.
    // FirstCal is not set, so the answer is 47 and not 21.
    EXPECT_EQ(s.pressNext(15), 47);
    EXPECT_EQ(app.identified, 1);
    EXPECT_EQ(s.state().track(), kTrackNormal);
    EXPECT_EQ(newMonitorListOnFile(s.world.info), "0");
}

}  // namespace
}  // namespace zentyr::app::test
