// The run entries over scripted run windows: end codes, the stay-awake hold, the completion
// texts, the name prompt and the save, the results window and the tool-window refresh.
#include "tests/zentyrcal/app/RunDoubles.h"
#include "tests/zentyrcal/tools/ToolWindowLog.h"

#include <functional>

using namespace zentyr;
using namespace zentyr::test;
using Kind = app::RunWindowKind;

namespace {

// The hooks and the tool windows write into the same log as the scripted world and run windows, so
// one list shows the order of steps across all of them.
class AppRunsTest : public RunsFixture {
protected:
    AppRunsTest()
    {
        app::RunHooks hooks;
        hooks.showPreferencesDialog = [this] { log << "Preferences"; };
        hooks.showValidationResults = [this] { log << "ValidationResults"; };
        bind(hooks, &toolWindows);
    }
    // No device: the gate's two messages, each closed with OK.
    void withoutDevice()
    {
        world.present = false;
        dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
        dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    }

    ToolWindowLog toolWindows{log};
};

// Every entry by the run it makes: what the window ended with, what the entry answers and
// what it did on the way.
struct EntryRow {
    const char* name;
    std::function<int64_t(app::App&)> entry;
    bool device;
    // A window kind that is not listed ends with 1, completed; the rows with an empty map rely on
    // this.
    std::map<Kind, int64_t> windowCodes;
    int64_t expected;
    // An empty list means that the calls are not compared for this row, not that none are
    // expected.
    QStringList calls;
};

TEST_F(AppRunsTest, EachEntryAnswersItsEndCodeAndHoldsTheSystemAwakeOnlyWhereItShould)
{
    // The inner lambda copies both numbers, because it is called long after this helper has
    // returned.
    const auto calibrateOnly = [](int64_t quiet, int64_t list) {
        return [=](app::App& a) { return a.CalibrateOnly(quiet, list); };
    };
    // Three rules run through the rows. The hold is taken after the gate has passed, and only by
    // CalibrateOnly, Profile and Validate. A window code other than 1 is followed by
    // LoadLUTFromProfile, so the display gets its correction back. Without a sensor the
    // calibrating entries answer 2, but profiling and validation answer 0.
    const EntryRow rows[] = {
        {"calibrate only, completed",
         calibrateOnly(1, 0),
         true,
         {},
         1,
         {"Initialize(1,0)", "StayAwake", "TargetHasChanged", "CalibrateWindow(0)", "GoBackToSleep(41)"}},
        {"calibrate only for the brightness, cancelled",
         calibrateOnly(1, 99),
         true,
         {{Kind::Calibrate, 2}},
         2,
         {"Initialize(1,0)", "StayAwake", "TargetHasChanged", "CalibrateWindow(99)", "LoadLUTFromProfile",
          "GoBackToSleep(41)"}},
        {"calibrate only, a step's code", calibrateOnly(1, 0), true, {{Kind::Calibrate, 0x10004}}, 0x10004, {}},
        {"calibrate only, no sensor", calibrateOnly(1, 0), false, {}, 2, {"Initialize(1,0)", "Preferences"}},
        {"calibrate and profile: no hold, list 0",
         [](app::App& a) { return a.CalibrateAndProfile(5, 1); },
         true,
         {{Kind::Calibrate, 7}},
         7,
         {"Initialize(1,0)", "TargetHasChanged", "CalibrateWindow(0)", "LoadLUTFromProfile"}},
        {"calibrate and profile, no sensor",
         [](app::App& a) { return a.CalibrateAndProfile(0, 1); },
         false,
         {},
         2,
         {"Initialize(1,0)", "Preferences"}},
        {"pre-calibrate: detached first, no hold",
         [](app::App& a) { return a.PreCalibrate(); },
         true,
         {},
         1,
         {"Initialize(1,0)", "SetAttached(0)", "PreCalibrateWindow(0)"}},
        {"pre-calibrate, cancelled",
         [](app::App& a) { return a.PreCalibrate(); },
         true,
         {{Kind::PreCalibrate, 2}},
         2,
         {"Initialize(1,0)", "SetAttached(0)", "PreCalibrateWindow(0)", "LoadLUTFromProfile"}},
        {"pre-calibrate, no sensor",
         [](app::App& a) { return a.PreCalibrate(); },
         false,
         {},
         2,
         {"Initialize(1,0)", "Preferences"}},
        {"profile, window cancelled: no prompt",
         [](app::App& a) { return a.Profile(); },
         true,
         {{Kind::Profile, 2}},
         2,
         {"Initialize(1,0)", "StayAwake", "SetAttached(0)", "ProfileWindow(1)", "LoadLUTFromProfile",
          "GoBackToSleep(41)"}},
        {"profile, no sensor",
         [](app::App& a) { return a.Profile(); },
         false,
         {},
         0,
         {"Initialize(1,0)", "Preferences"}},
        {"validate, a step's code",
         [](app::App& a) { return a.Validate(1, true); },
         true,
         {{Kind::Validate, 13}},
         13,
         {"Initialize(1,0)", "StayAwake", "SetAttached(0)", "ValidateWindow(1)", "LoadLUTFromProfile",
          "GoBackToSleep(41)"}},
        {"validate, no sensor",
         [](app::App& a) { return a.Validate(1, true); },
         false,
         {},
         0,
         {"Initialize(1,0)", "Preferences"}},
    };
    for (const EntryRow& row : rows) {
        SCOPED_TRACE(row.name);
        log.clear();
        world.present = row.device;
        if (!row.device)
            withoutDevice();
        windows.endCodes = row.windowCodes;
        // Dialogs pile up over the rows, so the count taken here marks where this row's messages
        // start.
        const size_t shownBefore = dialogs.shown().size();
        EXPECT_EQ(row.entry(application()), row.expected);
        if (!row.calls.isEmpty()) {
            EXPECT_EQ(log, row.calls);
        }
        if (!row.device) {
            const QStringList shown = messages().mid(int(shownBefore));
            EXPECT_EQ(shown,
                      QStringList({"Please select your sensor from the following dialog", "No sensor was selected"}));
        }
    }
    // Four rows get as far as the calibration window: three of CalibrateOnly and one of
    // CalibrateAndProfile. The rows without a sensor and those with other windows add nothing.
    EXPECT_EQ(gamma.calls.count("GammaOn"), 4) << "every calibration window opened with the correction on";
}

TEST_F(AppRunsTest, OnlyTheShownCalibrationEntryTellsHowItEnded)
{
    // A first argument of 0 to CalibrateOnly shows the result, 1 keeps it quiet.
    // CalibrateAndProfile is silent even with 0. Any code but 1 gives the "NOT complete" text, so
    // 77 reads the same as a cancel.
    const struct {
        const char* name;
        std::function<int64_t(app::App&)> entry;
        int64_t windowCode;
        QStringList shown;
    } rows[] = {
        {"brightness, completed", [](app::App& a) { return a.CalibrateOnly(0, 99); }, 1, {"Calibration Complete\n"}},
        {"brightness, cancelled",
         [](app::App& a) { return a.CalibrateOnly(0, 99); },
         2,
         {"Calibration NOT complete\n"}},
        {"brightness, failed", [](app::App& a) { return a.CalibrateOnly(0, 99); }, 77, {"Calibration NOT complete\n"}},
        {"quiet, completed", [](app::App& a) { return a.CalibrateOnly(1, 0); }, 1, {}},
        {"quiet, cancelled", [](app::App& a) { return a.CalibrateOnly(1, 0); }, 2, {}},
        {"with profile, completed", [](app::App& a) { return a.CalibrateAndProfile(0, 1); }, 1, {}},
        {"with profile, cancelled", [](app::App& a) { return a.CalibrateAndProfile(0, 1); }, 2, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const int before = int(dialogs.shown().size());
        // An answer is queued only where a message is due; a leftover one would be taken by a
        // later row.
        if (!row.shown.isEmpty())
            dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
        windows.endCodes = {{Kind::Calibrate, row.windowCode}};
        EXPECT_EQ(row.entry(application()), row.windowCode);
        EXPECT_EQ(messages().mid(before), row.shown);
    }
    // The text alone: code 0 shows no place or code line.
    ASSERT_FALSE(dialogs.shown().empty());
    // The first dialog belongs to the first row, the completed brightness run.
    EXPECT_TRUE(dialogs.shown().front().details.isEmpty());
    EXPECT_EQ(dialogs.shown().front().placement, 6) << "on the current display, one-eighth in";
}

TEST_F(AppRunsTest, CalibrateAppendsToTheCallersMessage)
{
    QString message = "Before ";
    // The step adds its text to what the caller has already collected and shows nothing itself;
    // showing it is the entry's part.
    EXPECT_EQ(application().Calibrate_(message, 0), 1);
    EXPECT_EQ(message, "Before Calibration Complete\n");
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(AppRunsTest, ProfileWithTheNamePromptCancelledAnswersOneAndWritesNothing)
{
    dialogs.enqueue(ui::ScriptedAnswer::press("Cancel"));
    // The answer is the window's code, 1, because the profiling itself was completed. Cancelling
    // the prompt skips just the save and the completion text.
    EXPECT_EQ(application().Profile(), 1);
    ASSERT_EQ(dialogs.shown().size(), 1u) << "the prompt alone";
    EXPECT_EQ(dialogs.shown()[0].title, "Save As...");
    EXPECT_EQ(dialogs.shown()[0].message, "Save Display Profile:");
    EXPECT_EQ(dialogs.shown()[0].defaultText, "");
    EXPECT_TRUE(log.filter("SaveProfileToDisk").isEmpty());
    EXPECT_EQ(log.last(), "GoBackToSleep(41)");
}

TEST_F(AppRunsTest, ProfileSavesUnderTheTypedNameWithoutMakingItTheDisplaysProfile)
{
    // The first answer is for the name prompt, the second for the completion text that follows a
    // save.
    dialogs.enqueue(ui::ScriptedAnswer::press("OK").typing("Studio"));
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    EXPECT_EQ(application().Profile(), 1);
    EXPECT_EQ(log.filter("SaveProfileToDisk"), QStringList({"SaveProfileToDisk(Studio,0,false)"}));
    EXPECT_EQ(messages().last(), "Profiling is successful");
    EXPECT_EQ(log.last(), "GoBackToSleep(41)") << "released after the completion text";
}

TEST_F(AppRunsTest, AProfileThatCouldNotBeWrittenAnswersTheWritersCode)
{
    // The writer's code replaces the window's 1 as the entry's answer, so a caller can tell a
    // failed save from a cancelled prompt, which answers 1.
    world.saveCode = -43;
    dialogs.enqueue(ui::ScriptedAnswer::press("OK").typing("Studio"));
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    EXPECT_EQ(application().Profile(), -43);
    EXPECT_EQ(messages().last(), "Profiling is NOT successful");
}

TEST_F(AppRunsTest, ProfileStepWithoutMeasurementSavesWithTheSinglePointGammaAndNoWindow)
{
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    QString message;
    // With these arguments no window is opened and the save gets 1 as its second value, where the
    // measured run above passed 0. The given name is offered as the prompt's default, so a bare OK
    // accepts it.
    EXPECT_EQ(application().Profile_(message, "Named", 1, 1, 1), 1);
    EXPECT_EQ(log, QStringList({"SaveProfileToDisk(Named,1,false)"}));
    EXPECT_EQ(dialogs.shown()[0].defaultText, "Named");
    EXPECT_EQ(message, "Profiling is successful") << "no line end";
    log.clear();
    // The opposite case: the window runs and nothing is saved. No answer is queued, as no prompt
    // may appear.
    EXPECT_EQ(application().Profile_(message, "Named", 1, 0, 0), 1);
    EXPECT_EQ(log, QStringList({"ProfileWindow(1)"})) << "not saved: no prompt";
}

TEST_F(AppRunsTest, ValidateShowsTheResultsOrTheCompletionTextOnlyWhenAskedAndCompleted)
{
    // The results window needs three things: being asked for, a window code of 1 and a target
    // temperature. A kelvin of 0 counts as a target, while -1 does not and leads to the plain
    // completion text instead.
    const struct {
        const char* name;
        bool showResults;
        int64_t windowCode;
        int32_t kelvin;
        bool resultsWindow;
        QStringList shown;
    } rows[] = {
        {"asked, a target temperature", true, 1, 6500, true, {}},
        {"asked, no target temperature", true, 1, -1, false, {"Validation complete"}},
        {"asked, the white point as XYZ", true, 1, 0, true, {}},
        {"not asked", false, 1, 6500, false, {}},
        {"not asked, no target temperature", false, 1, -1, false, {}},
        {"asked, cancelled", true, 2, 6500, false, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        log.clear();
        const int before = int(dialogs.shown().size());
        if (!row.shown.isEmpty())
            dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
        world.kelvin = row.kelvin;
        windows.endCodes = {{Kind::Validate, row.windowCode}};
        EXPECT_EQ(application().Validate(1, row.showResults), row.windowCode);
        EXPECT_EQ(log.contains("ValidationResults"), row.resultsWindow);
        EXPECT_EQ(messages().mid(before), row.shown);
        // The hold is released in every row, the cancelled one included.
        EXPECT_EQ(log.last(), "GoBackToSleep(41)");
    }
}

TEST_F(AppRunsTest, OnlyTheOpenToolWindowsAreRefreshedInTheirOrder)
{
    toolWindows.open = {tools::ToolWindow::Information, tools::ToolWindow::CurvesEdit};
    EXPECT_EQ(application().CalibrateOnly(1, 0), 1);
    // The filter matches any entry containing "Set". CalibrateOnly makes no SetAttached call, so
    // just the refreshes are left.
    EXPECT_EQ(log.filter("Set"), QStringList({"Information.SetInfo", "CurvesEdit.SetGraphs"}));
    EXPECT_FALSE(toolWindows.isOpen(tools::ToolWindow::Curves)) << "a closed window is not made by the refresh";

    // Curves is opened last but refreshed before CurvesEdit, which shows that the order is the
    // application's own and not that of opening. The refresh also takes place although the name
    // prompt is cancelled.
    toolWindows.open.append(tools::ToolWindow::Curves);
    log.clear();
    dialogs.enqueue(ui::ScriptedAnswer::press("Cancel"));
    EXPECT_EQ(application().Profile(), 1);
    EXPECT_EQ(log.filter("Set"),
              QStringList({"SetAttached(0)", "Information.SetInfo", "Curves.SetGraphs", "CurvesEdit.SetGraphs"}));
    log.clear();
    application().PreCalibrate();
    EXPECT_EQ(log.filter("Set"), QStringList({"SetAttached(0)"})) << "the pre-calibration refreshes nothing";
}

TEST_F(AppRunsTest, TheHoldIsReleasedWhenAStepThrowsAndNothingAfterItRuns)
{
    const struct {
        const char* name;
        std::function<int64_t(app::App&)> entry;
        // The kind of window that throws, which must be the one that the entry opens.
        Kind window;
    } rows[] = {
        {"calibrate only", [](app::App& a) { return a.CalibrateOnly(0, 99); }, Kind::Calibrate},
        {"profile", [](app::App& a) { return a.Profile(); }, Kind::Profile},
        {"validate", [](app::App& a) { return a.Validate(1, true); }, Kind::Validate},
    };
    toolWindows.open = {tools::ToolWindow::Information};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        log.clear();
        windows.endCodes = {{row.window, kThrows}};
        // The exception reaches the caller, but the hold is let go of on the way out. If it were
        // not, the system would be kept awake after a failed run.
        EXPECT_THROW(row.entry(application()), std::runtime_error);
        EXPECT_EQ(log.count("StayAwake"), 1);
        EXPECT_EQ(log.last(), "GoBackToSleep(41)");
        EXPECT_FALSE(log.contains("Information.SetInfo")) << "the refresh is skipped";
    }
    EXPECT_TRUE(dialogs.shown().empty()) << "no completion text, no prompt";
}

TEST_F(AppRunsTest, AnEntryWithNothingBoundRaisesInsteadOfPassing)
{
    app::App unbound(environment());
    EXPECT_THROW(unbound.CalibrateOnly(0, 0), app::RuntimeException);
    // The world is bound but the run windows are not, so Validate passes the gate and takes the
    // hold before it finds the window missing. The first call had no world to log to, so the
    // single release counted below comes from this one.
    unbound.setRunBindings({&world, nullptr, {}});
    EXPECT_THROW(unbound.Validate(1, false), app::RuntimeException);
    EXPECT_EQ(log.filter("GoBackToSleep").size(), 1) << "the hold taken before the missing window is released";
}

}  // namespace
