#pragma once
// The colour space of the display that shows a window (its current profile, or the main
// display's when that display has none), the display profile under a window rectangle with
// its name, and the profile folders of the folder domains. Every answer is read afresh.
#include "common/base/Result.h"
#include "platform/colordevice/DisplayColorSpace.h"
#include "zentyrcal/app/AppEnvironment.h"

#include <QString>

#include <cstdint>
#include <optional>

class QWidget;

namespace zentyr::app {

// A display profile as read: its bytes and its name (lcms2's description).
struct DisplayProfileObject {
    QByteArray bytes;
    QString name;
};

// The folder domains' codes.
inline constexpr int64_t kSystemDomain = -32766, kLocalDomain = -32765, kUserDomain = -32763;

class AppColorSpaces {
public:
    explicit AppColorSpaces(const AppEnvironment& environment) : m_env(environment) {}

    // Both window classes are one here. An error for no window and for a profile that cannot be read.
    base::Result<colordevice::DisplayColorSpace> DoGetNSColorSpaceForWindow(const QWidget* window) const;
    base::Result<colordevice::DisplayColorSpace> DoGetNSColorSpaceForDesktopWindow(const QWidget* window) const
    {
        return DoGetNSColorSpaceForWindow(window);
    }
    static std::optional<colordevice::DisplayColorSpace> DoGetAppleColorSpaceForDesktopWindow(const QWidget*)
    {
        return std::nullopt;
    }
    std::optional<DisplayProfileObject> DoGetDisplayProfile(const QWidget* window) const;
    // The display's profile name, "(profile cannot be opened)" or "(Cannot identify the monitor)"; on
    // the last, profile keeps what it held.
    QString GetWindowProfile(int64_t handle, int64_t left, int64_t top, int64_t width, int64_t height,
                             std::optional<DisplayProfileObject>& profile) const;
    // 0 counts as the user domain; any code but the three gives none.
    static std::optional<QString> DoGetSystemProfilesFolder(int64_t domain);
    // The profile folders sit directly at the domains' places here (no "ColorSync/Profiles" below).
    static std::optional<QString> DoGetCSProfileFolderFromParent(const std::optional<QString>& parent);

private:
    const AppEnvironment& m_env;
};

}  // namespace zentyr::app
