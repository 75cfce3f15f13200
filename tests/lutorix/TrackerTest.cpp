// The tracker, display names and kinds, saving a profile and rebuilding from it, on two
// simulated displays of the same model.
#include "common/base/AppFolders.h"
#include "common/base/WholeFile.h"
#include "lutorix/CMSSupport.h"
#include "lutorix/CalKinds.h"
#include "lutorix/DisplayDescriptor.h"
#include "lutorix/Displays.h"
#include "lutorix/GammaTracker.h"
#include "lutorix/HostCallbacks.h"
#include "lutorix/ICCDisplayProfile.h"
#include "lutorix/PluginFrame.h"
#include "lutorix/PrivateTags.h"
#include "platform/colordevice/ColorDevice.h"
#include "platform/colordevice/DefaultProfile.h"
#include "platform/display/SimulatedDisplayServices.h"
#include "tests/lutorix/BoundRig.h"
#include "tests/lutorix/LutorixTestHost.h"
#include "tests/lutorix/PrefsCallbacks.h"
#include "tests/support/ArrivalWatch.h"
#include "tests/support/AnotherUser.h"
#include "tests/support/ProfileReadBack.h"
#include "tests/support/QtPrinters.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>
#include <lcms2.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>

using namespace zentyr;
using namespace zentyr::lutorix;

namespace {

using display::SimulatedDisplayServices;

class TrackerTest : public testing::Test {
protected:
    TrackerTest() : callbacks(core.host(), lutorix::test::RecordingCallbacks::Kind::Full)
    {
        for (ZPClassDefinition* definition :
             {&frame::lutorixClass(), &frame::calGClass(), &frame::calGBClass(), &frame::calRGBClass()})
            core.host().registerClass(definition);
        RBA_SetObject(callbacks.object());
        displays = services.activeDisplays();
    }

    QString uuid(int i) const { return displays.value(i).uuid; }
    colordevice::ColorDevice colorDevice() { return colordevice::ColorDevice(services); }
    QString assignedProfile(int i)
    {
        auto device = colorDevice();
        return device.store().assignedProfile(uuid(i)).valueOr({});
    }
    // What the colour device answers for a display that has no profile assigned.
    QString defaultProfile(int i) const { return colordevice::ProfileStore::defaultProfilePath(displays.value(i)); }

    // The first display's calibration saved as its current profile; the profile's path.
    QString savedAsCurrentProfile(const char* name)
    {
        GammaTracker tracker;
        tracker.Initialize(0);
        calibrate(*tracker.GetGammaObject(0));
        return SaveProfileToDisk(tracker.GetGammaObject(0), name, 1, true) == 0 ? assignedProfile(0) : QString();
    }

    // Measurements and a target as a finished calibration leaves them.
    static void calibrate(Gamma& g)
    {
        const xyzColor red{41.2, 21.3, 1.9}, green{35.8, 71.5, 11.9}, blue{18.0, 7.2, 95.0};
        const xyzColor white{95.0, 100.0, 108.9}, black{0.3, 0.3, 0.35}, gray{20.3, 21.4, 23.3};
        g.mCorrectedRed = g.mUncorrectedRed = red;
        g.mCorrectedGreen = g.mUncorrectedGreen = green;
        g.mCorrectedBlue = g.mUncorrectedBlue = blue;
        g.mCorrectedWhite = g.mUncorrectedWhite = white;
        g.mCorrectedBlack = g.mUncorrectedBlack = black;
        g.mCorrectedGray = g.mUncorrectedGray = gray;
        for (int c = 0; c < 4; ++c) {
            g.mUncorrectedRaw.mCount[c] = 16;
            g.mUncorrectedRaw.mTime[c] = 1700000000;
            for (int i = 0; i < 16; ++i) {
                const double level = std::pow((16 * i + 15) / 255.0, 2.2);
                const xyzColor top = c == 0 ? red : c == 1 ? green : c == 2 ? blue : white;
                g.mUncorrectedRaw.ramp(c)[i] = {top.X * level, top.Y * level, top.Z * level};
            }
        }
        g.SetTargetGammaExt(2.4);
        g.SetTargetWhitePoint(int16_t(5000));
        g.SetTargetName("Restored.tgt");
        g.SetCurveName("Curve 2.4");
    }

    // The calibration saved as the display's profile "Old": its path, its bytes and the URL kept.
    struct Saved {
        QString path;
        QByteArray bytes;
        QUrl url;
    };
    Saved savedAsOld(Gamma* g)
    {
        EXPECT_EQ(SaveProfileToDisk(g, "Old", 1, true), 0);
        const QString path = userProfileFolder() + "/Old.icc";
        return {path, zentyr::test::readFile(path), g->mProfileURL};
    }

    // The tracker on the displays, its first object calibrated.
    static Gamma* calibratedFirst(GammaTracker& tracker)
    {
        tracker.Initialize(0);
        Gamma* g = tracker.GetGammaObject(0);
        calibrate(*g);
        return g;
    }

    // A LUT that is not the identity, so the profile's vcgt says something.
    void setDarkerLut(int i)
    {
        display::TransferTables tables = display::TransferTables::identity(256);
        for (int k = 0; k < 256; ++k)
            tables.red[k] = float(k / 255.0 * 0.9);
        ASSERT_TRUE(services.setTransferTables(displays.value(i).id, tables).ok());
    }

    lutorix::test::CoreHost core;
    lutorix::test::RecordingCallbacks callbacks;
    lutorix::test::BoundRig rig{lutorix::test::BoundRig::builtInPanels({256, 256})};
    SimulatedDisplayServices& services = rig.displays();
    QVector<display::DisplayInfo> displays;
};

// Every channel of the profile's vcgt, as lcms2 reads it, against the display's LUT.
void expectLutIsVcgt(const display::TransferTables& lut, const QString& profilePath)
{
    cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(profilePath).constData(), "r");
    ASSERT_NE(profile, nullptr);
    const auto* const* vcgt = static_cast<cmsToneCurve* const*>(cmsReadTag(profile, cmsSigVcgtTag));
    ASSERT_NE(vcgt, nullptr);
    const QVector<float>* channels[] = {&lut.red, &lut.green, &lut.blue};
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < lut.size(); i += 15)
            EXPECT_NEAR((*channels[c])[i], cmsEvalToneCurveFloat(vcgt[c], float(i / double(lut.size() - 1))), 1.0 / 255)
                << "channel " << c << " entry " << i;
    cmsCloseProfile(profile);
}

}  // namespace

TEST_F(TrackerTest, TwoDisplaysOfOneModelGetNumberedNamesAndTheDefaultKind)
{
    ASSERT_EQ(displays.size(), 2);
    GammaTracker tracker;
    EXPECT_EQ(tracker.Initialize(0), 0);
    ASSERT_EQ(tracker.GetCount(), 2);
    const QString product = displays[0].productName.isEmpty() ? "UNKNOWN" : displays[0].productName;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        Gamma* g = tracker.GetGammaObject(i);
        ASSERT_NE(g, nullptr);
        char name[256];
        g->mDisplayDescriptor.GetDisplayName(name);
        EXPECT_EQ(QString::fromUtf8(name), product + QString("-%1").arg(i + 1));
        EXPECT_EQ(g->mDisplayDescriptor.GetDeviceUUIDString(), uuid(i));
        EXPECT_EQ(g->mDisplayDescriptor.GetDisplayIndex(), uint64_t(i));
        EXPECT_EQ(tracker.GetKind(i), kGTCalGB);
        EXPECT_NE(dynamic_cast<CCalGB*>(g), nullptr);
        EXPECT_EQ(frame::gammaOf(tracker.GetGammaObjectHost(i)), g);
        const bool maker = QRegularExpression("apple|cinema|imac|color lcd", QRegularExpression::CaseInsensitiveOption)
                               .match(product)
                               .hasMatch();
        EXPECT_EQ(g->mIsAppleDisplay, maker ? 1 : 0);
    }
    EXPECT_EQ(KnownDisplayForUUID(uuid(1)), product);
    EXPECT_EQ(tracker.GetNextGammaObject(tracker.GetGammaObject(1)), nullptr);
    EXPECT_EQ(tracker.GetGammaObject(2), nullptr);
    tracker.SetCurrentGammaObject(2);
    EXPECT_EQ(tracker.GetCurrentGammaIndex(), 0);
    tracker.Initialize(0);  // appends the displays again
    EXPECT_EQ(tracker.GetCount(), 4);
}

TEST_F(TrackerTest, DescriptorCopiesAndComparison)
{
    DisplayDescriptor a, b;
    a.SetDisplayInformation(uuid(0), 0);
    b.SetDisplayInformation(uuid(1), 1);
    EXPECT_FALSE(a.DisplayIsEqual(b));  // names differ by their unit number
    DisplayDescriptor c;
    c = &a;  // by pointer: not the identity
    EXPECT_EQ(c.GetCGDirectDisplayID(), 0u);
    EXPECT_TRUE(c.DisplayIsEqual(a));
    EXPECT_EQ(a.GetDeviceBounds().right - a.GetDeviceBounds().left, displays[0].bounds.width());
    EXPECT_EQ(a.GetDisplayDepth(), 8);
    // A display the system does not know has no product name to give.
    EXPECT_EQ(DisplayNameForID(0), "UNKNOWN");
    EXPECT_EQ(KnownDisplayForUUID("00000000-0000-0000-0000-000000000000"), "UNKNOWN");
    EXPECT_EQ(KnownDisplayForID(displays[1].id), KnownDisplayForUUID(uuid(1)));
    EXPECT_EQ(ProfilePathForDisplay(displays[0].id), QUrl::fromLocalFile(defaultProfile(0)));
    EXPECT_TRUE(ProfilePathForDisplay(0).isEmpty());
}

TEST_F(TrackerTest, ListOperationsKeepEntriesTogether)
{
    GammaTracker tracker;
    tracker.Initialize(0);
    tracker.Initialize(0);
    ASSERT_EQ(tracker.GetCount(), 4);
    Gamma* first = tracker.GetGammaObject(0);
    Gamma* third = tracker.GetGammaObject(2);
    Gamma* fourth = tracker.GetGammaObject(3);
    tracker.SetCurrentGammaObject(3);
    tracker.DeleteGammaObject(third);
    EXPECT_EQ(tracker.GetCount(), 3);
    EXPECT_EQ(tracker.GetGammaObject(0), first);
    EXPECT_EQ(tracker.GetGammaObject(2), fourth);
    EXPECT_EQ(tracker.GetGammaObject(3), nullptr);
    EXPECT_EQ(tracker.GetCurrentGammaIndex(), 0);

    tracker.SetCurrentGammaObject(fourth);
    EXPECT_EQ(tracker.GetCurrentGammaIndex(), 2);
    fourth->mTargetGamma = 1.8;
    tracker.ReplaceCurrent(kGTCalRGB);
    Gamma* replaced = tracker.GetCurrentGammaObject();
    ASSERT_NE(replaced, nullptr);
    EXPECT_NE(dynamic_cast<CCalRGB*>(replaced), nullptr);
    EXPECT_EQ(replaced->GetCalType(), kGTCalRGB);
    EXPECT_EQ(tracker.GetKind(2), kGTCalRGB);
    EXPECT_EQ(replaced->mTargetGamma, 1.8);
    EXPECT_EQ(replaced->mDisplayDescriptor.GetDeviceUUIDString(), uuid(1));
    tracker.ReplaceCurrent(7);  // no class for it: the entry stays
    EXPECT_EQ(tracker.GetCurrentGammaObject(), replaced);
}

TEST_F(TrackerTest, SavedProfileBecomesTheDisplaysAndANewTrackerRestoresFromIt)
{
    setDarkerLut(0);
    QString savedPath;
    {
        GammaTracker tracker;
        tracker.Initialize(0);
        tracker.ReplaceCurrent(kGTCalRGB);
        Gamma* g = tracker.GetGammaObject(0);
        calibrate(*g);
        EXPECT_EQ(SaveProfileToDisk(g, "My Display.ICM", 1, true), 0);
        savedPath = userProfileFolder() + "/My Display.icc";
        EXPECT_TRUE(QFileInfo::exists(savedPath));
        EXPECT_EQ(g->mProfileURL, QUrl::fromLocalFile(savedPath));
        EXPECT_TRUE(lutorix::test::RecordingCallbacks::reports().empty());
    }
    EXPECT_EQ(assignedProfile(0), savedPath);
    EXPECT_EQ(assignedProfile(1), QString());
    expectLutIsVcgt(services.transferTables(displays[0].id).value(), savedPath);

    // The description and tone response as lcms2 reads them.
    cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(savedPath).constData(), "r");
    ASSERT_NE(profile, nullptr);
    wchar_t description[256] = {};
    cmsGetProfileInfo(profile, cmsInfoDescription, "en", "US", description, 256);
    EXPECT_EQ(QString::fromWCharArray(description), "My Display");
    const auto* trc = static_cast<const cmsToneCurve*>(cmsReadTag(profile, cmsSigRedTRCTag));
    ASSERT_NE(trc, nullptr);
    EXPECT_NEAR(cmsEstimateGamma(trc, 0.01), 2.4, 0.01);
    cmsCloseProfile(profile);

    // As at the next start of a program.
    GammaTracker restored;
    restored.Initialize(0);
    ASSERT_EQ(restored.GetCount(), 2);
    EXPECT_EQ(restored.GetKind(0), kGTCalRGB);
    EXPECT_EQ(restored.GetKind(1), kGTCalGB);
    Gamma* g = restored.GetGammaObject(0);
    ASSERT_NE(dynamic_cast<CCalRGB*>(g), nullptr);
    EXPECT_NEAR(g->mTargetGamma, 2.4, 1e-4);
    EXPECT_EQ(g->GetTargetKelvin(), 5000);
    char text[1024];
    g->GetTargetName(text);
    EXPECT_STREQ(text, "Restored");  // the name of the target file, without its extension
    g->GetCurveName(text);
    EXPECT_STREQ(text, "Curve 2.4");
    char displayName[256];
    g->mDisplayDescriptor.GetDisplayName(displayName);
    EXPECT_STREQ(g->mProfileMonitorName, displayName);
    int32_t counts[4] = {};
    g->GetRawValCounts(&counts[0], &counts[1], &counts[2], &counts[3]);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(counts[c], 16) << c;
    EXPECT_NEAR(g->mUncorrectedRaw.mGraRaw[15].Y, 100.0, 0.01);
    EXPECT_NEAR(g->mUncorrectedWhite.Y, 100.0, 0.01);
    double target[256];
    ASSERT_TRUE(g->GetTarget(kGA_Grn, 256, target));
    EXPECT_NEAR(target[128], std::pow(128 / 255.0, 2.4), 2.0 / 255);
    EXPECT_EQ(restored.GetGammaObject(1)->mTargetGamma, 2.2);  // the other display kept its defaults

    // LoadAllLUTs assigns the current profiles again: the display without an assigned one has
    // its generated default, which has no vcgt, so its LUT becomes linear; nothing is reported.
    ASSERT_TRUE(services.setTransferTables(displays[0].id, display::TransferTables::identity(256)).ok());
    display::TransferTables darker = display::TransferTables::identity(displays[1].gammaCapacity);
    for (float& value : darker.green)
        value *= 0.5f;
    ASSERT_TRUE(services.setTransferTables(displays[1].id, darker).ok());
    lutorix::test::RecordingCallbacks::reports().clear();
    EXPECT_EQ(LoadAllLUTs(&restored), 0);
    expectLutIsVcgt(services.transferTables(displays[0].id).value(), savedPath);
    EXPECT_EQ(services.transferTables(displays[1].id).value(),
              display::TransferTables::identity(displays[1].gammaCapacity));
    EXPECT_TRUE(lutorix::test::RecordingCallbacks::reports().empty());

    char path[kProfilePathBufferSize], name[kProfilePartBufferSize], extension[kProfilePartBufferSize];
    EXPECT_EQ(GetMonitorProfileName(uuid(0), path, name, extension), 0);
    EXPECT_EQ(QString::fromUtf8(path), savedPath);
    EXPECT_STREQ(name, "My Display");
    EXPECT_STREQ(extension, ".icc");
    EXPECT_EQ(GetMonitorProfileName(uuid(1), path, name, extension), 0);
    EXPECT_EQ(QString::fromUtf8(path), defaultProfile(1));
    EXPECT_EQ(QString::fromUtf8(name) + ".icc", QFileInfo(defaultProfile(1)).fileName());
    EXPECT_STREQ(extension, ".icc");
    EXPECT_TRUE(lutorix::test::RecordingCallbacks::reports().empty());
}

TEST_F(TrackerTest, ProfileNamesStayInsideTheProfileFolder)
{
    GammaTracker tracker;
    Gamma* g = calibratedFirst(tracker);
    const struct {
        const char* name;
        const char* file;  // "" when refused
    } rows[] = {
        {"../x", "-x.icc"},
        {"a/b", "a-b.icc"},
        {"x.icc", "x.icc"},
        {"My.Display", "My.Display.icc"},
        {"c:\\d*?<>|\"", "c--d------.icc"},
        // Never a hidden file, which no list of profiles shows.
        {".Hidden", "Hidden.icc"},
        {"...Dots.ICM", "Dots.icc"},
        {"..", ""},
        {".", ""},
        {"", ""},
        {".icc", ""},
        {"...icm", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const int32_t code = SaveProfileToDisk(g, row.name, 1, false);
        if (*row.file) {
            EXPECT_EQ(code, 0);
            EXPECT_TRUE(QFileInfo::exists(userProfileFolder() + "/" + row.file));
        } else {
            EXPECT_EQ(code, kQVIBadProfileName);
        }
    }
    const QString home = QDir::homePath();
    EXPECT_FALSE(QFileInfo::exists(userProfileFolder() + "/../x.icc"));
    EXPECT_FALSE(QFileInfo::exists(userProfileFolder() + "/a/b.icc"));
    EXPECT_EQ(QDir(userProfileFolder()).entryList(QDir::Files | QDir::Hidden).size(), 7);  // no partial file left
    EXPECT_EQ(QDir(userProfileFolder()).entryList(QDir::Files).size(), 7);  // none of them hidden
    EXPECT_EQ(assignedProfile(0), QString());  // not asked to become the display's profile
    EXPECT_FALSE(home.isEmpty());
}

TEST_F(TrackerTest, AFailedWriteReturnsItsCodeAndChangesNothing)
{
    GammaTracker tracker;
    Gamma* g = calibratedFirst(tracker);
    const auto [old, oldBytes, oldUrl] = savedAsOld(g);
    const display::TransferTables lut = services.transferTables(displays[0].id).value();

    // The target name taken by a folder: the finished file cannot be put in place.
    QDir().mkpath(userProfileFolder() + "/Busy.icc");
    lutorix::test::RecordingCallbacks::reports().clear();
    EXPECT_NE(SaveProfileToDisk(g, "Busy", 1, true), 0);
    ASSERT_EQ(lutorix::test::RecordingCallbacks::reports().size(), 1u);
    EXPECT_NE(lutorix::test::RecordingCallbacks::reports()[0].message.find(">>>file://"), std::string::npos);
    EXPECT_EQ(g->mProfileURL, oldUrl);
    EXPECT_EQ(assignedProfile(0), old);
    EXPECT_EQ(services.transferTables(displays[0].id).value(), lut);

    // A read-only folder (as root, whom no mode holds back, the save is made as another user).
    {
        const zentyr::test::ReadOnlyFolder readOnly(userProfileFolder());
        ASSERT_TRUE(readOnly.ok());
        EXPECT_NE(SaveProfileToDisk(g, "Old", 1, true), 0);
    }
    EXPECT_EQ(zentyr::test::readFile(old), oldBytes);
    EXPECT_EQ(g->mProfileURL, oldUrl);
    EXPECT_EQ(assignedProfile(0), old);
    EXPECT_EQ(QDir(userProfileFolder()).entryList(QDir::Files | QDir::Hidden).size(), 1);  // no partial file left

    // Written in full, but the colour manager cannot take it (its store cannot be written): the
    // file stays, and the refusal is the result.
    const QString store = colordevice::ProfileStore::defaultFile();
    QDir(QFileInfo(store).absolutePath()).removeRecursively();
    zentyr::test::writeFile(QFileInfo(store).absolutePath(), "not a folder");
    lutorix::test::RecordingCallbacks::reports().clear();
    EXPECT_EQ(SaveProfileToDisk(g, "Refused", 1, true), kQVIFailedToSetProfile);
    EXPECT_TRUE(QFileInfo::exists(userProfileFolder() + "/Refused.icc"));
    EXPECT_EQ(g->mProfileURL, QUrl::fromLocalFile(userProfileFolder() + "/Refused.icc"));
    ASSERT_EQ(lutorix::test::RecordingCallbacks::reports().size(), 1u);
    EXPECT_NE(lutorix::test::RecordingCallbacks::reports()[0].message.find("(9)"), std::string::npos);
    EXPECT_EQ(lutorix::test::RecordingCallbacks::reports()[0].code, kQVIFailedToSetProfile);

    // A profile folder that cannot be made.
    QDir(userProfileFolder()).removeRecursively();
    zentyr::test::writeFile(userProfileFolder(), "not a folder");
    EXPECT_EQ(SaveProfileToDisk(g, "New", 1, true), kQVIFailedToCreateProfilesFolder);
}

// A calibration the colour manager refuses (its table shows no picture: here a step from black
// to white) is said with its cause, and the profile it would have been is not left as if saved:
// a new name is removed again, a name saved before holds its old profile again.
TEST_F(TrackerTest, AProfileWhoseCalibrationIsRefusedSaysWhyAndIsNotKept)
{
    GammaTracker tracker;
    Gamma* g = calibratedFirst(tracker);
    const auto [old, oldBytes, oldUrl] = savedAsOld(g);
    display::TransferTables step = display::TransferTables::identity(256);
    for (QVector<float>* channel : {&step.red, &step.green, &step.blue})
        for (int k = 0; k < 256; ++k)
            (*channel)[k] = k < 128 ? 0.0f : 1.0f;
    const struct {
        const char* name;
        const char* left;  // the line after the cause
    } rows[] = {{"New", "the new profile was not kept"},
                {"Old", "the profile saved before under this name is back in its place"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(services.setTransferTables(displays[0].id, step).ok());
        lutorix::test::RecordingCallbacks::reports().clear();
        EXPECT_EQ(SaveProfileToDisk(g, row.name, 1, true), kQVIFailedToSetProfile);
        ASSERT_EQ(lutorix::test::RecordingCallbacks::reports().size(), 1u);
        const std::string& said = lutorix::test::RecordingCallbacks::reports()[0].message;
        EXPECT_NE(said.find("(9)"), std::string::npos) << said;
        EXPECT_NE(said.find("\nthe profile's calibration was refused: "), std::string::npos) << said;
        EXPECT_NE(said.find(std::string("\n") + row.left), std::string::npos) << said;
        EXPECT_EQ(g->mProfileURL, oldUrl) << "no profile of the display's but the one it has";
        EXPECT_EQ(assignedProfile(0), old);
    }
    EXPECT_FALSE(QFileInfo::exists(userProfileFolder() + "/New.icc"));
    EXPECT_EQ(zentyr::test::readFile(old), oldBytes);
    EXPECT_EQ(QDir(userProfileFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"Old.icc"});
}

// A profile is built in a folder of our own: only the finished file arrives in the profile
// folder, by one rename, new or over the old one. Where the profile folder lies on another file
// system (a link into another disk), the finished bytes come through the whole-file writer: one
// temporary of the profile's own name, never a half-built profile. A drafts folder that is no
// private folder of the user's own (a link, above all one to the profile folder; a folder open
// to others) is not written into: the draft goes to a private folder of its own.
TEST_F(TrackerTest, OnlyTheFinishedProfileEverArrivesInTheProfileFolder)
{
    QTemporaryDir otherDisk(QStringLiteral("/dev/shm/zentyr-profiles-XXXXXX"));
    const auto device = [](const QString& path) {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_dev : dev_t(0);
    };
    const QString drafts = QDir::cleanPath(base::dataFolder("ProfileDrafts"));
    const auto linkTo = [](const QString& target, const QString& link) {
        QDir(link).removeRecursively();
        QFile::remove(link);
        return QDir().mkpath(QFileInfo(link).absolutePath()) && QFile::link(target, link);
    };
    // A private folder of the user's own away from the profiles, which only a link makes the drafts folder.
    const QString elsewhere = QDir::homePath() + "/private-elsewhere";
    enum class Drafts { Own, LinkToProfiles, LinkToPrivateProfiles, LinkToPrivateElsewhere, OpenToOthers };
    const struct {
        const char* name;
        bool otherFileSystem;
        Drafts drafts;
    } cases[] = {
        {"the profile folder on our file system", false, Drafts::Own},
        {"the profile folder on another one", true, Drafts::Own},
        {"the drafts folder a link to the profile folder", false, Drafts::LinkToProfiles},
        // Private as a drafts folder must be: only the link itself tells it apart.
        {"the drafts folder a link to a private (0700) profile folder", false, Drafts::LinkToPrivateProfiles},
        // Nowhere near the profiles and private too: the link is all that is wrong.
        {"the drafts folder a link to a private (0700) folder elsewhere", false, Drafts::LinkToPrivateElsewhere},
        {"the drafts folder open to others (0755)", false, Drafts::OpenToOthers}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = userProfileFolder();
        QDir(folder).removeRecursively();
        QFile::remove(folder);
        if (c.otherFileSystem) {
            if (!otherDisk.isValid() || device(otherDisk.path()) == device(QDir::homePath())) {
                ADD_FAILURE() << "no second file system at /dev/shm for the case";
                continue;
            }
            ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).absolutePath()));
            ASSERT_TRUE(QFile::link(otherDisk.path(), folder));
        } else {
            ASSERT_TRUE(QDir().mkpath(folder));
        }
        QFile::remove(drafts);
        QDir(drafts).removeRecursively();
        QDir(elsewhere).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(elsewhere));
        ASSERT_EQ(::chmod(QFile::encodeName(elsewhere).constData(), 0700), 0);
        zentyr::test::ArrivalWatch elsewhereWatch(elsewhere);
        ASSERT_TRUE(elsewhereWatch.ok());
        switch (c.drafts) {
        case Drafts::Own: break;
        case Drafts::LinkToProfiles: ASSERT_TRUE(linkTo(folder, drafts)); break;
        case Drafts::LinkToPrivateProfiles:
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
            ASSERT_TRUE(linkTo(folder, drafts));
            break;
        case Drafts::LinkToPrivateElsewhere: ASSERT_TRUE(linkTo(elsewhere, drafts)); break;
        case Drafts::OpenToOthers:
            ASSERT_TRUE(QDir().mkpath(drafts));
            ASSERT_EQ(::chmod(QFile::encodeName(drafts).constData(), 0755), 0);
            break;
        }
        zentyr::test::ArrivalWatch watch(folder);
        ASSERT_TRUE(watch.ok());
        GammaTracker tracker;
        Gamma* g = calibratedFirst(tracker);
        // Read after each save: inotify merges an event into the same one unread before it.
        ASSERT_EQ(SaveProfileToDisk(g, "First", 1, true), 0);
        watch.arrivals();
        g->SetTargetGammaExt(2.2);
        ASSERT_EQ(SaveProfileToDisk(g, "First", 1, true), 0);
        watch.arrivals();
        ASSERT_EQ(SaveProfileToDisk(g, "Second", 1, false), 0);
        const QStringList arrivals = watch.arrivals();
        if (!c.otherFileSystem) {
            EXPECT_EQ(arrivals, QStringList({"moved in First.icc", "moved in First.icc", "moved in Second.icc"}));
        } else {
            EXPECT_EQ(arrivals.filter(QRegularExpression("^moved in ")),
                      QStringList({"moved in First.icc", "moved in First.icc", "moved in Second.icc"}));
            for (const QString& arrival : arrivals.filter(QRegularExpression("^made "))) {
                const std::optional<QString> of = base::writerTemporaryOf(arrival.mid(5));
                EXPECT_TRUE(of == "First.icc" || of == "Second.icc") << arrival.toStdString();
            }
        }
        const QStringList profiles{"First.icc", "Second.icc"};
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), profiles);
        EXPECT_EQ(assignedProfile(0), folder + "/First.icc");
        cmsHPROFILE saved = cmsOpenProfileFromFile(QFile::encodeName(folder + "/First.icc").constData(), "r");
        EXPECT_NE(saved, nullptr);
        if (saved)
            cmsCloseProfile(saved);
        // A save that fails leaves no draft behind either.
        ASSERT_TRUE(QDir().mkpath(folder + "/Busy.icc"));
        EXPECT_NE(SaveProfileToDisk(g, "Busy", 1, false), 0);
        const QStringList left = QDir(drafts).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(left,
                  c.drafts == Drafts::LinkToProfiles || c.drafts == Drafts::LinkToPrivateProfiles ? profiles
                                                                                                  : QStringList());
        EXPECT_EQ(elsewhereWatch.arrivals(), QStringList()) << "a draft written where a link led";
        EXPECT_EQ(QDir(QDir::tempPath()).entryList({"zentyr-profile-draft-*"}, QDir::AllEntries | QDir::Hidden),
                  QStringList());
        QFile::remove(folder);
    }
    QFile::remove(drafts);
    QDir(elsewhere).removeRecursively();
}

// A current profile that lies: cut short, or a record naming kind 7 with counts out of range.
TEST_F(TrackerTest, HostileCurrentProfilesStillGiveAWorkingGrayBalancedObject)
{
    {
        GammaTracker tracker;
        tracker.Initialize(0);
        for (int i = 0; i < 2; ++i) {
            calibrate(*tracker.GetGammaObject(i));
            ASSERT_EQ(SaveProfileToDisk(tracker.GetGammaObject(i), i ? "Patched" : "Cut", 1, true), 0);
        }
    }
    const QString cut = assignedProfile(0), patched = assignedProfile(1);
    zentyr::test::writeFile(cut, zentyr::test::readFile(cut).left(300));
    QByteArray bytes = zentyr::test::readFile(patched);
    const zentyr::test::RawProfile raw = zentyr::test::RawProfile::parse(bytes);
    for (const auto& row : raw.rows)
        if (row.signature == "TCPt") {
            const int32_t kind = 7, count = 1000;
            std::memcpy(bytes.data() + row.offset + tcpt::kCalType, &kind, 4);
            for (int c = 0; c < 4; ++c)
                std::memcpy(bytes.data() + row.offset + tcpt::kUncCounts + 4 * c, &count, 4);
        }
    zentyr::test::writeFile(patched, bytes);
    lutorix::test::RecordingCallbacks::reports().clear();

    GammaTracker tracker;
    tracker.Initialize(0);
    ASSERT_EQ(tracker.GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        Gamma* g = tracker.GetGammaObject(i);
        ASSERT_NE(dynamic_cast<CCalGB*>(g), nullptr);
        EXPECT_EQ(tracker.GetKind(i), kGTCalGB);
        EXPECT_EQ(g->GetCalType(), kGTCalGB);
        int32_t counts[4] = {};
        g->GetRawValCounts(&counts[0], &counts[1], &counts[2], &counts[3]);
        for (const int32_t n : counts)
            EXPECT_LE(n, kMaxRampSamples);
        double target[11];
        EXPECT_TRUE(g->GetTarget(kGA_Red, 11, target));
        int32_t kind = 0;
        GetProfileFlavor(uuid(i), &kind);
        EXPECT_EQ(kind, kGTCalGB);
    }
    EXPECT_EQ(tracker.GetGammaObject(0)->mTargetGamma, 2.2);  // nothing read from the cut file
    EXPECT_TRUE(lutorix::test::RecordingCallbacks::reports().empty());
}

// A profile of another maker without tone curves: unreadable as a target, and said to nobody.
TEST_F(TrackerTest, AProfileWithoutToneCurvesIsReadQuietlyAtStart)
{
    const QString path = savedAsCurrentProfile("Foreign");
    ASSERT_FALSE(path.isEmpty());
    const QByteArray bytes = zentyr::test::readFile(path);
    std::vector<std::pair<std::string, QByteArray>> tags;
    for (const auto& row : zentyr::test::RawProfile::parse(bytes).rows)
        if (row.signature.find("TRC") == std::string::npos)
            tags.push_back({row.signature, *zentyr::test::RawProfile::parse(bytes).tag(row.signature)});
    zentyr::test::writeFile(path, zentyr::test::buildProfile(bytes.left(128), tags));
    lutorix::test::RecordingCallbacks::reports().clear();

    GammaTracker tracker;
    tracker.Initialize(0);
    ASSERT_EQ(tracker.GetCount(), 2);
    EXPECT_EQ(tracker.GetKind(0), kGTCalGB);
    EXPECT_EQ(tracker.GetGammaObject(0)->mTargetGamma, 2.2);
    EXPECT_TRUE(lutorix::test::RecordingCallbacks::reports().empty());
    EXPECT_EQ(RBA_obj, callbacks.object());  // handed back after the reads
}

TEST_F(TrackerTest, CurveSetsAsEvenlySpacedSamples)
{
    CCalGB g;
    g.CreateDefault();
    double points[256];
    std::fill(std::begin(points), std::end(points), -5.0);
    EXPECT_FALSE(g.GetCalibrated(kGA_Red, 256, points));  // no corrected curves yet
    EXPECT_EQ(points[0], -5.0);

    double linear[2] = {0.0, 1.0};
    for (int c = kGA_Red; c <= kGA_Blu; ++c)
        g.SetTarget(c, 2, linear);
    ASSERT_TRUE(g.GetTarget(kGA_Blu, 256, points));
    for (int i = 0; i < 256; i += 51)
        EXPECT_NEAR(points[i], i / 255.0, 1e-12) << i;
    EXPECT_FALSE(g.GetTarget(3, 256, points));  // channels are red, green and blue only
    EXPECT_FALSE(g.GetTarget(kGA_Red, 1, points));

    // The correction curves: same count copied, fewer resampled, more refused.
    const int32_t m = g.mCalibrationCurve[kGA_Grn]->GetNumberOfPoints();
    ASSERT_GE(m, 3);
    std::vector<double> same(static_cast<size_t>(m));
    for (int32_t i = 0; i < m; ++i)
        same[size_t(i)] = 0.5 * i / (m - 1);
    EXPECT_TRUE(g.SetCorrection(kGA_Grn, m, same.data()));
    EXPECT_DOUBLE_EQ(g.mCalibrationCurve[kGA_Grn]->GetY(m - 1), 0.5);
    const double three[3] = {0.0, 0.8, 1.0};
    EXPECT_TRUE(g.SetCorrection(kGA_Grn, 3, three));
    EXPECT_NEAR(g.mCalibrationCurve[kGA_Grn]->GetY((m - 1) / 2), 0.8, 0.01);
    std::vector<double> longer(size_t(m) + 1, 0.25);
    EXPECT_FALSE(g.SetCorrection(kGA_Grn, m + 1, longer.data()));
    EXPECT_NEAR(g.mCalibrationCurve[kGA_Grn]->GetY((m - 1) / 2), 0.8, 0.01);
}

// Older records carry fewer fields: version 3 has no curve or display name, version 4 no true white.
TEST_F(TrackerTest, OlderRecordVersionsRestoreWhatTheyCarry)
{
    for (const uint32_t version : {3u, 4u}) {
        SCOPED_TRACE(version);
        {
            GammaTracker tracker;
            Gamma* g = calibratedFirst(tracker);
            g->mUncWhiteTrue = {90.0, 99.0, 100.0};
            ASSERT_EQ(SaveProfileToDisk(g, "Old record", 1, true), 0);
        }
        const QString path = assignedProfile(0);
        QByteArray bytes = zentyr::test::readFile(path);
        for (const auto& row : zentyr::test::RawProfile::parse(bytes).rows)
            if (row.signature == "TCPt")
                for (int i = 0; i < 4; ++i)
                    bytes[int(row.offset) + tcpt::kVersion + i] = char(version >> (24 - 8 * i));
        zentyr::test::writeFile(path, bytes);

        GammaTracker tracker;
        tracker.Initialize(0);
        Gamma* g = tracker.GetGammaObject(0);
        char curve[1024];
        g->GetCurveName(curve);
        EXPECT_STREQ(curve, version == 3 ? "Restored" : "Curve 2.4");
        if (version == 3) {
            EXPECT_STREQ(g->mProfileMonitorName, "?");
        }
        EXPECT_EQ(g->mUncWhiteTrue.Y, g->mUncorrectedWhite.Y);
    }
}

// Readings that give no colorants (a capped or missing sensor's) make no profile: the
// matrix's report, the step's, its code, and the old profile stays the display's. Primaries
// never measured are saved with placeholders, as callers that save from defaults expect.
TEST_F(TrackerTest, ReadingsThatGiveNoColorantsMakeNoProfile)
{
    struct Case {
        const char* name;
        xyzColor primary;
        bool saved;
    };
    const Case cases[] = {
        {"one dark reading for every primary", {0.4, 0.42, 0.45}, false},
        {"readings of zero", {0.0, 0.0, 0.0}, false},
        {"never measured", {0.0, -1.0, 0.0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GammaTracker tracker;
        Gamma* g = calibratedFirst(tracker);
        ASSERT_EQ(SaveProfileToDisk(g, "Old", 1, true), 0);
        const QString old = assignedProfile(0);
        const QUrl oldUrl = g->mProfileURL;
        g->mCorrectedRed = g->mCorrectedGreen = g->mCorrectedBlue = c.primary;
        const QString file = userProfileFolder() + "/Next.icc";
        QFile::remove(file);
        lutorix::test::RecordingCallbacks::reports().clear();
        const int32_t code = SaveProfileToDisk(g, "Next", 1, true);
        const auto& reports = lutorix::test::RecordingCallbacks::reports();
        ASSERT_GE(reports.size(), 1u);
        EXPECT_EQ(reports[0].message, "#21");
        EXPECT_EQ(reports[0].code, kErrColorantMatrix);
        if (c.saved) {
            EXPECT_EQ(code, 0);
            EXPECT_EQ(reports.size(), 1u);
            EXPECT_TRUE(QFileInfo::exists(file));
            EXPECT_EQ(assignedProfile(0), file);
            continue;
        }
        EXPECT_EQ(code, kErrColorantMatrix);
        ASSERT_EQ(reports.size(), 2u);
        EXPECT_EQ(reports[1].code, kErrColorantMatrix);
        EXPECT_NE(reports[1].message.find("(4) >>>file://"), std::string::npos) << reports[1].message;
        EXPECT_FALSE(QFileInfo::exists(file));
        EXPECT_EQ(g->mProfileURL, oldUrl);
        EXPECT_EQ(assignedProfile(0), old);
        // No partial file is left beside the profiles.
        EXPECT_EQ(QDir(userProfileFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"Old.icc"});
    }
}

// The recorded kind becomes the object's, none included (its object is then gray balanced).
TEST_F(TrackerTest, TheRecordedCalibrationKindIsTheRestoredObjectsKind)
{
    const struct {
        int32_t kind;
        int32_t restoredClassKind;
    } rows[] = {{kGTCalNone, kGTCalGB}, {kGTCalG, kGTCalG}, {kGTCalGB, kGTCalGB}, {kGTCalRGB, kGTCalRGB}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        {
            GammaTracker tracker;
            Gamma* g = calibratedFirst(tracker);
            g->SetCalType(row.kind);
            ASSERT_EQ(SaveProfileToDisk(g, "Kind", 1, true), 0);
        }
        GammaTracker tracker;
        tracker.Initialize(0);
        Gamma* g = tracker.GetGammaObject(0);
        EXPECT_EQ(dynamic_cast<CCalG*>(g) != nullptr, row.restoredClassKind == kGTCalG);
        EXPECT_EQ(dynamic_cast<CCalGB*>(g) != nullptr, row.restoredClassKind == kGTCalGB);
        EXPECT_EQ(dynamic_cast<CCalRGB*>(g) != nullptr, row.restoredClassKind == kGTCalRGB);
        EXPECT_EQ(g->GetCalType(), row.kind);
    }
}

TEST_F(TrackerTest, LoadLUTAssignsTheCurrentProfileFileAsItIsOrSaysWhyNot)
{
    setDarkerLut(0);
    GammaTracker tracker;
    Gamma* g = calibratedFirst(tracker);
    // Characters a file URL would escape: the file reaches the colour device by its path alone.
    ASSERT_EQ(SaveProfileToDisk(g, "Warm #2 100%", 1, true), 0);
    const QString savedPath = userProfileFolder() + "/Warm #2 100%.icc";
    ASSERT_EQ(assignedProfile(0), savedPath);
    lutorix::test::RecordingCallbacks::reports().clear();

    ASSERT_TRUE(services.setTransferTables(displays[0].id, display::TransferTables::identity(256)).ok());
    EXPECT_EQ(LoadLUT(uuid(0)), 0);
    expectLutIsVcgt(services.transferTables(displays[0].id).value(), savedPath);
    EXPECT_EQ(assignedProfile(0), savedPath);
    EXPECT_TRUE(lutorix::test::RecordingCallbacks::reports().empty());

    const struct {
        const char* name;
        QString uuid;
        int32_t result;
        std::string failure;
    } rows[] = {
        {"unknown display", "no-such-display", kNoCurrentProfile, "(5)"},
        {"no display", "", kNoCurrentProfile, "(5)"},
        {"profile the colour device refuses", uuid(0), kLoadLUTRefused, "(262215143)"},
    };
    QFile damaged(savedPath);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("not a profile");
    damaged.close();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        lutorix::test::RecordingCallbacks::reports().clear();
        EXPECT_EQ(LoadLUT(row.uuid), row.result);
        ASSERT_EQ(lutorix::test::RecordingCallbacks::reports().size(), 1u);
        const lutorix::test::ErrorReport& report = lutorix::test::RecordingCallbacks::reports().front();
        EXPECT_EQ(report.code, row.result);
        EXPECT_NE(report.message.find(row.failure), std::string::npos) << report.message;
    }
}

// A load or a profile-name look-up that fails says why, once: the tray loads at every start and
// reload and the programs at every quit, and a home where the default profile cannot be written,
// or an assigned profile the colour device refuses, stays as it is between them.
TEST_F(TrackerTest, LoadLUTAndTheProfileNameSayTheCauseOfAFailureOnce)
{
    const QString refused = savedAsCurrentProfile("Refused");
    ASSERT_FALSE(refused.isEmpty());
    zentyr::test::writeFile(refused, "not a profile");
    // No folder can be made for the other display's default, as on a read-only home.
    const QString defaults = colordevice::defaultProfileFolder();
    QDir(defaults).removeRecursively();
    zentyr::test::writeFile(defaults, "not a folder");

    const struct {
        const char* name;
        int display;
        int32_t result;
        std::string failure, cause;
    } rows[] = {
        {"assigned profile refused", 0, kLoadLUTRefused, "(262215143)", "Refused.icc: not an ICC profile"},
        {"default profile not written", 1, kNoCurrentProfile, "(5)",
         "its folder " + defaults.toStdString() + " cannot be made: "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        lutorix::test::RecordingCallbacks::reports().clear();
        for (int load = 0; load < 3; ++load)
            EXPECT_EQ(LoadLUT(uuid(row.display)), row.result);
        ASSERT_EQ(lutorix::test::RecordingCallbacks::reports().size(), 1u) << "said at the first load only";
        const lutorix::test::ErrorReport& report = lutorix::test::RecordingCallbacks::reports().front();
        EXPECT_EQ(report.code, row.result);
        EXPECT_NE(report.message.find(row.failure), std::string::npos) << report.message;
        EXPECT_NE(report.message.find(row.cause), std::string::npos) << report.message;
    }
    // The name of that display's profile cannot be had either, and says why, once.
    lutorix::test::RecordingCallbacks::reports().clear();
    char path[kProfilePathBufferSize], name[kProfilePartBufferSize], extension[kProfilePartBufferSize];
    for (int lookUp = 0; lookUp < 3; ++lookUp) {
        EXPECT_EQ(GetMonitorProfileName(uuid(1), path, name, extension), 0);
        EXPECT_STREQ(name, "unknown");
    }
    ASSERT_EQ(lutorix::test::RecordingCallbacks::reports().size(), 1u);
    const std::string& named = lutorix::test::RecordingCallbacks::reports().front().message;
    EXPECT_NE(named.find(" (5)\nthe display's default profile could not be written: its folder " +
                         defaults.toStdString() + " cannot be made: "),
              std::string::npos)
        << named;
    // Neither the assignment nor what stands in the default's place was touched.
    EXPECT_EQ(assignedProfile(0), refused);
    EXPECT_EQ(zentyr::test::readFile(defaults), "not a folder");
}

// A load changes no assignment: the store keeps its bytes and its time, whether the display has
// a profile of its own or its default one.
TEST_F(TrackerTest, LoadLUTLeavesTheAssignmentStoreAsItIs)
{
    GammaTracker tracker;
    Gamma* g = calibratedFirst(tracker);
    ASSERT_EQ(SaveProfileToDisk(g, "Stored", 1, true), 0);
    const QString store = colordevice::ProfileStore::defaultFile();
    QFile file(store);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-3);
    ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    const QByteArray bytes = file.readAll();
    file.close();
    for (int display : {0, 1}) {
        SCOPED_TRACE(display);
        ASSERT_TRUE(services.setTransferTables(displays[display].id, display::TransferTables::identity(256)).ok());
        EXPECT_EQ(LoadLUT(uuid(display)), 0);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), bytes);
        EXPECT_EQ(file.fileTime(QFileDevice::FileModificationTime), old);
        file.close();
    }
    expectLutIsVcgt(services.transferTables(displays[0].id).value(), assignedProfile(0));
    EXPECT_EQ(assignedProfile(1), QString());
}

// A pipe named as a display's current profile is unreadable at once: the start does not wait
// for a writer that never comes. Should anything open it and wait, the watchdog's writer ends
// the wait (the test then fails instead of hanging).
TEST_F(TrackerTest, APipeAsTheCurrentProfileIsUnreadableWithoutWaiting)
{
    const QString path = savedAsCurrentProfile("Piped");
    ASSERT_FALSE(path.isEmpty());
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);

    std::atomic<bool> done{false}, waitedOn{false};
    std::thread watchdog([&] {
        while (!done) {
            // Opening for writing succeeds only while a reader is waiting on the pipe.
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                waitedOn = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    GammaTracker tracker;
    tracker.Initialize(0);
    int32_t kind = -1;
    const int16_t flavour = GetProfileFlavor(uuid(0), &kind);
    done = true;
    watchdog.join();
    EXPECT_FALSE(waitedOn);
    ASSERT_EQ(tracker.GetCount(), 2);
    EXPECT_EQ(flavour, kProfileIOError);
    EXPECT_EQ(kind, kGTCalGB);
}

// A vcgt that would black the display out is not loaded by the library either: assigned, it
// changes nothing; found in the assigned file later, the display stays linear and the load
// reports the refusal.
TEST_F(TrackerTest, LoadingAProfileWithZeroGammasKeepsTheDisplayLinear)
{
    QByteArray zeroGammas(48, '\0');
    const uchar type[] = {'v', 'c', 'g', 't', 0, 0, 0, 0, 0, 0, 0, 1};  // formula, all zero
    std::memcpy(zeroGammas.data(), type, sizeof type);
    QDir().mkpath(userProfileFolder());
    const QString path = userProfileFolder() + "/ZeroGammas.icc";
    const auto write = [&path](const QByteArray* vcgt) {
        cmsHPROFILE profile = cmsCreate_sRGBProfile();
        if (vcgt)
            cmsWriteRawTag(profile, cmsSigVcgtTag, vcgt->constData(), static_cast<cmsUInt32Number>(vcgt->size()));
        cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
        cmsCloseProfile(profile);
    };
    write(&zeroGammas);

    const QString before = assignedProfile(0);
    const display::TransferTables tables = services.transferTables(displays[0].id).value();
    EXPECT_FALSE(SetProfileForDisplay64(QUrl::fromLocalFile(path), uuid(0)));
    EXPECT_EQ(assignedProfile(0), before);
    EXPECT_EQ(services.transferTables(displays[0].id).value(), tables);
    write(nullptr);
    ASSERT_TRUE(SetProfileForDisplay64(QUrl::fromLocalFile(path), uuid(0)));
    write(&zeroGammas);
    lutorix::test::RecordingCallbacks::reports().clear();
    EXPECT_EQ(LoadLUT(uuid(0)), kLoadLUTRefused);
    EXPECT_EQ(services.transferTables(displays[0].id).value(), display::TransferTables::identity(256));
}
