// The display-matching track through the wizard's real pages (54, 12, 4, 49, 35 per display,
// 34, 41, 43) with two displays whose panels differ in peak white, 250 and 180 cd/m² (the
// reference panel with its luminance rewritten by lcms2), the simulated ZentyrC in 20 lux:
// on the simulated displays of the offscreen platform, and on the X11 backend over Xorg's dummy
// outputs. The sensor must read the display being measured: each maximum follows its own panel,
// the brighter panel gives the larger one, and no other display's LUT moves during a run.
#include "tests/e2e/E2eRequirements.h"
#include "tests/e2e/HarnessRun.h"
#include "tests/e2e/harness/RunReport.h"
#include "tests/support/RigTools.h"
#include "tests/support/SessionBus.h"
#include "tests/support/TempHome.h"

#include <QDir>
#include <QFile>

#include <lcms2.h>

#include <algorithm>
#include <cmath>

namespace zentyr::e2e {
namespace {

constexpr int kRunMs = 240000;
constexpr double kBrightLuminance = 250, kDimLuminance = 180;
constexpr int kRoomLightRecommendation = 180;  // for 20 lux

// The reference panel with another peak white (its lumi tag), written into the home.
QString writePanel(const QString& name, double luminance)
{
    const QString path = QDir::home().filePath(name + ".icc");
    cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(test::testDataPath("panel-reference.icc")), "r");
    if (!profile)
        return {};
    const cmsCIEXYZ lumi = {0.0, luminance, 0.0};
    const bool written = cmsWriteTag(profile, cmsSigLuminanceTag, &lumi) &&
        cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
    cmsCloseProfile(profile);
    return written ? path : QString();
}

QString twoPanels()
{
    const QString bright = writePanel("bright", kBrightLuminance), dim = writePanel("dim", kDimLuminance);
    return bright.isEmpty() || dim.isEmpty() ? QString() : bright + ":" + dim;
}

QMap<QString, QString> levelTwo() { return {{QStringLiteral("programMode"), QStringLiteral("2")}}; }

double number(const QMap<QString, QString>& facts, const QString& key)
{
    bool ok = false;
    const double value = facts.value(key).toDouble(&ok);
    EXPECT_TRUE(ok) << key.toStdString() << " is \"" << facts.value(key).toStdString() << "\"";
    return value;
}

// What the walk must show on any two displays, the brighter one first.
void expectMatchedWalk(const HarnessRun& run)
{
    ASSERT_TRUE(run.report) << run.run.log.toStdString() << run.run.output.toStdString();
    const RunReport& r = *run.report;
    const std::string log = run.run.log.toStdString();
    EXPECT_FALSE(run.run.timedOut) << log;
    EXPECT_EQ(run.run.exitCode, 0) << log;
    EXPECT_TRUE(r.failure.isEmpty()) << r.failure.toStdString() << "\n" << log << run.run.output.toStdString();
    EXPECT_TRUE(r.unexpectedDialogs.isEmpty()) << r.unexpectedDialogs.join('\n').toStdString();
    // Page 35 shown again for the second display is no new entry of the sheet: the measures say it.
    EXPECT_EQ(r.pages, (QList<int>{54, 12, 4, 49, 35, 34, 41, 43})) << log;
    const QMap<QString, QString>& f = r.facts;
    auto fact = [&f](const QString& key) { return f.value(key).toStdString(); };
    EXPECT_EQ(fact("selectionRows"), "Left ticked, Right ticked") << log;

    double maxima[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const QString key = QStringLiteral("measure%1.").arg(i);
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(fact(key + "display"), std::to_string(i)) << "each ticked display in turn";
        EXPECT_EQ(fact(key + "window"), std::to_string(i)) << "the main window on the display measured";
        EXPECT_EQ(fact(key + "nextEnabled"), "false");
        EXPECT_EQ(fact(key + "otherLutChanged"), "false") << "a run touched another display's LUT";
        maxima[i] = number(f, key + "maximum");
        const double model = number(f, key + "model");
        EXPECT_NEAR(maxima[i], model, 0.02 * model) << "the sensor read another display than the one measured";
    }
    EXPECT_GT(maxima[0], maxima[1] + 30) << "the brighter panel gives the larger maximum";

    EXPECT_EQ(fact("currentOn34"), fact("mainDisplay")) << "the display of page 49 current again";
    EXPECT_EQ(fact("windowOn34"), fact("mainDisplay"));

    const int lowest = int(std::floor(std::min(maxima[0], maxima[1])));
    EXPECT_EQ(fact("settingsRows"),
              QString("Left: %1 candelas, Right: %2 candelas")
                  .arg(int(std::floor(maxima[0])))
                  .arg(int(std::floor(maxima[1])))
                  .toStdString());
    EXPECT_EQ(fact("recommendation"), std::to_string(kRoomLightRecommendation));
    const int common = std::min(kRoomLightRecommendation, lowest);
    EXPECT_EQ(fact("proposal"), std::to_string(common));
    for (int i = 0; i < 2; ++i) {
        const QString key = QStringLiteral("target%1.").arg(i);
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(number(f, key + "luminance"), common);
        EXPECT_EQ(fact(key + "mode"), "1");
        EXPECT_EQ(fact(key + "name"), fact("target0.name"));
        EXPECT_EQ(fact(key + "gamma"), fact("target0.gamma"));
        EXPECT_EQ(fact(key + "kelvin"), fact("target0.kelvin"));
    }
}

TEST(MatchingRuns, TwoSimulatedDisplaysAreMeasuredEachOnItsOwnPanelAndShareOneTarget)
{
    test::SessionBus bus;
    if (!bus.available())
        ZENTYR_MISSING_TOOL(zentyr::test::rig::dbusDaemon, "no session bus");
    const QString panels = twoPanels();
    ASSERT_FALSE(panels.isEmpty());
    const QStringList offscreen = {
        "QT_QPA_PLATFORM=offscreen:configfile=" + test::testDataPath("ui/two-screens.json"),
        "DISPLAY=",
        "DBUS_SESSION_BUS_ADDRESS=" + bus.address(),
        "ZENTYR_SIMULATE=1",
        "ZENTYR_SIM_PANEL=" + panels,
        QStringLiteral("ZENTYR_SIM_SEED=%1").arg(kSeed),
        QStringLiteral("ZENTYR_SIM_TIMESCALE=%1").arg(kTimescale),
    };
    expectMatchedWalk(runHarness(offscreen, "matching", {}, kRunMs, levelTwo()));
}

TEST(MatchingRuns, TwoDummyOutputsAreMeasuredEachOnItsOwnPanelAndShareOneTarget)
{
    const QString panels = twoPanels();
    ASSERT_FALSE(panels.isEmpty());
    E2eSession session({.panelProfile = panels, .secondOutput = true});
    ZENTYR_REQUIRE_SESSION(session);
    expectMatchedWalk(runHarness(session, "matching", {}, kRunMs, levelTwo()));
}

}  // namespace
}  // namespace zentyr::e2e
