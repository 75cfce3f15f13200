// The expert console's Measure Room through the room-light page on the simulated rig: the
// ZentyrC driver reading the simulated room light, the console over the program's own world.
#include "tests/zentyrcal/pages/RoomLightFixture.h"

#include "zentyrcal/app/HostExpertConsoleWorld.h"
#include "zentyrcal/pages/TGT_ExpertCalibrationSettings.h"

namespace zentyr::pages::test {
namespace {

// Puts the expert console on top of the running application of RoomLight. ModulePopups is built
// over the rig's globals and host, and HostExpertConsoleWorld over the application and those
// popups. The base fixture gets plain pointers to both, while the unique_ptrs here keep them alive
// until TearDown.
class ExpertConsoleRoomLight : public RoomLight {
protected:
    void SetUp() override
    {
        RoomLight::SetUp();
        // An ASSERT that fails inside the base SetUp leaves only that function, so the failure has
        // to be asked for here before calibration.globals is dereferenced.
        ASSERT_FALSE(HasFatalFailure());
        PopupsContext context;
        context.state = &popupsState;
        context.level = [] { return 2; };
        context.messages = &dialogs;
        context.toolWindows = &wizardApp.toolWindows();
        popups = std::make_unique<ModulePopups>(*calibration.globals, calibration.host, std::move(context));
        consoleWorld = std::make_unique<HostExpertConsoleWorld>(*application, *popups);
        expertPopups = popups.get();
        expertWorld = consoleWorld.get();
    }
    void TearDown() override
    {
        RoomLight::TearDown();  // the window and its pages before the worlds they use
        // Reverse order of building: the console world was given *popups, so it goes first.
        consoleWorld.reset();
        popups.reset();
    }
    TGT_ExpertCalibrationSettings& console()
    {
        // The cast is unchecked and relies on the page registered under kNumber being this class.
        return *static_cast<TGT_ExpertCalibrationSettings*>(sheet().page(TGT_ExpertCalibrationSettings::kNumber));
    }
    void openConsole()
    {
        openAtMeasurement();
        sheet().setCurrentNumber(TGT_ExpertCalibrationSettings::kNumber);
        console().OnSetActive();
    }
    // The label's height once the page has painted.
    int paintedHeight()
    {
        // repaint() paints before it returns, where update() would only queue a paint, so the
        // height read next is the one after painting.
        console().repaint();
        return console().AmbientLightLevel()->height();
    }

    PopupsState popupsState;
    std::unique_ptr<ModulePopups> popups;
    std::unique_ptr<HostExpertConsoleWorld> consoleWorld;
};

TEST_F(ExpertConsoleRoomLight, MeasureRoomReadsTheRoomThroughTheRoomLightPage)
{
    openConsole();
    QLabel& level = *console().AmbientLightLevel();
    ASSERT_EQ(level.text(), "Current Room Light Level is unknown");
    // Box and mode are noted before the click, so the test holds whatever the two start as.
    const bool checked = console().AmbientLightBox()->isChecked();
    const int64_t mode = display().mAmbientLight();

    sensor->setRoomLight({20, 0.3});
    console().MeasureAmbientButton()->click();
    EXPECT_EQ(level.text(), "Current Room Light Level is Medium");
    EXPECT_EQ(world->readings, 1);
    EXPECT_NEAR(storedReading().Y, 20, 2);
    EXPECT_EQ(console().AmbientLightBox()->isChecked(), checked) << "the box is not touched";
    EXPECT_EQ(display().mAmbientLight(), mode);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(ExpertConsoleRoomLight, ALongerLevelTextGrowsTheLabelOnceAtTheNextPaint)
{
    // The override is in place before the page opens; "#1" is where the level's name goes, hence
    // the text ending in "is Medium".
    textOverrides["Vosk3_10_Strings.IDS_Expert_AmbientLevel"] =
        "The level of the light in this room, as the sensor read it a moment ago, is #1";
    openConsole();
    QLabel& level = *console().AmbientLightLevel();
    const int line = level.height();
    ASSERT_EQ(line, 20);
    sensor->setRoomLight({20, 0.3});
    console().MeasureAmbientButton()->click();
    ASSERT_TRUE(level.text().endsWith("is Medium"));
    EXPECT_EQ(level.height(), line) << "not before the paint";
    const int grown = paintedHeight();
    EXPECT_GT(grown, line);
    EXPECT_EQ(paintedHeight(), grown) << "once";
}

}  // namespace
}  // namespace zentyr::pages::test
