// Runs that measure a display the desktop's colour daemon keeps, night light on (mutter's ramp:
// the default profile's vcgt times night light's colour, DesktopColorDaemon on the test's colord):
// every reading is taken through a ramp of the program's own, so a check of a good calibration
// passes and an analysis measures the calibration as it is, and the ramp goes back to the daemon
// after the run and after the quit (one in the middle of a test's readings too), the program's
// note of the ramps it holds left empty.
#include "tests/e2e/AnalysisHarnessRun.h"
#include "tests/e2e/E2eRequirements.h"
#include "tests/e2e/HarnessRun.h"
#include "tests/e2e/SavedFiles.h"
#include "tests/support/ColordDaemon.h"
#include "tests/support/DesktopColorDaemon.h"
#include "tests/support/NightLight.h"
#include "tests/support/ProfileReadBack.h"
#include "tests/support/TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>
#include <optional>

namespace zentyr::e2e {
namespace {

constexpr int kRunMs = 180000;
// 4000 K: the white a check measured through it was 0.388, 0.385 against 0.313, 0.329.
const test::NightLight::Colour kEvening = test::NightLight::kTemperatures[3];
// What the X server's 16-bit storage rounds away.
constexpr int kRoundingSteps = 1;

// The desktop's daemon on DUMMY0, writing what mutter writes.
class NightLitDesktop {
public:
    NightLitDesktop(E2eSession& session, test::ColordDaemon& colord)
        : m_session(session),
          m_daemon(colord, QStringLiteral("DUMMY0"), [this](const QString& profile, const test::NightLight::Colour& c) {
              (void)setOutputRamp(m_session.display(), 0,
                                  rampOf(test::NightLight::folded(test::lcmsVcgtSteps(profile), c)));
          })
    {
    }
    test::DesktopColorDaemon& daemon() { return m_daemon; }
    // The daemon's ramp of the profile tonight.
    std::vector<uint16_t> ramp(const QString& profile) const
    {
        return test::NightLight::folded(test::lcmsVcgtSteps(profile), m_daemon.nightLight());
    }
    // 16-bit steps from `expected` once DUMMY0 shows it, or after a few seconds of the daemon's work.
    int stepsFrom(const std::vector<uint16_t>& expected)
    {
        QElapsedTimer waited;
        waited.start();
        int worst = 0;
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            const auto lut = m_session.lut(0);
            worst = lut ? worstStep(flat(*lut), expected) : 1 << 20;
        } while (worst > kRoundingSteps && waited.elapsed() < 5000);
        return worst;
    }

private:
    E2eSession& m_session;
    test::DesktopColorDaemon m_daemon;
};

QStringList environmentOn(const E2eSession& session, const test::ColordDaemon& colord)
{
    return session.environment() << "DBUS_SYSTEM_BUS_ADDRESS=" + colord.busAddress();
}

// The displays the program's note still holds as its own.
QStringList notedRamps(const test::TempHome& home)
{
    QFile note(home.runtimeDir() + "/Orvanta/OwnRamps.json");
    if (!note.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(note.readAll()).object().keys();
}

// "x y" as the report writes a white.
std::vector<double> numbersOf(const QString& text)
{
    std::vector<double> out;
    for (const QString& value : text.split(' ', Qt::SkipEmptyParts))
        out.push_back(value.toDouble());
    return out;
}

#define ZENTYR_REQUIRE_COLORD(colord)                                                                                  \
    do {                                                                                                               \
        if (!(colord).available())                                                                                     \
            ZENTYR_MISSING_TOOL((colord).missingTool(),                                                                \
                                "no colord for the test: " + (colord).problem().toStdString());                        \
    } while (false)

// A fresh home, a session, the test's colord and the desktop's daemon on DUMMY0.
class RampHandBackRuns : public ::testing::Test {
protected:
    void start(SimSettings settings = {})
    {
        session.emplace(settings);
        ZENTYR_REQUIRE_SESSION(*session);
        ZENTYR_REQUIRE_COLORD(colord);
        desktop = std::make_unique<NightLitDesktop>(*session, colord);
        ASSERT_FALSE(desktop->daemon().device().isEmpty());
    }
    bool started() const { return !IsSkipped() && !HasFatalFailure(); }
    QStringList environment() const { return environmentOn(*session, colord); }
    // After the quit the ramp is the daemon's and the note holds nothing.
    void expectHandedBackAfterTheQuit(const QString& profile)
    {
        EXPECT_LE(desktop->stepsFrom(desktop->ramp(profile)), kRoundingSteps) << "after the quit";
        EXPECT_TRUE(notedRamps(home).isEmpty()) << notedRamps(home).join(' ').toStdString();
    }

    test::TempHome home;
    std::optional<E2eSession> session;
    test::ColordDaemon colord;
    std::unique_ptr<NightLitDesktop> desktop;
};

TEST_F(RampHandBackRuns, AValidationAfterASaveHandsTheRampBackToNightLight)
{
    start();
    if (!started())
        return;
    (void)desktop->daemon().setNightLight(kEvening);  // no default yet: nothing to apply

    // PreCalibrate, CalibrateOnly, the save, Validate, File > Quit.
    const HarnessRun run = runHarness(environment(), "calibrate", {}, kRunMs);
    expectCleanRun(run);
    ASSERT_TRUE(run.report);
    EXPECT_EQ(run.report->results.value("Validate", -1), 1);
    const QString profile = run.report->profilePath;
    ASSERT_FALSE(profile.isEmpty());
    EXPECT_LE(worstStep(fromText(run.report->facts.value("rampAfterValidate")), desktop->ramp(profile)), kRoundingSteps)
        << "the validation's ramp stayed: 16-bit steps from the daemon's";
    expectHandedBackAfterTheQuit(profile);
}

TEST_F(RampHandBackRuns, ACheckUnderNightLightPassesAGoodCalibrationAndHandsTheRampBack)
{
    start();
    if (!started())
        return;
    const QMap<QString, QString> level2{{QStringLiteral("programMode"), QStringLiteral("2")}};

    const HarnessRun first = runHarness(environment(), "wizard", {}, kRunMs, level2);
    expectCleanRun(first);
    ASSERT_TRUE(first.report);
    const QString profile = first.report->profilePath;
    ASSERT_FALSE(profile.isEmpty());
    // The evening comes: mutter applies the calibration again, times night light's colour.
    ASSERT_TRUE(desktop->daemon().setNightLight(kEvening));
    ASSERT_LE(desktop->stepsFrom(desktop->ramp(profile)), kRoundingSteps) << "the daemon's ramp at night";

    const HarnessRun check = runHarness(environment(), "checkcal", {}, kRunMs, level2);
    expectCleanRun(check);
    ASSERT_TRUE(check.report);
    const QMap<QString, QString>& facts = check.report->facts;
    const std::vector<double> white = numbersOf(facts.value("checkWhite"));
    const std::vector<double> target = numbersOf(facts.value("checkWhiteTarget"));
    ASSERT_EQ(white.size(), 2u);
    ASSERT_EQ(target.size(), 2u);
    // The calibration's own white loop read within 0.003 of its target.
    EXPECT_NEAR(white[0], target[0], 0.005) << "measured through the daemon's ramp, night light in it";
    EXPECT_NEAR(white[1], target[1], 0.005);
    EXPECT_EQ(facts.value("checkPassed"), "true")
        << facts.value("checkWhite").toStdString() << " against " << facts.value("checkWhiteTarget").toStdString();
    EXPECT_LE(worstStep(fromText(facts.value("rampAfterCheck")), desktop->ramp(profile)), kRoundingSteps)
        << "the check's ramp stayed";
    expectHandedBackAfterTheQuit(profile);
}

TEST_F(RampHandBackRuns, AnAnalysisUnderNightLightMeasuresTheCalibrationAndHandsTheRampBack)
{
    start({.timescale = kAnalysisTimescale});
    if (!started())
        return;
    (void)desktop->daemon().setNightLight(kEvening);  // no default yet: nothing to apply
    // The driver makes it the display's profile, the daemon's default: applied at night.
    const QString profile = test::writeProfile("analysis-night.icc", {{"vcgt", test::vcgtTag(256, 2)}});
    const QString out = home.path() + "/night";
    QDir().mkpath(out);

    const RunResult run = runTestsOnRowZero(environment(), QStringLiteral("accuracy"), profile, out,
                                            kRunMs, {"--ramp-after-tests", "1"});
    ASSERT_FALSE(run.timedOut) << run.log.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.log.toStdString();
    const std::optional<RunReport> report = readRunReport(out + "/analysis.json");
    ASSERT_TRUE(expectCleanReport(report, run.log.toStdString()));
    const QMap<QString, QString>& facts = report->facts;
    // The colour accuracy test measures with the display's correction: the profile's vcgt alone.
    EXPECT_EQ(facts.value("lut.accuracy").toStdString(), "vcgt")
        << "measured through the daemon's ramp, night light in it";
    EXPECT_LE(worstStep(fromText(facts.value("rampAfterTests")), desktop->ramp(profile)), kRoundingSteps)
        << "the test's ramp stayed";
    expectHandedBackAfterTheQuit(profile);
}

TEST_F(RampHandBackRuns, AQuitDuringAnAnalysisTestsReadingsHandsTheRampBack)
{
    start({.timescale = kAnalysisTimescale});
    if (!started())
        return;
    (void)desktop->daemon().setNightLight(kEvening);
    const QString profile = test::writeProfile("analysis-quit.icc", {{"vcgt", test::vcgtTag(256, 2)}});
    const QString out = home.path() + "/quit";
    QDir().mkpath(out);

    // The gamut test's patches under way, then File > Quit.
    const RunResult run = runChild(analysisHarness(),
                                   {"--scenario", "quit-mid-test", "--display-row", "0", "--profile", profile, "--out",
                                    out, "--report", out + "/analysis.json", "--log", out + "/analysis.log"},
                                   environment() << "ZENTYR_E2E_ANALYSIS_OUT=" + out, kRunMs, out + "/analysis.log");
    ASSERT_FALSE(run.timedOut) << run.told();
    EXPECT_EQ(run.exitCode, 0) << run.told();
    ASSERT_TRUE(expectCleanReport(readRunReport(out + "/analysis.json"), run.told()));
    ASSERT_TRUE(run.log.contains("File > Quit after")) << run.log.toStdString();
    expectHandedBackAfterTheQuit(profile);
}

}  // namespace
}  // namespace zentyr::e2e
