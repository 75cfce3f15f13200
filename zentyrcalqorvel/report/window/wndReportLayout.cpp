/*
 * Describes the report window as constant data: its frame, its controls in three creation batches,
 * and the events tied to wndReport's handlers. Small constexpr functions fix what controls of one
 * sort share, and each table entry adds its own page, colour, tab number or starting state.
 * PagePanel1 is listed before the controls placed in it, and each text page before its scrollbars.
 * Entries, parents and bindings are tied together by name strings, so a renamed control has to
 * change in all of them.
 */
#include "zentyrcalqorvel/report/window/wndReportLayout.h"

#include "common/ui/builder/TableCheck.h"
#include "zentyrcalqorvel/report/controls/ReportControlKinds.h"
#include "zentyrcalqorvel/report/text/ReportTextKinds.h"
#include "zentyrcalqorvel/report/window/wndReport.h"

namespace zentyr::qorvel {
namespace {

using namespace ui::builder;
using report::kFormattedTextKind;
using report::kReportTabPanelLook;
using report::kScrollbarKind;
using report::kTabPanelKind;
using report::kZoomPanelKind;

constexpr Look kLabel{"ReportLabel", {"System", 13}, {}, {}};
constexpr Look kCheckBox{"ReportCheckBox", {"System", 13}, {}, {}};
constexpr FontSpec kBoldLabel{"System", 13, true};
// For captions without a colour of their own. A colour reference has its colour written twice:
// NTSC is 0xFF8040 in both NTSCText and PercentNTSCText, so a changed colour needs both entries.
constexpr uint32_t kGrey = 0x9A9A9A;

// Positions in the tables are written for this size: Close ends at 1109 + 100 = 1209, which leaves
// 21 pixels to the right edge at 1230.
constexpr WindowSpec kWindowSpec = window(1230, 677)
                                       .framed(Frame::Document)
                                       .titled(key("Qorvel_Strings1.kAppTitle"))
                                       .limits({650, 500}, {32000, 32000})
                                       .sizable()
                                       .boxes(true, true, true, false)
                                       .placed(Placement::MainScreenCentre)
                                       .backIn(0x2F2F2F)
                                       .compositing(true)
                                       .menuBar(true);

// Section pages: read-only, normal view, no margins.
constexpr Property kSectionText[] = {{"Mode", 1}};
// Given to GammutText after sectionText has already passed kSectionText. Mode is repeated, so the
// page keeps the normal view whether this list adds to the first or takes its place.
constexpr Property kGamutText[] = {{"Mode", 1}, {"BottomMargin", 1.0}, {"DoubleBuffer", true}};
constexpr Property kCombinedText[] = {
    {"Mode", 0}, {"TopMargin", 0.8}, {"BottomMargin", 0.8}, {"LeftMargin", 0.8}, {"RightMargin", 0.8}};

// A see-through caption on one page of PagePanel1. The text is taken literally, so entries whose
// text comes from Qorvel_Strings1 pass an empty string and call withText(key(...)) afterwards, as
// StaticText1 does.
constexpr ControlSpec label(const char* name, int page, Place place, const char* text, uint32_t colour)
{
    return control(name, kind::Label, place)
        .in("PagePanel1")
        .onPanel(page)
        .withLook(kLabel)
        .withText(literal(text))
        .textIn(colour)
        .seeThrough();
}
// The tick box of a reference switch; its name stands in a separate label beside it: sRGBchkbx
// covers 88 to 109 and sRGBText starts at 108. A press on that label reaches the box through a
// MouseDown binding, so a new switch needs box, label and two bindings.
constexpr ControlSpec box(const char* name, int page, int left, const char* caption = "")
{
    return control(name, kind::CheckBox, {left, 37, 21, 17})
        .in("PagePanel1")
        .onPanel(page)
        .withLook(kCheckBox)
        .withText(literal(caption));
}
// The page must be the section's number, since wndReport's page handlers use the same ones:
// ToneText is 1 in both. Anchoring to all edges lets the text grow with the window; its top at 63
// leaves 2 pixels below the zoom panel, which ends at 37 + 24 = 61.
constexpr ControlSpec sectionText(const char* name, int page)
{
    return control(name, kFormattedTextKind, {22, 63, 1188, 531})
        .in("PagePanel1")
        .onPanel(page)
        .anchoredTo(kAllEdges)
        .locked()
        .with(kSectionText);
}
// The bar lies inside the named text page, so it takes no page number of its own. Direction shows
// in the shape, not in the numbering: FTScrollbar5 at 203 by 16 is horizontal, FTScrollbar3 at 16
// by 137 vertical.
constexpr ControlSpec scrollbar(const char* name, const char* text, Place place)
{
    return control(name, kScrollbarKind, place).in(text).noFocus();
}
// The default left lines the panel up with the text's right edge: 1138 + 72 and 22 + 1188 are both
// 1210. Page 0 passes 1151 instead, because PercentNTSCText ends at 1048 + 91 = 1139; that leaves
// the 12 pixels of kFiguresToZoomGap.
constexpr ControlSpec zoom(const char* name, int page, int left = 1138)
{
    return control(name, kZoomPanelKind, {left, 37, 72, 24})
        .in("PagePanel1")
        .onPanel(page)
        .anchoredTo(kTop | kRight)
        .seeThrough()
        .noFocus()
        .tab(9);
}

// Caption of the five boxes that start unticked; the ticked ones have an empty caption.
constexpr const char* kFiveSpaces = "     ";

// PagePanel1 has seven panels, numbered 0 to 6, and starts on 0. The ticked() calls set the
// references in use at the start: sRGB, AdobeRGB and both gammas here, P3 in the next batch, while
// NTSC starts off.
constexpr ControlSpec kControls0[] = {
    control("tabs", kTabPanelKind, {0, 0, 1230, 26})
        .anchoredTo(kLeft | kTop | kRight)
        .noFocus()
        .seeThrough()
        .with(kReportTabPanelLook),
    control("lblShowDisplayName", kind::Label, {-10, 629, 147, 29})
        .anchoredTo(kLeft | kBottom)
        .hidden()
        .withLook(kLabel)
        .withText(key("Qorvel_Strings1.kDisplayName"))
        .textIn(kGrey)
        .aligned(Align::Right)
        .seeThrough()
        .tab(4),
    control("lblDisplayName", kind::Label, {146, 629, 403, 29})
        .anchoredTo(kLeft | kBottom)
        .hidden()
        .withFont(kBoldLabel)
        .withText(literal("Untitled"))
        .textIn(kGrey)
        .seeThrough()
        .tab(5),
    control("ft", kFormattedTextKind, {650, 621, 58, 48}).hidden().with(kCombinedText).tab(6),
    control("Save", kind::PushButton, {989, 634, 100, 22}).anchoredTo(kRight | kBottom).hidden().tab(1),
    control("PagePanel1", kind::PagePanel, {1, 28, 1230, 580}).anchoredTo(kAllEdges).panelCount(7).startAt(0).tab(9),
    label("NTSCText", 0, {308, 37, 35, 20}, "NTSC", 0xFF8040).tab(1),
    box("NTSCchkbx", 0, 288, kFiveSpaces).tab(2),
    label("sRGBText", 0, {108, 37, 34, 20}, "sRGB", 0x00FF00).tab(3),
    box("sRGBchkbx", 0, 88).ticked().tab(1),
    label("AdobeRGBText", 0, {171, 37, 69, 20}, "AdobeRGB", 0xAA55FF).tab(5),
    box("AdobeRGBchkbx", 0, 151).ticked().tab(0),
    label("StaticText1", 0, {4, 37, 76, 20}, "", kGrey)
        .withText(key("Qorvel_Strings1.kReference"))
        .aligned(Align::Right)
        .tab(7),
    sectionText("UniformityText", 4).tab(0),
    scrollbar("FTScrollbar5", "UniformityText", {425, 421, 203, 16}).tab(0),
    scrollbar("FTScrollbar6", "UniformityText", {533, 250, 16, 177}).tab(1),
    label("gamma22text", 1, {303, 37, 37, 20}, "2.2", kGrey).tab(3),
    box("gamma22chkbx", 1, 280).withFont({"System", 0}).ticked().tab(4),
    label("gamma18text", 1, {243, 37, 25, 20}, "1.8", kGrey).tab(5),
    box("gamma18chkbx", 1, 219).withFont({"System", 0}).ticked().tab(6),
    label("StaticText2", 1, {22, 37, 191, 20}, "", kGrey)
        .withText(key("Qorvel_Strings1.kReferenceGamma"))
        .aligned(Align::Right)
        .tab(7),
    sectionText("ContrastText", 2).tab(0),
    scrollbar("FTScrollbar7", "ContrastText", {322, 329, 203, 16}).tab(0),
    scrollbar("FTScrollbar8", "ContrastText", {453, 158, 16, 137}).tab(1),
    sectionText("OSDText", 3).tab(0),
    scrollbar("FTScrollbar9", "OSDText", {18, 329, 203, 16}).tab(0),
    scrollbar("FTScrollbar10", "OSDText", {55, 158, 16, 137}).tab(1),
    sectionText("GammutText", 0).with(kGamutText).tab(8),
    scrollbar("FTScrollbar3", "GammutText", {436, 132, 16, 137}).hidden().tab(0),
    scrollbar("FTScrollbar4", "GammutText", {75, 416, 203, 16}).hidden().tab(1),
};

// These controls go into the PagePanel1 of the first batch. The switches for Rec2020, ACES AP1,
// ACES AP0 and DaVinci are created hidden and unticked, yet they have the same bindings as the
// visible ones.
constexpr ControlSpec kControls1[] = {
    sectionText("ToneText", 1).tab(8),
    scrollbar("FTScrollbar1", "ToneText", {589, 77, 16, 468}).tab(0),
    scrollbar("FTScrollbar2", "ToneText", {61, 486, 575, 16}).tab(1),
    zoom("zpUniformity", 4),
    zoom("zpTone", 1),
    zoom("zpContrast", 2),
    zoom("zpOSD", 3),
    zoom("zpCalibrationAccuracy", 5),
    sectionText("CalibrationAccuracyText", 5).tab(10),
    scrollbar("FTScrollbar12", "CalibrationAccuracyText", {60, 176, 16, 137}).tab(0),
    scrollbar("FTScrollbar11", "CalibrationAccuracyText", {104, 348, 203, 16}).tab(1),
    sectionText("MonitorRatingText", 6).tab(0),
    scrollbar("FTScrollbar13", "MonitorRatingText", {60, 176, 16, 137}).tab(0),
    scrollbar("FTScrollbar14", "MonitorRatingText", {104, 349, 203, 16}).tab(1),
    label("PercentAdobeRGBText", 0, {838, 37, 124, 20}, "NN% of AdobeRGB", 0xAA55FF).tab(10),
    label("PercentSRGBText", 0, {738, 37, 90, 20}, "NN% of sRGB", 0x00FF00).tab(11),
    zoom("zpMonitorRating", 6),
    zoom("zpGammut", 0, 1151),
    box("DCIP3chkbx", 0, 245).ticked().tab(12),
    label("DCIP3Text", 0, {265, 37, 19, 20}, "P3", 0x2B94E6).tab(13),
    label("PercentDCIP3Text", 0, {967, 37, 70, 20}, "NN% of P3", 0x2B94E6).tab(14),
    label("PercentNTSCText", 0, {1048, 37, 91, 20}, "NN% of NTSC", 0xFF8040).tab(15),
    label("Rec2020Text", 0, {371, 37, 58, 20}, "Rec2020", 0xFF2F92).hidden().tab(17),
    box("Rec2020chkbx", 0, 350, kFiveSpaces).hidden().tab(18),
    label("ACESAP1Text", 0, {453, 37, 70, 20}, "ACES AP1", 0x0433FF).hidden().tab(20),
    box("ACESAP1chkbx", 0, 433, kFiveSpaces).hidden().tab(21),
    label("ACESAP0Text", 0, {539, 37, 70, 20}, "ACES AP0", 0x941751).hidden().tab(22),
    box("ACESAP0chkbx", 0, 519, kFiveSpaces).hidden().tab(23),
    label("DavinciText", 0, {629, 37, 78, 20}, "DaVinci", 0x945200).hidden().tab(24),
    box("Davincichkbx", 0, 608, kFiveSpaces).hidden().tab(25),
};

constexpr ControlSpec windowLabel(const char* name, Place place, const char* text, uint32_t colour)
{
    return control(name, kind::Label, place).withLook(kLabel).withText(literal(text)).textIn(colour).seeThrough();
}

// Placed on the window itself, not on a page. The four percentage labels lie above the window's
// top edge, the lowest ending at -82 + 20 = -62, so they do not show where they are created
// although they are not marked hidden.
constexpr ControlSpec kControls2[] = {
    control("Close", kind::PushButton, {1109, 634, 100, 22})
        .anchoredTo(kRight | kBottom)
        .withText(key("Qorvel_Strings1.kClose"))
        .tab(10),
    control("Print", kind::PushButton, {999, 634, 100, 22})
        .anchoredTo(kRight | kBottom)
        .withText(key("Qorvel_Strings1.kPrint"))
        .tab(11),
    windowLabel("PercentRec2020Text", {822, -130, 108, 20}, "NN% of Rec2020", 0xFF2F92).tab(12),
    windowLabel("PercentACESAP1Text", {962, -130, 127, 20}, "NN% of ACES AP1", 0x0433FF).tab(13),
    windowLabel("PercentACESAP0Text", {962, -105, 127, 20}, "NN% of ACES AP0", 0x941751).tab(14),
    windowLabel("PercentDavinciText", {962, -82, 127, 20}, "NN% of Davinci", 0x945200).tab(15),
};

// The builder's own events; the tab panel, the zoom panels, the text pages and ft raise Qt
// signals, which the window connects itself.
constexpr Binding<wndReport> kBindings[] = {
    on("PagePanel1", Event::Change, &wndReport::PagePanel1_Change),
    on("Save", Event::Action, &wndReport::Save_Action),
    on("Print", Event::Action, &wndReport::Print_Action),
    on("Close", Event::Action, &wndReport::Close_Action),
    on("NTSCText", Event::MouseDown, &wndReport::NTSCText_MouseDown),
    on("NTSCchkbx", Event::Action, &wndReport::NTSCchkbx_Action),
    on("sRGBText", Event::MouseDown, &wndReport::sRGBText_MouseDown),
    on("sRGBchkbx", Event::Action, &wndReport::sRGBchkbx_Action),
    on("AdobeRGBText", Event::MouseDown, &wndReport::AdobeRGBText_MouseDown),
    on("AdobeRGBchkbx", Event::Action, &wndReport::AdobeRGBchkbx_Action),
    on("gamma22text", Event::MouseDown, &wndReport::gamma22text_MouseDown),
    on("gamma22chkbx", Event::Action, &wndReport::gamma22chkbx_Action),
    on("gamma18text", Event::MouseDown, &wndReport::gamma18text_MouseDown),
    on("gamma18chkbx", Event::Action, &wndReport::gamma18chkbx_Action),
    on("GammutText", Event::Paint, &wndReport::GammutText_Paint),
    on("DCIP3chkbx", Event::Action, &wndReport::DCIP3chkbx_Action),
    on("DCIP3Text", Event::MouseDown, &wndReport::DCIP3Text_MouseDown),
    on("Rec2020Text", Event::MouseDown, &wndReport::Rec2020Text_MouseDown),
    on("Rec2020chkbx", Event::Action, &wndReport::Rec2020chkbx_Action),
    on("ACESAP1Text", Event::MouseDown, &wndReport::ACESAP1Text_MouseDown),
    on("ACESAP1chkbx", Event::Action, &wndReport::ACESAP1chkbx_Action),
    on("ACESAP0Text", Event::MouseDown, &wndReport::ACESAP0Text_MouseDown),
    on("ACESAP0chkbx", Event::Action, &wndReport::ACESAP0chkbx_Action),
    on("DavinciText", Event::MouseDown, &wndReport::DavinciText_MouseDown),
    on("Davincichkbx", Event::Action, &wndReport::Davincichkbx_Action),
    on(kWindow, Event::KeyDown, &wndReport::windowKeyDown),
};

// The batches are passed in creation order, so a further one belongs at the end of this list and
// needs its own accessor below.
const DeclareWindow kDeclared{declare("wndReport", &kWindowSpec, {kControls0, kControls1, kControls2}, kBindings)};

}  // namespace

// These accessors return a reference and spans onto constexpr data with static storage, so callers
// can keep them for the whole run and own nothing.
const WindowSpec& ReportWindowTables::Layout() { return kWindowSpec; }
std::span<const ControlSpec> ReportWindowTables::_CreateControls0() { return kControls0; }
std::span<const ControlSpec> ReportWindowTables::_CreateControls1() { return kControls1; }
std::span<const ControlSpec> ReportWindowTables::_CreateControls2() { return kControls2; }
std::span<const Binding<wndReport>> ReportWindowTables::bindings() { return kBindings; }

}  // namespace zentyr::qorvel
