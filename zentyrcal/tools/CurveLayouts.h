/*
 * Constexpr helpers that return one table row each, with the place, parent, look and anchors the
 * windows have in common. A window's table chains whatever differs onto the result, such as a tab
 * position, a text or linked properties. Rows refer to each other by name only, so a renamed box
 * or group has to be renamed in the links and parents here too.
 */
#pragma once
// The rows the three curve windows' tables share: group frames, the channel popup, the "Show"
// boxes and their legends, the headings, the graph and the arrow pairs under it.
#include "common/ui/builder/ControlRecords.h"

namespace zentyr::tools::curve_layouts {

using namespace ui::builder;

inline constexpr Look kLegendLook{"CurveLegend", {"System", 0}, rgb(0x9A9A9A), {}};
inline constexpr Look kEditorHeadingLook{"CurveEditorHeading", {"System", 13}, rgb(0xBCBCBC), {}};
inline constexpr Look kViewHeadingLook{"CurveViewHeading", {"System", 13}, rgb(0xDCDCDC), {}};

// LinkCtl has to spell the box's control name exactly; the compiler does not check the string.
inline constexpr Property kLinkedToTarget[] = {
    {"LinkCtl", "m_ShowTarget"}, {"LinkCtlIndex", -1}, {"MouseDownOnTextOnly", true}};
inline constexpr Property kLinkedToUncalibrated[] = {
    {"LinkCtl", "m_ShowUncalibrated"}, {"LinkCtlIndex", -1}, {"MouseDownOnTextOnly", true}};
inline constexpr Property kLinkedToCalibrated[] = {
    {"LinkCtl", "m_ShowCalibrated"}, {"LinkCtlIndex", -1}, {"MouseDownOnTextOnly", true}};
inline constexpr Property kLinkedToCorrection[] = {
    {"LinkCtl", "m_ShowCorrection"}, {"LinkCtlIndex", -1}, {"MouseDownOnTextOnly", true}};

inline constexpr Property kEditorGraph[] = {{"xTickLabelFormat", "-#.#"}, {"yTickLabelFormat", "-#.#"}};

// The arrow pairs' left edges by index; point index + 1 is the one each moves.
inline constexpr int kArrowLefts[] = {96, 134, 172, 210, 249, 287, 326, 363, 401};

// Anchored to the bottom right corner, so the buttons move with it when the window is resized.
constexpr ControlSpec button(const char* name, Place place, const char* textKey)
{
    return control(name, kind::PushButton, place).withText(key(textKey)).anchoredTo(kRight | kBottom);
}

constexpr ControlSpec roundGroup(const char* name, Place place)
{
    return control(name, "RoundRectangle", place).anchoredTo(kTop | kRight);
}

constexpr ControlSpec channelPopup(Place place)
{
    return control("m_Channel", kind::PopupMenu, place)
        .rows(key("Vosk3_10_Strings.IDS_Curves2"), 0)
        .anchoredTo(kTop | kRight);
}

constexpr ControlSpec showBox(const char* name, int top, int left = 508)
{
    // Places are counted from the window, not from the group: left 508 is 11 inside a GroupBox2
    // that starts at 497. The box starts ticked, so a window that opens with fewer curves must
    // clear it before its first drawing.
    return control(name, kind::CheckBox, {left, top, 18, 18}).in("GroupBox2").ticked().anchoredTo(kTop | kRight);
}

constexpr ControlSpec legend(const char* name, int top, int height, const char* textKey, int left = 531)
{
    return control(name, "StaticTextEX", {left, top, 114, height})
        .in("GroupBox2")
        .withText(key(textKey))
        .withLook(kLegendLook)
        .wrapped()
        .seeThrough();
}

constexpr ControlSpec heading(const char* name, int top, const char* textKey, int left = 503,
                              const Look& look = kEditorHeadingLook)
{
    return control(name, kind::Label, {left, top, 146, 20})
        .withText(key(textKey))
        .withLook(look)
        .seeThrough()
        .anchoredTo(kTop | kRight);
}

constexpr ControlSpec editorGraph(Place place)
{
    return control("m_GraphView", "GraphCanvas", place).anchoredTo(kAllEdges).seeThrough().noFocus().with(kEditorGraph);
}

constexpr ControlSpec arrows(int index)
{
    // Index must be 0 to 8; in a constexpr table anything else fails to compile. For example,
    // arrows(2) sits at left 172 and carries index 2, whatever its row in the table.
    return control("m_UpDownArrows", "m_UpDownArrows", {kArrowLefts[index], 498, 13, 23})
        .member(index)
        .anchoredTo(kLeft | kBottom)
        .noFocus();
}

}  // namespace zentyr::tools::curve_layouts
