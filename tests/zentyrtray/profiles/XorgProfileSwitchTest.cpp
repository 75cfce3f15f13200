// Setting the display profile on a private Xorg with the dummy driver, through the program's
// display factory and colordevice: the output's CRTC ramp, read back from the server, is the new
// profile's vcgt in place of the old one's, and the file's bytes are published as _ICC_PROFILE.
// In a binary of its own: the factory picks its backend once per process.
#include "platform/colordevice/ColorDevice.h"
#include "sim/attach/SimulationAttach.h"
#include "tests/platform/display/x11/XlibProbe.h"
#include "tests/support/RigTools.h"
#include "tests/support/XorgSession.h"
#include "tests/zentyrtray/profiles/ProfilesFixture.h"

#include <QPushButton>

#include <cmath>

using namespace zentyr;
using namespace zentyr::test;

namespace {

XorgSession& processServer()
{
    static XorgSession server;
    return server;
}

using XorgProfileSwitchTest = ProfilesFixture;

TEST_F(XorgProfileSwitchTest, TheNewProfilesCurvesReachTheCrtcAndItsBytesTheRootWindow)
{
    XorgSession& server = processServer();
    if (!server.available())
        ZENTYR_MISSING_TOOL(server.missingTool(), "no X server for the X11 backend: " + server.problem().toStdString());
    ASSERT_TRUE(server.enableOutput(0, "1280x1024", 0, 0, true));
    ASSERT_TRUE(server.xrandr({}));
    qputenv("DISPLAY", server.display().toUtf8());
    qputenv("ZENTYR_SIMULATE", "1");
    ASSERT_TRUE(sim::attachSimulation().ok());
    display::DisplayServices& x11 = display::displayServices();
    if (const auto available = x11.availability(); !available.ok())
        ZENTYR_MISSING_TOOL(zentyr::test::rig::xorgDummy,
                            "its outputs cannot be calibrated here: " + available.error().message);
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
    displays.add("Dummy", output.bounds, output.id);
    plugins.profiles[output.id] = oldPath;
    app->globals().gGammaTracker = plugins.newTracker();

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

}  // namespace
