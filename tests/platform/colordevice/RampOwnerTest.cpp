// The ramp owner through the colour device: a profile's vcgt loaded into the display's LUT, at
// its size, linear where there is none or the tag is refused, and the record of the last load.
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

TEST(ColorDevice, AssignmentLoadsTheVcgtAndOutlivesTheProgram)
{
    const QString calibrated = writeProfile("Calibrated.icc", true);
    QString uuid;
    {
        World world;
        uuid = world.first().uuid;
        EXPECT_EQ(world.device.store().assignedProfile(uuid).code(), static_cast<int>(ColorDeviceError::NoProfile));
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
    EXPECT_EQ(later.displays.transferTables(later.first().id).value(), TransferTables::identity(256));
    ASSERT_TRUE(later.device.showCalibration(uuid));
    expectVcgtLoaded(later.displays.transferTables(later.first().id).value());

    // The store is plain JSON that another reader understands.
    QFile store(ProfileStore::defaultFile());
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    const QJsonObject json = QJsonDocument::fromJson(store.readAll()).object();
    EXPECT_EQ(json["displays"].toObject()[uuid.toUpper()].toObject()["current"].toString(), calibrated);
}

TEST(ColorDevice, VcgtIsSampledAtTheDisplaysCapacity)
{
    World world;
    ASSERT_TRUE(world.device.setProfile(world.second().id, writeProfile("Wide.icc", true)));
    const TransferTables lut = world.displays.transferTables(world.second().id).value();
    ASSERT_EQ(lut.size(), 1024);
    expectVcgtLoaded(lut);
}

TEST(ColorDevice, ProfileWithoutVcgtLeavesALinearLut)
{
    World world;
    ASSERT_TRUE(world.device.setCustomProfile(world.first().uuid, writeProfile("Calibrated.icc", true)));
    ASSERT_TRUE(world.device.setCustomProfile(world.first().uuid, writeProfile("Plain.icc", false)));
    const TransferTables lut = world.displays.transferTables(world.first().id).value();
    for (int i = 0; i < 256; ++i)
        ASSERT_NEAR(lut.red[i], i / 255.0, 1e-6);
    EXPECT_EQ(world.device.associatedProfiles(world.first().uuid),
              QStringList({profileFolders().user + "/Plain.icc", profileFolders().user + "/Calibrated.icc"}));
}

// A vcgt whose curves would black the display out is refused: an assignment of it changes
// nothing (the display keeps its profile and LUT, and no later start loads it); a stored
// profile that turns out so at a reload leaves a linear LUT. The caller hears why either way.
TEST(ColorDevice, ARefusedVcgtIsNeverAssignedAndAtAReloadLeavesALinearLut)
{
    QByteArray zeroGammas(48, '\0');
    qToBigEndian<uint32_t>(0x76636774u, zeroGammas.data());  // "vcgt", formula (1), all zero
    qToBigEndian<uint32_t>(1, zeroGammas.data() + 8);
    QByteArray black(18 + 3 * 256, '\0');
    qToBigEndian<uint32_t>(0x76636774u, black.data());
    qToBigEndian<uint16_t>(3, black.data() + 12);
    qToBigEndian<uint16_t>(256, black.data() + 14);
    qToBigEndian<uint16_t>(1, black.data() + 16);
    const std::pair<const char*, QByteArray> tags[] = {{"formula with zero gammas", zeroGammas},
                                                       {"all-black table", black}};
    for (const auto& [name, tag] : tags) {
        SCOPED_TRACE(name);
        QDir().mkpath(profileFolders().user);
        const QString path = profileFolders().user + "/Refused.icc";
        cmsHPROFILE profile = cmsCreate_sRGBProfile();
        cmsWriteRawTag(profile, cmsSigVcgtTag, tag.constData(), static_cast<cmsUInt32Number>(tag.size()));
        cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
        cmsCloseProfile(profile);

        World world;
        const QString calibrated = writeProfile("Calibrated.icc", true);
        ASSERT_TRUE(world.device.setCustomProfile(world.first().uuid, calibrated));
        const TransferTables before = world.displays.transferTables(world.first().id).value();
        ASSERT_NE(before, TransferTables::identity(256));
        const QByteArray store = storeBytes();
        const auto assigned = world.device.setCustomProfile(world.first().uuid, path);
        EXPECT_EQ(assigned.code(), static_cast<int>(ColorDeviceError::VcgtRefused)) << assigned.error().message;
        EXPECT_NE(assigned.error().message.find("Refused.icc"), std::string::npos);
        EXPECT_EQ(world.device.currentProfile(world.first().uuid).value(), calibrated);
        EXPECT_FALSE(world.device.associatedProfiles(world.first().uuid).contains(path));
        EXPECT_EQ(world.displays.transferTables(world.first().id).value(), before);
        EXPECT_EQ(storeBytes(), store) << "the store is not written";
        EXPECT_EQ(world.device.showCalibration(world.first().uuid).code(), 0);
        EXPECT_EQ(world.displays.transferTables(world.first().id).value(), before);

        // The assigned file replaced by the refused one: the reload leaves the display linear.
        ASSERT_TRUE(QFile::remove(calibrated));
        ASSERT_TRUE(QFile::copy(path, calibrated));
        EXPECT_EQ(world.device.showCalibration(world.first().uuid).code(),
                  static_cast<int>(ColorDeviceError::VcgtRefused));
        EXPECT_EQ(world.displays.transferTables(world.first().id).value(), TransferTables::identity(256));
    }
}

// A profile whose vcgt entry cannot be read is refused as a vcgt that fails its checks is,
// naming the file, and not loaded as a profile without one: lcms2 passes over such an entry.
TEST(ColorDevice, AProfileWhoseVcgtEntryIsDamagedIsRefusedNotLoadedLinear)
{
    const auto patched = [](QByteArray bytes, qsizetype at, quint32 value) {
        qToBigEndian<quint32>(value, bytes.data() + at);
        return bytes;
    };
    QByteArray good;
    {
        QFile file(writeProfile("Good.icc", true));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        good = file.readAll();
    }
    const quint32 count = qFromBigEndian<quint32>(good.constData() + 128);
    qsizetype vcgtEntry = -1;
    for (quint32 i = 0; i < count; ++i)
        if (good.mid(132 + 12 * i, 4) == "vcgt")
            vcgtEntry = 132 + 12 * i;
    ASSERT_GT(vcgtEntry, 0);
    const quint32 fileSize = quint32(good.size());
    QByteArray noTags = patched(good.left(132), 128, 0);
    noTags = patched(noTags, 0, 132);
    const struct {
        const char* name;
        QByteArray bytes;
    } rows[] = {
        {"an offset past the file's end", patched(good, vcgtEntry + 4, fileSize + 16)},
        {"an offset into the header", patched(good, vcgtEntry + 4, 64)},
        {"a size of 4 GiB", patched(good, vcgtEntry + 8, 0xFFFFFFFFu)},
        {"a header giving 132 bytes for the whole file", patched(good, 0, 132)},
        {"no tags", noTags},
        {"a size of 0 at its own offset", patched(good, vcgtEntry + 8, 0)},
        {"a size of 0 at the file's end", patched(patched(good, vcgtEntry + 4, fileSize), vcgtEntry + 8, 0)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = profileFolders().user + "/Damaged.icc";
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(row.bytes);
        file.close();

        World world;
        const QString calibrated = writeProfile("Calibrated.icc", true);
        ASSERT_TRUE(world.device.setCustomProfile(world.first().uuid, calibrated));
        const TransferTables before = world.displays.transferTables(world.first().id).value();
        const auto assigned = world.device.setCustomProfile(world.first().uuid, path);
        EXPECT_EQ(assigned.code(), static_cast<int>(ColorDeviceError::VcgtRefused));
        if (!assigned.ok()) {
            EXPECT_NE(assigned.error().message.find("Damaged.icc"), std::string::npos) << assigned.error().message;
        }
        EXPECT_EQ(world.device.currentProfile(world.first().uuid).value(), calibrated);
        EXPECT_EQ(world.displays.transferTables(world.first().id).value(), before);
    }
}

TEST(ColorDeviceDefault, LoadingTheDefaultGivesALinearLut)
{
    World world;
    const DisplayInfo display = world.first();
    TransferTables bent = TransferTables::identity(256);
    for (float& value : bent.red)
        value *= 0.5f;
    ASSERT_TRUE(world.displays.setTransferTables(display.id, bent));
    ASSERT_TRUE(world.device.showCalibration(display.uuid));
    EXPECT_EQ(world.displays.transferTables(display.id).value(), TransferTables::identity(256));
}

// The record the tray's menu asks: a display whose calibration the last load could not show is
// marked, whatever letter case its UUID is asked in, until a load shows it again.
TEST(ColorDevice, TheLastLoadIsRecordedUntilTheNextOne)
{
    World world;
    const DisplayInfo display = world.first();
    const QString calibrated = writeProfile("Calibrated.icc", true);
    ASSERT_TRUE(world.device.setCustomProfile(display.uuid, calibrated));
    EXPECT_FALSE(world.device.lastCalibrationLoadFailed(display.uuid)) << "nothing loaded yet";
    ASSERT_TRUE(world.device.showCalibration(display.uuid));
    EXPECT_FALSE(world.device.lastCalibrationLoadFailed(display.uuid));

    // The assigned file damaged since: the display is left linear, and that is kept.
    QFile damaged(calibrated);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("junk");
    damaged.close();
    EXPECT_EQ(world.device.showCalibration(display.uuid).code(), static_cast<int>(ColorDeviceError::BadProfile));
    EXPECT_EQ(world.displays.transferTables(display.id).value(), TransferTables::identity(256));
    EXPECT_TRUE(world.device.lastCalibrationLoadFailed(display.uuid));
    EXPECT_TRUE(world.device.lastCalibrationLoadFailed(display.uuid.toLower()));
    EXPECT_TRUE(world.device.lastCalibrationLoadFailed(display.uuid.toUpper()));
    EXPECT_FALSE(world.device.lastCalibrationLoadFailed(world.second().uuid)) << "another display's record";

    // Mended: the next load clears the mark.
    writeProfile("Calibrated.icc", true);
    ASSERT_TRUE(world.device.showCalibration(display.uuid));
    EXPECT_FALSE(world.device.lastCalibrationLoadFailed(display.uuid));
    expectVcgtLoaded(world.displays.transferTables(display.id).value());

    // A display that is not there shows nothing.
    const QString gone = "00000000-0000-0000-0000-000000000000";
    EXPECT_EQ(world.device.showCalibration(gone).code(), static_cast<int>(ColorDeviceError::NoSuchDisplay));
    EXPECT_TRUE(world.device.lastCalibrationLoadFailed(gone));
}
