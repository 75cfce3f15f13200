// The room-light switch: the ambient reading picks the set's member, and the sibling beside
// the current profile becomes the display's profile.
#include "common/texts/ZentyrStrings.h"
#include "tests/support/SimulatedRig.h"
#include "tests/zentyrcal/app/AppFixture.h"
#include "tests/zentyrcal/app/FakeDisplayProfile.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <lcms2.h>

#include <cmath>

using namespace zentyr;
using namespace zentyr::test;

namespace {

// ASSERT_TRUE returns from this helper only: a file that can't be opened marks the test as failed,
// but the calling test goes on. The destructor of QFile closes the file, so the bytes are on disk
// once the helper returns.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class AppRoomLightTest : public DisplayProfileFixture {
protected:
    // Level 1 and ambient mode 2 are both needed before a switch can happen. The tests below take
    // one of them away at a time, so they start from a state in which switching is possible.
    AppRoomLightTest()
    {
        setLevel(1);
        gamma.ambientMode = 2;
    }
    // The display's current profile is folder/name+extension; the siblings are written too.
    void useSet(const QString& current, const QString& extension, const QStringList& siblings)
    {
        displayProfile.currentName = current;
        displayProfile.currentExtension = extension;
        // Only the file name gets the dot; currentExtension stays as the row gave it. With "icc"
        // the file on disk is "Studio_high.icc" while the display reports "icc", so the code under
        // test has to join name and extension properly itself.
        QString dotted = extension;
        if (!dotted.isEmpty() && !dotted.startsWith('.'))
            dotted.prepend('.');
        displayProfile.currentPath = folder.filePath(current + dotted);
        // The current profile has to exist, because a switch is dropped when its file is gone. The
        // contents don't matter here; a name that also stands among the siblings is simply written
        // again.
        writeFile(displayProfile.currentPath, "current");
        for (const QString& sibling : siblings)
            writeFile(folder.filePath(sibling), "sibling");
    }
    QTemporaryDir folder;
};

TEST_F(AppRoomLightTest, TheReadingPicksTheSetsMember)
{
    const QStringList studioSet{"Studio_low.icc", "Studio_med.icc", "Studio_high.icc"};
    // The rows pin the two bounds that choose a member, 13 and 30, and that the fraction is cut
    // off before comparing: 13.9 becomes 13 and is still low, 30.7 becomes 30 and is still medium,
    // while 31 is the first high reading.
    const struct {
        const char* name;
        QString current, extension;
        double y;
        const char* switchedTo;  // nullptr: the display keeps its profile
    } rows[] = {
        {"medium room gets dark", "Studio_med", ".icc", 12.6, "Studio_low.icc"},
        {"13 is still low", "Studio_low", ".icc", 13.0, nullptr},
        {"13.9 counts as 13", "Studio_med", ".icc", 13.9, "Studio_low.icc"},
        {"30.7 is medium", "Studio_low", ".icc", 30.7, "Studio_med.icc"},
        {"31 is high", "Studio_med", ".icc", 31.0, "Studio_high.icc"},
        {"above 65 is high", "Studio_low", ".icc", 400.0, "Studio_high.icc"},
        {"high stays high", "Studio_high", ".icc", 66.0, nullptr},
        {"extension without its dot", "Studio_high", "icc", 2.0, "Studio_low.icc"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        app::App app(withProfile());
        // The fake belongs to the fixture and is shared by the rows, so a profile recorded by the
        // previous row would otherwise be counted in this one.
        displayProfile.profilesSet.clear();
        useSet(row.current, row.extension, studioSet);
        displayProfile.ambientY = row.y;
        app.DoRoomLightSwitch();
        if (!row.switchedTo) {
            EXPECT_TRUE(displayProfile.profilesSet.empty());
            continue;
        }
        ASSERT_EQ(displayProfile.profilesSet.size(), 1u);
        EXPECT_EQ(displayProfile.profilesSet[0].first, gamma.displayId);
        // The profile is handed over as an absolute path, with the sibling taken from the folder
        // of the current file.
        EXPECT_EQ(displayProfile.profilesSet[0].second,
                  QDir(folder.path()).absolutePath() + "/" + QString::fromUtf8(row.switchedTo));
    }
}

TEST_F(AppRoomLightTest, NamesOfTheSet)
{
    const struct {
        const char* name;
        bool result, low, med, high;
        const char* base;
    } rows[] = {
        {"Room_high", true, false, false, true, "Room"},   {"Room_low", true, true, false, false, "Room"},
        {"Room_med", true, false, true, false, "Room"},    {"_low", true, true, false, false, ""},
        {"Studio", false, false, false, false, "kept"},    {"Studio_mid", false, false, false, false, "kept"},
        {"Room_HIGH", false, false, false, false, "kept"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The flags start out true and the base holds a marker, so each row shows what the call
        // writes. A name outside the set clears all three flags but leaves the base alone; a name
        // that is just the suffix, "_low", matches with an empty base. The suffix is compared with
        // its case, hence "Room_HIGH" fails.
        bool low = true, med = true, high = true;
        QString base = "kept";
        EXPECT_EQ(app::App::IsRLSProfileName(QString::fromUtf8(row.name), low, med, high, base), row.result);
        EXPECT_EQ(low, row.low);
        EXPECT_EQ(med, row.med);
        EXPECT_EQ(high, row.high);
        EXPECT_EQ(base, QString::fromUtf8(row.base));
    }
}

TEST_F(AppRoomLightTest, WhatChangesNothingAndSaysNothing)
{
    app::App app(withProfile());
    QString newName = "stale";

    // Not a member of a set: no reading taken.
    for (const char* name : {"Studio", "Studio_mid"}) {
        SCOPED_TRACE(name);
        // A sibling is on disk, so it is the name alone that stops the switch.
        useSet(QString::fromUtf8(name), ".icc", {"Studio_low.icc"});
        app.DoRoomLightSwitch();
        EXPECT_FALSE(app.DoEvalRoomLightSwitching(QString::fromUtf8(name), newName));
        // The stale text is gone: the output is emptied even when the answer is false.
        EXPECT_EQ(newName, "");
    }
    EXPECT_EQ(displayProfile.readings, 0);

    // The member for the light is missing, or is no regular file.
    useSet("Dim_med", ".icc", {});
    // A reading of 2 asks for Dim_low.icc. It is absent at the first call and a directory at the
    // second, and neither may become the profile.
    displayProfile.ambientY = 2;
    app.DoRoomLightSwitch();
    QDir(folder.path()).mkdir("Dim_low.icc");
    app.DoRoomLightSwitch();

    // The current profile's file is gone.
    writeFile(folder.filePath("Gone_low.icc"), "sibling");
    // The name and path are set by hand instead of through useSet, which would create the file.
    // The reading is still 2 and Gone_low.icc exists, so only the missing current file stops the
    // switch.
    displayProfile.currentName = "Gone_med";
    displayProfile.currentPath = folder.filePath("Gone_med.icc");
    app.DoRoomLightSwitch();

    // A failed reading.
    useSet("Studio_high", ".icc", {"Studio_med.icc"});
    // 20 would lead to Studio_med.icc, which exists, so the failing read code is the only
    // obstacle. It is reset afterwards to keep it from hiding the reasons tested next.
    displayProfile.ambientY = 20;
    displayProfile.readCode = -1;
    app.DoRoomLightSwitch();
    displayProfile.readCode = 0;

    // Level 0 offers no switching; no display object.
    setLevel(0);
    app.DoRoomLightSwitch();
    EXPECT_FALSE(app.DoEvalRoomLightSwitching("Studio_high", newName));
    setLevel(1);
    gamma.present = false;
    app.DoRoomLightSwitch();

    // One check covers all the switches tried above, since nothing cleared the record in between.
    EXPECT_TRUE(displayProfile.profilesSet.empty());
    EXPECT_TRUE(dialogs.shown().empty());

    // Everything in place: the evaluation names the member without touching the display.
    gamma.present = true;
    // The same set and the reading of 20 now succeed, which proves that the refusals above came
    // from the single condition each one changed.
    EXPECT_TRUE(app.DoEvalRoomLightSwitching("Studio_high", newName));
    EXPECT_EQ(newName, "Studio_med");
    EXPECT_TRUE(displayProfile.profilesSet.empty());
}

TEST_F(AppRoomLightTest, OnlyRoomLightModeTwoIsSwitching)
{
    app::App app(withProfile());
    EXPECT_TRUE(app.IsRoomLightSwitchingOn());
    gamma.ambientMode = 1;
    EXPECT_FALSE(app.IsRoomLightSwitchingOn());
    gamma.ambientMode = 2;
    gamma.present = false;
    // A missing display object answers false here and raises nothing.
    EXPECT_FALSE(app.IsRoomLightSwitchingOn());
    EXPECT_FLOAT_EQ(app::App::AmbientVeryLowLevel(), 3.0f);
    EXPECT_FLOAT_EQ(app::App::AmbientModeratelyLowLevel(), 13.0f);
    EXPECT_FLOAT_EQ(app::App::AmbientMediumLevel(), 30.0f);
    EXPECT_FLOAT_EQ(app::App::AmbientHighLevel(), 65.0f);
}

// A display profile with a vcgt of this gamma on all three channels.
void writeCalibratedProfile(const QString& path, double vcgtGamma)
{
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    const double parameters[] = {vcgtGamma};
    // Parametric type 1 is a plain power, Y = X^gamma, so one parameter describes the curve.
    cmsToneCurve* curve = cmsBuildParametricToneCurve(nullptr, 1, parameters);
    cmsToneCurve* curves[3] = {curve, curve, curve};
    // Little CMS keeps its own copy of the tag's data, so the one curve can serve all three
    // channels and be freed right after. The tag has to be written before the profile is saved.
    cmsWriteTag(profile, cmsSigVcgtTag, curves);
    cmsFreeToneCurve(curve);
    cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
    cmsCloseProfile(profile);
}

TEST_F(AppRoomLightTest, AfterASwitchTheDisplayHasTheSiblingsProfileAndLut)
{
    SimulatedRig rig;
    const display::DisplayInfo shown = rig.display(0);
    const QString set = colordevice::profileFolders().user;
    QDir().mkpath(set);
    // Gamma 1.0 is a straight line and 1.8 is not, so a switch that failed to load the sibling's
    // curve would show in the tables.
    writeCalibratedProfile(set + "/Studio_med.icc", 1.0);
    writeCalibratedProfile(set + "/Studio_low.icc", 1.8);
    ASSERT_TRUE(rig.colorDevice().setProfile(shown.id, set + "/Studio_med.icc"));
    const display::TransferTables before = rig.tables(0);

    gamma.displayId = shown.id;
    // With the rig's device behind the fake, the switch reaches the simulated display, whose
    // profile and tables are read back below.
    displayProfile.colorDevice = &rig.colorDevice();
    displayProfile.currentName = "Studio_med";
    displayProfile.currentExtension = ".icc";
    displayProfile.currentPath = rig.colorDevice().profilePath(shown.id).value();
    displayProfile.ambientY = 5;
    app::App app(withProfile());
    app.DoRoomLightSwitch();

    EXPECT_EQ(rig.colorDevice().profilePath(shown.id).value(), QDir(set).absolutePath() + "/Studio_low.icc");
    const display::TransferTables after = rig.tables(0);
    ASSERT_GT(after.size(), 2);
    EXPECT_NE(after, before);
    // Gamma 1.8 at mid-scale.
    EXPECT_NEAR(display::TransferTables::lookUp(after.green, 0.5), std::pow(0.5, 1.8), 0.01);
    EXPECT_TRUE(dialogs.shown().empty()) << "a switch the desktop was told of says nothing";

    // The light rises again, and colord leaves the write unanswered: the display has the
    // sibling, and the user hears that the desktop's colour settings do not.
    displayProfile.desktopUntold = "colord did not answer in time";
    // The current name and path are the test's to keep up to date; left at Studio_med, the reading
    // of 20 would find the right member already in place and switch nothing.
    displayProfile.currentName = "Studio_low";
    displayProfile.currentPath = rig.colorDevice().profilePath(shown.id).value();
    displayProfile.ambientY = 20;
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    app.DoRoomLightSwitch();
    EXPECT_EQ(rig.colorDevice().profilePath(shown.id).value(), QDir(set).absolutePath() + "/Studio_med.icc");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].message,
              texts::ZentyrStrings::IDS_DesktopNotTold() + "\ncolord did not answer in time");
}

}  // namespace
