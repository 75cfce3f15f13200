#pragma once
// The report controls as builder kinds, each made with its class defaults: "StautsBarCanvas",
// "ZoomPanel" (icons from the context's pictures, which reportControlPicture can draw) and
// "VuzedodeAquaTabPanelDeux". kReportTabPanelLook is the report window's tab panel.
#include "common/ui/builder/ControlRecords.h"

namespace zentyr::ui::builder {
class KindRegistry;
}

namespace zentyr::qorvel::report {

inline constexpr const char* kStautsBarCanvasKind = "StautsBarCanvas";
inline constexpr const char* kZoomPanelKind = "ZoomPanel";
inline constexpr const char* kTabPanelKind = "VuzedodeAquaTabPanelDeux";

inline constexpr ui::builder::Property kReportTabPanelLook[] = {
    {"BorderCornerRadius", 5},         {"TabBorderRadius", 7},
    {"Color_BG", "#292929"},           {"Color_Border", "#202020"},
    {"Color_Tab_Active", "#7BBBFB"},   {"Color_Tab_Border_Active", "#131C7A"},
    {"Color_Tab_Inactive", "#E4E4E4"}, {"Color_Tab_Border_Inactive", "#737373"},
    {"Color_Text_Active", "#000000"},  {"Color_Text_Inactive", "#000000"},
};

void registerReportControlKinds(ui::builder::KindRegistry& kinds);

}  // namespace zentyr::qorvel::report
