/*
 * Finds the colour profile that applies to a window by first finding the display under it, in
 * device pixels. Two public paths lead there: one passes the window's frame to the colour device
 * layer and returns its result or an error, the other goes through GetWindowProfile, which picks a
 * display id, reads that display's profile bytes and lets lcms2 name them. The folder functions
 * are separate and need no display services. Nothing is cached, and the services in the
 * environment are tested for null before use.
 */
#include "zentyrcal/app/AppColorSpaces.h"

#include "platform/colordevice/ColorDevice.h"
#include "platform/display/DisplayServices.h"
#include "platform/display/ScreenPixels.h"

#include <QWidget>

#include <lcms2.h>

#include <memory>
#include <vector>

namespace zentyr::app {
namespace {

const QString kCannotIdentify = QStringLiteral("(Cannot identify the monitor)");

base::Error missing(const char* what) { return base::Error{1, what}; }

// opened tells bytes lcms2 cannot open from a profile that opens but has no description; both
// return an empty string.
QString profileDescription(const QByteArray& bytes, bool& opened)
{
    const std::unique_ptr<void, decltype(&cmsCloseProfile)> profile(
        cmsOpenProfileFromMem(bytes.constData(), static_cast<cmsUInt32Number>(bytes.size())), &cmsCloseProfile);
    opened = static_cast<bool>(profile);
    if (!profile)
        return {};
    // The call with a null buffer only asks for the size needed; the second call fills a buffer of
    // that size.
    const cmsUInt32Number size =
        cmsGetProfileInfoASCII(profile.get(), cmsInfoDescription, cmsNoLanguage, cmsNoCountry, nullptr, 0);
    if (size == 0)
        return {};
    std::vector<char> text(size);
    cmsGetProfileInfoASCII(profile.get(), cmsInfoDescription, cmsNoLanguage, cmsNoCountry, text.data(), size);
    return QString::fromLatin1(text.data());
}

}  // namespace

base::Result<colordevice::DisplayColorSpace> AppColorSpaces::DoGetNSColorSpaceForWindow(const QWidget* window) const
{
    if (!window)
        return missing("no window");
    if (!m_env.displays || !m_env.colorDevice)
        return missing("no display services");
    return colordevice::displayColorSpaceUnder(*m_env.colorDevice, *m_env.displays,
                                               display::deviceFromLogical(window->window()->frameGeometry()),
                                               colordevice::UnreadableProfile::Error);
}

std::optional<DisplayProfileObject> AppColorSpaces::DoGetDisplayProfile(const QWidget* window) const
{
    if (!window)
        return std::nullopt;
    // The frame of the top-level window is used even when a child widget is passed, converted
    // because displays are looked up in device pixels.
    const QRect frame = display::deviceFromLogical(window->window()->frameGeometry());
    std::optional<DisplayProfileObject> profile;
    // The returned text is dropped: profile starts empty, so it stays empty on every failure.
    GetWindowProfile(static_cast<int64_t>(window->winId()), frame.left(), frame.top(), frame.width(), frame.height(),
                     profile);
    return profile;
}

QString AppColorSpaces::GetWindowProfile(int64_t, int64_t left, int64_t top, int64_t width, int64_t height,
                                         std::optional<DisplayProfileObject>& profile) const
{
    if (!m_env.displays || !m_env.colorDevice)
        return kCannotIdentify;
    const QRect rect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width), static_cast<int>(height));
    // Halves are cut off: left 100 and width 801 give 500.5, so x is 500.
    const QPoint centre(static_cast<int>(static_cast<double>(left) + static_cast<double>(width) / 2),
                        static_cast<int>(static_cast<double>(top) + static_cast<double>(height) / 2));
    display::DisplayId id = 0;
    if (const auto at = m_env.displays->displayAt(centre))
        id = at.value();
    // displayForRect answers the nearest display even for a rectangle on none: only one it meets counts.
    if (id == 0) {
        // Reached when the centre is on no display, as with a window mostly off screen. The first
        // display in the list that the rectangle meets wins, not the one with the largest overlap.
        for (const display::DisplayInfo& shown : m_env.displays->activeDisplays())
            if (shown.bounds.intersects(rect)) {
                id = shown.id;
                break;
            }
    }
    if (id == 0)
        return kCannotIdentify;
    const auto space = colordevice::displayColorSpace(*m_env.colorDevice, id);
    if (!space)
        return kCannotIdentify;
    bool opened = false;
    const QString name = profileDescription(space.value().profile, opened);
    if (!opened) {
        // The display is known here, so a profile the caller held from before must not pass for
        // this display's.
        profile.reset();
        return QStringLiteral("(profile cannot be opened)");
    }
    profile = DisplayProfileObject{space.value().profile, name};
    return name;
}

std::optional<QString> AppColorSpaces::DoGetSystemProfilesFolder(int64_t domain)
{
    return DoGetCSProfileFolderFromParent(colordevice::profileFolderOfDomain(domain));
}

std::optional<QString> AppColorSpaces::DoGetCSProfileFolderFromParent(const std::optional<QString>& parent)
{
    // An empty path counts as no folder, so callers need only one test.
    if (!parent || parent->isEmpty())
        return std::nullopt;
    return parent;
}

}  // namespace zentyr::app
