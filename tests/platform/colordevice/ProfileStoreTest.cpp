// The profile store through the colour device: assignments and their store file, the profile
// folders, each display's default profile, and the current profile's colour space.
#include "tests/platform/colordevice/ColorDeviceTestKit.h"

#include "platform/colordevice/DefaultProfile.h"
#include "platform/colordevice/DisplayColorSpace.h"

#include "platform/display/SimulatedDisplayServices.h"
#include "tests/support/LutDisplayProfile.h"
#include "tests/support/SimulatedRig.h"
#include "tests/support/TempHome.h"
#include "tests/support/TestFiles.h"

#include <QColorSpace>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtEndian>
#include <gtest/gtest.h>
#include <lcms2.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace colordevicetests;

TEST(ColorDevice, FoldersAreTheLinuxProfileFolders)
{
    // The test home puts the machine's folders below a root of its own; a program sees them
    // where they are, and a root that is not absolute is not taken.
    const QString testRoot = qEnvironmentVariable("ZENTYR_SYSTEM_ROOT");
    ASSERT_TRUE(testRoot.startsWith(QDir::tempPath())) << testRoot.toStdString();
    const struct {
        const char* name;
        std::optional<QString> root;  // nothing: unset
        QString below;
    } cases[] = {
        {"the test's root", testRoot, testRoot},
        {"unset", std::nullopt, ""},
        {"empty", "", ""},
        {"relative", "system", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.root)
            qputenv("ZENTYR_SYSTEM_ROOT", QFile::encodeName(*c.root));
        else
            qunsetenv("ZENTYR_SYSTEM_ROOT");
        const ProfileFolders folders = profileFolders();
        EXPECT_EQ(folders.user, QDir::homePath() + "/.local/share/icc");
        EXPECT_EQ(folders.local, c.below + "/usr/local/share/color/icc");
        EXPECT_EQ(folders.system, c.below + "/usr/share/color/icc");
    }
}

TEST(ColorDevice, ReloadingTheAssignedProfileLeavesTheStoreAsItIs)
{
    // Nothing to write, so a full disk cannot stop the reload a quit or a wake makes.
    const QString calibrated = writeProfile("Calibrated.icc", true);
    World world;
    const QString uuid = world.first().uuid;
    ASSERT_TRUE(world.device.setCustomProfile(uuid, calibrated));
    const auto inode = [] {
        struct stat info {};
        return ::stat(QFile::encodeName(ProfileStore::defaultFile()).constData(), &info) == 0 ? info.st_ino
                                                                                                  : ino_t(0);
    };
    const ino_t before = inode();
    ASSERT_NE(before, ino_t(0));
    ASSERT_TRUE(world.displays.setTransferTables(world.first().id, TransferTables::identity(256)));
    EXPECT_TRUE(world.device.setCustomProfile(uuid, calibrated));
    expectVcgtLoaded(world.displays.transferTables(world.first().id).value());
    EXPECT_EQ(inode(), before) << "the store was written again";
}

TEST(ColorDevice, BadRequestsChangeNothing)
{
    World world;
    const QString good = writeProfile("Good.icc", true);
    ASSERT_TRUE(world.device.setCustomProfile(world.first().uuid, good));
    const TransferTables before = world.displays.transferTables(world.first().id).value();

    QFile junk(profileFolders().user + "/junk.icc");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("junk");
    junk.close();
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    const QString labPath = profileFolders().user + "/lab.icc";
    cmsSaveProfileToFile(lab, QFile::encodeName(labPath).constData());
    cmsCloseProfile(lab);
    const QString pipe = profileFolders().user + "/pipe.icc";
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    struct Row {
        const char* name;
        QString uuid, path;
        ColorDeviceError error;
    } rows[] = {
        {"missing file", world.first().uuid, "/nonexistent/x.icc", ColorDeviceError::BadProfile},
        {"not a profile", world.first().uuid, junk.fileName(), ColorDeviceError::BadProfile},
        {"not a display profile", world.first().uuid, labPath, ColorDeviceError::BadProfile},
        {"unknown display", "00000000-0000-0000-0000-000000000000", good, ColorDeviceError::NoSuchDisplay},
        // Neither waits: a pipe has no writer, the device never ends.
        {"pipe", world.first().uuid, pipe, ColorDeviceError::BadProfile},
        {"endless device", world.first().uuid, "/dev/zero", ColorDeviceError::BadProfile},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(world.device.setCustomProfile(row.uuid, row.path).code(), static_cast<int>(row.error));
        EXPECT_EQ(world.device.currentProfile(world.first().uuid).value(), good);
        EXPECT_EQ(world.displays.transferTables(world.first().id).value(), before);
    }
    EXPECT_EQ(world.device.profilePath(12345).code(), static_cast<int>(ColorDeviceError::NoSuchDisplay));

    // A damaged store is reported and kept, not overwritten.
    QFile store(ProfileStore::defaultFile());
    ASSERT_TRUE(store.open(QIODevice::WriteOnly));
    store.write("{ damaged");
    store.close();
    EXPECT_EQ(world.device.setCustomProfile(world.first().uuid, good).code(), static_cast<int>(ColorDeviceError::Io));
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    EXPECT_EQ(store.readAll(), "{ damaged");
}

TEST(ColorDevice, InstalledProfilesListsTheFoldersProfiles)
{
    World world;
    const QString a = writeProfile("A.icc", false);
    const QString b = writeProfile("B.ICM", false);
    QFile other(profileFolders().user + "/notes.txt");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    const QStringList installed = world.device.installedProfiles();
    ASSERT_GE(installed.size(), 2);
    EXPECT_EQ(installed[0], a);
    EXPECT_EQ(installed[1], b);
    EXPECT_FALSE(installed.contains(other.fileName()));
}

TEST(ColorDevice, InstalledProfilesIncludeSubfoldersAfterTheFoldersOwnFiles)
{
    World world;
    const QString nested = writeProfile("vendor/Nested.icc", false);
    const QString deeper = writeProfile("vendor/deeper/Deep.icm", false);
    const QString top = writeProfile("Top.icc", false);
    // A link to a folder is not entered, so a loop cannot make the walk go round.
    ASSERT_TRUE(QFile::link(profileFolders().user, profileFolders().user + "/vendor/loop"));
    const QStringList installed = world.device.installedProfiles();
    ASSERT_GE(installed.size(), 3);
    EXPECT_EQ(installed.mid(0, 3), (QStringList{top, nested, deeper}));
    EXPECT_EQ(installed.count(top), 1);
}

TEST(ColorDeviceDefault, FreshDisplayAnswersItsGeneratedDisplayProfile)
{
    World world;
    const DisplayInfo display = world.first();
    const auto current = world.device.currentProfile(display.uuid);
    ASSERT_TRUE(current.ok()) << current.error().message;
    // Named by the display, as a colour manager names a display's own profile; two displays
    // of one model are told apart.
    EXPECT_EQ(current.value(), ProfileStore::defaultProfilePath(display));
    EXPECT_TRUE(QFileInfo(current.value()).fileName().startsWith(display.productName + " "));
    EXPECT_EQ(world.device.profilePath(display.id).value(), current.value());
    EXPECT_EQ(world.device.currentProfile(world.second().uuid).value(),
              ProfileStore::defaultProfilePath(world.second()));
    EXPECT_NE(ProfileStore::defaultProfilePath(world.second()), current.value());
    // Ours alone: nothing lands in the user's profile folder, and it is no assignment.
    EXPECT_TRUE(world.device.installedProfiles().filter(defaultProfileFolder()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(profileFolders().user + "/" + QFileInfo(current.value()).fileName()));
    EXPECT_EQ(world.device.store().assignedProfile(display.uuid).code(), static_cast<int>(ColorDeviceError::NoProfile));
    EXPECT_TRUE(world.device.associatedProfiles(display.uuid).isEmpty());

    auto profile = openWithLcms(current.value());
    ASSERT_TRUE(profile);
    EXPECT_EQ(cmsGetDeviceClass(profile.get()), cmsSigDisplayClass);
    EXPECT_EQ(cmsGetColorSpace(profile.get()), cmsSigRgbData);
    EXPECT_EQ(cmsGetPCS(profile.get()), cmsSigXYZData);
    EXPECT_TRUE(cmsIsMatrixShaper(profile.get()));
    EXPECT_FALSE(cmsIsTag(profile.get(), cmsSigVcgtTag));
    EXPECT_EQ(description(profile.get()),
              display.productName.isEmpty() ? "Display " + display.uuid : display.productName);

    // The colorants are sRGB's under D65, adapted to the D50 connection space as ICC asks.
    struct Row {
        const char* name;
        cmsTagSignature tag;
        double X, Y, Z;
    } rows[] = {
        {"red", cmsSigRedColorantTag, 0.4361, 0.2225, 0.0139},
        {"green", cmsSigGreenColorantTag, 0.3851, 0.7169, 0.0971},
        {"blue", cmsSigBlueColorantTag, 0.1431, 0.0606, 0.7141},
        {"white", cmsSigMediaWhitePointTag, 0.9642, 1.0, 0.8249},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto* xyz = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile.get(), row.tag));
        ASSERT_TRUE(xyz);
        EXPECT_NEAR(xyz->X, row.X, 2e-3);
        EXPECT_NEAR(xyz->Y, row.Y, 2e-3);
        EXPECT_NEAR(xyz->Z, row.Z, 2e-3);
    }
    const auto* trc = static_cast<const cmsToneCurve*>(cmsReadTag(profile.get(), cmsSigGreenTRCTag));
    ASSERT_TRUE(trc);
    EXPECT_NEAR(cmsEstimateGamma(trc, 0.01), 2.2, 0.01);
}

TEST(ColorDeviceDefault, AssignedProfileWinsAndClearingFallsBack)
{
    World world;
    const DisplayInfo display = world.first();
    const QString fallback = world.device.currentProfile(display.uuid).value();
    const QString calibrated = writeProfile("Calibrated.icc", true);
    ASSERT_TRUE(world.device.setCustomProfile(display.uuid, calibrated));
    EXPECT_EQ(world.device.currentProfile(display.uuid).value(), calibrated);
    EXPECT_EQ(world.device.store().assignedProfile(display.uuid).value(), calibrated);
    expectVcgtLoaded(world.displays.transferTables(display.id).value());
    // The other display still has its own default.
    EXPECT_NE(world.device.currentProfile(world.second().uuid).value(), calibrated);

    QSignalSpy changed(&world.device, &ColorDevice::profileChanged);
    ASSERT_TRUE(world.device.clearCustomProfile(display.uuid));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(world.device.currentProfile(display.uuid).value(), fallback);
    EXPECT_EQ(world.device.store().assignedProfile(display.uuid).code(), static_cast<int>(ColorDeviceError::NoProfile));
    EXPECT_EQ(world.displays.transferTables(display.id).value(), TransferTables::identity(256));
    // What was assigned stays on the display's list; the default never joins it.
    EXPECT_EQ(world.device.associatedProfiles(display.uuid), QStringList{calibrated});
    EXPECT_EQ(world.device.clearCustomProfile("00000000-0000-0000-0000-000000000000").code(),
              static_cast<int>(ColorDeviceError::NoSuchDisplay));
}

TEST(ColorDeviceDefault, DefaultSurvivesARestartUnchangedAndADamagedOneIsMadeAgain)
{
    QString uuid, path;
    QByteArray bytes;
    {
        World world;
        uuid = world.first().uuid;
        path = world.device.currentProfile(uuid).value();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        bytes = file.readAll();
    }
    // Dated long ago, so that a rewrite would show whatever the clock says now.
    const QDateTime longAgo(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(longAgo, QFileDevice::FileModificationTime));
    }
    World later;
    EXPECT_EQ(later.device.currentProfile(uuid).value(), path);
    ASSERT_TRUE(later.device.showCalibration(uuid));
    EXPECT_EQ(QFileInfo(path).lastModified().toUTC(), longAgo);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    file.close();
    EXPECT_EQ(QDir(defaultProfileFolder()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});

    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("junk");
    file.close();
    EXPECT_EQ(later.device.currentProfile(uuid).value(), path);
    auto profile = openWithLcms(path);
    ASSERT_TRUE(profile);
    EXPECT_EQ(cmsGetDeviceClass(profile.get()), cmsSigDisplayClass);
}

// A folder or a pipe under the default's name is no profile and no write replaces it: it is kept
// aside as damaged, contents and all, and the default made again, without waiting on the pipe.
// Should anything open the pipe and wait, the watchdog's writer ends the wait (the test then
// fails instead of hanging).
TEST(ColorDeviceDefault, AFolderOrAPipeUnderTheDefaultsNameIsSetAsideAndTheDefaultMadeAgain)
{
    const struct {
        const char* name;
        std::function<void(const QString&)> make;
        bool folder;
    } rows[] = {
        {"folder",
         [](const QString& path) {
             ASSERT_TRUE(QDir().mkpath(path));
             QFile kept(path + "/kept.txt");
             ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
             kept.write("kept");
         },
         true},
        {"pipe", [](const QString& path) { ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0); }, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QDir(defaultProfileFolder()).removeRecursively();
        World world;
        const DisplayInfo display = world.first();
        const QString path = ProfileStore::defaultProfilePath(display);
        ASSERT_TRUE(QDir().mkpath(defaultProfileFolder()));
        row.make(path);

        std::atomic<bool> done{false}, waitedOn{false};
        std::thread watchdog([&] {
            while (!done) {
                // Opening a pipe for writing succeeds only while a reader waits on it.
                for (const QString& name : {path, path + ".BAD"})
                    if (const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_NONBLOCK); fd >= 0) {
                        struct stat info {};
                        waitedOn = waitedOn || (::fstat(fd, &info) == 0 && S_ISFIFO(info.st_mode));
                        ::close(fd);
                    }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        const auto current = world.device.currentProfile(display.uuid);
        const auto loaded = world.device.showCalibration(display.uuid);
        done = true;
        watchdog.join();
        EXPECT_FALSE(waitedOn);
        EXPECT_EQ(current.valueOr({}).toStdString(), path.toStdString()) << (current ? "" : current.error().message);
        EXPECT_TRUE(loaded.ok()) << loaded.status.error().message;
        if (!QFileInfo(path).isFile()) {  // nothing opens it before
            ADD_FAILURE() << "no profile file was made";
            continue;
        }
        auto profile = openWithLcms(path);
        EXPECT_TRUE(profile && cmsGetDeviceClass(profile.get()) == cmsSigDisplayClass);
        const QFileInfo aside(path + ".BAD");
        EXPECT_FALSE(aside.isFile());
        if (row.folder) {
            EXPECT_TRUE(aside.isDir());
            EXPECT_EQ(zentyr::test::readFile(aside.filePath() + "/kept.txt"), "kept");
        } else {
            struct stat info {};
            EXPECT_TRUE(::lstat(QFile::encodeName(aside.filePath()).constData(), &info) == 0 && S_ISFIFO(info.st_mode));
        }
    }
}

// The default's file name reads as the display's name where it gives one, and keeps only
// what a file name can hold; a display that gives none keeps its UUID's name.
TEST(ColorDeviceDefault, TheDefaultIsNamedByTheDisplay)
{
    const QString uuid = "6E025C42-42A6-55EF-9DFC-2A25475707FE";
    const QString mark = QString::fromLatin1(
        QCryptographicHash::hash(uuid.toUtf8(), QCryptographicHash::Sha256).toHex().toUpper().left(8));
    struct Row {
        const char* name;
        QString productName, expected;
    };
    const Row rows[] = {
        {"a product name", "Simulated LCD", "Simulated LCD " + mark + ".icc"},
        {"separators and a leading dot", "../Studio: 27\\x", "Studio 27x " + mark + ".icc"},
        {"nothing a file name can hold", "/:*?", uuid + ".icc"},
        {"no name", "", uuid + ".icc"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(defaultProfileFileName(uuid.toLower(), row.productName), row.expected);
    }
}

// A default that an earlier start assigned under the UUID's name (re-asserting a display's
// profile assigns its default) answers as the display's default now; a profile of its own
// stays current.
TEST(ColorDeviceDefault, ADefaultAssignedUnderItsEarlierNameIsTheDefault)
{
    World world;
    const DisplayInfo display = world.first();
    const QString earlier = defaultProfileFolder() + "/" + defaultProfileFileName(display.uuid);
    ASSERT_TRUE(writeDefaultProfile(earlier, display.productName));
    ASSERT_TRUE(world.device.setCustomProfile(display.uuid, earlier));
    EXPECT_EQ(world.device.currentProfile(display.uuid).value(), ProfileStore::defaultProfilePath(display));
    EXPECT_TRUE(QFileInfo::exists(earlier)) << "a stored file stays";

    const QString own = writeProfile("Own.icc", true);
    ASSERT_TRUE(world.device.setCustomProfile(display.uuid, own));
    EXPECT_EQ(world.device.currentProfile(display.uuid).value(), own);
}

TEST(ColorDeviceDefault, OddDisplayIdentitiesStayInsideTheFolder)
{
    const QString rows[] = {"../../escape",
                            "/etc/passwd",
                            "a/b\\c:d*e?f",
                            "..",
                            "",
                            "Ünïcode ✓ display",
                            QString(300, 'x'),
                            "12345678-abcd-ABCD-0000-00000000000z"};
    QStringList names;
    for (const QString& uuid : rows) {
        SCOPED_TRACE(uuid.toStdString());
        OneDisplay displays(uuid);
        ColorDevice device(displays);
        const auto current = device.currentProfile(uuid);
        ASSERT_TRUE(current.ok()) << current.error().message;
        const QFileInfo file(current.value());
        EXPECT_EQ(file.absolutePath(), QFileInfo(defaultProfileFolder()).absoluteFilePath());
        EXPECT_TRUE(file.isFile());
        EXPECT_TRUE(file.fileName().endsWith(".icc"));
        EXPECT_FALSE(file.fileName().startsWith("."));
        EXPECT_TRUE(openWithLcms(current.value()));
        names << file.fileName();
    }
    // Two identities never share one file.
    names.removeDuplicates();
    EXPECT_EQ(names.size(), static_cast<qsizetype>(std::size(rows)));
    EXPECT_EQ(QDir(defaultProfileFolder()).entryList(QDir::Files).size(), names.size());
    // A canonical UUID keeps its plain (upper-case) name, whatever case the backend reports it in.
    EXPECT_EQ(defaultProfileFileName("12345678-abcd-ef00-0000-000000000000"),
              "12345678-ABCD-EF00-0000-000000000000.icc");
}

// A program killed between creating the lock file and writing its id into it leaves an empty
// one; the next writer takes it over instead of failing after its wait.
TEST(ColorDevice, AnAbandonedStoreLockIsTakenOver)
{
    const QString calibrated = writeProfile("Calibrated.icc", true);
    const QString lockPath = ProfileStore::defaultFile() + ".lock";
    QDir().mkpath(QFileInfo(lockPath).absolutePath());
    QFile abandoned(lockPath);
    ASSERT_TRUE(abandoned.open(QIODevice::WriteOnly));
    ASSERT_TRUE(abandoned.setFileTime(QDateTime::currentDateTime().addSecs(-10), QFileDevice::FileModificationTime));
    abandoned.close();

    World world;
    ASSERT_TRUE(world.device.setCustomProfile(world.first().uuid, calibrated));
    EXPECT_EQ(world.device.currentProfile(world.first().uuid).value(), calibrated);
    EXPECT_FALSE(QFile::exists(lockPath));
}

TEST(ColorDevice, DisplayColorSpaceIsTheCurrentProfile)
{
    World world;
    const DisplayId id = world.first().id;
    // The generated default profile counts: every known display has a colour space.
    const auto initial = displayColorSpace(world.device, id);
    ASSERT_TRUE(initial);
    EXPECT_FALSE(initial.value().profile.isEmpty());
    EXPECT_TRUE(initial.value().space.isValid());

    const QByteArray wide = QColorSpace(QColorSpace::AdobeRgb).iccProfile();
    const QString path = profileFolders().user + "/Wide.icc";
    QDir().mkpath(profileFolders().user);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(wide);
    file.close();
    ASSERT_TRUE(world.device.setProfile(id, path));
    const auto assigned = displayColorSpace(world.device, id);
    ASSERT_TRUE(assigned);
    EXPECT_EQ(assigned.value().profile, wide);
    EXPECT_EQ(assigned.value().space.primaries(), QColorSpace::Primaries::AdobeRgb);

    EXPECT_FALSE(displayColorSpace(world.device, 0x7FFF0000));
}

TEST(ColorDevice, ALutBasedDisplayProfileHasAColourSpaceThroughLcms)
{
    const QByteArray lut = zentyr::test::lutDisplayProfile();
    ASSERT_FALSE(QColorSpace::fromIccProfile(lut).isValid()) << "the framework now reads CLUT profiles itself";
    const QColorSpace space = colorSpaceOfProfile(lut);
    ASSERT_TRUE(space.isValid());
    // Its primaries and grey response, as the profile's own CLUTs give them (the white adapted
    // to D50 by the relative intent, the primaries with it).
    const QColorSpace expected(QPointF(0.3457, 0.3585), QPointF(0.648, 0.331), QPointF(0.321, 0.598),
                               QPointF(0.156, 0.066), QColorSpace::TransferFunction::Gamma, 2.2f);
    const QColor probe = QColor::fromRgbF(0.8f, 0.4f, 0.2f);
    const QColor seen = space.transformationToColorSpace(QColorSpace::SRgb).map(probe);
    const QColor wanted = expected.transformationToColorSpace(QColorSpace::SRgb).map(probe);
    EXPECT_NEAR(seen.redF(), wanted.redF(), 0.02);
    EXPECT_NEAR(seen.greenF(), wanted.greenF(), 0.02);
    EXPECT_NEAR(seen.blueF(), wanted.blueF(), 0.02);
    EXPECT_NEAR(space.gamma(), 2.2, 0.05);

    // A matrix-shaper profile stays the framework's own reading; what is no RGB profile has none.
    const QByteArray adobe = QColorSpace(QColorSpace::AdobeRgb).iccProfile();
    EXPECT_EQ(colorSpaceOfProfile(adobe), QColorSpace::fromIccProfile(adobe));
    EXPECT_FALSE(colorSpaceOfProfile("not a profile").isValid());
    EXPECT_FALSE(colorSpaceOfProfile({}).isValid());
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(lab, nullptr, &size);
    QByteArray labBytes(qsizetype(size), '\0');
    cmsSaveProfileToMem(lab, labBytes.data(), &size);
    cmsCloseProfile(lab);
    EXPECT_FALSE(colorSpaceOfProfile(labBytes).isValid());
}
