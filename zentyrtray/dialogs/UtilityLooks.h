#pragma once
// The looks of the utility's windows, one named table: dark grey windows, light grey labels,
// the alert's black-on-white text area.
#include "common/ui/builder/ControlRecords.h"

namespace zentyr::tray::looks {

using ui::builder::Look;
using ui::builder::rgb;

inline constexpr uint32_t kBackground = 0x2F2F2F;  // UtilityApp.GetCustomBackColor
inline constexpr uint32_t kLabelGrey = 0x9A9A9A;

inline constexpr Look kLabel{"UtilityLabel", {"System", 0}, rgb(kLabelGrey), {}};
inline constexpr Look kAlertText{"UtilityAlertText", {"System", 0}, rgb(0x000000), rgb(0xFFFFFF)};
inline constexpr Look kSplashLabel{"UtilitySplashLabel", {"System", 12}, rgb(0x000000), {}};
inline constexpr Look kSplashCopyright{"UtilitySplashCopyright", {"System", 12}, rgb(kLabelGrey), {}};

}  // namespace zentyr::tray::looks
