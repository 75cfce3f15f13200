// The built calibration program under a private Xvfb with ZENTYR_SIMULATE=1: it reaches its
// main window on a simulated display once the welcome page is closed with OK and the two
// first-run prompts are answered, Ctrl+Q ends
// it cleanly with its mutex released, and the LUTs its quit wrote are what the next program
// reads.
#include "common/base/AppFolders.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/store/prefs/XmlPreferences.h"
#include "platform/display/SimulatedDisplayServices.h"
#include "platform/process/NamedMutex.h"
#include "tests/support/RigTools.h"
#include "tests/support/TempHome.h"
#include "tests/support/XvfbSession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>

using namespace zentyr;
using namespace zentyr::test;

namespace {

struct ProgramWindow {
    QString id;
    QSize size;
};

class OnXvfb : public testing::Test {
protected:
    void SetUp() override
    {
        if (!xvfb.available())
            ZENTYR_MISSING_TOOL(zentyr::test::rig::xvfb, "it did not start");
        if (!zentyr::test::onPath("xdotool"))
            ZENTYR_MISSING_TOOL(zentyr::test::rig::xdotool, "");
    }
    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
    }

    QString tool(const QString& name, const QStringList& arguments)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", xvfb.display());
        process.setProcessEnvironment(env);
        process.start(name, arguments);
        process.waitForFinished(10000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    // The program's mapped top-level windows with their sizes.
    QList<ProgramWindow> windows()
    {
        static const QRegularExpression line(R"(^\s*(0x[0-9a-f]+) .*\("zentyrcal" "ZentyrCal"\)\s+(\d+)x(\d+))");
        QList<ProgramWindow> found;
        for (const QString& row : tool("xwininfo", {"-root", "-tree"}).split('\n')) {
            const QRegularExpressionMatch match = line.match(row);
            if (match.hasMatch())
                found.append({match.captured(1), QSize(match.captured(2).toInt(), match.captured(3).toInt())});
        }
        return found;
    }
    void press(const QString& window, const QString& keys)
    {
        tool("xdotool", {"windowfocus", "--sync", window});
        tool("xdotool", {"key", keys});
    }
    std::optional<ProgramWindow> mainWindow()
    {
        for (const ProgramWindow& window : windows())
            if (window.size.width() == 1280 && window.size.height() >= 677)
                return window;
        return std::nullopt;
    }
    void startProgram()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", xvfb.display());
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("ZENTYR_SIMULATE", "1");
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(binPath("zentyrcal"), {});
        ASSERT_TRUE(program.waitForStarted(10000));
    }

    // Until the main window is up (or a minute passes, or the program ends): each window that
    // has been up for a round, so that it has the focus, goes to `answer`.
    std::optional<ProgramWindow> runToMainWindow(const std::function<void(const ProgramWindow&)>& answer)
    {
        QString upBefore;
        QElapsedTimer waited;
        waited.start();
        std::optional<ProgramWindow> main;
        while (!(main = mainWindow()) && waited.elapsed() < 60000 && program.state() == QProcess::Running) {
            const QList<ProgramWindow> shown = windows();
            const QString up = shown.isEmpty() ? QString() : shown.first().id;
            if (!up.isEmpty() && up == upBefore)
                answer(shown.first());
            upBefore = up;
            QThread::msleep(500);
        }
        return main;
    }

    XvfbSession xvfb;
    QProcess program;
};

TEST_F(OnXvfb, TheProgramStartsToItsMainWindowAndQuitsCleanly)
{
    // Every host the start-up asks is one of ours that answers nothing here.
    {
        store::XmlPreferences prefs(store::kCompanyFolder, "ZentyrCal", store::kPreferencesFileName);
        for (const char* key : {"SoftwareUpdateServer", "ReportServer", "MonitorDatabaseServer"})
            prefs.SetValue(key, QString("https://127.0.0.1:9"), true);
    }
    // A LUT left behind by another program on the simulated display.
    display::SimulatedDisplayServices world(display::SimulatedDisplayServices::defaultPanels(),
                                            display::SimulatedDisplayServices::defaultStateFile());
    const QVector<display::DisplayInfo> displays = world.activeDisplays();
    ASSERT_FALSE(displays.isEmpty());
    display::TransferTables darker = display::TransferTables::identity(displays[0].gammaCapacity);
    for (float& value : darker.red)
        value *= 0.5f;
    ASSERT_TRUE(world.setTransferTables(displays[0].id, darker).ok());

    startProgram();
    // The welcome page first (Return does not close it; Space on its focused OK does), then the
    // two first-run prompts, each answered Yes (Space on the update prompt, Return on the box), then the main window. A
    // window is pressed only once it has been up for a round, so that it has the focus.
    int answered = 0, welcomed = 0;
    const std::optional<ProgramWindow> main = runToMainWindow([&](const ProgramWindow& up) {
        if (up.size == QSize(659, 455)) {
            press(up.id, welcomed == 0 ? "Return" : "space");
            ++welcomed;
        } else if (answered < 2) {
            // The update prompt takes no Return: Space presses Yes, which has the focus.
            press(up.id, up.size == QSize(600, 300) ? "space" : "Return");
            ++answered;
        }
    });
    ASSERT_TRUE(main) << "no main window; the program said:\n" << program.readAll().toStdString();
    EXPECT_EQ(welcomed, 2) << "the welcome window stayed after Return and closed with OK";
    EXPECT_EQ(answered, 2);
    EXPECT_TRUE(process::NamedMutex::isHeldElsewhere("ZentyrA").value());

    press(main->id, "ctrl+q");
    ASSERT_TRUE(program.waitForFinished(30000)) << program.readAll().toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAll().toStdString();
    EXPECT_FALSE(process::NamedMutex::isHeldElsewhere("ZentyrA").value()) << "the mutex is released";

    // The quit loaded the display's LUT from its profile (the generated one, without a vcgt):
    // a program started after it reads that table, not the one left before.
    world.refresh();
    EXPECT_EQ(world.transferTables(displays[0].id).value(),
              display::TransferTables::identity(displays[0].gammaCapacity));

    // The prompts were answered and the shipped monitor database is in place.
    store::XmlPreferences prefs(store::kCompanyFolder, "ZentyrCal", store::kPreferencesFileName);
    EXPECT_FALSE(prefs.GetValueBoolean("firstRun"));
    EXPECT_TRUE(prefs.GetValueBoolean("SU_Check"));
    if (QFileInfo::exists(binPath("Support/spectrum"))) {
        EXPECT_TRUE(QFileInfo::exists(base::commonFolder() + "/spectrum"));
    }
}

// For anyone past the first run a damaged preferences file brings its notice on the way to the
// main window: the notice's OK does not end the program.
TEST_F(OnXvfb, AfterTheFirstRunTheDamagedPreferencesNoticeLeadsToTheMainWindow)
{
    QString path;
    {
        store::XmlPreferences prefs(store::kCompanyFolder, "ZentyrCal", store::kPreferencesFileName);
        for (const char* key : {"SoftwareUpdateServer", "ReportServer", "MonitorDatabaseServer"})
            prefs.SetValue(key, QString("https://127.0.0.1:9"), true);
        prefs.SetValue("firstRun", false);
        prefs.SetValue("dontShowAgain_FirstTimeVideo", true);
        path = prefs.filePath();
    }
    // Cut inside the root's end tag: every field before it can still be read.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(whole.left(whole.lastIndexOf("</Preferences>") + 6));
    file.close();

    startProgram();
    int pressed = 0;
    const std::optional<ProgramWindow> main = runToMainWindow([&](const ProgramWindow& up) {
        if (pressed++ < 5)
            press(up.id, "Return");
    });
    ASSERT_TRUE(main) << "no main window; the program said:\n" << program.readAll().toStdString();
    EXPECT_GE(pressed, 1) << "the notice was shown";
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(path).path() + "/Preferences.BAD"));
    press(main->id, "ctrl+q");
    ASSERT_TRUE(program.waitForFinished(30000)) << program.readAll().toStdString();
    EXPECT_EQ(program.exitCode(), 0);
    store::XmlPreferences prefs(store::kCompanyFolder, "ZentyrCal", store::kPreferencesFileName);
    EXPECT_FALSE(prefs.GetValueBoolean("firstRun")) << "the fields before the cut were kept";
    EXPECT_TRUE(prefs.GetValueBoolean("dontShowAgain_FirstTimeVideo"));
}

}  // namespace
