// The analysis program's test windows closed by the window manager, on Xorg with the dummy
// driver under openbox: Alt+F4 on the place-the-sensor prompt, the patch window during the
// gamut patches, the OSD test's preset prompt and the reference-file window, one after another
// in one run. Each ends its test with the main window mapped again on page 0 and the display's
// LUT its profile's, so the next test can be begun.
#include "tests/e2e/AnalysisHarnessRun.h"
#include "tests/e2e/E2eRequirements.h"
#include "tests/e2e/E2eSession.h"
#include "tests/e2e/harness/RunReport.h"
#include "tests/e2e/qorvel/AnalysisSession.h"
#include "tests/support/ProfileReadBack.h"
#include "tests/support/TempHome.h"

#include <QDir>

namespace zentyr::e2e {
namespace {

constexpr int kCloseRunMs = 240000;

TEST(AnalysisWindowClose, EachTestWindowClosedByTheWindowManagerEndsItsTestWithTheMainWindowBack)
{
    if (!test::onPath("xdotool"))
        ZENTYR_MISSING_TOOL(test::rig::xdotool, "to press Alt+F4 with");
    E2eSession session({.timescale = kAnalysisTimescale, .windowManager = true});
    ZENTYR_REQUIRE_SESSION(session);
    const QString profile = test::writeProfile("analysis-close.icc", {{"vcgt", test::vcgtTag(256, 2)}});
    const QString out = QDir::homePath() + "/close";
    QDir().mkpath(out);
    const RunResult result =
        runChild(analysisHarness(),
                 {"--scenario", "close", "--display-row", "0", "--profile", profile, "--out", out, "--report",
                  out + "/analysis.json", "--log", out + "/analysis.log"},
                 session.environment() << "ZENTYR_E2E_ANALYSIS_OUT=" + out, kCloseRunMs, out + "/analysis.log");
    const std::string log = result.log.toStdString();
    ASSERT_FALSE(result.timedOut) << result.told();
    EXPECT_EQ(result.exitCode, 0) << result.told();
    const std::optional<RunReport> report = readRunReport(out + "/analysis.json");
    if (!expectCleanReport(report, log))
        return;
    const QMap<QString, QString>& facts = report->facts;
    const struct {
        QString window;
        QString section;  // what the test would have written
    } closes[] = {
        {"placeSensor", "gamut"}, {"patch", "gamut"}, {"presetPrompt", "osd"}, {"referenceFiles", "coloraccuracy"}};
    for (const auto& [window, section] : closes) {
        SCOPED_TRACE(window.toStdString());
        EXPECT_TRUE(result.log.contains(window + ": Alt+F4")) << log;
        EXPECT_EQ(facts[window + ".mainViewableAtClose"], "false") << "hidden while the test's windows are up";
        EXPECT_EQ(facts[window + ".page"], "0");
        EXPECT_EQ(facts[window + ".mainViewable"], "true");
        EXPECT_EQ(facts[window + ".lut"], "vcgt") << "the profile's calibration in the display";
        EXPECT_FALSE(facts[window + ".sections"].split(',').contains(section)) << "no test reported";
    }
    EXPECT_EQ(facts["patch.noticeOverPatch"], "true") << "the measuring notice is seen over the patch";
    EXPECT_EQ(facts["mutexAfterQuit"], "free") << "the program's own Quit at the end";
}

}  // namespace
}  // namespace zentyr::e2e
