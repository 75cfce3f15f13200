// The installed tray as a user starts it with a word in its flags file: the box that names the
// flag comes up as the only window, is answered with Return, and the tray runs on with its item
// in the panel's host; it ends through its own Quit entry, its question answered OK.
#include "tests/e2e/E2eRequirements.h"
#include "tests/support/PulseSession.h"
#include "tests/support/RigTools.h"
#include "tests/support/StatusNotifierHost.h"
#include "tests/support/TempHome.h"
#include "tests/support/TestFiles.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace zentyr::e2e {
namespace {

// Longer than the item takes to register after the box and than a quit posted by the box's
// closing takes to end the program.
constexpr int kRunsOnMs = 4000;

class TrayFlags : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ZENTYR_REQUIRE_SESSION(session);
        if (!sound.available())
            ZENTYR_MISSING_TOOL(sound.missingTool(), sound.problem().toStdString());
        if (!test::onPath("xdotool"))
            ZENTYR_MISSING_TOOL(test::rig::xdotool, "to answer the box with");
    }
    void TearDown() override
    {
        if (tray.state() != QProcess::NotRunning) {
            tray.kill();
            tray.waitForFinished(5000);
        }
    }

    QString sessionValue(const QString& name) const
    {
        for (const QString& entry : session.environment())
            if (entry.startsWith(name + '='))
                return entry.section('=', 1);
        return {};
    }
    QString tool(const QStringList& arguments)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", session.display());
        process.setProcessEnvironment(env);
        process.start("xdotool", arguments);
        process.waitForFinished(10000);
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }
    // Handles this process's events (the panel's host answers on them) for the whole time, or
    // until done() holds.
    void handleEventsFor(int milliseconds, const std::function<bool()>& done = {})
    {
        const QDeadlineTimer deadline(milliseconds);
        while (!deadline.hasExpired() && !(done && done()))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    QString visibleTrayWindow() { return tool({"search", "--onlyvisible", "--name", "^ZentyrTray "}).section('\n', 0, 0); }

    void startTray()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString& entry : session.environment())
            env.insert(entry.section('=', 0, 0), entry.section('=', 1));
        env.remove("ZENTYR_SIM_FAULTS");
        // The generic platform theme, as a panel without a desktop of its own has it.
        env.remove("XDG_CURRENT_DESKTOP");
        env.remove("QT_QPA_PLATFORMTHEME");
        tray.setProcessEnvironment(env);
        tray.setProcessChannelMode(QProcess::MergedChannels);
        tray.start(test::binPath("zentyrtray"), {});
        ASSERT_TRUE(tray.waitForStarted(10000));
    }

    E2eSession session{SimSettings{.windowManager = true}};
    // Its clicks and spoken words go somewhere, as on a desktop.
    test::PulseSession sound;
    QProcess tray;
};

TEST_P(TrayFlags, AfterTheFlagsBoxIsAnsweredTheTrayRunsOnWithItsItemAndQuitsThroughItsMenu)
{
    const QByteArray word = GetParam();
    test::StatusNotifierHost host(sessionValue("DBUS_SESSION_BUS_ADDRESS"));
    ASSERT_TRUE(host.registered());
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Orvanta/ZentyrTray";
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile flags(folder + "/ZentyrTray.config");
    ASSERT_TRUE(flags.open(QIODevice::WriteOnly));
    flags.write(word + '\n');
    flags.close();

    ASSERT_NO_FATAL_FAILURE(startTray());
    QString box;
    handleEventsFor(30000, [&] { return tray.state() != QProcess::Running || !(box = visibleTrayWindow()).isEmpty(); });
    ASSERT_FALSE(box.isEmpty()) << "the box of the flags came up" << tray.readAll().toStdString();
    EXPECT_FALSE(host.waitForItem(300)) << "the box comes before the item";
    tool({"windowactivate", "--sync", box});
    tool({"key", "Return"});
    handleEventsFor(10000, [&] { return visibleTrayWindow().isEmpty(); });
    ASSERT_TRUE(visibleTrayWindow().isEmpty()) << "Return answered the box of " << word.constData();

    EXPECT_TRUE(host.waitForItem(20000)) << "the item came to the panel";
    handleEventsFor(kRunsOnMs, [&] { return tray.state() != QProcess::Running; });
    ASSERT_EQ(tray.state(), QProcess::Running) << "the tray ended after the box: " << tray.readAll().toStdString();

    ASSERT_TRUE(host.openMenu());
    int quit = -1;
    for (const auto& entry : host.menuLayout())
        if (entry.label == "Quit")
            quit = entry.id;
    ASSERT_GT(quit, 0);
    ASSERT_TRUE(host.click(quit));
    // Its question whether to quit, answered OK.
    QString question;
    handleEventsFor(20000, [&] { return !(question = visibleTrayWindow()).isEmpty(); });
    ASSERT_FALSE(question.isEmpty()) << "Quit asked first";
    tool({"windowactivate", "--sync", question});
    tool({"key", "Return"});
    handleEventsFor(20000, [&] { return tray.state() != QProcess::Running; });
    ASSERT_EQ(tray.state(), QProcess::NotRunning) << "Quit ended it; up: " << visibleTrayWindow().toStdString() << "\n" << tray.readAll().toStdString();
    const std::string said = tray.readAll().toStdString();
    EXPECT_EQ(tray.exitStatus(), QProcess::NormalExit) << said;
    EXPECT_EQ(tray.exitCode(), 0) << said;
}

INSTANTIATE_TEST_SUITE_P(EachWord, TrayFlags,
                         testing::Values("sound", "log", "debug"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace zentyr::e2e
