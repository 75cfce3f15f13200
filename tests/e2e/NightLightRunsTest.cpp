// A recalibration through the wizard's real pages while another program of the session keeps
// rewriting DUMMY0's ramp: the desktop's colour daemon applying its default profile (the first
// calibration's) times night light's changing colour, as mutter was seen to, or `xrandr --gamma`
// from a shell with no daemon at all. Every reading is taken through the ramp the run loaded, so
// the recalibration saves a quiet recalibration's table within four 8-bit steps, without the
// brightness box. A ramp rewritten faster than a reading stops the run with its message and
// no profile.
#include "tests/e2e/E2eRequirements.h"
#include "tests/e2e/HarnessRun.h"
#include "tests/e2e/SavedFiles.h"
#include "tests/support/ColordDaemon.h"
#include "tests/support/DesktopColorDaemon.h"
#include "tests/support/NightLight.h"
#include "tests/support/ProfileReadBack.h"
#include "tests/support/TempHome.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace zentyr::e2e {
namespace {

using namespace std::chrono_literals;

constexpr int kRunMs = 180000;
constexpr int kEightBitStep = 257;  // in 16-bit steps
// A reading taken again draws the sensor's noise again, so the readings after it are not the
// quiet run's, as with another seed: the white loop then lands a few steps apart in one channel
// (2 and 3 steps of red were seen under load). A night light baked in is tens of steps off in
// green and blue (61 before the engine kept its own ramp).
constexpr int kRepeatSteps = 4 * kEightBitStep;
const QString kProfileName = QStringLiteral("E2E Display");

QString userProfiles() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/icc"; }
QString savedProfile() { return userProfiles() + "/" + kProfileName + ".icc"; }

HarnessRun runWizard(const QStringList& environment, const QString& scenario)
{
    return runHarness(environment, scenario, {}, kRunMs, {{QStringLiteral("programMode"), QStringLiteral("2")}});
}

// Mutter's change at each temperature: the vcgt (16-bit steps, red, green, blue) times its colour.
Ramp16 vcgtTimes(const std::vector<uint16_t>& vcgt, const test::NightLight::Colour& colour)
{
    return rampOf(test::NightLight::folded(vcgt, colour));
}

// As gsd-color's temperature was set every 20 s, on the run's compressed clock: a change every
// 2.5 s, each a burst of 12 ramps 50 ms apart.
constexpr test::NightLight::Schedule kEveryFewSeconds{2500ms, 12, 50ms};

// Where two tables part, per channel: entries more than one 8-bit step apart and the mean
// signed difference in 8-bit steps (a night light in the table pulls green and blue down).
std::string howTheyPart(const std::vector<uint16_t>& table, const std::vector<uint16_t>& quiet)
{
    std::string text;
    for (size_t c = 0; c < 3 && table.size() == quiet.size(); ++c) {
        int far = 0;
        double sum = 0;
        for (size_t i = c * 256; i < (c + 1) * 256; ++i) {
            const int d = int(table[i]) - int(quiet[i]);
            far += std::abs(d) > kEightBitStep;
            sum += d / double(kEightBitStep);
        }
        text += std::string(c == 0 ? "red" : c == 1 ? "green" : "blue") + ": " + std::to_string(far) +
            " entries past one step, mean " + std::to_string(sum / 256) + "; ";
    }
    return text;
}

// The recalibration while night light changes against a quiet recalibration just before it,
// on the same route from the same profile.
void expectTheQuietTable(const HarnessRun& again, const std::vector<uint16_t>& quiet, const test::NightLight& light)
{
    expectCleanRun(again);  // the brightness box would be a dialog nobody expected
    ASSERT_TRUE(again.report);
    EXPECT_GT(again.report->calibrationReadings, 20);
    EXPECT_GE(light.writes(), 3 * kEveryFewSeconds.steps) << "night light changed during the run";
    EXPECT_EQ(again.report->profilePath, savedProfile());
    const std::vector<uint16_t> table = test::lcmsVcgtSteps(savedProfile());
    EXPECT_LE(worstStep(table, quiet), kRepeatSteps)
        << "16-bit steps from the quiet calibration's vcgt; " << howTheyPart(table, quiet);
}

// A first calibration, then a quiet recalibration: the table a recalibration leaves.
std::vector<uint16_t> quietRecalibration(const QStringList& environment)
{
    const HarnessRun first = runWizard(environment, "wizard");
    expectCleanRun(first);
    const HarnessRun quiet = runWizard(environment, "recalibrate");
    expectCleanRun(quiet);
    return test::lcmsVcgtSteps(savedProfile());
}

TEST(NightLightRuns, ARecalibrationWhileTheDesktopsNightLightChangesSavesTheQuietTable)
{
    test::TempHome home;
    E2eSession session;
    ZENTYR_REQUIRE_SESSION(session);
    test::ColordDaemon colord;
    if (!colord.available())
        ZENTYR_MISSING_TOOL(colord.missingTool(), "no colord for the test: " + colord.problem().toStdString());
    test::NightLight::Colour now;
    test::DesktopColorDaemon daemon(colord, QStringLiteral("DUMMY0"), [&](const QString& profile) {
        (void)setOutputRamp(session.display(), 0, vcgtTimes(test::lcmsVcgtSteps(profile), now));
    });
    ASSERT_FALSE(daemon.device().isEmpty());
    const QStringList environment = session.environment() << "DBUS_SYSTEM_BUS_ADDRESS=" + colord.busAddress();

    const std::vector<uint16_t> quiet = quietRecalibration(environment);
    ASSERT_EQ(quiet.size(), 3u * 256);
    ASSERT_GE(daemon.applied(), 1) << "the daemon applied the calibration";

    test::NightLight light(kEveryFewSeconds, [&](const test::NightLight::Colour& colour) {
        now = colour;
        EXPECT_TRUE(daemon.applyAgain());
    });
    light.start();
    const HarnessRun again = runWizard(environment, "recalibrate");
    light.stop();
    expectTheQuietTable(again, quiet, light);
}

bool xrandrGamma(const QString& display, const test::NightLight::Colour& colour)
{
    return QProcess::execute("xrandr", {"-display", display, "--output", "DUMMY0", "--gamma",
                                        QString("%1:%2:%3").arg(colour.red).arg(colour.green).arg(colour.blue)}) == 0;
}

TEST(NightLightRuns, ARecalibrationWhileXrandrRewritesTheRampSavesTheQuietTable)
{
    test::TempHome home;
    E2eSession session;
    ZENTYR_REQUIRE_SESSION(session);
    if (QStandardPaths::findExecutable("xrandr").isEmpty())
        ZENTYR_MISSING_TOOL(test::rig::xrandr, "xrandr rewrites the ramp from a shell");
    const std::vector<uint16_t> quiet = quietRecalibration(session.environment());
    ASSERT_EQ(quiet.size(), 3u * 256);

    test::NightLight light(kEveryFewSeconds, [&](const test::NightLight::Colour& colour) {
        EXPECT_TRUE(xrandrGamma(session.display(), colour));
    });
    light.start();
    const HarnessRun again = runWizard(session.environment(), "recalibrate");
    light.stop();
    expectTheQuietTable(again, quiet, light);
}

TEST(NightLightRuns, ARampRewrittenFasterThanAReadingStopsTheRunWithItsMessageAndNoProfile)
{
    test::TempHome home;
    E2eSession session;
    ZENTYR_REQUIRE_SESSION(session);
    // Two ramps, one after the other every few milliseconds: no reading fits between two.
    const std::vector<uint16_t> identity = [] {
        std::vector<uint16_t> steps;
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 256; ++i)
                steps.push_back(uint16_t(i * 257));
        return steps;
    }();
    int writes = 0;
    QTimer rewrite;
    rewrite.setInterval(3);
    QObject::connect(&rewrite, &QTimer::timeout, [&] {
        const auto& colour = test::NightLight::kTemperatures[writes++ % 2];
        (void)setOutputRamp(session.display(), 0, vcgtTimes(identity, colour));
    });
    rewrite.start();
    const HarnessRun stopped = runWizard(session.environment(), "wizardramptaken");
    rewrite.stop();
    expectCleanRun(stopped);
    ASSERT_TRUE(stopped.report);
    EXPECT_EQ(stopped.report->facts.value("rampChangingBoxes"), "1") << stopped.run.log.toStdString();
    EXPECT_EQ(stopped.report->facts.value("pageAfterCancel"), "1") << "back on Place the Sensor";
    EXPECT_EQ(stopped.report->facts.value("mainWindowBack"), "true");
    EXPECT_LE(stopped.report->calibrationReadings, 20) << "it stopped at its first reading, tried again and again";
    EXPECT_TRUE(QDir(userProfiles()).entryList({"*.icc", "*.icm"}, QDir::Files).isEmpty()) << "no profile saved";
    EXPECT_GT(writes, 100);
}

}  // namespace
}  // namespace zentyr::e2e
