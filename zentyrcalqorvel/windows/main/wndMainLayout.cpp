/*
 * Lays out the main window as constant tables: one window specification, four arrays with its 103
 * controls in creation order, and one array that ties control events to wndMain handlers. Small
 * constexpr builders above the arrays turn a name, a page number and a place into a finished
 * ControlSpec, so that controls of one sort share look, text lookup and wrapping. Controls find
 * their parent and their handler by name alone, and each parent stands earlier in the tables than
 * its children. The tables leave the unnamed namespace by two ways: the declaration near the end
 * and the MainWindowTables accessors.
 */
#include "zentyrcalqorvel/windows/main/wndMainLayout.h"

#include "common/ui/builder/TableCheck.h"
#include "zentyrcalqorvel/report/controls/ReportControlKinds.h"
#include "zentyrcalqorvel/windows/main/wndMain.h"

namespace zentyr::qorvel {
namespace {

using namespace ui::builder;

// Used in two forms: wrapped in rgb() inside a Look, and as the bare number where a control sets
// its colour itself with textIn or backIn.
constexpr uint32_t kWhite = 0xFFFFFF;
// Reaches the screen only through the two prompt looks, so a change here recolours the step
// prompts and the explanations in the test boxes together.
constexpr uint32_t kGrey = 0x9A9A9A;
// Both edge colours of the test boxes and of Rectangle1. It equals the window's back colour, which
// kWindowSpec writes as its own literal, so changing one does not change the other.
constexpr uint32_t kEdge = 0x2F2F2F;

// Applied only by pageTitle, which gives each of the pages 0 to 12 its one title; page 13 has
// none.
constexpr Look kPageTitle{"MainPageTitle", {"System", 16}, rgb(kWhite), {}};
// The look prompt() falls back on when its caller names no other.
constexpr Look kPrompt{"MainPrompt", {"System", 16}, rgb(kGrey), {}};
// Two points smaller than kPrompt, in the same grey. Chosen for the measuring rows of page 10, the
// label beside txtGamma and the explanations in the test boxes, where there is less room.
constexpr Look kSmallPrompt{"MainSmallPrompt", {"System", 14}, rgb(kGrey), {}};
// Shared by the titles of the test boxes and the two labels above the popups in Rectangle1, so
// both halves of page 0 change together.
constexpr Look kBoxTitle{"MainBoxTitle", {"System", 16}, rgb(0xD1D1D1), {}};
// For PageTitle and txtInteractiveHelp, which are not children of PagePanel1 and therefore stay in
// view when the page changes.
constexpr Look kFrameHeading{"MainFrameHeading", {"System", 20}, rgb(kWhite), {}};
// A bare font and not a Look, so it carries no colour: btn_ClickToLearn has to add textIn(kWhite)
// itself.
constexpr FontSpec kLinkFont{"System", 16, false, false, true};

// The places in the control tables use this area to its last pixel: btn_ClickToLearn ends at 637 +
// 40 = 677 and HelpViewer at 1000 + 280 = 1280. Making the window smaller would cut both off. The
// title is a key into the string tables, not the text itself. The tables leave no room for the
// menu bar, since the content that holds the controls begins below it.
constexpr WindowSpec kWindowSpec = window(1280, 677)
                                       .framed(Frame::Document)
                                       .titled(key("Qorvel_StringsCHANGED.kQorvel_Title"))
                                       .limits({64, 64}, {32000, 32000})
                                       .boxes(true, true, false, false)
                                       .placed(Placement::MainScreenCentre)
                                       .shownAtCreation()
                                       .backIn(0x2F2F2F)
                                       .compositing(true)
                                       .menuBar(true);

// A control on one page of PagePanel1 (value 0 to 13), placed in window coordinates.
constexpr ControlSpec onPage(const char* name, const char* kindName, int value, Place place)
{
    // The value must stay within 0 to 13, because PagePanel1 is declared with panelCount(14). The
    // place is not relative to the panel: the panel begins at 170, 125, so a title at 182, 135
    // stands 12 to the right and 10 below its corner. Moving the panel therefore means moving the
    // places of its controls as well.
    return control(name, kindName, place).in("PagePanel1").onPanel(value);
}
// A page's white 16-point title.
constexpr ControlSpec pageTitle(const char* name, int value, Place place, const char* text)
{
    // Adds no wrapping; callers whose title may need a second line chain wrapped() themselves, as
    // PatchReadPromptText does. Pages of one test repeat the same key on a label of their own, for
    // example kToneResponse on pages 6, 7 and 8, so a renamed key has to be changed on each of
    // them.
    return onPage(name, kind::Label, value, place).withLook(kPageTitle).withText(key(text)).seeThrough();
}
// A grey multi-line prompt.
constexpr ControlSpec prompt(const char* name, int value, Place place, const char* text, const Look& look = kPrompt)
{
    // Wrapping is built in, so the height in the place has to hold as many lines as the longest
    // translation needs at that width. Labels that stand left of an input also chain
    // aligned(Align::Right): lblOSDSetting ends at 182 + 341 = 523 and its field begins at 542, so
    // the text stays next to the field whatever its length.
    return onPage(name, kind::Label, value, place).withLook(look).withText(key(text)).seeThrough().wrapped();
}
// A page's button, anchored to the right and bottom (the window is never resized).
constexpr ControlSpec stepButton(const char* name, int value, Place place, const char* text)
{
    // Gives the button its look and place but no action: that comes from the line with the same
    // name in kBindings, and without one a press reaches no handler. Buttons of different widths
    // keep a common right edge, for example 778 + 156 = 934 for cmdMeasureGamma and 818 + 116 =
    // 934 for cmdNextForLuminance. A wider button therefore needs a smaller left value. The Yes
    // and No buttons stand at the same places on pages 6 and 11.
    return onPage(name, kind::PushButton, value, place).anchoredTo(kRight | kBottom).withText(key(text));
}
// Black on white, empty.
constexpr ControlSpec field(const char* name, int value, Place place)
{
    // The kind is given as a string and has to match the name under which the control kind is
    // registered. Both colours are set because the window's own back colour is dark; with only one
    // of them set, the text could become hard to read.
    return onPage(name, "CopyPasteTextField", value, place).textIn(0x000000).backIn(kWhite);
}

// The four controls of a test box at top T: the help rectangle on page 0 and, inside it, the
// explanation, the title and the check box.
constexpr ControlSpec boxRectangle(const char* name, int top)
{
    // The only control of the box that names a page; the other three reach page 0 through this
    // parent. Its name is what they pass as box, so the two strings must be equal. A press
    // anywhere on the rectangle arrives at its MouseDown handler in kBindings. With a height of 70
    // the box ends exactly where the next one begins: 165 + 70 = 235.
    return onPage(name, "HelpRectangle", 0, {170, top, 549, 70}).filled(0x4D4D4D).edged(1, kEdge, kEdge);
}
// The caller must pass the same top here as to the box's rectangle. The place is worked out from
// top and not from the parent, so another value would draw the text over a different box.
constexpr ControlSpec boxExplanation(const char* name, const char* box, int top, const char* text)
{
    // Two lines high and just inside the frame: for the box at 165 it runs from 196 to 234, one
    // short of the box's end at 235. The tab position 0 is set here, so callers add none, unlike
    // those of the other box builders.
    return control(name, kind::Label, {229, top + 31, 482, 38})
        .in(box)
        .withLook(kSmallPrompt)
        .withText(key(text))
        .seeThrough()
        .wrapped()
        .tab(0);
}
// The key is often the one used for the title of the test's own pages, such as kGamut here and on
// pages 2 and 3, so the box and the steps it leads to carry the same words.
constexpr ControlSpec boxTitle(const char* name, const char* box, int top, const char* text)
{
    // Ends at top + 29, two above the explanation at top + 31. Its left edge, 229, is the
    // explanation's too, so the two texts line up to the right of the check box. Without wrapping,
    // a long translation has only this one line.
    return control(name, kind::Label, {229, top + 5, 476, 24})
        .in(box)
        .withLook(kBoxTitle)
        .withText(key(text))
        .seeThrough();
}
// No line in kBindings names a check box, so ticking one runs no handler of this window; its state
// has to be read from the control when it is needed.
constexpr ControlSpec boxCheck(const char* name, const char* box, int top)
{
    // Spans 204 to 222, which leaves 7 before the title at 229. Vertically it runs from top + 7 to
    // top + 27, so its middle, top + 17, is also that of the title, which runs from top + 5 to top
    // + 29.
    return control(name, kind::CheckBox, {204, top + 7, 18, 20}).in(box);
}
// The white-point box's title stands one lower and is wider.
constexpr ControlSpec whitePointTitle(const char* name, const char* box, int top, const char* text)
{
    // Starts from the ordinary title and replaces only its place, so look, key, parent and
    // transparency still follow boxTitle when that changes. For the box at 375 the title runs from
    // 381 to 405, still one above the explanation at 406.
    return boxTitle(name, box, top, text).changed<&ControlSpec::place>(Place{229, top + 6, 503, 24});
}

// The boxes' order on the screen, which differs from the creation order: the uniformity and
// accuracy boxes are created last, and accuracy before uniformity. The step of 70 equals the
// height in boxRectangle, so both must change together. Six boxes fill 165 to 585, exactly the
// span of Rectangle1 beside them (165 + 420). A seventh would end at 655, below the page panel's
// end at 620 and over the buttons at 592.
constexpr int kGamutTop = 165, kToneTop = 235, kContrastTop = 305, kWhitePointTop = 375, kUniformityTop = 445,
              kAccuracyTop = 515;

// 1-30.
constexpr ControlSpec kControls0[] = {
    control("PagePanel1", kind::PagePanel, {170, 125, 802, 495}).panelCount(14).startAt(0).tab(1),
    prompt("StaticText7", 4, {189, 185, 745, 45}, "Qorvel_Strings1.kStartWhitePrompt").tab(1),
    prompt("StaticText8", 6, {189, 185, 745, 72}, "Qorvel_Strings1.kDifferentGammaSettingsPrompt").tab(2),
    prompt("StaticText9", 5, {189, 185, 745, 45}, "Qorvel_Strings1.kStartGrayPrompt").tab(0),
    prompt("StaticText10", 7, {189, 185, 745, 38}, "Qorvel_Strings1.kSelectGammaPreset").tab(0),
    prompt("StaticText11", 7, {189, 233, 343, 72}, "Qorvel_Strings1.kEnterGammaPresetLabel", kSmallPrompt)
        .aligned(Align::Right)
        .tab(1),
    field("txtGamma", 7, {544, 237, 168, 22}).tab(0),
    pageTitle("StaticText12", 9, {182, 135, 759, 26}, "Qorvel_Strings1.kWhiteLuminanceAndContrast").tab(0),
    prompt("StaticText19", 8, {189, 175, 745, 64}, "Qorvel_Strings1.kGammaMeasurementsCompleted").tab(0),
    prompt("StaticText20", 10, {205, 375, 729, 47}, "Qorvel_Strings1.kSet0BrightnessMeasure", kSmallPrompt).tab(0),
    prompt("StaticText21", 10, {205, 185, 333, 21}, "Qorvel_Strings1.kLum0Brightness", kSmallPrompt).tab(1),
    prompt("StaticText22", 10, {205, 219, 333, 21}, "Qorvel_Strings1.kLum25Brightness", kSmallPrompt).tab(2),
    prompt("StaticText23", 10, {205, 253, 333, 21}, "Qorvel_Strings1.kLum50Brightness", kSmallPrompt).tab(3),
    prompt("StaticText24", 10, {205, 287, 333, 21}, "Qorvel_Strings1.kLum75Brightness", kSmallPrompt).tab(4),
    prompt("StaticText25", 10, {205, 319, 333, 21}, "Qorvel_Strings1.kLum100Brightness", kSmallPrompt).tab(5),
    field("EditField1", 10, {542, 184, 58, 22}).tab(6),
    field("EditField2", 10, {542, 218, 58, 22}).tab(7),
    field("EditField3", 10, {542, 252, 58, 22}).tab(8),
    field("EditField4", 10, {542, 286, 58, 22}).tab(9),
    field("EditField5", 10, {542, 318, 58, 22}).tab(10),
    prompt("StaticText26", 11, {189, 175, 745, 81}, "Qorvel_Strings1.kIfDisplayHasDifferentOSD").tab(0),
    prompt("StaticText27", 3, {189, 185, 748, 110}, "Qorvel_Strings1.kMeasurementsHaveBeenCompleted").tab(0),
    onPage("lstOSDSettings", kind::ListBox, 12, {542, 287, 265, 100}).tab(2),
    field("txtOSDSetting", 12, {542, 181, 265, 22}).tab(0),
    prompt("lblOSDSetting", 12, {182, 181, 341, 46}, "Qorvel_Strings1.kEnterNameOSDSetting")
        .aligned(Align::Right)
        .tab(3),
    onPage("cmdShowReport", kind::PushButton, 13, {304, 197, 87, 27})
        .withText(key("Qorvel_Strings1.kReport"))
        .withFont({"System", 0, true})
        .cancelButton()
        .tab(0),
    prompt("StaticText28", 2, {189, 185, 755, 144}, "Qorvel_Strings1.kStartGammaPrompt").tab(6),
    pageTitle("StaticText3", 1, {182, 135, 755, 26}, "Qorvel_Strings1.kSensorDarkCalibration").wrapped().tab(0),
    onPage("cmdNextForCalibration", kind::PushButton, 1, {754, 580, 180, 22})
        .withText(key("Qorvel_Strings1.kCalibrate"))
        .withFont({"System", 13})
        .tab(0),
    pageTitle("StaticText1", 4, {182, 135, 752, 26}, "Qorvel_Strings1.kScreenUniformity").tab(2),
};

// 31-60.
constexpr ControlSpec kControls1[] = {
    pageTitle("StaticText29", 5, {182, 135, 752, 26}, "Qorvel_Strings1.kScreenUniformity").tab(2),
    prompt("StaticText30", 12, {198, 287, 325, 32}, "Qorvel_Strings1.kOSDSettings").aligned(Align::Right).tab(5),
    pageTitle("PatchReadPromptText", 0, {182, 135, 752, 26}, "Qorvel_Strings1.kSelectTests").wrapped().tab(16),
    prompt("StaticText4", 1, {189, 185, 720, 74}, "Qorvel_Strings1.kDarkCalibrationPrompt").tab(1),
    pageTitle("StaticText32", 2, {182, 135, 755, 26}, "Qorvel_Strings1.kGamut").wrapped().tab(7),
    pageTitle("StaticText33", 3, {182, 135, 755, 26}, "Qorvel_Strings1.kGamut").wrapped().tab(1),
    pageTitle("StaticText34", 6, {182, 135, 752, 26}, "Qorvel_Strings1.kToneResponse").tab(3),
    pageTitle("StaticText35", 7, {182, 135, 752, 26}, "Qorvel_Strings1.kToneResponse").tab(2),
    pageTitle("StaticText36", 8, {182, 135, 752, 26}, "Qorvel_Strings1.kToneResponse").tab(2),
    prompt("StaticText37", 9, {189, 175, 745, 64}, "Qorvel_Strings1.kStartWhiteLuminanceAndContrastTest").tab(1),
    pageTitle("StaticText38", 10, {182, 135, 760, 26}, "Qorvel_Strings1.kWhitePointAtDifferentOSDSettings").tab(18),
    pageTitle("StaticText39", 11, {182, 135, 752, 26}, "Qorvel_Strings1.kWhitePointAtDifferentOSDSettings").tab(2),
    pageTitle("StaticText40", 12, {182, 135, 745, 26}, "Qorvel_Strings1.kWhitePointAtDifferentOSDSettings").tab(6),
    boxRectangle("GamutRect", kGamutTop).tab(42),
    boxExplanation("GamutTextExpl", "GamutRect", kGamutTop, "Qorvel_Strings1.kGamutExpl"),
    boxTitle("GamutText", "GamutRect", kGamutTop, "Qorvel_Strings1.kGamut").tab(2),
    boxCheck("chkGamut", "GamutRect", kGamutTop).tab(1),
    boxRectangle("ToneResponseRect", kToneTop).tab(44),
    boxExplanation("ToneResponseTextExpl", "ToneResponseRect", kToneTop, "Qorvel_Strings1.kToneResponseExpl"),
    boxTitle("ToneResponseText", "ToneResponseRect", kToneTop, "Qorvel_Strings1.kToneResponse").tab(1),
    boxCheck("chkToneResponse", "ToneResponseRect", kToneTop).tab(3),
    boxRectangle("WhiteLumAndContrastRect", kContrastTop).tab(45),
    boxExplanation("WhiteLumAndContrastTextExpl", "WhiteLumAndContrastRect", kContrastTop,
                   "Qorvel_Strings1.kBrightnessTest"),
    boxTitle("WhiteLumAndContrastText", "WhiteLumAndContrastRect", kContrastTop,
             "Qorvel_Strings1.kWhiteLuminanceAndContrast")
        .tab(1),
    boxCheck("chkWhiteLuminanceAndContrast", "WhiteLumAndContrastRect", kContrastTop).tab(4),
    boxRectangle("WhitePointOSDRect", kWhitePointTop).tab(46),
    boxExplanation("WhitePointAtOSDSettingsTextExpl", "WhitePointOSDRect", kWhitePointTop,
                   "Qorvel_Strings1.kWhitePointOnDifferentOSDTest"),
    boxCheck("chkWhitePointOSDsettings", "WhitePointOSDRect", kWhitePointTop).tab(5),
    whitePointTitle("WhitePointAtOSDSettingsText", "WhitePointOSDRect", kWhitePointTop,
                    "Qorvel_Strings1.kWhitePointAtDifferentOSDSettings")
        .tab(6),
    stepButton("Quit", 0, {822, 592, 115, 22}, "Qorvel_Strings1.kQuit").tab(13),
};

// 61-90.
constexpr ControlSpec kControls2[] = {
    stepButton("cmdBeginTests", 0, {222, 592, 161, 22}, "Qorvel_Strings1.kBeginTests").tab(7),
    stepButton("cmdNext_Page2", 2, {766, 579, 171, 25}, "Qorvel_Strings1.kStartTest").tab(8),
    stepButton("cmdNextGotoMeasureWhite", 3, {763, 579, 171, 25}, "Qorvel_Strings1.kNext").tab(2),
    stepButton("cmdMeasureWhite", 4, {763, 579, 171, 25}, "Qorvel_Strings1.kStartTest").tab(3),
    stepButton("cmdMeasureBlack", 5, {763, 579, 171, 25}, "Qorvel_Strings1.kStartTest").tab(3),
    stepButton("cmdNoGammaSetting", 6, {832, 579, 102, 25}, "Qorvel_Strings1.kNo").tab(0),
    stepButton("cmdYesGammaSetting", 6, {708, 579, 102, 25}, "Qorvel_Strings1.kYes").tab(1),
    stepButton("cmdMeasureGamma", 7, {778, 579, 156, 25}, "Qorvel_Strings1.kMeasure").tab(1),
    stepButton("cmdNextForLuminance", 8, {818, 579, 116, 25}, "Qorvel_Strings1.kNext").tab(1),
    stepButton("cmdNewMeasurentGamma", 8, {643, 579, 156, 25}, "Qorvel_Strings1.kNewMeasurement").tab(0),
    stepButton("cmdStartContrast", 9, {740, 579, 194, 25}, "Qorvel_Strings1.kStartTest").tab(2),
    stepButton("cmdOSDpresent", 11, {708, 579, 102, 25}, "Qorvel_Strings1.kYes").tab(0),
    stepButton("cmdMeasureBlack11", 11, {832, 579, 102, 25}, "Qorvel_Strings1.kNo").tab(1),
    stepButton("cmdGotoOSDsettings", 10, {790, 579, 144, 25}, "Qorvel_Strings1.kNext").tab(5),
    stepButton("cmdGotoOSDsettings1", 10, {663, 181, 169, 25}, "Qorvel_Strings1.kMeasure").tab(0),
    stepButton("cmdGotoOSDsettings11", 10, {663, 215, 169, 25}, "Qorvel_Strings1.kMeasure").tab(1),
    stepButton("cmdGotoOSDsettings12", 10, {663, 249, 169, 25}, "Qorvel_Strings1.kMeasure").tab(2),
    stepButton("cmdGotoOSDsettings13", 10, {663, 283, 169, 25}, "Qorvel_Strings1.kMeasure").tab(3),
    stepButton("cmdGotoOSDsettings14", 10, {663, 315, 169, 25}, "Qorvel_Strings1.kMeasure").tab(4),
    stepButton("cmdNextGotoOSDMeasurement", 12, {790, 579, 144, 25}, "Qorvel_Strings1.kNext").tab(2),
    stepButton("cmdAddOSDSetting", 12, {602, 220, 144, 25}, "Qorvel_Strings1.kAdd").tab(1),
    onPage("Rectangle1", kind::Rectangle, 0, {719, 165, 252, 420}).filled(0x393939).edged(1, kEdge, kEdge).tab(69),
    control("cmbDisplay", "HelpPopupMenu", {754, 221, 180, 20}).in("Rectangle1").tab(7),
    control("ShowPrevious", kind::PushButton, {754, 368, 183, 22})
        .in("Rectangle1")
        .anchoredTo(kRight | kBottom)
        .withText(key("Qorvel_Strings1.kViewReport"))
        .tab(9),
    control("ViewReportButton", kind::PushButton, {754, 502, 183, 22})
        .in("Rectangle1")
        .anchoredTo(kRight | kBottom)
        .withText(key("Qorvel_Strings1.kViewReport"))
        .hidden()
        .tab(10),
    control("PrintReportButton", kind::PushButton, {754, 542, 183, 22})
        .in("Rectangle1")
        .anchoredTo(kRight | kBottom)
        .withText(key("Qorvel_Strings1.kPrintReport"))
        .hidden()
        .tab(11),
    control("StaticText2", kind::Label, {754, 180, 217, 41})
        .in("Rectangle1")
        .withLook(kBoxTitle)
        .withText(key("Qorvel_Strings1.kSelectDisplayPrompt"))
        .seeThrough()
        .wrapped()
        .tab(5),
    control("BacklightPopup", "HelpPopupMenu", {754, 298, 180, 20})
        .in("Rectangle1")
        .rows(key("wndMain.IDS_BacklightListX"), 0)
        .tab(12),
    control("Label1", kind::Label, {754, 258, 205, 24})
        .in("Rectangle1")
        .withLook(kBoxTitle)
        .withText(key("wndMain.IDS_Backlight"))
        .seeThrough()
        .tab(13),
    boxRectangle("CalibrationAccuracyRect", kAccuracyTop).tab(71),
};

// 91-103.
constexpr ControlSpec kControls3[] = {
    boxExplanation("CalibrationAccuracyTextExpl", "CalibrationAccuracyRect", kAccuracyTop,
                   "Qorvel_Strings1.kCalibrationAccuracyExpl"),
    boxTitle("CalibrationAccuracyText", "CalibrationAccuracyRect", kAccuracyTop, "Qorvel_Strings1.kCalibrationAccuracy")
        .tab(1),
    boxCheck("chkCalibrationAccuracy", "CalibrationAccuracyRect", kAccuracyTop).tab(2),
    boxRectangle("UniformityRect", kUniformityTop).tab(72),
    boxTitle("UniformityText", "UniformityRect", kUniformityTop, "Qorvel_Strings1.kScreenUniformity").tab(1),
    boxCheck("chkScreenUniformity", "UniformityRect", kUniformityTop).tab(2),
    boxExplanation("UniformityTextExpl", "UniformityRect", kUniformityTop, "Qorvel_Strings1.kUniformityExpl"),
    control("PageTitle", kind::Label, {174, 81, 784, 32})
        .withLook(kFrameHeading)
        .withText(key("Qorvel_StringsCHANGED.kAdvancedAnalysis"))
        .seeThrough()
        .tab(1),
    control("HelpButton", kind::PushButton, {837, 81, 100, 22})
        .in("PageTitle")
        .withText(key("Qorvel_Strings1.IDS_Help"))
        .hidden()
        .tab(0),
    control("StatusBar1", report::kStautsBarCanvasKind, {10, 184, 160, 438}).seeThrough().noFocus().tab(3),
    control("txtInteractiveHelp", kind::Label, {990, 0, 280, 56})
        .withLook(kFrameHeading)
        .withText(key("Qorvel_StringsCHANGED.IDS_InteractiveHelp"))
        .aligned(Align::Centre)
        .seeThrough()
        .tab(6),
    control("btn_ClickToLearn", kind::Label, {990, 637, 280, 40})
        .withFont(kLinkFont)
        .textIn(kWhite)
        .withText(key("Qorvel_StringsCHANGED.IDS_ClickToLearn"))
        .aligned(Align::Centre)
        .seeThrough()
        .wrapped()
        .tab(7),
    control("HelpViewer", kind::HTMLViewer, {1000, 68, 280, 542}).tab(5),
};

// Every push button to its own Action; the boxes' presses, the two popups' changes, the help
// heading's press and the link's three events; the window's keys. Nothing else.
constexpr Binding<wndMain> kBindings[] = {
    on("cmdShowReport", Event::Action, &wndMain::cmdShowReport_Action),
    on("cmdNextForCalibration", Event::Action, &wndMain::cmdNextForCalibration_Action),
    on("GamutRect", Event::MouseDown, &wndMain::GamutRect_MouseDown),
    on("ToneResponseRect", Event::MouseDown, &wndMain::ToneResponseRect_MouseDown),
    on("WhiteLumAndContrastRect", Event::MouseDown, &wndMain::WhiteLumAndContrastRect_MouseDown),
    on("WhitePointOSDRect", Event::MouseDown, &wndMain::WhitePointOSDRect_MouseDown),
    on("Quit", Event::Action, &wndMain::Quit_Action),
    on("cmdBeginTests", Event::Action, &wndMain::cmdBeginTests_Action),
    on("cmdNext_Page2", Event::Action, &wndMain::cmdNext_Page2_Action),
    on("cmdNextGotoMeasureWhite", Event::Action, &wndMain::cmdNextGotoMeasureWhite_Action),
    on("cmdMeasureWhite", Event::Action, &wndMain::cmdMeasureWhite_Action),
    on("cmdMeasureBlack", Event::Action, &wndMain::cmdMeasureBlack_Action),
    on("cmdNoGammaSetting", Event::Action, &wndMain::cmdNoGammaSetting_Action),
    on("cmdYesGammaSetting", Event::Action, &wndMain::cmdYesGammaSetting_Action),
    on("cmdMeasureGamma", Event::Action, &wndMain::cmdMeasureGamma_Action),
    on("cmdNextForLuminance", Event::Action, &wndMain::cmdNextForLuminance_Action),
    on("cmdNewMeasurentGamma", Event::Action, &wndMain::cmdNewMeasurentGamma_Action),
    on("cmdStartContrast", Event::Action, &wndMain::cmdStartContrast_Action),
    on("cmdOSDpresent", Event::Action, &wndMain::cmdOSDpresent_Action),
    on("cmdMeasureBlack11", Event::Action, &wndMain::cmdMeasureBlack11_Action),
    on("cmdGotoOSDsettings", Event::Action, &wndMain::cmdGotoOSDsettings_Action),
    on("cmdGotoOSDsettings1", Event::Action, &wndMain::cmdGotoOSDsettings1_Action),
    on("cmdGotoOSDsettings11", Event::Action, &wndMain::cmdGotoOSDsettings11_Action),
    on("cmdGotoOSDsettings12", Event::Action, &wndMain::cmdGotoOSDsettings12_Action),
    on("cmdGotoOSDsettings13", Event::Action, &wndMain::cmdGotoOSDsettings13_Action),
    on("cmdGotoOSDsettings14", Event::Action, &wndMain::cmdGotoOSDsettings14_Action),
    on("cmdNextGotoOSDMeasurement", Event::Action, &wndMain::cmdNextGotoOSDMeasurement_Action),
    on("cmdAddOSDSetting", Event::Action, &wndMain::cmdAddOSDSetting_Action),
    on("cmbDisplay", Event::Change, &wndMain::cmbDisplay_Change),
    on("ShowPrevious", Event::Action, &wndMain::ShowPrevious_Action),
    on("ViewReportButton", Event::Action, &wndMain::ViewReportButton_Action),
    on("PrintReportButton", Event::Action, &wndMain::PrintReportButton_Action),
    on("BacklightPopup", Event::Change, &wndMain::BacklightPopup_Change),
    on("CalibrationAccuracyRect", Event::MouseDown, &wndMain::CalibrationAccuracyRect_MouseDown),
    on("UniformityRect", Event::MouseDown, &wndMain::UniformityRect_MouseDown),
    on("HelpButton", Event::Action, &wndMain::HelpButton_Action),
    on("txtInteractiveHelp", Event::MouseDown, &wndMain::txtInteractiveHelp_MouseDown),
    on("btn_ClickToLearn", Event::MouseEnter, &wndMain::btn_ClickToLearn_MouseEnter),
    on("btn_ClickToLearn", Event::MouseExit, &wndMain::btn_ClickToLearn_MouseExit),
    on("btn_ClickToLearn", Event::MouseDown, &wndMain::btn_ClickToLearn_MouseDown),
    on(kWindow, Event::KeyDown, &wndMain::windowKeyDown),
};

// Built during static initialisation, before the window exists. That works because the
// specification and the arrays are constexpr and so are complete before any such constructor runs.
// The order of the four arrays counts: CalibrationAccuracyRect is the last row of kControls2, and
// its explanation, title and check box open kControls3. A new array has to be added both here and
// to the accessors below.
const DeclareWindow kDeclared{
    declare("wndMain", &kWindowSpec, {kControls0, kControls1, kControls2, kControls3}, kBindings)};

}  // namespace

// Hands out a reference to a constant of static storage, so callers may keep it for as long as the
// program runs.
const WindowSpec& MainWindowTables::Layout() { return kWindowSpec; }
// The span views the array itself and takes its length from it, so rows can be added without a
// count to maintain here. PagePanel1 is the first row, ahead of all the controls that name it as
// their parent.
std::span<const ControlSpec> MainWindowTables::_CreateControls0() { return kControls0; }
// Holds four complete test boxes, each as a rectangle followed by its three children; the
// white-point box has its check box before its title.
std::span<const ControlSpec> MainWindowTables::_CreateControls1() { return kControls1; }
// Rectangle1 and the controls inside it are in this part, the rectangle first. Those children name
// no page of their own and appear with it on page 0.
std::span<const ControlSpec> MainWindowTables::_CreateControls2() { return kControls2; }
// The shortest part, with 13 rows after three of 30. From PageTitle on, its controls lie outside
// PagePanel1: they frame the pages and do not change with them.
std::span<const ControlSpec> MainWindowTables::_CreateControls3() { return kControls3; }
// The entries are pointers to member functions. Where a handler is virtual, a call through its
// pointer reaches the override of a derived class, so a subclass of wndMain can replace a handler
// without a table of its own. Event_KeyDown takes only the key, so the window's keys are bound to
// windowKeyDown, which accepts the extra index and drops it.
std::span<const Binding<wndMain>> MainWindowTables::bindings() { return kBindings; }

}  // namespace zentyr::qorvel
