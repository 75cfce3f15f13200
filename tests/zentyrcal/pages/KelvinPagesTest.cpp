// The colour-temperature pages in the real main window over the real libraries: the
// temperature they name for each kind of target white, the first placeholder only, and the
// routes from page 21 through them by the display's control flags and room-light mode.
#include "tests/zentyrcal/pages/CalibrationSettingsFixture.h"

namespace zentyr::pages::test {
namespace {

using Field = store::RecordGamma::Field;

// Base for the tests of pages 5 and 6. The helpers work on the current display's record and on the
// open sheet, so a test calls start() and then open() before it uses them.
class KelvinPages : public CalibrationSettings {
protected:
    // Hides the base start() and fixes the display count at 1, leaving the mode to the test. No
    // test here queues a dialog answer, so the settings page's notice is marked as dismissed
    // beforehand and Next can leave page 21 without one.
    void start(int mode = 2)
    {
        CalibrationSettings::start(1, mode);
        globals->gNewPrefs->SetValue("dontShowAgain_RLS_CalibrationSettings", true);
    }
    // The cast is unchecked, so the number has to be 5 or 6; another page's number would give a
    // reference of the wrong type.
    CLR_KelvinPage& kelvinPage(int number) { return *static_cast<CLR_KelvinPage*>(sheet().page(number)); }
    // Enters the page before reading, because the text is filled in on entry. The page stays shown
    // afterwards, so a second call for the same page needs another page in between to count as a
    // new entry.
    QString instruction(int number)
    {
        go(number);
        return kelvinPage(number).m_Instructions()->text();
    }
    // Takes plain integers rather than booleans so that a test can store a value such as 2, which
    // the routing must not take for a set flag.
    void flags(int presets, int slider)
    {
        current().setField(Field::mHasKelvinPresets, presets);
        current().setField(Field::mHasKelvinSlider, slider);
    }
};

// A positive target is named as it stands and -1 is named as 6500. The other whites go by their
// chromaticity, which is why D65 reads 6501K and not 6500K.
TEST_F(KelvinPages, TheInstructionNamesTheTargetTemperature)
{
    start();
    open();
    struct Case {
        const char* name;
        std::function<void()> target;
        const char* kelvin;
    } cases[] = {
        {"6500 K", [this] { setTargetKelvin(6500); }, "6500K"},
        {"not adjusted", [this] { setTargetKelvin(-1); }, "6500K"},
        {"9300 K", [this] { setTargetKelvin(9300); }, "9300K"},
        {"5000 K", [this] { setTargetKelvin(5000); }, "5000K"},
        {"chromaticity of D65", [this] { setTargetWhite(0.3127, 0.329, 1 - 0.3127 - 0.329); }, "6501K"},
        {"D65", [this] { setTargetKelvin(-65); }, "6501K"},
        {"D50", [this] { setTargetKelvin(-50); }, "4991K"},
        {"D75", [this] { setTargetKelvin(-75); }, "7509K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.target();
        // Alternating between 5 and 6 makes each read a fresh entry: the target changes while page
        // 6 is shown, then 5 is entered, then 6.
        for (int number : {5, 6})
            EXPECT_TRUE(instruction(number).contains(QString(" White Point of %1").arg(c.kelvin))) << number;
    }
    // The loop ends on D75, so the target is set again before the full endings of the two texts
    // are compared.
    setTargetKelvin(6500);
    EXPECT_TRUE(instruction(5).endsWith(
        "the desired White Point of 6500K. If an exact match is not available then choose the next higher setting."));
    EXPECT_TRUE(instruction(6).endsWith("to the desired White Point of 6500K."));
}

// The library keeps no zero white, but a record could: the number is still a defined one.
TEST(KelvinToShow, AZeroWhiteOfCodeZeroGivesADefinedTemperature)
{
    // Code 0 sends the calculation to the white itself. The result is compared with the library's
    // own answer for a zero white, so the test asks for agreement and not for a particular number.
    const int64_t kelvin = kelvinToShow(0, {0, 0, 0});
    EXPECT_EQ(kelvin, colour::XYZ2Kelvin({0, 0, 0}));
    EXPECT_EQ(kelvinInstruction("White Point of #1K", kelvin), QString("White Point of %1K").arg(kelvin));
    // With code -1 the white is not consulted: zero or not, the answer is 6500. A positive code
    // such as 9300 likewise wins over the white passed with it.
    EXPECT_EQ(kelvinToShow(-1, {0, 0, 0}), 6500);
    EXPECT_EQ(kelvinToShow(9300, {0.3, 0.3, 0.3}), 9300);
}

TEST_F(KelvinPages, OnlyTheFirstPlaceholderIsReplaced)
{
    // The override goes in ahead of start(), so it holds however early the pages fetch their
    // texts. Its second #1 must survive: "Set #1K, not #1K." becomes "Set 9300K, not #1K."
    textOverrides["Vosk3_10_WizardStrings.IDS_CLR_KelvinSlider1"] = "Set #1K, not #1K.";
    start();
    open();
    setTargetKelvin(9300);
    EXPECT_EQ(instruction(6), "Set 9300K, not #1K.");
}

TEST_F(KelvinPages, AnEntryAfterATargetChangeShowsTheNewValue)
{
    start();
    open();
    setTargetKelvin(5000);
    EXPECT_TRUE(instruction(5).contains("5000K"));
    setTargetKelvin(9300);
    // Page 5 is already shown, so the detour through page 21 is what makes the next read a new
    // entry. Without it the text would still be the one filled in for 5000.
    go(21);
    EXPECT_TRUE(instruction(5).contains("9300K"));
}

TEST_F(KelvinPages, TheTwinsDifferOnlyWhereTheirTableSays)
{
    start();
    open();
    struct Case {
        int number;
        const char* title;
        const char* panel;
        const char* picture;
        const char* help;
    } cases[] = {{5, "Adjust Color Temperature Preset", "Canvas2", "Canvas3", "CLR_AdjustKelvinPresets.htm"},
                 {6, "Adjust Color Temperature Slider", "Rectangle1", "Canvas1", "CLR_AdjustKelvinSlider.htm"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        CLR_KelvinPage& shownPage = kelvinPage(c.number);
        EXPECT_EQ(shownPage.ScreenTitle()->text(), c.title);
        EXPECT_EQ(shownPage.panel()->objectName(), c.panel);
        EXPECT_EQ(shownPage.picture()->objectName(), c.picture);
        EXPECT_EQ(place(&shownPage, shownPage.panel()), QRect(171, 169, 450, 450));
        EXPECT_EQ(place(&shownPage, shownPage.picture()), QRect(655, 170, 288, 288));
        EXPECT_EQ(shownPage.m_Instructions()->parentWidget(), shownPage.panel());
        EXPECT_EQ(shownPage.StaticText2()->text(), "On your display adjust to the desired white point ");
        EXPECT_EQ(shownPage.fHelpFileName, c.help);
        EXPECT_FALSE(static_cast<ui::builder::Canvas*>(shownPage.picture())->backdrop().isNull());
    }
}

TEST_F(KelvinPages, RoutesFromTheSettingsPageByTheControlFlags)
{
    struct Case {
        const char* name;
        int presets, slider;
        int64_t roomLight;
        std::vector<int> route;
    } cases[] = {
        {"both", 1, 1, 0, {21, 5, 6, 1}},
        {"slider only", 0, 1, 0, {21, 6, 1}},
        {"presets only", 1, 0, 0, {21, 5, 1}},
        {"flag 2 counts as none", 2, 2, 0, {21, 1}},
        {"room light on", 1, 1, 1, {21, 5, 6, 34, 18, 1}},
    };
    start(1);
    // Each case starts from a newly opened sheet and writes both flags and the room light, so
    // nothing carries over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        flags(c.presets, c.slider);
        current().setAmbientLight(c.roomLight);
        go(21);
        // The popup is set after page 21 is entered and has to agree with the record: row 1 for
        // room light on, row 2 for the cases without it.
        page().m_ListAmbientLight()->setCurrentIndex(c.roomLight == 1 ? 1 : 2);
        std::vector<int> route{shown()};
        // The longest expected route has six pages. The limit of eight ends the walk if a wrong
        // route circles, so the test fails on the comparison instead of hanging.
        while (shown() != 1 && route.size() < 8) {
            next();
            route.push_back(shown());
        }
        EXPECT_EQ(route, c.route);
    }
    // The way back is checked with both flags set: Back from 6 must stop at 5 and not jump to 21.
    open();
    flags(1, 1);
    go(21);
    next();
    next();
    ASSERT_EQ(shown(), 6);
    back();
    EXPECT_EQ(shown(), 5);
}

}  // namespace
}  // namespace zentyr::pages::test
