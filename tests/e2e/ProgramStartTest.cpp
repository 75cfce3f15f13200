// The calibration program's first start on the simulated rig, through its harness: the two
// first-run prompts answered No on their real windows, the main window, the quit through the
// File menu with no mutex left, nothing of the user's measurements written; then a second
// start that shows no dialog.
#include "tests/e2e/E2eRequirements.h"
#include "tests/e2e/harness/RunReport.h"
#include "tests/support/TempHome.h"

#include "common/store/prefs/Preferences.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "zentyrcal/app/AppIdentity.h"

#include <QDir>
#include <QDirIterator>
#include <QStandardPaths>

namespace zentyr::e2e {
namespace {

constexpr int kStartRunMs = 90000;

QString home() { return QDir::homePath(); }

QStringList filesNamed(const QStringList& names)
{
    QStringList found;
    QDirIterator it(home(), names, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

TEST(ProgramStart, FirstStartAnswersThePromptsTheSecondAsksNothingBothQuitThroughTheFileMenu)
{
    E2eSession session;
    ZENTYR_REQUIRE_SESSION(session);
    E2eSession::presetServers();
    const QString report = home() + "/start.json", log = home() + "/start.log";
    const RunResult run = session.run(test::binPath("zentyrcal_e2e"),
                                      {"--scenario", "start", "--report", report, "--log", log}, kStartRunMs, log);
    ASSERT_FALSE(run.timedOut) << run.log.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.log.toStdString() << run.output.toStdString();
    const auto result = readRunReport(report);
    ASSERT_TRUE(result) << run.log.toStdString();
    EXPECT_TRUE(result->failure.isEmpty()) << result->failure.toStdString();
    EXPECT_TRUE(result->unexpectedDialogs.isEmpty()) << result->unexpectedDialogs.join('\n').toStdString();
    EXPECT_GT(result->mainWindowMs, 0);
    EXPECT_TRUE(run.log.contains("automatic update checks: click")) << run.log.toStdString();
    EXPECT_TRUE(run.log.contains("share information: click")) << run.log.toStdString();
    EXPECT_TRUE(run.log.contains("File > Quit"));

    store::Preferences preferences(QString::fromLatin1(store::kCompanyFolder),
                                   QString::fromLatin1(app::kApplicationName),
                                   QString::fromLatin1(store::kPreferencesFileName));
    EXPECT_EQ(preferences.GetValue("SU_Check").toLower(), "false");
    EXPECT_EQ(preferences.GetValue("shareInformation").toLower(), "false");
    EXPECT_EQ(preferences.GetValue("firstRun").toLower(), "false") << "the next start asks nothing";

    const QString locks = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/Orvanta";
    EXPECT_TRUE(QDir(locks).entryList({"*.lock"}, QDir::Files).isEmpty()) << "a mutex was left behind";
    EXPECT_TRUE(filesNamed({"ZentyrReadingsLog.csv", "UncorrectedData.csv"}).isEmpty());
    EXPECT_EQ(result->calibrationReadings, 0) << "nothing measured at start";

    // A second start (a new process) asks nothing: any dialog is unexpected now.
    const QString again = home() + "/again.log";
    const RunResult second =
        session.run(test::binPath("zentyrcal_e2e"), {"--scenario", "start", "--report", report, "--log", again},
                    kStartRunMs, again);
    EXPECT_EQ(second.exitCode, 0) << second.log.toStdString();
    EXPECT_FALSE(second.log.contains("dialog (")) << second.log.toStdString();
    EXPECT_TRUE(second.log.contains("main window up"));
}

// A scale factor Qt cannot use (at -1 the program hung after the first-run prompts and died in
// Qt's painting): said once on standard error, and the start goes as at 1.
TEST(ProgramStart, AScaleFactorQtCannotUseIsSaidOnceAndTheProgramStartsAtOne)
{
    SimSettings settings;
    settings.scaleFactor = QStringLiteral("-1");
    E2eSession session(settings);
    ZENTYR_REQUIRE_SESSION(session);
    E2eSession::presetServers();
    const QString report = home() + "/start.json", log = home() + "/start.log";
    const RunResult run = session.run(test::binPath("zentyrcal_e2e"),
                                      {"--scenario", "start", "--report", report, "--log", log}, kStartRunMs, log);
    ASSERT_FALSE(run.timedOut) << run.told();
    EXPECT_EQ(run.exitCode, 0) << run.told();
    EXPECT_EQ(run.output.count("QT_SCALE_FACTOR=-1 is not a scale factor"), 1) << run.told();
    const auto result = readRunReport(report);
    ASSERT_TRUE(result) << run.told();
    EXPECT_TRUE(result->failure.isEmpty()) << result->failure.toStdString();
    EXPECT_TRUE(result->unexpectedDialogs.isEmpty()) << result->unexpectedDialogs.join('\n').toStdString();
    EXPECT_GT(result->mainWindowMs, 0);
    EXPECT_TRUE(run.log.contains("File > Quit"));
}

}  // namespace
}  // namespace zentyr::e2e
