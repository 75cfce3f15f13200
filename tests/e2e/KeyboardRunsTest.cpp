// The keyboard alone, on screens small in the toolkit's pixels, under openbox and under mutter:
// a first calibration from the Welcome page to the profile's save, and the analysis program's
// tone response and colour accuracy tests to their reports, each click of the routes made with
// the keys the X server gets from xdotool (Tab, Shift+Tab, space, Return, the arrows): every
// control the routes use is reached by Tab in view, every window takes the keys, Return takes
// the default button.
#include "tests/e2e/AnalysisHarnessRun.h"
#include "tests/e2e/E2eRequirements.h"
#include "tests/e2e/HarnessRun.h"
#include "tests/e2e/SavedFiles.h"
#include "tests/support/ProfileReadBack.h"
#include "tests/support/TempHome.h"

#include <QDir>
#include <QFile>

namespace zentyr::e2e {
namespace {

constexpr int kRunMs = 240000;
const QStringList kKeysOnly{"--keys-only", "1"};

struct Desktop {
    const char* name;
    bool compositor;
    const char* scale;
    const char* mode;
};
// 640 x 360 (1920 x 1080 at 3) and 683 x 384 (1366 x 768 at 2).
const Desktop kDesktops[] = {
    {"openbox_640x360", false, "3", "1920x1080"},
    {"mutter_640x360", true, "3", "1920x1080"},
    {"openbox_683x384", false, "2", "1366x768"},
    {"mutter_683x384", true, "2", "1366x768"},
};

SimSettings settingsOf(const Desktop& desktop, double timescale = kTimescale)
{
    SimSettings settings;
    settings.windowManager = true;
    settings.compositor = desktop.compositor;
    settings.scaleFactor = QString::fromLatin1(desktop.scale);
    settings.firstMode = QString::fromLatin1(desktop.mode);
    settings.timescale = timescale;
    return settings;
}

class KeyboardRoute : public ::testing::TestWithParam<Desktop> {};

// The welcome window (shown, as to a new user), page 54 to the save on page 2, then the
// overview's Quit: the profile on disk, the pages of a first calibration in their order.
TEST_P(KeyboardRoute, AFirstCalibrationFromWelcomeToTheSave)
{
    test::TempHome home;
    E2eSession session(settingsOf(GetParam()));
    ZENTYR_REQUIRE_SESSION(session);
    const HarnessRun run = runHarness(session, "wizard", kKeysOnly, kRunMs,
                                      {{"programMode", "2"}, {"dontShowAgain_FirstTimeVideo", "False"}});
    const std::string log = run.run.log.toStdString();
    expectCleanRun(run);
    ASSERT_TRUE(run.report) << log;
    EXPECT_EQ(run.report->facts.value("welcomeShown"), "true") << log;
    EXPECT_GT(run.report->calibrationReadings, 20) << log;
    EXPECT_TRUE(QFile::exists(run.report->profilePath)) << "Save wrote the profile\n" << log;
    const QList<int> route{54, 12, 25, 15, 21, 34, 18, 1, 2, 0, 23};
    EXPECT_EQ(run.report->pages, route) << log;
}

// The analysis program's two tests on display row 0, each to its saved report.
TEST_P(KeyboardRoute, TheAnalysisTestsToTheirReports)
{
    for (const char* analysis : {"tone", "accuracy"}) {
        SCOPED_TRACE(analysis);
        test::TempHome home;
        E2eSession session(settingsOf(GetParam(), kAnalysisTimescale));
        ZENTYR_REQUIRE_SESSION(session);
        const QString profile = test::writeProfile("keyboard-analysis.icc", {{"vcgt", test::vcgtTag(256, 2)}});
        const QString out = home.path() + "/" + analysis;
        QDir().mkpath(out);
        const RunResult run = runTestsOnRowZero(session.environment(), analysis, profile, out, kRunMs, kKeysOnly);
        ASSERT_FALSE(run.timedOut) << run.log.toStdString();
        EXPECT_EQ(run.exitCode, 0) << run.log.toStdString();
        const std::optional<RunReport> report = readRunReport(out + "/analysis.json");
        ASSERT_TRUE(expectCleanReport(report, run.log.toStdString()));
        EXPECT_GT(report->facts.value("readings." + QString::fromLatin1(analysis)).toInt(), 0) << run.log.toStdString();
        EXPECT_TRUE(QFile::exists(report->facts.value("savedReport"))) << "the report saved\n" << run.log.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(SmallScreens, KeyboardRoute, ::testing::ValuesIn(kDesktops),
                         [](const ::testing::TestParamInfo<Desktop>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentyr::e2e
