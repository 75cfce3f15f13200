// The colour device over a real X server's outputs and the real colord: an assignment is the
// output's default in colord and the current profile is read from there, the device keeps one
// profile of ours, colord is told off the window's thread and the program learns when it could
// not be, a desktop's daemon gets the ramp back once the viewing is over, and without colord all
// stays as it was.
#include "platform/colordevice/ColorDevice.h"

#include "platform/colordevice/Vcgt.h"
#include "platform/display/X11DisplayServices.h"
#include "tests/platform/colordevice/ColordOutputsFixture.h"
#include "tests/support/DesktopColorDaemon.h"
#include "tests/support/SlowColord.h"
#include "tests/support/XorgSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <atomic>

#include <functional>
#include <memory>

using namespace zentyr::colordtest;

TEST_F(ColordOutputs, AnAssignmentIsTheOutputsDefaultAndTheCurrentProfileIsReadFromThere)
{
    const DisplayInfo display = first();
    const QString day = writeProfile("Day.icc", 0.3127);
    const QString night = writeProfile("Night.icc", 0.3300);
    ASSERT_TRUE(device().setCustomProfile(display.uuid, day).ok());
    const QString output = daemon().device("xrandr-" + display.outputName);
    ASSERT_FALSE(output.isEmpty());
    EXPECT_EQ(daemon().deviceProfileFiles(output), QStringList{day});

    // The next assignment takes the earlier one's place on the device.
    ASSERT_TRUE(device().setCustomProfile(display.uuid, night).ok());
    EXPECT_EQ(daemon().deviceProfileFiles(output), QStringList{night});
    EXPECT_EQ(device().currentProfile(display.uuid).valueOr({}), night);

    // The desktop's colour settings choose another: that is the current profile now.
    const QString desktops = writeProfile("Desktop.icc", 0.3000);
    ASSERT_TRUE(Colord(daemon().busAddress()).makeDefault(display, desktops).ok());
    EXPECT_EQ(device().currentProfile(display.uuid).valueOr({}), desktops);

    // Dropping ours leaves the desktop's; removing that file takes it off the device.
    ASSERT_TRUE(device().clearCustomProfile(display.uuid).ok());
    EXPECT_EQ(daemon().deviceProfileFiles(output), QStringList{desktops});
    ASSERT_TRUE(QFile::remove(desktops));
    EXPECT_TRUE(device().forgetProfile(desktops).ok());
    EXPECT_TRUE(daemon().deviceProfileFiles(output).isEmpty());
    EXPECT_EQ(device().currentProfile(display.uuid).valueOr({}), ProfileStore::defaultProfilePath(display));
}

// A recalibration saved under the file name of the one before: the device holds the new one
// alone, and colord knows the file by it.
TEST_F(ColordOutputs, ARecalibrationUnderTheSameNameLeavesOneProfileOnTheDevice)
{
    const DisplayInfo display = first();
    const QString profile = writeProfile("Office.icc", 0.3127);
    ASSERT_TRUE(device().setCustomProfile(display.uuid, profile).ok());
    writeProfile("Office.icc", 0.3300);
    ASSERT_TRUE(device().setCustomProfile(display.uuid, profile).ok());

    const QString output = daemon().device("xrandr-" + display.outputName);
    EXPECT_EQ(daemon().deviceProfileFiles(output), QStringList{profile});
    EXPECT_EQ(defaultProfileId(daemon(), output), colordProfileId(zentyr::test::readFile(profile)));
    const QVariantList id = daemon().call(daemon().profileOfFile(profile), "org.freedesktop.DBus.Properties", "Get",
                                          {"org.freedesktop.ColorManager.Profile", "ProfileId"});
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(id.first().value<QDBusVariant>().variant().toString(), colordProfileId(zentyr::test::readFile(profile)));
}

TEST_F(ColordOutputs, WithoutColordTheStoreAnswersAsBefore)
{
    daemon().stop();
    const DisplayInfo display = first();
    const QString day = writeProfile("Day.icc");
    ASSERT_TRUE(device().setCustomProfile(display.uuid, day).ok());
    EXPECT_EQ(device().currentProfile(display.uuid).valueOr({}), day);
    EXPECT_EQ(device().associatedProfiles(display.uuid), QStringList{day});
    ASSERT_TRUE(device().clearCustomProfile(display.uuid).ok());
    EXPECT_EQ(device().currentProfile(display.uuid).valueOr({}), ProfileStore::defaultProfilePath(display));
}

// Set As Display Profile (or an install) after our program's device went (the program that made
// it ended): colord makes the device anew and fills it from its mapping database with every
// profile once made its default there; ours leave it but the current one.
TEST_F(ColordOutputs, AnotherAssignmentAfterOurDeviceWentLeavesOneProfileOfOurs)
{
    const DisplayInfo display = first();
    const QString day = writeProfile("Day.icc", 0.3127);
    const QString dusk = writeProfile("Dusk.icc", 0.3200);
    const QString night = writeProfile("Night.icc", 0.3300);
    for (const QString& profile : {day, dusk, night}) {
        ASSERT_TRUE(device().setCustomProfile(display.uuid, profile).ok());
        const QString output = daemon().device("xrandr-" + display.outputName);
        ASSERT_FALSE(output.isEmpty());
        EXPECT_EQ(daemon().deviceProfileFiles(output).join(' ').toStdString(), profile.toStdString());
        // As our program's end takes its device with it.
        daemon().call("/org/freedesktop/ColorManager", "org.freedesktop.ColorManager", "DeleteDevice",
                      {QVariant::fromValue(QDBusObjectPath(output))});
        ASSERT_TRUE(daemon().device("xrandr-" + display.outputName).isEmpty());
    }
}

// colord answers each call after 0.5 s: the assignment tells it on a thread of its own while the
// window's thread goes on (its timers fire); a colord that answers nothing is told to the program,
// which says so to the user, and the assignment holds in our own store and the display's LUT.
TEST_F(ColordOutputs, AnAssignmentTellsColordOffTheWindowsThreadAndSaysWhenItCouldNot)
{
    const DisplayInfo display = first();
    const QString day = writeProfile("Day.icc", 0.3127);
    const QString night = writeProfile("Night.icc", 0.3300);
    int ticks = 0;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start();
    // The proxy stays: the device made through it goes with its connection.
    zentyr::test::SlowColord slow(daemon(), 500);
    ASSERT_TRUE(slow.ready()) << slow.problem().toStdString();
    {
        const SystemBusAt slowBus(slow.address());
        ASSERT_TRUE(device().setCustomProfile(display.uuid, day).ok());
    }
    EXPECT_GT(ticks, 5) << "the window's thread waited on colord";
    EXPECT_EQ(device().desktopNotTold(display.uuid).toStdString(), "");
    const QString output = daemon().device("xrandr-" + display.outputName);
    EXPECT_EQ(daemon().deviceProfileFiles(output).join(' ').toStdString(), day.toStdString());

    daemon().pause();
    QElapsedTimer took;
    took.start();
    const auto set = device().setCustomProfile(display.uuid, night);
    const qint64 waited = took.elapsed();
    daemon().resume();
    ASSERT_TRUE(set.ok()) << set.status.error().message;
    EXPECT_LT(waited, 30000);
    EXPECT_NE(device().desktopNotTold(display.uuid).toStdString(), "");
    EXPECT_EQ(set.desktopUntold, device().desktopNotTold(display.uuid)) << "the call answers it too";
    EXPECT_EQ(device().store().assignedProfile(display.uuid).valueOr({}).toStdString(), night.toStdString());
}

// colord answers the default but not the tidying after it (the write's bound runs out there): the
// display has the profile as its colord default, so the program is told nothing of a default not
// made; the log says what stays undone, and that colord did not answer in time.
TEST_F(ColordOutputs, ADefaultMadeIsNotToldAsUntoldWhenOnlyTheTidyingWentUnanswered)
{
    const DisplayInfo display = first();
    const QString profile = writeProfile("Office.icc");
    const ColordWarnings warnings;
    std::atomic<bool> madeDefault = false;
    zentyr::colordevice::AssignmentOutcome set;
    // The proxy stays: the device made through it goes with its connection.
    zentyr::test::SlowColord slow(daemon(), 10, [&](const QString& method) {
        if (madeDefault)
            QThread::msleep(11000);
        madeDefault = madeDefault || method == "MakeProfileDefault";
    });
    ASSERT_TRUE(slow.ready()) << slow.problem().toStdString();
    {
        const SystemBusAt slowBus(slow.address());
        set = device().setCustomProfile(display.uuid, profile);
    }
    ASSERT_TRUE(set.ok()) << set.status.error().message;
    ASSERT_TRUE(madeDefault);
    EXPECT_EQ(set.desktopUntold.toStdString(), "");
    EXPECT_EQ(device().desktopNotTold(display.uuid).toStdString(), "");
    EXPECT_EQ(daemon().deviceProfileFiles(daemon().device("xrandr-" + display.outputName)).value(0), profile);
    EXPECT_TRUE(ColordWarnings::lines().join('\n').contains(
        "colord: did not answer in time, so the display's earlier profiles stay on its colord device"))
        << ColordWarnings::lines().join('\n').toStdString();
}

// Under GNOME, mutter keeps the display's ramp with our profile as its default, night light folded
// in: the save makes our profile the default and mutter applies it; the before/after page loads
// the bare vcgt over it while the program shows it; once that viewing is over (and at the
// program's end, through the same hand-back) the ramp, read back from Xorg, is the daemon's again.
TEST_F(ColordOutputs, WhenTheViewingEndsTheRampIsTheDesktopDaemonsAgain)
{
    const DisplayInfo display = first();
    const QString profile = writeCalibratedProfile("Office.icc", 1.25);
    auto profileBytes = zentyr::test::readFile(profile);
    cmsHPROFILE opened = cmsOpenProfileFromMem(profileBytes.constData(), cmsUInt32Number(profileBytes.size()));
    QByteArray tag(int(cmsReadRawTag(opened, cmsSigVcgtTag, nullptr, 0)), '\0');
    cmsReadRawTag(opened, cmsSigVcgtTag, tag.data(), cmsUInt32Number(tag.size()));
    cmsCloseProfile(opened);
    const auto bare = vcgtVideoLut(tag, display.gammaCapacity);
    ASSERT_TRUE(bare.ok()) << bare.error().message;
    // Night light at about 3400 K, as mutter folds it in.
    zentyr::display::TransferTables nightLit = bare.value();
    for (int i = 0; i < nightLit.size(); ++i) {
        nightLit.green[i] *= 0.8f;
        nightLit.blue[i] *= 0.5f;
    }
    zentyr::test::DesktopColorDaemon desktop(daemon(), display.outputName, [&](const QString& file) {
        (void)displays().setTransferTables(display.id, nightLitRamp(file, display.gammaCapacity));
    });
    ASSERT_FALSE(desktop.device().isEmpty());
    const auto isNightLit = [&](const zentyr::display::TransferTables& ramp) {
        return entriesOff(ramp, nightLit) == 0;
    };

    // The save.
    ASSERT_TRUE(device().setCustomProfile(display.uuid, profile).ok());
    ASSERT_EQ(entriesOff(rampAfter(display, 5000, isNightLit), nightLit), 0) << "the daemon applies our profile";
    // The before/after page shows the calibration alone.
    ASSERT_TRUE(device().setOwnRamp(display.id, bare.value()).ok());
    EXPECT_EQ(entriesOff(rampAfter(display, 300), bare.value()), 0);
    // Its viewing is over.
    ASSERT_TRUE(device().showCalibration(display.uuid).ok());
    EXPECT_EQ(entriesOff(rampAfter(display, 5000, isNightLit), nightLit), 0) << "the ramp stayed the bare vcgt";
    EXPECT_EQ(desktop.applied(), 2);
    EXPECT_EQ(Colord(daemon().busAddress()).defaultProfile(display).valueOr({}).toStdString(), profile.toStdString());
}
