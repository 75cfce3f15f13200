// The before/after page's controls, made in two steps: the first (titles, canvas, the side
// panel with its proof and tuning pages, the sliders and the tuning buttons), then the second
// (the row under the canvas, the view buttons, the Shift poll, the frame lines, the last
// slider label and the three tool buttons that stay hidden).
#include "zentyrcal/pages/CAL_BeforeAfter.h"

#include "common/texts/Vosk3_10_WizardStringsCHANGED.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "zentyrcal/pages/WizardPageKit.h"

namespace zentyr::pages {
namespace {

using namespace ui::builder;

constexpr Look kTitle20{"BeforeAfterTitle", {"System", 20}, rgb(kCustomTextColor), {}};
constexpr Look kHeading16{"BeforeAfterHeading", {"System", 16}, rgb(kCustomTextColor), {}};
constexpr Look kEndLabel14{"BeforeAfterEndLabel", {"System", 14}, rgb(kCustomTextColor), {}};
constexpr Look kMessage14{"BeforeAfterMessage", {"System", 14}, rgb(0xFFFFFF), {}};
constexpr Look kImageRow13{"BeforeAfterImageRow", {"System", 13}, rgb(0x000000), {}};

// Controls in a group box lie on the group's panel page with it.
constexpr int kProofPage = 0, kTuningPage = 1;

// Line step 1, page step 20, live while dragged, no ticks.
constexpr Property kSliderSettings[] = {{"singleStep", 1}, {"pageStep", 20}, {"tracking", true}, {"tickPosition", 0}};
// The two view buttons stay down until the page releases them.
constexpr Property kTwoState[] = {{"checkable", true}};

// Page 1 of m_TabPanel. Places stay in page coordinates even for rows inside the panel: the Reset
// button's 788, 533 falls within the panel's own 756 to 972 by 191 to 620, so moving the panel
// means moving these rows too.
constexpr ControlSpec tuning(ControlSpec row) { return row.in("m_TabPanel").onPanel(kTuningPage); }
// Page 0, the one m_TabPanel starts on. DoUpdateProofTuneButtons passes the numbers 0 and 1
// straight to setCurrentIndex and compares against them, so kProofPage and kTuningPage can't be
// renumbered here alone.
constexpr ControlSpec proofPage(ControlSpec row) { return row.in("m_TabPanel").onPanel(kProofPage); }
// A plain rectangle behind one slider group, not a slider, whatever its name says. The holder rows
// come ahead of the group boxes in kControls0, and since Qt stacks a later sibling over an earlier
// one, the boxes and headings lie on top.
constexpr ControlSpec holder(const char* name, Place place)
{
    return tuning(control(name, "HelpRectangleOrrin", place))
        .filled(0x202020)
        .edged(1, 0x202020, 0x202020)
        .seeThrough();
}
constexpr ControlSpec pushButton(const char* name, Place place, TextRef caption)
{
    return control(name, "HelpPushButton", place).withText(caption);
}
// The four sliders share the name m_Slider and differ by index, which m_Slider_ValueChanged
// switches on: 0 brightness, 1 gamma, 2 and 3 the white point's x and y. The start values match
// what SlidersReset sets, 100 for slider 0 and the middle, 50, for the others, so a fresh page
// begins at no adjustment.
constexpr ControlSpec slider(int index, const char* group, Place place, int low, int high, int value)
{
    return control("m_Slider", "BSSliderControl", place)
        .member(index)
        .in(group)
        .range(low, high)
        .startAt(value)
        .seeThrough()
        .with(kSliderSettings);
}
// Lies 12 below the top of its slider: slider 0 is at 437 and its labels are at 449. A slider that
// moves needs its labels moved by the same amount.
constexpr ControlSpec endLabel(const char* name, const char* group, Place place, const char* textKey, Align align)
{
    return control(name, kind::Label, place)
        .in(group)
        .withLook(kEndLabel14)
        .withText(key(textKey))
        .wrapped()
        .aligned(align)
        .seeThrough();
}
constexpr ControlSpec heading(const char* name, Place place, const char* textKey)
{
    return tuning(control(name, kind::Label, place))
        .withLook(kHeading16)
        .withText(key(textKey))
        .wrapped()
        .aligned(Align::Left)
        .seeThrough();
}
// The box row names the panel page; the rows inside give just the box as parent. Rows are made in
// order, so a box comes before the rows that name it.
constexpr ControlSpec groupBox(const char* name, Place place)
{
    return tuning(control(name, kind::GroupBox, place)).seeThrough();
}
// The height of 100 is just a start: Event_Paint fits it to the wrapped text and leaves the
// position alone. Message1 begins at 340 and Message11 at 452, so Message1 can grow to 112 before
// the two overlap.
constexpr ControlSpec message(const char* name, Place place, const char* textKey)
{
    return proofPage(control(name, kind::Label, place))
        .withLook(kMessage14)
        .withText(key(textKey))
        .wrapped()
        .aligned(Align::Centre)
        .seeThrough();
}
constexpr ControlSpec viewButton(const char* name, Place place, const char* textKey)
{
    return control(name, kind::BevelButton, place)
        .withText(key(textKey))
        .backIn(0xE6E6E6)
        .textIn(0x000000)
        .with(kTwoState);
}

// Tab numbers count within one parent, or one page of m_TabPanel, so the same number in two group
// boxes is no clash. The tuning page uses 0 to 11, with the holders at 9 to 11 although they come
// first in the table.
constexpr ControlSpec kControls0[] = {
    control("BeforeYouBegin", kind::Label, {182, 135, 792, 24})
        .withLook(kHeading16)
        .withText(key("Vosk3_10_WizardStrings.IDS_CAL_BeforeAfter2"))
        .wrapped()
        .aligned(Align::Left)
        .seeThrough()
        .tab(4),
    control("ZentyrProofTitle", kind::Label, {174, 81, 800, 28})
        .withLook(kTitle20)
        .withText(key("Vosk3_10_Strings.IDS_ZentyrTune"))
        .aligned(Align::Left)
        .seeThrough()
        .tab(6),
    control("BeforeAfterCanvas", "ProofCanvas", {174, 170, 574, 450}).seeThrough().noFocus().tab(19),
    control("m_TabPanel", kind::PagePanel, {756, 191, 216, 429}).panelCount(2).startAt(kProofPage).tab(21),
    holder("BrightnessSlider", {760, 405, 207, 74}).tab(11),
    holder("GammaSlider", {760, 326, 207, 74}).changed<&ControlSpec::transparent>(false).tab(10),
    holder("WhitePointSliders", {760, 203, 207, 117}).tab(9),
    proofPage(
        pushButton("ActionButtonSwitch", {788, 568, 150, 22}, key("Vosk3_10_WizardStrings.IDS_CAL_BeforeAfter_Switch")))
        .tab(0),
    message("Message11", {767, 452, 195, 100}, "Vosk3_10_Strings.IDS_Switch_UnCalibrated").tab(1),
    message("Message1", {767, 340, 195, 100}, "Vosk3_10_Strings.IDS_Looking_At_Calibrated_View").tab(2),
    groupBox("GroupBox1", {764, 424, 200, 52}).tab(0),
    slider(0, "GroupBox1", {788, 437, 150, 16}, 50, 100, 100).tab(1),
    endLabel("StaticText10", "GroupBox1", {873, 449, 80, 24}, "Vosk3_10_Strings.IDS_Maximum", Align::Right).tab(0),
    endLabel("StaticText11", "GroupBox1", {775, 449, 80, 24}, "Vosk3_10_Strings.IDS_Lower", Align::Left).tab(2),
    heading("StaticText2", {775, 324, 178, 24}, "Vosk3_10_Strings.IDS_Gamma").tab(1),
    heading("StaticText12", {775, 203, 178, 24}, "Vosk3_10_Strings.IDS_WhitePoint").tab(2),
    heading("StaticText3", {775, 403, 178, 24}, "Vosk3_10_Strings.IDS_Brightness").tab(3),
    tuning(
        pushButton("m_ZentyrTuneSwitch", {788, 569, 150, 22}, key("Vosk3_10_WizardStrings.IDS_CAL_BeforeAfter_Switch")))
        .tab(4),
    tuning(pushButton("m_ZentyrTuneReset", {788, 533, 150, 22}, key("Vosk3_10_Strings.IDS_Reset"))).tab(5),
    tuning(pushButton("m_ZentyrTuneSave", {788, 497, 150, 22}, key("Vosk3_10_Strings.IDS_ProfileSave"))).tab(6),
    groupBox("GroupBox2", {764, 345, 200, 52}).tab(7),
    slider(1, "GroupBox2", {788, 358, 150, 16}, 0, 100, 50).tab(2),
    endLabel("StaticText9", "GroupBox2", {873, 370, 80, 24}, "Vosk3_10_Strings.IDS_Higher", Align::Right).tab(0),
    endLabel("StaticText8", "GroupBox2", {775, 370, 80, 24}, "Vosk3_10_Strings.IDS_Lower", Align::Left).tab(1),
    groupBox("GroupBox3", {764, 224, 200, 96}).tab(8),
    slider(2, "GroupBox3", {788, 237, 150, 16}, 0, 100, 50).tab(0),
    endLabel("StaticText4", "GroupBox3", {775, 249, 80, 24}, "Vosk3_10_Strings.IDS_Blue", Align::Left).tab(1),
    slider(3, "GroupBox3", {788, 279, 150, 16}, 0, 100, 50).tab(2),
    endLabel("StaticText5", "GroupBox3", {873, 249, 80, 24}, "Vosk3_10_Strings.IDS_Red", Align::Right).tab(3),
    endLabel("StaticText6", "GroupBox3", {775, 291, 80, 24}, "Vosk3_10_Strings.IDS_Purple", Align::Left).tab(4),
};

// The second step's rows; the tool buttons and FullScreenB are hidden at places of our own
// below the side panel.
QString proofModeRows()
{
    namespace W = texts::Vosk3_10_WizardStringsCHANGED;
    // Row order matters: ProofModePopup_Change takes row 1 as the user's own image, so the custom
    // entry must stay second. The constexpr table holds this function's address, so the strings
    // are fetched when it is called, not when the table is made.
    return W::kIDS_SoftProofPopup_Standard_Set() + QLatin1Char('\r') + W::kIDS_SoftProofPopup_Custom();
}

// StaticText7 goes into GroupBox3 from the first table, so this table can't be built without
// kControls0 before it. The visible bottom row starts at 636 or lower, clear of the canvas, which
// ends at 170 + 450 = 620.
constexpr ControlSpec kControls1[] = {
    endLabel("StaticText7", "GroupBox3", {873, 291, 80, 24}, "Vosk3_10_Strings.IDS_Green", Align::Right).tab(5),
    control("ProofModePopup", "HelpPopupMenu", {438, 640, 141, 20})
        .withFont({"System", 13})
        .rows(text(&proofModeRows), 0)
        .tab(25),
    control("ProofModeLabel", kind::Label, {317, 637, 114, 20})
        .withLook(kImageRow13)
        .withText(key("Vosk3_10_WizardStringsCHANGED.kIDS_SoftProof_Image"))
        .aligned(Align::Right)
        .seeThrough()
        .tab(26),
    control("ShiftTimer", "ShiftKeyTimer", {0, 0, 0, 0}).firing(200, TimerMode::Multiple),
    pushButton("FullScreenButton", {174, 636, 130, 22}, key("Vosk3_10_WizardStringsCHANGED.kIDS_SoftProof_FullScreen"))
        .tab(27),
    line("LineT", {648, 718, 748, 768}, 1, 0x000000).hidden().tab(8),
    line("LineB", {728, 718, 828, 768}, 1, 0x000000).hidden().tab(9),
    line("LineL", {573, 718, 673, 768}, 1, 0x000000).hidden().tab(10),
    line("LineR", {799, 718, 899, 768}, 1, 0x000000).hidden().tab(11),
    pushButton("OpenCustomButton", {590, 636, 156, 22}, key("Vosk3_10_WizardStringsCHANGED.kIDS_Open_Custom")).tab(24),
    viewButton("ZentyrProofButton", {756, 170, 109, 22}, "ProofStrings.kZentyrProofTitle").tab(28),
    viewButton("ZentyrTuneButton", {864, 170, 109, 22}, "Vosk3_10_Strings.IDS_ZentyrTune").tab(29),
    control("MagnifierButton", "VektToolButton", {756, 636, 22, 22}).hidden().tab(30),
    control("HandButton", "VektToolButton", {782, 636, 22, 22}).hidden().tab(31),
    control("FullScreenB", kind::BevelButton, {808, 636, 22, 22}).hidden().tab(32),
};

// One m_Slider row serves all four members, since the handler is given the index. The switch
// buttons of the proof page and the tuning page have handlers of their own, and both end in
// OnSwitchButton.
constexpr Binding<CAL_BeforeAfter> kBindings0[] = {
    on("ActionButtonSwitch", Event::Action, &CAL_BeforeAfter::ActionButtonSwitch_Action),
    on("m_Slider", Event::ValueChanged, &CAL_BeforeAfter::m_Slider_ValueChanged),
    on("m_ZentyrTuneSwitch", Event::Action, &CAL_BeforeAfter::m_ZentyrTuneSwitch_Action),
    on("m_ZentyrTuneReset", Event::Action, &CAL_BeforeAfter::m_ZentyrTuneReset_Action),
    on("m_ZentyrTuneSave", Event::Action, &CAL_BeforeAfter::m_ZentyrTuneSave_Action),
};

// Message1 and Message11 are made in the first table, so these bindings need both tables on the
// page. The three hidden tool buttons are bound as well, so showing one is enough to bring its
// handler into use.
constexpr Binding<CAL_BeforeAfter> kBindings1[] = {
    on("ProofModePopup", Event::Change, &CAL_BeforeAfter::ProofModePopup_Change),
    on("FullScreenButton", Event::Action, &CAL_BeforeAfter::FullScreenButton_Action),
    on("OpenCustomButton", Event::Action, &CAL_BeforeAfter::OpenCustomButton_Action),
    on("ZentyrProofButton", Event::Action, &CAL_BeforeAfter::ZentyrProofButton_Action),
    on("ZentyrTuneButton", Event::Action, &CAL_BeforeAfter::ZentyrTuneButton_Action),
    on("MagnifierButton", Event::Action, &CAL_BeforeAfter::MagnifierButton_Action),
    on("HandButton", Event::Action, &CAL_BeforeAfter::HandButton_Action),
    on("FullScreenB", Event::Action, &CAL_BeforeAfter::FullScreenB_Action),
    on("Message1", Event::MouseEnter, &CAL_BeforeAfter::Message1_MouseEnter),
    on("Message1", Event::MouseExit, &CAL_BeforeAfter::Message1_MouseExit),
    on("Message1", Event::MouseDown, &CAL_BeforeAfter::Message1_MouseDown),
    on("Message11", Event::MouseEnter, &CAL_BeforeAfter::Message11_MouseEnter),
    on("Message11", Event::MouseExit, &CAL_BeforeAfter::Message11_MouseExit),
    on("Message11", Event::MouseDown, &CAL_BeforeAfter::Message11_MouseDown),
};

// Hands declare() the same tables that CreateControls gives buildPage, so a changed row reaches
// both; a third control table would have to be added to both calls.
const DeclareWindow kDeclared{declare("CAL_BeforeAfter", nullptr, {kControls0, kControls1}, kBindings0, kBindings1)};

}  // namespace

// Has to run before the slider and tab methods, which look controls up through accessors such as
// m_Slider(i) and use the result without a null test.
void CAL_BeforeAfter::CreateControls()
{
    // One build for both steps: the builder makes the first step's rows before the second's,
    // and a failure while making a control leaves the ones before it on the page.
    buildPage(*this, m_controls, m_context, {kControls0, kControls1}, kBindings0, kBindings1);
}

}  // namespace zentyr::pages
