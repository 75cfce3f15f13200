// The stand-in that hands a ramp of ours back to the desktop's daemon, against the real colord,
// Xorg's dummy output and a daemon that acts as mutter: the hand-back is done only when the ramp
// is the daemon's again, a device holds one stand-in at most, ours are known by their files, only
// a display profile is copied and never wider readable than it is, no link leads a copy
// elsewhere, what stand-ins leave behind is cleared at the tray's start, and the desktop's list
// tells the copy from its original.
#include "tests/platform/colordevice/ColordHandBackFixture.h"

#include "platform/colordevice/OwnRamps.h"
#include "tests/platform/colordevice/StandInFiles.h"
#include "tests/support/SlowColord.h"

#include <QDBusConnection>
#include <QStandardPaths>
#include <QTimer>

#include <atomic>

#include <sys/stat.h>
#include <unistd.h>

using namespace zentyr::colordtest;
using zentyr::display::TransferTables;

namespace {

const QString kProfileInterface = QStringLiteral("org.freedesktop.ColorManager.Profile");
const QString kDeviceInterface = QStringLiteral("org.freedesktop.ColorManager.Device");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

bool isStandIn(const QString& file) { return file.startsWith(standInFolder() + "/"); }

QStringList standInFiles()
{
    QStringList out;
    const QDir folder(standInFolder());
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        out << folder.filePath(name);
    return out;
}

QVariant propertyOf(const ColordDaemon& colord, const QString& path, const QString& interface, const QString& name)
{
    const QVariantList reply = colord.call(path, kProperties, "Get", {interface, name});
    return reply.isEmpty() ? QVariant() : reply.first().value<QDBusVariant>().variant();
}

QStringList profilesOf(const ColordDaemon& colord, const QString& device)
{
    QStringList out;
    for (const QDBusObjectPath& profile :
         qdbus_cast<QList<QDBusObjectPath>>(propertyOf(colord, device, kDeviceInterface, "Profiles")))
        out << profile.path();
    return out;
}

// A key's text as ssh-keygen writes it, a few hundred bytes.
QByteArray privateKey()
{
    QByteArray key = "-----BEGIN OPENSSH PRIVATE KEY-----\n";
    for (int line = 0; line < 5; ++line)
        key += QByteArray(70, char('A' + line)) + '\n';
    return key + "-----END OPENSSH PRIVATE KEY-----\n";
}

mode_t modeOf(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

class ColordStandIn : public ColordHandBack {
protected:
    // Ours the default of the desktop daemon's device, its ramp applied.
    void SetUp() override
    {
        ColordHandBack::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        m_display = first();
        m_ours = writeCalibratedProfile("Office 27.icc", 1.25);
        m_desktop = startDesktop(m_display);
        ASSERT_TRUE(device().setCustomProfile(m_display.uuid, m_ours).ok());
        ASSERT_EQ(entriesOffAfter(m_display, daemonsRamp(m_ours)), 0) << "the save's";
    }
    TransferTables daemonsRamp(const QString& profile) const { return nightLitRamp(profile, m_display.gammaCapacity); }
    // A measuring ramp, then the load that hands it back.
    CalibrationShown measureAndHandBack()
    {
        EXPECT_TRUE(device().setOwnRamp(m_display.id, measuringRamp(m_display.gammaCapacity)).ok());
        return device().showCalibration(m_display.uuid);
    }
    QStringList deviceFiles() { return daemon().deviceProfileFiles(m_desktop->device()); }
    // What a load came to, for a failure's message: its error, or what it left on the device.
    std::string outcome(const CalibrationShown& shown)
    {
        return shown.ok() ? "handed back; the device holds " + deviceFiles().join(' ').toStdString()
                          : shown.error().message;
    }
    // The desktop's colour settings make the file its device's default (adding it when the device
    // does not hold it).
    void userMakesDefault(const QString& file)
    {
        const QString profile = daemon().profileOfFile(file);
        if (profile.isEmpty() || !profilesOf(daemon(), m_desktop->device()).contains(profile)) {
            ASSERT_TRUE(m_desktop->addProfile(file, true));
        } else {
            QString error;
            daemon().call(m_desktop->device(), kDeviceInterface, "MakeProfileDefault",
                          {QVariant::fromValue(QDBusObjectPath(profile))}, &error);
            ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        }
        ASSERT_EQ(entriesOffAfter(m_display, daemonsRamp(file)), 0);
    }

    // A stand-in of `other` (the default meanwhile) that the user took off the device in the
    // desktop's settings, ours the default again.
    void takeAStandInOff(const QString& other, QString& file)
    {
        userMakesDefault(other);
        ASSERT_TRUE(measureAndHandBack().ok());
        const QString takenOff = profilesOf(daemon(), m_desktop->device()).value(0);
        file = deviceFiles().value(0);
        ASSERT_TRUE(isStandIn(file));
        QString error;
        daemon().call(m_desktop->device(), kDeviceInterface, "RemoveProfile",
                      {QVariant::fromValue(QDBusObjectPath(takenOff))}, &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        userMakesDefault(m_ours);
    }

    DisplayInfo m_display;
    QString m_ours;
    std::unique_ptr<zentyr::test::DesktopColorDaemon> m_desktop;
};

}  // namespace

// Another client takes the stand-in off the device as soon as it is the default, or as soon as
// it is on the device, before it is made the default, or deletes it from colord as soon as it is
// made: the daemon has nothing new to apply, the measuring ramp would stay. The load says so
// naming the output (a stand-in gone is said to be gone, not another client's), shows our
// calibration instead and keeps the note, so that the next load hands it back.
TEST_F(ColordStandIn, AStandInTakenAwayAtOnceLeavesTheRampOursAndTheNextLoadHandsItBack)
{
    // Ours, known by their files in our folder.
    const auto standInsOf = [this](const QStringList& profiles) {
        QStringList out;
        for (const QString& profile : profiles)
            if (isStandIn(propertyOf(daemon(), profile, kProfileInterface, "Filename").toString()))
                out << profile;
        return out;
    };
    const auto takeStandInsOff = [&] {
        for (const QString& profile : standInsOf(profilesOf(daemon(), m_desktop->device())))
            daemon().call(m_desktop->device(), kDeviceInterface, "RemoveProfile",
                          {QVariant::fromValue(QDBusObjectPath(profile))});
    };
    const auto deleteStandIns = [&] {
        QStringList all;
        for (const QDBusObjectPath& profile : qdbus_cast<QList<QDBusObjectPath>>(
                 daemon().call("/org/freedesktop/ColorManager", "org.freedesktop.ColorManager", "GetProfiles", {})
                     .value(0)))
            all << profile.path();
        for (const QString& profile : standInsOf(all))
            daemon().call("/org/freedesktop/ColorManager", "org.freedesktop.ColorManager", "DeleteProfile",
                          {QVariant::fromValue(QDBusObjectPath(profile))});
    };
    enum class Away { OffTheDeviceOnceTheDefault, OffTheDeviceBeforeTheDefault, OutOfColordOnceMade };
    struct Case {
        const char* name;
        Away away;
        const char* said;  ///< what the warning naming the output says; none: not looked at
    } const cases[] = {
        {"off the device once it is the default", Away::OffTheDeviceOnceTheDefault, nullptr},
        {"off the device before it is made the default", Away::OffTheDeviceBeforeTheDefault, nullptr},
        {"out of colord as soon as it is made", Away::OutOfColordOnceMade, "our stand-in, is gone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The daemon has read the device as the last case left it (that case's stand-in went with
        // its connection to colord), and the hand-back puts a stand-in on top, as the first one does.
        (void)rampAfter(m_display, 500);
        if (isStandIn(deviceFiles().value(0))) {
            ASSERT_TRUE(measureAndHandBack().ok());
        }
        QTimer remover;
        remover.setInterval(2);
        QObject::connect(&remover, &QTimer::timeout, takeStandInsOff);
        std::atomic<bool> acted = false;
        std::atomic<bool> made = false;
        zentyr::test::SlowColord slow(daemon(), 0, [&](const QString& method) {
            if (c.away == Away::OffTheDeviceBeforeTheDefault && method == "MakeProfileDefault" &&
                !acted.exchange(true))
                takeStandInsOff();
            // Before the call that follows each registration: the stand-in is gone once it is made.
            if (c.away == Away::OutOfColordOnceMade && made.exchange(false)) {
                deleteStandIns();
                acted = true;
            }
            if (method == "CreateProfileWithFd")
                made = true;
        });
        ASSERT_TRUE(slow.ready()) << slow.problem().toStdString();
        ColordWarnings warnings(QStringLiteral("the desktop's colour service"));
        CalibrationShown shown;
        {
            const SystemBusAt slowBus(slow.address());
            if (c.away == Away::OffTheDeviceOnceTheDefault)
                remover.start();
            shown = measureAndHandBack();
            remover.stop();
        }
        EXPECT_EQ(acted, c.away != Away::OffTheDeviceOnceTheDefault);
        EXPECT_FALSE(shown.ok());
        EXPECT_EQ(shown.code(), int(ColorDeviceError::NotHandedBack));
        EXPECT_FALSE(shown.handedBack);
        EXPECT_NE(entriesOff(rampAfter(m_display, 300), measuringRamp(m_display.gammaCapacity)), 0)
            << "the measuring ramp stayed";
        const QStringList named = ColordWarnings::lines().filter(m_display.outputName);
        EXPECT_EQ(named.size(), 1) << ColordWarnings::lines().join('\n').toStdString();
        if (c.said) {
            EXPECT_TRUE(named.join('\n').contains(c.said)) << named.join('\n').toStdString();
            EXPECT_FALSE(named.join('\n').contains("another client's")) << named.join('\n').toStdString();
        }
        EXPECT_EQ(OwnRamps(ownRampsFile()).holder(m_display.uuid), RampHolder::This) << "the note went";

        const auto again = device().showCalibration(m_display.uuid);
        EXPECT_TRUE(again.ok()) << again.status.error().message;
        EXPECT_TRUE(again.handedBack);
        EXPECT_EQ(entriesOffAfter(m_display, daemonsRamp(m_ours)), 0);
        EXPECT_EQ(OwnRamps(ownRampsFile()).holder(m_display.uuid), RampHolder::Nobody);
    }
}

// Ours stands in on top when the user makes another profile the default; the next hand-back
// leaves one stand-in on the device, of the new default, and the one after it none.
TEST_F(ColordStandIn, ADeviceHoldsOneStandInAtMost)
{
    ASSERT_TRUE(measureAndHandBack().ok());
    ASSERT_TRUE(isStandIn(deviceFiles().value(0)));
    const QString other = writeProfile("sRGB.icc", 0.3100);
    userMakesDefault(other);

    const auto shown = measureAndHandBack();
    ASSERT_TRUE(shown.ok()) << shown.status.error().message;
    EXPECT_EQ(entriesOffAfter(m_display, daemonsRamp(other)), 0);
    QStringList files = deviceFiles();
    EXPECT_EQ(files.filter(standInFolder()).size(), 1) << files.join(' ').toStdString();
    EXPECT_TRUE(isStandIn(files.value(0)));
    files.removeFirst();
    EXPECT_EQ(files, (QStringList{other, m_ours}));
    ASSERT_TRUE(measureAndHandBack().ok());
    EXPECT_EQ(deviceFiles(), (QStringList{other, m_ours}));
    EXPECT_EQ(entriesOffAfter(m_display, daemonsRamp(other)), 0);
}

// The desktop's default carries our stand-in's metadata (colord keeps what a client sets): it is
// no stand-in of ours, and the hand-back puts one of its own on top of it.
TEST_F(ColordStandIn, AnotherClientsProfileWithOurMetadataIsNoStandInOfOurs)
{
    const QString forged = writeProfile("Desktop.icc", 0.3100);
    const QMap<QString, QString> properties{{"Filename", forged},
                                            {"ZentyrStandInFor", "/org/freedesktop/ColorManager/profiles/none"},
                                            {"ZentyrStandInForFile", m_ours}};
    QString error;
    daemon().call("/org/freedesktop/ColorManager", "org.freedesktop.ColorManager", "CreateProfile",
                  {"zentyr-stand-in-forged", "normal", QVariant::fromValue(properties)}, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    userMakesDefault(forged);

    const auto shown = measureAndHandBack();
    ASSERT_TRUE(shown.ok()) << shown.status.error().message;
    EXPECT_EQ(entriesOffAfter(m_display, daemonsRamp(forged)), 0);
    const QStringList files = deviceFiles();
    EXPECT_TRUE(isStandIn(files.value(0)));
    EXPECT_EQ(files.mid(1), (QStringList{forged, m_ours}));
    EXPECT_EQ(client().defaultProfile(m_display).valueOr({}), forged) << "the desktop's settings' default";
    ASSERT_TRUE(measureAndHandBack().ok());
    EXPECT_EQ(deviceFiles(), (QStringList{forged, m_ours}));
}

// Another client registers the id our stand-in of the default would have first (a fixed prefix
// and the copy's MD5 can be foretold): the hand-back goes on under an id of its own.
TEST_F(ColordStandIn, AStandInWhoseIdIsTakenGoesOnUnderAnIdOfItsOwn)
{
    const QString squatter = writeProfile("Squatter.icc", 0.3100);
    const QString takenId = "zentyr-stand-in-" + standInNameOf(m_ours).mid(8, 32);
    QString error;
    const QVariantList made =
        daemon().call("/org/freedesktop/ColorManager", "org.freedesktop.ColorManager", "CreateProfile",
                      {takenId, "normal", QVariant::fromValue(QMap<QString, QString>{{"Filename", squatter}})}, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QString taken = made.value(0).value<QDBusObjectPath>().path();

    for (int handBack = 0; handBack < 2; ++handBack) {
        SCOPED_TRACE(handBack);
        const auto shown = measureAndHandBack();
        ASSERT_TRUE(shown.ok()) << shown.status.error().message;
        EXPECT_EQ(entriesOffAfter(m_display, daemonsRamp(m_ours)), 0);
    }
    const auto shown = measureAndHandBack();
    ASSERT_TRUE(shown.ok()) << shown.status.error().message;
    const QStringList held = profilesOf(daemon(), m_desktop->device());
    ASSERT_FALSE(held.isEmpty());
    EXPECT_NE(held.first(), taken);
    EXPECT_TRUE(isStandIn(deviceFiles().value(0))) << deviceFiles().join(' ').toStdString();
    EXPECT_EQ(propertyOf(daemon(), taken, kProfileInterface, "Filename").toString(), squatter)
        << "the other client's profile is left as it was";
}

// The default's file is no display profile (a private key under its name, a printer's profile):
// nothing is copied and the hand-back is refused; a display profile only its owner may read is
// copied as narrowly, into a folder of ours alone.
TEST_F(ColordStandIn, OnlyADisplayProfileIsCopiedAndNoWiderReadableThanItIs)
{
    struct Case {
        const char* name;
        QByteArray replacement;  ///< the default file's bytes once the desktop applied it; none: kept
        cmsProfileClassSignature deviceClass;
        bool copied;
    } const cases[] = {
        {"a private key", privateKey(), cmsSigDisplayClass, false},
        {"a printer's profile", {}, cmsSigOutputClass, false},
        {"a display profile its owner alone reads", {}, cmsSigDisplayClass, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = writeProfile(QString("%1.icc").arg(c.name), 0.3100, c.deviceClass);
        ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        userMakesDefault(file);
        if (!c.replacement.isEmpty()) {
            ASSERT_TRUE(writeBytes(file, c.replacement));
        }
        const QStringList before = standInFiles();

        const auto shown = measureAndHandBack();
        EXPECT_EQ(shown.ok(), c.copied) << outcome(shown);
        const QStringList files = deviceFiles();
        if (!c.copied) {
            EXPECT_EQ(shown.code(), int(ColorDeviceError::NotHandedBack));
            for (const QString& standIn : standInFiles())
                EXPECT_TRUE(before.contains(standIn)) << "a copy was written: " << standIn.toStdString();
            EXPECT_EQ(files.value(0), file);
        } else {
            ASSERT_TRUE(isStandIn(files.value(0)));
            EXPECT_EQ(modeOf(files.value(0)), mode_t(0600));
            EXPECT_EQ(modeOf(standInFolder()), mode_t(0700));
            ASSERT_TRUE(measureAndHandBack().ok());
        }
        ASSERT_TRUE(device().setCustomProfile(m_display.uuid, m_ours).ok());
        ASSERT_EQ(entriesOffAfter(m_display, daemonsRamp(m_ours)), 0);
    }
}

// Links where the stand-in is written: one under the stand-in's own name is replaced, its target
// (a user's letter) left alone; a stand-ins folder that is a link into the profile folder, or
// lies there through a link above it, takes nothing, and the hand-back is refused.
TEST_F(ColordStandIn, NoLinkLeadsTheStandInElsewhere)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString profiles = profileFolders().user;
    const QString letter = QDir::homePath() + "/letter.txt";
    ASSERT_TRUE(writeBytes(letter, "Dear Anna,\n"));
    struct Case {
        const char* name;
        std::function<void()> plant;
        bool handedBack;
    } const cases[] = {
        {"a link under the stand-in's name",
         [&] {
             ASSERT_TRUE(QDir().mkpath(standInFolder()));
             ASSERT_TRUE(QFile::setPermissions(
                 standInFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
             ASSERT_TRUE(QFile::link(letter, standInFolder() + "/" + standInNameOf(m_ours)));
         },
         true},
        {"the stand-ins folder a link into the profile folder",
         [&] {
             ASSERT_TRUE(QDir().mkpath(data + "/Orvanta"));
             ASSERT_TRUE(QFile::link(profiles, standInFolder()));
         },
         false},
        {"our data folder a link into the profile folder",
         [&] {
             ASSERT_TRUE(QDir().mkpath(profiles + "/Orvanta"));
             ASSERT_TRUE(QFile::link(profiles + "/Orvanta", data + "/Orvanta"));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (void)QDir(data + "/Orvanta").removeRecursively();
        (void)QFile::remove(data + "/Orvanta");
        (void)QDir(profiles + "/Orvanta").removeRecursively();
        c.plant();
        const QStringList inProfiles = QDir(profiles).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        const auto shown = measureAndHandBack();
        EXPECT_EQ(shown.ok(), c.handedBack) << outcome(shown);
        EXPECT_EQ(zentyr::test::readFile(letter), "Dear Anna,\n");
        EXPECT_EQ(QDir(profiles).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), inProfiles);
        EXPECT_TRUE(QDir(profiles + "/Orvanta").isEmpty());
        if (c.handedBack) {
            EXPECT_FALSE(QFileInfo(deviceFiles().value(0)).isSymLink());
            ASSERT_TRUE(measureAndHandBack().ok());
        }
        EXPECT_EQ(deviceFiles(), QStringList{m_ours});
    }
}

// What stand-ins leave behind, cleared at the tray's start: one the user took off the device in
// the desktop's settings leaves colord, with its file; a file no registration names (colord was
// started anew, a registration was refused) goes; the stand-in on the device stays, and so does
// one written a moment ago.
TEST_F(ColordStandIn, TheTraysStartClearsWhatStandInsLeftBehind)
{
    const QString other = writeProfile("sRGB.icc", 0.3100);
    QString takenOffFile;
    ASSERT_NO_FATAL_FAILURE(takeAStandInOff(other, takenOffFile));
    ASSERT_TRUE(measureAndHandBack().ok());
    const QString onDevice = deviceFiles().value(0);
    ASSERT_TRUE(isStandIn(onDevice));
    const QString unnamed = writeStandInLike(standInCopyOf(writeProfile("Left.icc", 0.3000)));
    ASSERT_FALSE(unnamed.isEmpty());
    for (const QString& file : standInFiles())
        backdate(file, 120);
    const QString young = standInFolder() + "/StandIn-" + md5("young") + ".icc";
    ASSERT_TRUE(writeBytes(young, "young"));

    ASSERT_TRUE(client().clearStandIns().ok());
    QStringList kept{onDevice, young};
    kept.sort();
    EXPECT_EQ(standInFiles(), kept);
    EXPECT_TRUE(daemon().profileOfFile(takenOffFile).isEmpty()) << "still registered";
    EXPECT_EQ(deviceFiles(), (QStringList{onDevice, m_ours, other}));
    ASSERT_TRUE(measureAndHandBack().ok());
    EXPECT_EQ(deviceFiles(), (QStringList{m_ours, other}));
}

// The tray's start knows the stand-ins by what we wrote, not by their names: a file of the user's
// under a stand-in's name, a hard link to one of the user's files, a display profile's copy under a
// stand-in's name its bytes do not give (another client's profile in colord under the id that name
// carries, on no device) and a stand-in dated ahead of the clock (a clock set back) stay, and so
// does, in colord, a stand-in off the device dated ahead; one left behind goes.
TEST_F(ColordStandIn, TheTraysStartRemovesOnlyTheStandInsWeWroteThatAreOld)
{
    // One the user took off the device, its file then dated an hour ahead.
    const QString other = writeProfile("sRGB.icc", 0.3100);
    QString takenOffFile;
    ASSERT_NO_FATAL_FAILURE(takeAStandInOff(other, takenOffFile));

    const QString letter = writeStandInLike("Dear Anna,\n");
    const QString users = QDir::home().filePath("Mine.icc");
    ASSERT_TRUE(writeBytes(users, standInCopyOf(writeProfile("Mine.icc", 0.3050))));
    const QString linked = standInFolder() + "/StandIn-" + md5(zentyr::test::readFile(users)) + ".icc";
    ASSERT_EQ(::link(QFile::encodeName(users).constData(), QFile::encodeName(linked).constData()), 0);
    const QString ahead = writeStandInLike(standInCopyOf(writeProfile("Ahead.icc", 0.3010)));
    const QString left = writeStandInLike(standInCopyOf(writeProfile("Left.icc", 0.3000)));
    const QString misnamedMd5 = md5("another copy");
    const QString misnamed = writeStandInLike(standInCopyOf(writeProfile("Misnamed.icc", 0.3020)), misnamedMd5);
    QString error;
    daemon().call("/org/freedesktop/ColorManager", "org.freedesktop.ColorManager", "CreateProfile",
                  {"zentyr-stand-in-" + misnamedMd5, "normal",
                   QVariant::fromValue(QMap<QString, QString>{{"Filename", misnamed}})},
                  &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    for (const QString& file : {letter, linked, left, misnamed})
        backdate(file, 120);
    for (const QString& file : {ahead, takenOffFile})
        backdate(file, -3600);

    ASSERT_TRUE(client().clearStandIns().ok());
    QStringList kept{letter, linked, ahead, takenOffFile, misnamed};
    kept.sort();
    EXPECT_EQ(standInFiles(), kept);
    EXPECT_EQ(zentyr::test::readFile(letter), "Dear Anna,\n");
    EXPECT_TRUE(QFileInfo::exists(users));
    EXPECT_FALSE(daemon().profileOfFile(takenOffFile).isEmpty()) << "a stand-in dated ahead left colord";
    EXPECT_FALSE(daemon().profileOfFile(misnamed).isEmpty()) << "the other client's profile left colord";
}

// The desktop's list of the device's profiles tells the stand-in from its original by its title.
TEST_F(ColordStandIn, TheDesktopsListTellsTheStandInFromItsOriginal)
{
    ASSERT_TRUE(measureAndHandBack().ok());
    const QStringList profiles = profilesOf(daemon(), m_desktop->device());
    ASSERT_EQ(profiles.size(), 2);
    const QString copy = propertyOf(daemon(), profiles[0], kProfileInterface, "Title").toString();
    const QString original = propertyOf(daemon(), profiles[1], kProfileInterface, "Title").toString();
    EXPECT_EQ(original, "Office 27");
    EXPECT_EQ(copy, "Office 27 (Zentyr's copy)");
}
