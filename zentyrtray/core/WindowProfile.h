#pragma once
// The ICC profile of the display under a window: the display of the rectangle's centre, else
// the first the rectangle touches, and its current profile opened with lcms2.
#include "zentyrtray/core/ProfileTexts.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>

namespace zentyr::tray {

class UtilityApp;

// The profile's description, "(profile cannot be opened)" (profile null) or "(Cannot identify
// the monitor)" (profile as it was). The display's current profile comes from
// UtilityServices.displayProfilePath.
QString GetWindowProfile(UtilityApp& app, int64_t handle, int64_t left, int64_t top, int64_t width, int64_t height,
                         std::unique_ptr<OpenedProfile>& profile);
// The profile under the window's frame; null for no window.
std::unique_ptr<OpenedProfile> DoGetDisplayProfile(UtilityApp& app, const QRect* windowFrame);

}  // namespace zentyr::tray
