// The calibration program hands the second display over to the analysis program, both real
// programs on one Xvfb rig with two simulated displays: the calibration harness chooses
// "Display Analysis" in its shortcuts popup and the real hand-off starts the analysis harness
// from Support/ beside it, which runs the gamut and the brightness-and-contrast tests on the
// display it was given and quits.
#include "tests/e2e/AnalysisHarnessRun.h"
#include "tests/e2e/E2eRequirements.h"
#include "tests/e2e/HarnessRun.h"
#include "tests/e2e/qorvel/AnalysisSession.h"
#include "tests/support/MutexHolder.h"
#include "tests/support/TempHome.h"

#include "common/base/QorvelStartup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRect>

#include <unistd.h>

namespace zentyr::e2e {
namespace {

constexpr int kHandOffRunMs = 150000;
// Slow enough that the analysis program holds its mutex before the hand-off's first look at it
// (fifteen simulated seconds), fast enough for the short route.
constexpr double kHandOffTimescale = 2.0;

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

/// A folder holding the calibration harness (a hard link, so that it finds its own folder
/// here), links to everything else beside it, and a Support/ whose analysis program is the
/// analysis harness: where the hand-off looks for the program it starts.
QString handOffRig()
{
    const QDir bin(test::binPath(QString()));
    const QString rig = QDir::homePath() + "/rig";
    if (!QDir().mkpath(rig + "/Support"))
        return {};
    for (const QString& name : bin.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString from = bin.filePath(name), to = rig + '/' + name;
        if (name == "Support")
            continue;
        if (name == "zentyrcal_e2e") {
            if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0 &&
                !QFile::copy(from, to))
                return {};
        } else if (!QFile::link(from, to)) {
            return {};
        }
    }
    const QDir support(bin.filePath("Support"));
    for (const QString& name : support.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (name != "zentyrcalqorvel" && !QFile::link(support.filePath(name), rig + "/Support/" + name))
            return {};
    return QFile::link(support.filePath("zentyrcalqorvel_e2e"), rig + "/Support/zentyrcalqorvel") ? rig : QString();
}

qint64 number(const QMap<QString, QString>& facts, const char* key)
{
    bool ok = false;
    const qint64 value = facts.value(key).toLongLong(&ok);
    EXPECT_TRUE(ok) << key << " is \"" << facts.value(key).toStdString() << "\"";
    return ok ? value : -1;
}

QRect rectFact(const QString& text)
{
    const QStringList v = text.split(',');
    return v.size() == 4 ? QRect(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt()) : QRect();
}

TEST(AnalysisHandOff, TheCalibrationProgramHandsTheSecondDisplayToTheAnalysisProgramAndComesBack)
{
    AnalysisSession session(kHandOffTimescale);
    ZENTYR_REQUIRE_SESSION(session);
    const QString rig = handOffRig();
    ASSERT_FALSE(rig.isEmpty()) << "the hand-off rig could not be made";
    const QString besideAnalysis = test::binPath("Support");
    const QStringList before = filesIn(besideAnalysis);
    const QString out = QDir::homePath() + "/analysis";
    QDir().mkpath(out);

    E2eSession::presetServers({{"programMode", "2"}});
    const QString report = QDir::homePath() + "/handoff.json", log = QDir::homePath() + "/handoff.log";
    const RunResult run =
        runChild(rig + "/zentyrcal_e2e", {"--scenario", "analysis", "--report", report, "--log", log},
                 session.environment(out) << "ZENTYR_E2E_ANALYSIS_TESTS=gamut,contrast", kHandOffRunMs, log);
    QFile analysisLog(out + "/analysis.log");
    const std::string logs = run.log.toStdString() + run.output.toStdString() +
        (analysisLog.open(QIODevice::ReadOnly) ? analysisLog.readAll().toStdString() : std::string());
    EXPECT_FALSE(run.timedOut) << logs;
    EXPECT_EQ(run.exitCode, 0) << logs;
    const std::optional<RunReport> calibration = readRunReport(report);
    ASSERT_TRUE(expectCleanReport(calibration, logs));
    const std::optional<RunReport> analysis = readRunReport(out + "/analysis.json");
    ASSERT_TRUE(expectCleanReport(analysis, "the analysis harness's report\n" + logs));
    const QMap<QString, QString>& cal = calibration->facts;
    const QMap<QString, QString>& ana = analysis->facts;

    // The hand-off file as the analysis program found it: the calibration window's left and
    // top, the second display's name and sensor mode.
    QFile seen(out + "/qorvel_startup.seen");
    ASSERT_TRUE(seen.open(QIODevice::ReadOnly)) << "the analysis program found no hand-off file";
    const std::optional<base::QorvelStartup> startup = base::parseQorvelStartup(seen.readAll());
    ASSERT_TRUE(startup);
    EXPECT_EQ(startup->left, number(cal, "handOff.left"));
    EXPECT_EQ(startup->top, number(cal, "handOff.top"));
    EXPECT_FALSE(startup->displayName.isEmpty());
    EXPECT_EQ(startup->displayName, cal["handOff.displayName"]);
    EXPECT_EQ(startup->sensorMode, "1");
    EXPECT_EQ(startup->sensorMode, cal["handOff.sensorMode"]);

    // The analysis program's start from it: that display, its window centred there, the sensor
    // mode, the file gone, its mutex held; then the gamut and contrast tests on that display.
    EXPECT_EQ(ana["display"], startup->displayName);
    EXPECT_EQ(ana["displayRow"], "1");
    const QRect second = rectFact(ana["displayBounds"]), window = rectFact(ana["mainWindow"]);
    EXPECT_EQ(second, QRect(1920, 0, 1920, 1080));
    EXPECT_LE((window.center() - second.center()).manhattanLength(), 40) << ana["mainWindow"].toStdString();
    EXPECT_EQ(ana["sensorMode"], "1");
    EXPECT_EQ(ana["handOffLeft"], "no");
    EXPECT_FALSE(QFileInfo::exists(ana["handOffPath"])) << "no hand-off file remains";
    EXPECT_EQ(ana["mutexHolder"], "this");
    EXPECT_EQ(ana["readings.gamut"], "5");
    EXPECT_EQ(ana["readings.contrast"], "10");
    EXPECT_EQ(ana["patchAtReadings"], "1920,0,1920,1080") << "each reading under the patch on the second display";
    EXPECT_EQ(ana["mutexAfterQuit"], "free");

    // From the calibration program's side: the mutex held by the harness it started, its own
    // window hidden meanwhile and shown again within a watch tick of the quit, a new sensor object.
    EXPECT_TRUE(cal["analysis.holder"].endsWith("/Support/zentyrcalqorvel_e2e"))
        << cal["analysis.holder"].toStdString();
    const qint64 held = number(cal, "analysis.heldMs"), hidden = number(cal, "analysis.hiddenMs"),
                 freed = number(cal, "analysis.freedMs"), shown = number(cal, "analysis.shownMs"),
                 tick = number(cal, "analysis.tickMs");
    EXPECT_GE(held, 0);
    EXPECT_GE(hidden, held) << "the main window hidden while the analysis program runs";
    EXPECT_GT(freed, hidden);
    EXPECT_EQ(cal["analysis.shownWhileHeld"], "no");
    EXPECT_GE(shown, freed);
    EXPECT_LE(shown - freed, tick + 250) << "shown again within one watch tick (" << tick << " ms) of the quit";
    EXPECT_EQ(cal["sensorBefore"], "open");
    EXPECT_EQ(cal["sensorAfter"], "a new object");

    // At the end: no mutex held, nothing left beside the analysis program.
    EXPECT_FALSE(test::mutexHolder("ZentyrAQorvel"));
    EXPECT_EQ(filesIn(besideAnalysis), before);
}

}  // namespace
}  // namespace zentyr::e2e
