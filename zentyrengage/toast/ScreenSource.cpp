/*
 * Reads the primary screen from Qt afresh on each call and caches nothing, so a changed display
 * shows in the next answer.
 */
#include "zentyrengage/toast/ScreenSource.h"

#include <QGuiApplication>
#include <QScreen>

namespace zentyr::engage {

std::optional<ScreenMetrics> QtScreenSource::primaryScreen() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    return ScreenMetrics{QSizeF(screen->size()), screen->physicalSize(), QRectF(screen->availableGeometry())};
}

}  // namespace zentyr::engage
