#pragma once
// The colour space and ICC profile of the display under a window: the display that wholly holds
// the window for drawing, the display of the rectangle's centre (else the first the rectangle
// touches) for the profile; and the front-most ordinary window of the utility.
#include "common/base/Result.h"
#include "platform/colordevice/DisplayColorSpace.h"
#include "zentyrtray/core/ProfileTexts.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>

class QWidget;

namespace zentyr::tray {

class UtilityApp;

// The profile's description, "(profile cannot be opened)" (profile null) or "(Cannot identify
// the monitor)" (profile as it was). The display's current profile comes from
// UtilityServices.displayProfilePath.
QString GetWindowProfile(UtilityApp& app, int64_t handle, int64_t left, int64_t top, int64_t width, int64_t height,
                         std::unique_ptr<OpenedProfile>& profile);
// The profile under the window's frame; null for no window.
std::unique_ptr<OpenedProfile> DoGetDisplayProfile(UtilityApp& app, const QRect* windowFrame);
// The colour space of the first active display whose rectangle holds the whole of the window's
// top-level frame (edges may coincide), else the main display's. No window, no display services
// or an unreadable profile is an error for the caller.
base::Result<colordevice::DisplayColorSpace> DoGetNSColorSpaceForWindow(UtilityApp& app, const QWidget* window);
// The front-most visible document or dialog window (never a tool, popup, frameless or other
// kind); null for none. An error on the way ends the utility through its handler (code 16).
QWidget* FirstVisibleWindow(UtilityApp& app);

}  // namespace zentyr::tray
