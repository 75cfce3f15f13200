/*
 * Finds the display that belongs to a window and opens or reads the ICC profile the services name
 * for it. GetWindowProfile and DoGetDisplayProfile share one search, by centre and then by
 * overlap, while DoGetNSColorSpaceForWindow asks for full containment and falls back to the main
 * display. The two searches can therefore choose different displays for the same window.
 */
#include "zentyrtray/core/WindowProfile.h"

#include "common/base/RegularFile.h"
#include "platform/display/DisplayServices.h"
#include "platform/display/ScreenPixels.h"
#include "zentyrtray/core/UtilityApp.h"

#include <QApplication>
#include <QPointF>
#include <QRectF>
#include <QWidget>

namespace zentyr::tray {

QString GetWindowProfile(UtilityApp& app, int64_t, int64_t left, int64_t top, int64_t width, int64_t height,
                         std::unique_ptr<OpenedProfile>& profile)
{
    const QString unidentified = QStringLiteral("(Cannot identify the monitor)");
    display::DisplayServices* displays = app.services().displays;
    const auto& profilePath = app.services().displayProfilePath;
    if (!displays || !profilePath)
        return unidentified;
    // The system answers at most 32 displays to each question.
    QVector<display::DisplayInfo> active = displays->activeDisplays();
    // The smaller of the two sizes is used because resize() would also grow a shorter list with
    // empty entries: 40 displays become 32, but 2 stay 2.
    active.resize(std::min<qsizetype>(active.size(), 32));
    const QPointF centre{double(left) + double(width) / 2.0, double(top) + double(height) / 2.0};
    const QRectF window{double(left), double(top), double(width), double(height)};
    // Points into active, which must not change size from here on.
    const display::DisplayInfo* candidate = nullptr;
    // With two displays 1920 wide side by side, a window at left 1800 and width 400 has its centre
    // at 2000 and so belongs to the second, though it starts on the first.
    for (const auto& info : active)
        if (QRectF(info.bounds).contains(centre)) {
            candidate = &info;
            break;
        }
    // Reached when the centre lies on no display: a window at left -500 and width 800 has its
    // centre at -100 but still overlaps a display that starts at 0.
    if (!candidate)
        for (const auto& info : active)
            if (QRectF(info.bounds).intersects(window)) {
                candidate = &info;
                break;
            }
    if (!candidate)
        return unidentified;
    // From here the caller's former profile is gone, even if opening fails; the earlier returns
    // leave it alone.
    profile = OpenedProfile::open(profilePath(candidate->id));
    if (!profile)
        return QStringLiteral("(profile cannot be opened)");
    return profile->description();
}

std::unique_ptr<OpenedProfile> DoGetDisplayProfile(UtilityApp& app, const QRect* windowFrame)
{
    if (!windowFrame)
        return nullptr;
    std::unique_ptr<OpenedProfile> profile;
    // The text is dropped, so a null result stands for both an unidentified display and a profile
    // that did not open.
    GetWindowProfile(app, 0, windowFrame->left(), windowFrame->top(), windowFrame->width(), windowFrame->height(),
                     profile);
    return profile;
}

base::Result<colordevice::DisplayColorSpace> DoGetNSColorSpaceForWindow(UtilityApp& app, const QWidget* window)
{
    if (!window)
        return base::Error{1, "no window"};
    display::DisplayServices* displays = app.services().displays;
    const auto& profilePath = app.services().displayProfilePath;
    if (!displays || !profilePath)
        return base::Error{1, "no display services"};
    // A child widget is measured by its top-level window, title bar included, and the frame is
    // converted to the device pixels it is compared in.
    const QRect frame = display::deviceFromLogical(window->window()->frameGeometry());
    display::DisplayId chosen = displays->mainDisplay();
    for (const display::DisplayInfo& info : displays->activeDisplays())
        if (info.bounds.contains(frame)) {
            chosen = info.id;
            break;
        }
    const QString path = profilePath(chosen);
    if (path.isEmpty())
        return base::Error{1, "the display has no profile"};
    base::Result<QByteArray> bytes = base::readRegularFile(path, base::kMaxProfileBytes);
    if (!bytes)
        return bytes.error();
    // Data that Qt cannot parse gives an invalid QColorSpace beside the raw bytes, not an error.
    return colordevice::DisplayColorSpace{bytes.value(), QColorSpace::fromIccProfile(bytes.value())};
}

QWidget* FirstVisibleWindow(UtilityApp& app)
{
    try {
        // The active window is the front-most; the others follow in the framework's order.
        QWidgetList windows = QApplication::topLevelWidgets();
        if (QWidget* active = QApplication::activeWindow()) {
            // Removed before it is put in front, so that it is not listed twice.
            windows.removeAll(active);
            windows.prepend(active);
        }
        for (QWidget* candidate : windows) {
            // The whole type is compared, not single bits, because Qt::Tool contains the bits of
            // Qt::Dialog and would pass a flag test.
            const Qt::WindowType kind = candidate->windowType();
            const bool ordinary = (kind == Qt::Window || kind == Qt::Dialog) &&
                !candidate->windowFlags().testFlag(Qt::FramelessWindowHint);
            if (ordinary && candidate->isVisible())
                return candidate;
        }
    } catch (...) {
        app.HandleExceptionByCode(std::current_exception(), app.state().fMyModuleNumber, 16, true);
    }
    return nullptr;
}

}  // namespace zentyr::tray
