// The display object proxy the display records read and write, over the real library's
// objects on two simulated displays.
#include "common/plugins/GammaObject.h"
#include "platform/colordevice/DefaultProfile.h"
#include "tests/zentyrcal/app/GlobalsFixture.h"

#include <QFileInfo>

using namespace zentyr;
using namespace zentyr::test;
using Field = store::RecordGamma::Field;

namespace {

// Starts the globals over the base fixture's two displays, so each test finds a filled tracker and
// a current display object.
class GammaObjectTest : public GlobalsFixture {
protected:
    void SetUp() override
    {
        GlobalsFixture::SetUp();
        globals = std::make_unique<app::Globals>(services());
        globals->LoadPreferences();
        ASSERT_TRUE(globals->Constructor().ok());
    }
    // Declared in the derived class and so destroyed before the base's host, which lets the
    // globals release their library objects while the host still exists.
    std::unique_ptr<app::Globals> globals;
};

}  // namespace

TEST_F(GammaObjectTest, DisplayFactsOfEachObjectInTheTrackersOrder)
{
    std::vector<plugins::GammaObject> objects =
        plugins::GammaObject::trackerObjects(host, globals->gGammaTracker.get());
    // Stops here on a wrong count, because the loop uses the same index for the objects and for
    // displays.
    ASSERT_EQ(objects.size(), 2u);
    for (size_t i = 0; i < objects.size(); ++i) {
        SCOPED_TRACE(i);
        const plugins::GammaObject& gamma = objects[i];
        EXPECT_EQ(gamma.GetMonitorHandle(), displays[int(i)].id);
        EXPECT_EQ(gamma.GetDeviceUUIDString(), displays[int(i)].uuid);
        const store::MonitorBounds bounds = gamma.GetMonitorBounds();
        EXPECT_EQ(QRect(int(bounds.left), int(bounds.top), int(bounds.width), int(bounds.height)),
                  displays[int(i)].bounds);
        EXPECT_EQ(gamma.GetTargetName(), "2.2-6500");
        // No profile assigned yet: the display's generated default is current.
        const QString defaultName =
            colordevice::defaultProfileFileName(displays[int(i)].uuid, displays[int(i)].productName);
        // The name comes without its extension and the extension keeps its dot, so joining the two
        // gives the file name.
        QString name, extension;
        gamma.GetProfileName(name, extension);
        EXPECT_EQ(name + extension, defaultName);
        EXPECT_EQ(extension, ".icc");
        EXPECT_EQ(gamma.GetProfilePath(), colordevice::defaultProfileFolder() + "/" + defaultName);
    }
}

TEST_F(GammaObjectTest, RecordFieldsRoundTripThroughTheLibrary)
{
    std::vector<plugins::GammaObject> objects =
        plugins::GammaObject::trackerObjects(host, globals->gGammaTracker.get());
    ASSERT_EQ(objects.size(), 2u);
    plugins::GammaObject& gamma = objects[1];
    const Field fields[] = {Field::mDisplayType,          Field::mDisplayTechnology,  Field::mBacklightTechnology,
                            Field::mCalibrateThisDisplay, Field::mCertifyThisDisplay, Field::mHasBrightness,
                            Field::mHasContrast,          Field::mHasBacklight,       Field::mHasKelvinPresets,
                            Field::mHasKelvinSlider,      Field::mHasRGBSliders};
    // Each field gets its own number, 3 for the first up to 13 for the eleventh. A write that did
    // nothing could therefore not pass on a value left from the field before.
    int64_t value = 3;
    for (Field field : fields) {
        SCOPED_TRACE(static_cast<int>(field));
        gamma.setField(field, value);
        EXPECT_EQ(gamma.field(field), value);
        EXPECT_NE(objects[0].field(field), value);  // the other display's object is its own
        ++value;
    }
    // The index and the monitor type have accessors of their own, so the loop over Field does not
    // reach them.
    gamma.setDI_Index(7);
    EXPECT_EQ(gamma.mDI_Index(), 7);
    gamma.SetMonitorType(store::gamma_codes::kGA_MonitorProjector);
    EXPECT_EQ(gamma.GetMonitorType(), store::gamma_codes::kGA_MonitorProjector);
}

// Saves through the library's global function and reads back through the proxy, so both must agree
// on which profile is current.
TEST_F(GammaObjectTest, ASavedProfileIsTheDisplaysProfile)
{
    using Save = int32_t (*)(ZPObject*, ZPString*, int32_t, bool);
    auto save = global<Save>(
        "SaveProfileToDisk( gammaObj As Lutorix, name As String, singlePointGamma As Integer, setSysProfile As Boolean ) As Integer");
    // Holds the string for the length of the call, which gets only the bare pointer.
    plugin::StringRef name("Office.icc");
    // The last argument also makes the saved file the display's profile. A failed save ends the
    // test, since the checks below would then read the generated default.
    ASSERT_EQ(save(globals->gGamma.get(), name.get(), 1, true), 0);
    const plugins::GammaObject gamma(host, globals->gGamma);
    QString profileName, extension;
    gamma.GetProfileName(profileName, extension);
    // The saved name Office.icc comes back in two parts, Office and .icc.
    EXPECT_EQ(profileName, "Office");
    EXPECT_EQ(extension, ".icc");
    EXPECT_EQ(QFileInfo(gamma.GetProfilePath()).fileName(), "Office.icc");
    EXPECT_TRUE(QFileInfo::exists(gamma.GetProfilePath()));
}
