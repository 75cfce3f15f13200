/*
 * Exercises ColorDevice against simulated displays: assigning a profile must load its vcgt into
 * that display's video LUT and record the assignment in a store file. Tests write real ICC files
 * into the user's profile folder with writeProfile, assign them through a World and read the
 * resulting tables back from the display services. The LUT state and the assignment store are
 * separate files, so a test can remove or damage one and leave the other. Failed requests are
 * checked for both their error code and the absence of side effects.
 */
#include "platform/colordevice/ColorDevice.h"

#include "platform/display/SimulatedDisplayServices.h"
#include "tests/support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>

using namespace zentyr::colordevice;
using namespace zentyr::display;

namespace {

// A display profile from lcms2, with a vcgt of gamma 1.2 / 0.9 × linear / gamma 0.8 when asked.
QString writeProfile(const QString& name, bool withVcgt)
{
    const QString folder = profileFolders().user;
    QDir().mkpath(folder);
    const QString path = folder + "/" + name;
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    if (withVcgt) {
        const double redGamma[] = {1.2};
        const double greenLine[] = {1.0, 0.9, 0.0};
        const double blueGamma[] = {0.8};
        // lcms2's type 1 is y = x^g. Type 2 is y = (a·x + b)^g, so the parameters 1.0, 0.9, 0.0
        // give 0.9·x. Three different curves make swapped channels show up in expectVcgtLoaded.
        cmsToneCurve* curves[3] = {cmsBuildParametricToneCurve(nullptr, 1, redGamma),
                                   cmsBuildParametricToneCurve(nullptr, 2, greenLine),
                                   cmsBuildParametricToneCurve(nullptr, 1, blueGamma)};
        cmsWriteTag(profile, cmsSigVcgtTag, curves);
        // cmsWriteTag keeps its own copy of the curves, so they can be freed before the profile is
        // saved.
        cmsFreeToneCurveTriple(curves);
    }
    cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
    cmsCloseProfile(profile);
    return path;
}

// Two displays on the same panel profile whose LUTs differ in size, 256 and 1024 entries. The
// device is built on the display services, so displays must be declared before it, and is
// destroyed after it.
struct World {
    SimulatedDisplayServices displays{{{zentyr::test::testDataPath("panel-reference.icc"), 256},
                                       {zentyr::test::testDataPath("panel-reference.icc"), 1024}},
                                      SimulatedDisplayServices::defaultStateFile()};
    ColorDevice device{displays};
    DisplayInfo first() { return displays.activeDisplays()[0]; }
    DisplayInfo second() { return displays.activeDisplays()[1]; }
};

void expectVcgtLoaded(const TransferTables& lut)
{
    const int n = lut.size();
    // Samples 16 evenly spaced entries: 0, 16 … 240 of 256, or 0, 64 … 960 of 1024. The table
    // needs at least 16 entries, or the step would be 0 and the loop would not end.
    for (int i = 0; i < n; i += n / 16) {
        SCOPED_TRACE(i);
        const double x = i / double(n - 1);
        EXPECT_NEAR(lut.red[i], std::pow(x, 1.2), 1e-4);
        EXPECT_NEAR(lut.green[i], 0.9 * x, 1e-4);
        EXPECT_NEAR(lut.blue[i], std::pow(x, 0.8), 1e-4);
    }
}

}  // namespace

TEST(ColorDevice, FoldersAreTheLinuxProfileFolders)
{
    const ProfileFolders folders = profileFolders();
    EXPECT_EQ(folders.user, QDir::homePath() + "/.local/share/icc");
    EXPECT_EQ(folders.local, "/usr/local/share/color/icc");
    EXPECT_EQ(folders.system, "/usr/share/color/icc");
}

TEST(ColorDevice, AssignmentLoadsTheVcgtAndOutlivesTheProgram)
{
    const QString calibrated = writeProfile("Calibrated.icc", true);
    QString uuid;
    {
        // The inner block ends this World before the next one starts, so only what was written to
        // files can carry over.
        World world;
        uuid = world.first().uuid;
        EXPECT_EQ(world.device.currentProfile(uuid).code(), static_cast<int>(ColorDeviceError::NoProfile));
        // The spy must be connected before the assignment; a count of exactly 1 also rules out a
        // repeated signal.
        QSignalSpy changed(&world.device, &ColorDevice::profileChanged);
        ASSERT_TRUE(world.device.setCustomProfile(uuid, calibrated));
        EXPECT_EQ(changed.count(), 1);
        expectVcgtLoaded(world.displays.transferTables(world.first().id).value());
        // The other display keeps its table.
        EXPECT_EQ(world.displays.transferTables(world.second().id).value(), TransferTables::identity(1024));
    }
    // A later program (a new session: the LUT state is gone) finds the assignment and reloads it.
    QFile::remove(SimulatedDisplayServices::defaultStateFile());
    World later;
    EXPECT_EQ(later.device.currentProfile(uuid).value(), calibrated);
    EXPECT_EQ(later.device.profilePath(later.first().id).value(), calibrated);
    // Building a ColorDevice does not touch the LUT: the table stays the identity until
    // loadCalibration is called.
    EXPECT_EQ(later.displays.transferTables(later.first().id).value(), TransferTables::identity(256));
    ASSERT_TRUE(later.device.loadCalibration(uuid));
    expectVcgtLoaded(later.displays.transferTables(later.first().id).value());

    // The store is plain JSON that another reader understands.
    QFile store(ColorDevice::defaultStoreFile());
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    const QJsonObject json = QJsonDocument::fromJson(store.readAll()).object();
    // The store keys displays by the upper-case UUID, so the look-up has to convert it.
    EXPECT_EQ(json["displays"].toObject()[uuid.toUpper()].toObject()["current"].toString(), calibrated);
}

TEST(ColorDevice, VcgtIsSampledAtTheDisplaysCapacity)
{
    World world;
    // Goes through setProfile with a display id, where the other tests use setCustomProfile with a
    // UUID. The second display is chosen for its 1024 entries.
    ASSERT_TRUE(world.device.setProfile(world.second().id, writeProfile("Wide.icc", true)));
    const TransferTables lut = world.displays.transferTables(world.second().id).value();
    ASSERT_EQ(lut.size(), 1024);
    expectVcgtLoaded(lut);
}

TEST(ColorDevice, ProfileWithoutVcgtLeavesALinearLut)
{
    World world;
    // A curved table is loaded first, so the linear one below proves that the second assignment
    // reset it and not that nothing was ever loaded.
    ASSERT_TRUE(world.device.setCustomProfile(world.first().uuid, writeProfile("Calibrated.icc", true)));
    ASSERT_TRUE(world.device.setCustomProfile(world.first().uuid, writeProfile("Plain.icc", false)));
    const TransferTables lut = world.displays.transferTables(world.first().id).value();
    for (int i = 0; i < 256; ++i)
        ASSERT_NEAR(lut.red[i], i / 255.0, 1e-6);
    // The profile assigned last comes first, and the earlier one stays in the list.
    EXPECT_EQ(world.device.associatedProfiles(world.first().uuid),
              QStringList({profileFolders().user + "/Plain.icc", profileFolders().user + "/Calibrated.icc"}));
}

TEST(ColorDevice, BadRequestsChangeNothing)
{
    World world;
    const QString good = writeProfile("Good.icc", true);
    ASSERT_TRUE(world.device.setCustomProfile(world.first().uuid, good));
    // The state every refused request below must leave as it is.
    const TransferTables before = world.displays.transferTables(world.first().id).value();

    QFile junk(profileFolders().user + "/junk.icc");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("junk");
    junk.close();
    // A Lab profile is a well-formed ICC file but not of the display class, so it gets past
    // parsing, where the junk file fails.
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    const QString labPath = profileFolders().user + "/lab.icc";
    cmsSaveProfileToFile(lab, QFile::encodeName(labPath).constData());
    cmsCloseProfile(lab);

    // Each row has one thing wrong: the last pairs a good profile with an unknown UUID, so only
    // the display can be the cause.
    struct Row {
        const char* name;
        QString uuid, path;
        ColorDeviceError error;
    } rows[] = {
        {"missing file", world.first().uuid, "/nonexistent/x.icc", ColorDeviceError::BadProfile},
        {"not a profile", world.first().uuid, junk.fileName(), ColorDeviceError::BadProfile},
        {"not a display profile", world.first().uuid, labPath, ColorDeviceError::BadProfile},
        {"unknown display", "00000000-0000-0000-0000-000000000000", good, ColorDeviceError::NoSuchDisplay},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(world.device.setCustomProfile(row.uuid, row.path).code(), static_cast<int>(row.error));
        EXPECT_EQ(world.device.currentProfile(world.first().uuid).value(), good);
        EXPECT_EQ(world.displays.transferTables(world.first().id).value(), before);
    }
    EXPECT_EQ(world.device.profilePath(12345).code(), static_cast<int>(ColorDeviceError::NoSuchDisplay));

    // A damaged store is reported and kept, not overwritten.
    QFile store(ColorDevice::defaultStoreFile());
    // Opening with WriteOnly truncates, so the damaged text replaces the whole store while the
    // device is still in use.
    ASSERT_TRUE(store.open(QIODevice::WriteOnly));
    store.write("{ damaged");
    store.close();
    // The same request succeeded at the start of the test, so the store is the only reason left
    // for the Io error.
    EXPECT_EQ(world.device.setCustomProfile(world.first().uuid, good).code(), static_cast<int>(ColorDeviceError::Io));
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    EXPECT_EQ(store.readAll(), "{ damaged");
}

TEST(ColorDevice, InstalledProfilesListsTheFoldersProfiles)
{
    World world;
    const QString a = writeProfile("A.icc", false);
    // The upper-case ICM checks that the other extension is accepted and that case does not
    // matter.
    const QString b = writeProfile("B.ICM", false);
    QFile other(profileFolders().user + "/notes.txt");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    const QStringList installed = world.device.installedProfiles();
    // At least two, because the local and system folders of the machine may add profiles. The user
    // folder's come first, which makes the indices below stable.
    ASSERT_GE(installed.size(), 2);
    EXPECT_EQ(installed[0], a);
    EXPECT_EQ(installed[1], b);
    EXPECT_FALSE(installed.contains(other.fileName()));
}
