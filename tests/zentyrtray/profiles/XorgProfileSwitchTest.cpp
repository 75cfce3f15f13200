// Setting the display profile on a private Xorg with the dummy driver, through the program's
// display factory and colordevice: the output's CRTC ramp, read back from the server, is the new
// profile's vcgt in place of the old one's, and the file's bytes are published as _ICC_PROFILE.
// With colord running (on a private bus) the switch also moves the output's default in colord,
// and a profile deleted from the window leaves the output's device. In a binary of its own:
// the factory picks its backend once per process.
#include "platform/colordevice/ColorDevice.h"
#include "sim/attach/SimulationAttach.h"
#include "tests/platform/display/x11/XlibProbe.h"
#include "tests/support/ColordDaemon.h"
#include "tests/support/RigTools.h"
#include "tests/support/XorgSession.h"
#include "tests/zentyrtray/profiles/ProfilesFixture.h"

#include <QPushButton>

#include <cmath>

using namespace zentyr;
using namespace zentyr::test;
using zentyr::ui::ScriptedAnswer;

namespace {

XorgSession& processServer()
{
    static XorgSession server;
    return server;
}

class XorgProfileSwitchTest : public ProfilesFixture {
protected:
    // The program's display services on the process's server, DUMMY0 on; null when there are none.
    void serverDisplays(display::DisplayServices*& out)
    {
        out = nullptr;
        XorgSession& server = processServer();
        if (!server.available())
            ZENTYR_MISSING_TOOL(server.missingTool(),
                                "no X server for the X11 backend: " + server.problem().toStdString());
        EXPECT_TRUE(server.enableOutput(0, "1280x1024", 0, 0, true));
        EXPECT_TRUE(server.xrandr({}));
        qputenv("DISPLAY", server.display().toUtf8());
        qputenv("ZENTYR_SIMULATE", "1");
        EXPECT_TRUE(sim::attachSimulation().ok());
        display::DisplayServices& x11 = display::displayServices();
        if (const auto available = x11.availability(); !available.ok())
            ZENTYR_MISSING_TOOL(zentyr::test::rig::xorgDummy,
                                "its outputs cannot be calibrated here: " + available.error().message);
        out = &x11;
    }
    // The window's display object for the output, with the profile it has.
    void trackOutput(const display::DisplayInfo& output, const QString& profile)
    {
        displays.add("Dummy", output.bounds, output.id);
        plugins.profiles[output.id] = profile;
        app->globals().gGammaTracker = plugins.newTracker();
    }
};

TEST_F(XorgProfileSwitchTest, TheNewProfilesCurvesReachTheCrtcAndItsBytesTheRootWindow)
{
    display::DisplayServices* found = nullptr;
    ASSERT_NO_FATAL_FAILURE(serverDisplays(found));
    if (!found)
        return;
    display::DisplayServices& x11 = *found;
    XorgSession& server = processServer();
    const display::DisplayInfo output = x11.activeDisplays().value(0);
    colordevice::ColorDevice device(x11, root.path() + "/store.json");
    tray::ColorDeviceProfilePlugin plugin(device, x11);

    const QString folder = colordevice::profileFolders().user;
    ProfileSpec old = displayProfile("Older", {});
    old.vcgtGamma = 1.4;
    ProfileSpec fresh = displayProfile("Fresh", {});
    fresh.vcgtGamma = 0.8;
    const QString oldPath = writeProfile(folder + "/Older.icc", old);
    const QString freshPath = writeProfile(folder + "/Fresh.icc", fresh);
    ASSERT_TRUE(device.setCustomProfile(output.uuid, oldPath).ok());
    trackOutput(output, oldPath);

    const auto opened = makeWindow(&plugin);
    tray::ProfileManagement& window = *opened;
    window.Event_Open();
    ASSERT_EQ(window.fDisplayProfileFolderItem, oldPath);
    window.ProfilesListBox()->setCurrentRow(rowOf(window, "Fresh"));
    window.SetButton()->click();
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join('\n').toStdString();
    EXPECT_EQ(device.currentProfile(output.uuid).value(), freshPath);
    EXPECT_TRUE(isBold(window, rowOf(window, "Fresh")));

    const QVector<uint16_t> ramp = outputRamp(server.display(), "DUMMY0");
    const qsizetype size = ramp.size() / 3;
    ASSERT_GT(size, 16);
    for (qsizetype i = 0; i < size; i += size / 16)
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(ramp[channel * size + i] / 65535.0, std::pow(i / double(size - 1), 0.8), 2e-3) << i;
    QByteArray listing;
    ASSERT_EQ(server.run("xprop", {"-root", "-notype", "_ICC_PROFILE"}, &listing), 0);
    QByteArray published;
    for (const QString& number : QString::fromLatin1(listing).section('=', 1).split(',', Qt::SkipEmptyParts))
        published.append(char(number.trimmed().toInt()));
    QFile file(freshPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(published, file.readAll());
    window.Event_Close();
}

TEST_F(XorgProfileSwitchTest, WithColordTheSwitchMovesTheOutputsDefaultAndADeleteTakesItOff)
{
    ColordDaemon colord;
    if (!colord.available())
        ZENTYR_MISSING_TOOL(colord.missingTool(), "no colord for the test: " + colord.problem().toStdString());
    display::DisplayServices* found = nullptr;
    ASSERT_NO_FATAL_FAILURE(serverDisplays(found));
    if (!found)
        return;
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", colord.busAddress().toUtf8());
    const display::DisplayInfo output = found->activeDisplays().value(0);
    colordevice::ColorDevice device(*found, root.path() + "/store.json");
    tray::ColorDeviceProfilePlugin plugin(device, *found);
    const QString folder = colordevice::profileFolders().user;
    ProfileSpec old = displayProfile("Older", {}), fresh = displayProfile("Fresh", {});
    old.vcgtGamma = 1.4;
    fresh.vcgtGamma = 0.8;
    const QString oldPath = writeProfile(folder + "/Older.icc", old);
    const QString freshPath = writeProfile(folder + "/Fresh.icc", fresh);
    ASSERT_TRUE(device.setCustomProfile(output.uuid, oldPath).ok());
    const QString dummy = colord.device("xrandr-DUMMY0");
    ASSERT_FALSE(dummy.isEmpty()) << "the output's device, made as the desktop makes it";
    EXPECT_EQ(colord.deviceProfileFiles(dummy), QStringList{oldPath});
    trackOutput(output, oldPath);

    const auto opened = makeWindow(&plugin);
    tray::ProfileManagement& window = *opened;
    window.Event_Open();
    window.ProfilesListBox()->setCurrentRow(rowOf(window, "Fresh"));
    window.SetButton()->click();
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join('\n').toStdString();
    EXPECT_EQ(colord.deviceProfileFiles(dummy), QStringList{freshPath}) << "the default moved";
    EXPECT_EQ(device.currentProfile(output.uuid).valueOr({}), freshPath);

    // The desktop keeps the older one on the device too; deleted in the window, it leaves it.
    ASSERT_TRUE(colord.addProfile(dummy, oldPath));
    window.ProfilesListBox()->setCurrentRow(rowOf(window, "Older"));
    dialogs.enqueue(ScriptedAnswer::pressDefault());
    window.DeleteButton()->click();
    EXPECT_FALSE(QFileInfo::exists(oldPath));
    EXPECT_EQ(colord.deviceProfileFiles(dummy), QStringList{freshPath}) << "the deleted profile left the device";
    EXPECT_TRUE(colord.profileOfFile(oldPath).isEmpty());
    window.Event_Close();
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/system_bus_socket");
}

}  // namespace
