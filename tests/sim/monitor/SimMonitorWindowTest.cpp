// The simulated monitor's control window turns the panels the programs' worlds read: each
// control lands in the shared controls file for its own display, and a world following that
// file turns its panel, whose white then gives the light the new backlight allows.
#include "sim/monitor/SimMonitorWindow.h"
#include "sim/panel/PanelControlsFile.h"
#include "sim/panel/PanelWorld.h"

#include "tests/support/SimulatedRig.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSlider>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zentyr;
using namespace zentyr::sim;

namespace {

QSlider* slider(SimMonitorWindow& window, const QString& name)
{
    auto* found = window.findChild<QSlider*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

}  // namespace

TEST(SimMonitorWindow, EachControlLandsInTheFileForItsOwnDisplay)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("run/Orvanta/SimulatedPanelControls.json");
    SimMonitorWindow window({{"A", "Display 1"}, {"B", "Display 2"}}, file);
    slider(window, "brightness0")->setValue(67);
    auto stored = readPanelControls(file);
    ASSERT_TRUE(stored) << stored.error().message;
    ASSERT_TRUE(stored.value().contains("A"));
    EXPECT_FALSE(stored.value().contains("B"));
    EXPECT_EQ(stored.value()["A"].brightness, 67);
    EXPECT_EQ(stored.value()["A"].preset, "Native");

    window.findChild<QComboBox*>("preset1")->setCurrentText("Warm");
    stored = readPanelControls(file);
    EXPECT_EQ(stored.value()["B"].gains, (std::array<int, 3>{100, 91, 79}));
    EXPECT_EQ(stored.value()["B"].preset, "Warm");
    EXPECT_EQ(slider(window, "green1")->value(), 91);
    EXPECT_EQ(stored.value()["A"].brightness, 67);  // the other display's settings stay

    slider(window, "red1")->setValue(95);
    stored = readPanelControls(file);
    EXPECT_EQ(stored.value()["B"].gains, (std::array<int, 3>{95, 91, 79}));
    EXPECT_EQ(stored.value()["B"].preset, "Custom");
    EXPECT_EQ(window.findChild<QComboBox*>("preset1")->currentText(), "Custom");

    // A new window shows what is stored.
    SimMonitorWindow again({{"A", "Display 1"}, {"B", "Display 2"}}, file);
    EXPECT_EQ(again.settings(0).brightness, 67);
    EXPECT_EQ(again.settings(1).gains, (std::array<int, 3>{95, 91, 79}));
}

TEST(SimMonitorWindow, TurnsThePanelAWorldFollowingTheFileReads)
{
    test::SimulatedRig rig;
    const display::DisplayInfo shown = rig.display(0);
    const QString file = defaultPanelControlsFile();
    PanelWorld& world = rig.world();
    world.followControls(file);
    auto panel = world.panel(shown.id);
    ASSERT_TRUE(panel) << panel.error().message;
    const auto lut = display::TransferTables::identity(256);
    const double fullWhite = panel.value()->emittedForPixel(qRgb(255, 255, 255), lut).Y;

    SimMonitorWindow window({{shown.uuid, "Display 1"}}, file);
    slider(window, "brightness0")->setValue(60);
    panel = world.panel(shown.id);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel.value()->controls().settings().brightness, 60);
    rig.clock().advance(std::chrono::seconds(60));  // past the settling
    const double dimmed = panel.value()->emittedForPixel(qRgb(255, 255, 255), lut).Y;
    EXPECT_NEAR(dimmed / fullWhite, 0.1 + 0.9 * 0.6, 0.002);

    // A world that does not follow the file keeps its panel as it was.
    PanelOptions options;
    options.clock = [] { return 0.0; };
    PanelWorld own(rig.displays(), options);
    auto untouched = own.panel(shown.id);
    ASSERT_TRUE(untouched);
    EXPECT_EQ(untouched.value()->controls().settings().brightness, 100);
}

// The program names a setting it cannot use in one warning, as every program of the rig does.
TEST(SimMonitorProgram, NamesABadSettingOnce)
{
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath("run"));
    QFile::setPermissions(home.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("XDG_RUNTIME_DIR", home.filePath("run"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ZENTYR_SIM_SEED", "abc");
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(qEnvironmentVariable("ZENTYR_BIN_DIR") + "/zentyr_sim_monitor", {});
    ASSERT_TRUE(program.waitForStarted(10000));
    const QByteArray warning = "ZENTYR_SIM_SEED: \"abc\" is not a number";
    QByteArray said;
    QElapsedTimer waited;
    waited.start();
    // A while past the first warning: the settings are read once, before the window is made.
    qint64 firstSaid = -1;
    while (waited.elapsed() < 15000 && program.state() == QProcess::Running &&
           (firstSaid < 0 || waited.elapsed() - firstSaid < 2000)) {
        program.waitForReadyRead(200);
        said += program.readAllStandardError();
        if (firstSaid < 0 && said.contains(warning))
            firstSaid = waited.elapsed();
    }
    program.kill();
    program.waitForFinished(5000);
    said += program.readAllStandardError();
    EXPECT_EQ(said.count(warning), 1) << said.toStdString();
}
