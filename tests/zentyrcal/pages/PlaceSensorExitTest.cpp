// Leaving the place-the-sensor page: the runs of each track in order, the record stamps, the
// page the wizard ends on, the keep-awake hold, the full-calibration test, the one-click save
// and the brightness-target check.
#include "tests/zentyrcal/pages/PlaceSensorFixture.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>

namespace zentyr::pages::test {
namespace {

using Field = store::RecordGamma::Field;

// Works on double_, which logs each run as its call followed by flags such as attached, hold and
// brightness. Tests that care about the order of runs use calls(), and those that care about the
// conditions during a run read double_.runs itself.
class PlaceSensorExit : public PlaceSensor {
protected:
    // The runs as called, without their flags.
    QStringList calls()
    {
        QStringList names;
        // "CalibrateOnly(1, 0) attached=0 hold=1" becomes "CalibrateOnly(1, 0)". An entry without
        // the separator comes through whole, because section() then returns the full string.
        for (const QString& run : double_.runs)
            names << run.section(" attached=", 0, 0);
        return names;
    }
};

TEST_F(PlaceSensorExit, RunsRecordAndPageByTrack)
{
    // The results map gives the code a run returns, and a run not listed there completes.
    // PreCalibrate() comes first only with RGB gains and a set white point, so kelvin -1 skips it.
    // A gamma above zero leads to CalibrateOnly(1, 0), while 0 or -1 leads to
    // CalibrateAndProfile(0, 1). A result of 2 ends the chain. FirstCal drops to "0" only after a
    // completed calibration, whereas LastCheckCAL is stamped after a validation whichever result
    // it gave.
    const struct Case {
        const char* name;
        int from, track;
        bool rgbGains;
        int32_t kelvin;
        double gamma;
        int64_t monitorType;
        QHash<QString, int64_t> results;
        QStringList runs;
        const char* firstCal;
        const char* lastCheck;
        int page;
    } cases[] = {
        {"check, validated",
         47,
         5,
         false,
         6500,
         2.2,
         0,
         {},
         {"Validate(1, false)", "DoUpdateUtilityInfoFile"},
         "1",
         "2026-12-19 12:30:00",
         29},
        {"check, validation 2 on a projector",
         47,
         5,
         false,
         6500,
         2.2,
         2,
         {{"Validate(1, false)", 2}},
         {"Validate(1, false)"},
         "1",
         "2026-12-19 12:30:00",
         1},
        {"profile 1", 24, 4, false, 6500, 2.2, 0, {}, {"Profile()"}, "1", "<none>", 0},
        {"profile 0", 24, 4, false, 6500, 2.2, 0, {{"Profile()", 0}}, {"Profile()"}, "1", "<none>", 1},
        {"RGB gains, 6500 K, gamma 2.2",
         21,
         0,
         true,
         6500,
         2.2,
         0,
         {},
         {"PreCalibrate()", "CalibrateOnly(1, 0)"},
         "0",
         "<none>",
         2},
        {"pre-calibration 2",
         21,
         0,
         true,
         6500,
         2.2,
         0,
         {{"PreCalibrate()", 2}},
         {"PreCalibrate()"},
         "1",
         "<none>",
         1},
        {"no RGB gains", 21, 0, false, 6500, 2.2, 0, {}, {"CalibrateOnly(1, 0)"}, "0", "<none>", 2},
        {"native white", 21, 0, true, -1, 2.2, 0, {}, {"CalibrateOnly(1, 0)"}, "0", "<none>", 2},
        {"gamma -1", 21, 0, false, 6500, -1, 0, {}, {"CalibrateAndProfile(0, 1)"}, "0", "<none>", 2},
        {"gamma 0", 21, 0, false, 6500, 0, 0, {}, {"CalibrateAndProfile(0, 1)"}, "0", "<none>", 2},
        {"calibration 2",
         21,
         0,
         true,
         6500,
         2.2,
         0,
         {{"CalibrateOnly(1, 0)", 2}},
         {"PreCalibrate()", "CalibrateOnly(1, 0)"},
         "1",
         "<none>",
         1},
        {"matching, calibration 1", 41, 1, false, 6500, 2.2, 0, {}, {"CalibrateOnly(1, 0)"}, "0", "<none>", 2},
        {"matching, calibration 2",
         41,
         1,
         false,
         6500,
         2.2,
         0,
         {{"CalibrateOnly(1, 0)", 2}},
         {"CalibrateOnly(1, 0)"},
         "1",
         "<none>",
         43},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double_.runs.clear();
        // double_ lives through all the cases, so the log and the hold counters start afresh;
        // otherwise taken and released would add up from case to case.
        double_.run = HoldWorld();
        double_.results = c.results;
        double_.display.fields[Field::mHasRGBSliders] = c.rgbGains ? 1 : 0;
        double_.display.targetKelvin = c.kelvin;
        double_.display.targetGamma = c.gamma;
        double_.display.monitorType = c.monitorType;
        double_.records().SetValue(double_.display, "FirstCal", "1");
        double_.records().SetValue(double_.display, "LastCheckCAL", "<none>");
        reachFrom(c.from, c.track);
        next();
        QStringList expected;
        for (const QString& run : c.runs)
            expected << run;
        EXPECT_EQ(calls(), expected);
        EXPECT_EQ(double_.value("FirstCal"), c.firstCal);
        EXPECT_EQ(double_.value("LastCheckCAL"), c.lastCheck);
        EXPECT_EQ(shown(), c.page);
        // One hold spans the whole exit. The RGB gains case makes two runs, PreCalibrate() and
        // CalibrateOnly(1, 0), and still takes and releases it once.
        EXPECT_EQ(double_.run.taken, 1);
        EXPECT_EQ(double_.run.released, 1);
        for (const QString& run : double_.runs) {
            // Updating the information file is not a measurement run, so the flags are not asked
            // of it. The others must have been logged while the hold was in force.
            if (!run.startsWith("DoUpdate")) {
                EXPECT_TRUE(run.contains("attached=0 hold=1")) << run.toStdString();
            }
        }
        delete window;
    }
}

TEST_F(PlaceSensorExit, MatchingTrackRunsWithoutTheBrightnessControlAndGivesItBack)
{
    for (const int64_t result : {1, 2}) {
        SCOPED_TRACE(result);
        double_.runs.clear();
        // Set to 1 again for each result. The run must see 0, as its brightness flag records, and
        // the field must be back at 1 afterwards even when the calibration does not complete.
        double_.display.fields[Field::mHasBrightness] = 1;
        double_.results = {{"CalibrateOnly(1, 0)", result}};
        reachFrom(41, 1);
        next();
        ASSERT_EQ(double_.runs.size(), 1);
        EXPECT_TRUE(double_.runs[0].endsWith("brightness=0"));
        EXPECT_EQ(double_.display.field(Field::mHasBrightness), 1);
        // Not completed: back on 41, whose Next leads on to 43.
        EXPECT_EQ(shown(), result == 1 ? 2 : 43);
        delete window;
    }
}

TEST_F(PlaceSensorExit, ACompletedCalibrationMarksTheProfileUnsaved)
{
    reachFrom(21, 0);
    // Starts as true so that the change can be seen.
    app::WizardState::shared().isProfileSaved.insert(zentyr::test::kLeftDisplay, true);
    next();
    // QHash::value() gives false for a missing key too, so the entry's presence is checked first.
    // Otherwise a removed entry would pass for one marked unsaved.
    ASSERT_TRUE(app::WizardState::shared().isProfileSaved.contains(zentyr::test::kLeftDisplay));
    EXPECT_FALSE(app::WizardState::shared().isProfileSaved.value(zentyr::test::kLeftDisplay));
}

TEST_F(PlaceSensorExit, TheHoldIsReleasedWhenARunThrows)
{
    double_.throwing = "CalibrateOnly(1, 0)";
    reachFrom(21, 0);
    // The exit is called directly so that the exception arrives here instead of travelling through
    // the wizard's button handling. The hold must then be given back during unwinding, with no
    // normal return from the run.
    EXPECT_THROW(page().OnKillActive(), std::runtime_error);
    EXPECT_EQ(double_.run.taken, 1);
    EXPECT_EQ(double_.run.released, 1);
}

TEST_F(PlaceSensorExit, OneClickStartWithAFailedCalibrationStaysOnThePage)
{
    app.oneClick = true;
    app.promptForName = true;
    double_.results = {{"CalibrateOnly(1, 0)", 2}};
    // The window is opened by hand instead of through reachFrom, with the double as the
    // placeSensor world so that the place-the-sensor page is the real one. The page is then made
    // current by its number and its entry called explicitly.
    openAt(2, "True", {.placeSensor = &double_});
    app::WizardState::shared().clearReturn();
    sheet().setCurrentNumber(1);
    page().OnSetActive();
    next();
    EXPECT_EQ(shown(), 1);
    // A failed run is answered with one beep and the page stays up; the program does not quit, and
    // FirstCal keeps its "1".
    EXPECT_EQ(app.beeps, 1);
    EXPECT_EQ(app.quits, 0);
    EXPECT_EQ(double_.value("FirstCal"), "1");
}

TEST_F(PlaceSensorExit, LeavingByTheShortcutsPopupRunsNothing)
{
    reachFrom(21, 0);
    // This flag alone separates a popup jump from a Go menu jump: with it set, WP_Go leaves
    // without runs or a hold, and without it the same call calibrates, as
    // AGoMenuJumpRunsAsNextDoes shows.
    window->shortcutChanged = true;
    EXPECT_TRUE(page().WP_Go(24));
    window->shortcutChanged = false;
    EXPECT_EQ(shown(), 24);
    EXPECT_TRUE(double_.runs.isEmpty());
    EXPECT_EQ(double_.run.taken, 0);
    // The page still tidies up on this way out, hiding its message and stopping the blinking.
    EXPECT_TRUE(page().Message1()->isHidden());
    EXPECT_FALSE(page().blinking());
}

TEST_F(PlaceSensorExit, ThePopupsJumpIsSeenAsAShortcut)
{
    reachFrom(21, 0);
    ui::HelpPopupMenu& combo = *window->ShortcutsCombo();
    // findText gives -1 for a missing entry, and choosing index -1 would merely clear the
    // selection, so the test stops here instead.
    ASSERT_GE(combo.findText("Expert Console"), 0);
    combo.setCurrentIndex(combo.findText("Expert Console"));
    EXPECT_EQ(shown(), 24);
    EXPECT_TRUE(double_.runs.isEmpty());
    EXPECT_EQ(double_.run.taken, 0);
    // The popup has to take its flag back after the jump, or a later Next would be mistaken for a
    // shortcut and run nothing.
    EXPECT_FALSE(window->shortcutChanged);
}

TEST_F(PlaceSensorExit, AGoMenuJumpRunsAsNextDoes)
{
    reachFrom(21, 0);
    EXPECT_TRUE(page().WP_Go(2));
    EXPECT_EQ(calls(), QStringList{"CalibrateOnly(1, 0)"});
    EXPECT_EQ(double_.value("FirstCal"), "0");
}

TEST_F(PlaceSensorExit, FullCalibrationDue)
{
    // The clock stands at 2026-12-19 12:30:00. The limit is 180 days unless CertifyFullCAL holds a
    // usable number; "0", an empty text and "soon" fall back to 180. Only more than the limit
    // counts: 2026-06-22 12:30:00 is exactly 180 days back and not due, one second earlier is. A
    // date that is empty or cannot be read makes the calibration due, and a flag that is already
    // set stays set.
    const struct {
        const char* name;
        const char* lastFull;
        const char* certify;  // nullptr: not stored
        bool before, after;
    } cases[] = {
        {"never", "", nullptr, false, true},
        {"exactly 180 days", "2026-06-22 12:30:00", "0", false, false},
        {"180 days and a second", "2026-06-22 12:29:59", "", false, true},
        {"not stored: 180 days", "2026-06-22 12:30:00", nullptr, false, false},
        {"30 days, 31 gone", "2026-11-18 12:30:00", "30", false, true},
        {"30 days, 29 gone", "2026-11-20 12:30:00", "30", false, false},
        {"not a number: 180 days", "2026-11-18 12:30:00", "soon", false, false},
        {"not a date", "last spring", "30", false, true},
        {"already set", "2026-12-18 12:30:00", "30", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reachFrom(21, 0);
        double_.records().SetValue(double_.display, "LastFullCAL", c.lastFull);
        if (c.certify)
            app.g.gKwx_Prefs->SetValue("CertifyFullCAL", QString(c.certify), true);
        // Set after the page is entered, so the value compared below results from the exit alone.
        app.g.gFullCalibration = c.before;
        next();
        EXPECT_EQ(app.g.gFullCalibration, c.after);
        delete window;
    }
}

TEST_F(PlaceSensorExit, OneClickSaveUnderTheRecordsName)
{
    // The single-point flag follows the gamma: 1 for 2.2, and 0 for -1 and 0. A saveCode of 0
    // means that the profile was saved, and 8989 stands in for any failure.
    const struct {
        const char* name;
        double gamma;
        int32_t single;
        int32_t saveCode;
    } cases[] = {
        {"gamma 2.2", 2.2, 1, 0},
        {"gamma -1", -1, 0, 0},
        {"gamma 0", 0, 0, 0},
        {"save fails", 2.2, 1, 8989},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app.oneClick = true;
        double_.share.calls.clear();
        double_.display.saved.clear();
        double_.display.targetGamma = c.gamma;
        double_.display.uncorrectedRed = {41.2, 21.3, 1.9};
        // The code is captured by value because the display keeps this function after the loop's
        // pass is over.
        double_.display.saveResult = [code = c.saveCode](const QString&) { return code; };
        // The slash and the colon are dropped from the profile's name, which gives "StudioMain1"
        // below.
        double_.records().SetValue(double_.display, "ProfileName", "Studio/Main:1");
        // Old stamps let both outcomes be told apart: a successful save moves them to the present
        // time, and a failed one must leave them as they are.
        double_.records().SetValue(double_.display, "LastCalibrated", "2025-01-01 00:00:00");
        double_.records().SetValue(double_.display, "LastFullCAL", "2026-12-01 00:00:00");
        reachFrom(21, 0);
        // Written after reachFrom, because openAt makes a new preferences object.
        prefs->SetValue("shareInformation", QString("True"), true);
        // Only the failing save brings up a dialog, so only that case needs an answer waiting.
        if (c.saveCode != 0)
            dialogs.enqueue(ui::ScriptedAnswer::pressIndex(0));
        settlePrompts();
        // Straight after the exit: the page order sets the flag again for a one-click run.
        EXPECT_TRUE(page().OnKillActive());
        ASSERT_EQ(double_.display.saved.size(), 1u);
        EXPECT_EQ(double_.display.saved[0].name, "StudioMain1");
        EXPECT_EQ(double_.display.saved[0].singlePointGamma, c.single);
        EXPECT_TRUE(double_.display.saved[0].setSysProfile);
        EXPECT_TRUE(double_.display.saved[0].qv02Text.startsWith("<?xml"));
        EXPECT_TRUE(double_.display.saved[0].qv02Text.contains("<R>41.2000;21.3000;1.9000</R>"));
        // The report is written and sent in the failing case as well, so sharing does not depend
        // on the save code.
        EXPECT_EQ(double_.share.calls, (QStringList{"WriteFile(Report)", "SendXML(/reports/Report.xml,false)"}));
        if (c.saveCode == 0) {
            EXPECT_EQ(double_.value("LastCalibrated"), "2026-12-19 12:30:00");
            EXPECT_EQ(double_.value("LastCheckCAL"), "2026-12-19 12:30:00");
            // A one-click start counts as a full calibration.
            EXPECT_EQ(double_.value("LastFullCAL"), "2026-12-19 12:30:00");
            // The flag is used up by a successful save, after it has led to the LastFullCAL stamp.
            // After a failure it stays set and the stamp stays old, so the full calibration still
            // counts as due.
            EXPECT_FALSE(app.g.gFullCalibration);
            EXPECT_EQ(double_.value("CalibrationMode"), "<none>");
        } else {
            ASSERT_EQ(dialogs.records().size(), 1u);
            const auto& shown = dialogs.records()[0].request;
            EXPECT_EQ(shown.kind, ui::DialogKind::Error);
            EXPECT_EQ(shown.message, "Sorry, there was a problem creating the profile.");
            EXPECT_TRUE(shown.details.join('\n').contains("CAL_PlaceSensor OnKillActive"));
            EXPECT_TRUE(shown.details.join('\n').contains("8989 (0x231D)"));
            EXPECT_EQ(double_.value("LastCalibrated"), "2025-01-01 00:00:00");
            EXPECT_EQ(double_.value("LastFullCAL"), "2026-12-01 00:00:00");
            EXPECT_TRUE(app.g.gFullCalibration);
        }
        delete window;
    }
}

// With promptForName set, the exit still moves on to page 2 after the run but leaves the profile
// unsaved.
TEST_F(PlaceSensorExit, OneClickThatAskedForANameSavesNothingHere)
{
    app.oneClick = true;
    app.promptForName = true;
    reachFrom(21, 0);
    next();
    EXPECT_TRUE(double_.display.saved.empty());
    EXPECT_EQ(shown(), 2);
}

TEST_F(PlaceSensorExit, BrightnessTargetCheck)
{
    // The limit is 90 percent of the target: for 120 that is 108, so 108 passes and 107.9 does
    // not. The new value is the measured one cut to a whole number, 107. The check is skipped when
    // the target is -1, when luminanceMode is 0 and when ambientLight is 2, even with a reading as
    // low as 50.
    const struct {
        const char* name;
        int64_t luminanceMode, ambientLight;
        double target, measured;
        bool shown;
        double userWhite;
    } cases[] = {
        {"107.9 against 120", 1, 0, 120, 107.9, true, 107},
        {"108 against 120", 1, 0, 120, 108, false, -2},
        {"no target", 1, 0, -1, 50, false, -2},
        {"visual luminance", 0, 0, 120, 50, false, -2},
        {"room-light switching", 1, 2, 120, 50, false, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double_.display.luminanceMode = c.luminanceMode;
        double_.display.ambientLight = c.ambientLight;
        double_.display.targetWhiteLuminance = c.target;
        // The measured brightness is the middle one of the three values; 100 and 110 are there to
        // show up a mix-up of the components.
        double_.display.correctedWhite = {100, c.measured, 110};
        // A value the page would not write itself, so -2 afterwards means that userWhite was left
        // alone.
        double_.display.userWhite = -2;
        reachFrom(21, 0);
        const size_t before = dialogs.records().size();
        if (c.shown)
            dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
        next();
        EXPECT_EQ(dialogs.records().size() - before, c.shown ? 1u : 0u);
        if (c.shown) {
            const auto& box = dialogs.records().back().request;
            EXPECT_EQ(box.message,
                      "The calibrated brightness does not match the target, therefore the brightness "
                      "target is being adjusted from 120.0 to 107.0.");
            EXPECT_EQ(box.buttons, QStringList{"OK"});
            EXPECT_TRUE(box.checkBoxText.isEmpty());
            EXPECT_EQ(box.display, zentyr::test::kLeftDisplay);
            EXPECT_EQ(box.placement, 1);
            // The adjusted brightness goes into userWhite, and the target is then set to -1, the
            // same value that stands for "no target" in the table.
            EXPECT_EQ(double_.display.targetWhiteLuminance, -1);
        }
        EXPECT_EQ(double_.display.userWhite, c.userWhite);
        delete window;
    }
}

}  // namespace
}  // namespace zentyr::pages::test

namespace zentyr::pages::test {
namespace {

// The record file the check-calibration track writes, read back with an XML parser.
TEST_F(PlaceSensorExit, TheCheckTrackWritesTheRecordFile)
{
    // Result 2 shows that the record file is written even when the validation does not complete
    // and the wizard returns to page 1.
    double_.results = {{"Validate(1, false)", 2}};
    reachFrom(47, 5);
    next();
    const QDir folder(double_.records().recordFolder());
    const QStringList files = folder.entryList({"*_Information.xml"}, QDir::Files);
    // Exactly one file must match before files[0] is read; the folder is added to the message to
    // help find a stray or missing file.
    ASSERT_EQ(files.size(), 1) << folder.path().toStdString();
    QFile file(folder.filePath(files[0]));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(&file));
    // Searches the whole document for the time of the check, so the test does not depend on which
    // element holds it.
    EXPECT_TRUE(document.toString().contains("2026-12-19 12:30:00"));
    EXPECT_EQ(shown(), 1);
}

}  // namespace
}  // namespace zentyr::pages::test
