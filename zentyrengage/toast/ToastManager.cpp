/*
 * Runs each toast from request to close: showToast checks the cooldown and the queue, displayToast
 * builds, measures, places and shows, and the close handler set there leads back to
 * handleToastClosed, which may show the next one. The visible flag ties these together:
 * displayToast sets it, handleToastClosed clears it, and showToast queues while it is set. The
 * cooldown is read from the user defaults at every check and is not written here.
 */
#include "zentyrengage/toast/ToastManager.h"

#include "zentyrengage/base/Diagnostics.h"
#include "zentyrengage/base/UserDefaults.h"
#include "zentyrengage/toast/Toast.h"
#include "zentyrengage/toast/ToastContent.h"
#include "zentyrengage/toast/ToastWindow.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace zentyr::engage {
namespace {
// Stands in for a screen that can't be measured; the default 12 cm toast is then 72 * 12 / 2.54,
// about 340 wide.
constexpr double kDefaultDotsPerInch = 72.0;
constexpr double kLeastWidth = 320.0;

// The internet date-time form with whole seconds, as the store is written; other forms that
// Qt would also read (a date alone, no zone) are not a stored time.
std::optional<QDateTime> parseInternetDateTime(const QString& text)
{
    // Static, so the pattern is compiled once. A time with fractional seconds doesn't match.
    static const QRegularExpression form(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(Z|[+-]\d{2}:\d{2})$)"));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    // The pattern checks only the shape; a month of 13 passes it and is refused here as invalid.
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODate);
    return parsed.isValid() ? std::optional(parsed) : std::nullopt;
}
}  // namespace

ToastManager::ToastManager(QString deviceName, Services services)
    : m_deviceName(std::move(deviceName)), m_services(std::move(services))
{
    // displayToast and toastWindowFrame use the screen source without a check, so an empty one is
    // replaced here.
    if (!m_services.screens)
        m_services.screens = std::make_shared<QtScreenSource>();
}

std::shared_ptr<ToastManager> ToastManager::create(QString deviceName, Services services)
{
    // The constructor is private, which rules out make_shared. The object must be held by a
    // shared_ptr for weak_from_this to work in displayToast.
    return std::shared_ptr<ToastManager>(new ToastManager(std::move(deviceName), std::move(services)));
}

QDateTime ToastManager::now() const { return m_services.now ? m_services.now() : QDateTime::currentDateTimeUtc(); }

bool ToastManager::isCooldownActive(qint64 cooldownMinutes) const
{
    // A missing or unreadable time counts as no cooldown, so the toast is shown.
    const auto stored = userDefaultString(QString::fromLatin1(kLastToastShownTimeKey));
    if (!stored)
        return false;
    const auto shown = parseInternetDateTime(*stored);
    if (!shown)
        return false;
    // With 60 minutes, a click 1800 s ago is still active (1800 < 3600), while one exactly 3600 s
    // ago is not.
    const double elapsedSeconds = static_cast<double>(shown->msecsTo(now())) / 1000.0;
    return elapsedSeconds < static_cast<double>(cooldownMinutes) * 60.0;
}

std::shared_ptr<Toast> ToastManager::showToast(const ToastInfo& info)
{
    if (isCooldownActive(info.toastCooldownMinutes))
        return nullptr;
    // The device name is copied now, so a later updateDeviceName doesn't change toasts already
    // waiting.
    CreationParams params{m_deviceName, info};
    if (m_isToastVisible) {
        if (m_toastQueue.size() >= kMaxQueuedToasts) {
            // A reference into the queue's front element, so the line has to be written before
            // pop_front.
            const ToastInfo& oldest = m_toastQueue.front().toastInfo;
            writeLine(QStringLiteral("Toast queue full, dropped the oldest waiting toast: ") +
                      messageSummary(oldest.campaignSegmentId, oldest.messageMarkdown));
            m_toastQueue.pop_front();
        }
        m_toastQueue.push_back(std::move(params));
        return nullptr;
    }
    return displayToast(params);
}

std::shared_ptr<Toast> ToastManager::displayToast(const CreationParams& params)
{
    // Set before the toast is built: any showToast from here until the close queues instead of
    // displaying a second one.
    m_isToastVisible = true;
    auto toast = std::make_shared<Toast>(params, weak_from_this());
    const double dpi = screenDotsPerInch(m_services.screens->primaryScreen()).first;
    // Centimetres to inches to dots: 12 cm at 96 dpi gives 96 * 12 / 2.54, about 453.5.
    double width = dpi * params.toastInfo.physicalWidthCm / 2.54;
    // NaN is tested by itself because std::max(NaN, kLeastWidth) would return the NaN.
    width = std::isnan(width) ? kLeastWidth : std::max(width, kLeastWidth);
    // The cap keeps a huge or infinite width within the range of the integer cast. The content
    // gets the whole part, and its resulting height is needed for the frame below.
    auto content = toast->makeContentView(static_cast<qint64>(std::min(width, 1e9)));
    const QRectF frame = toastWindowFrame(width, content->height(), params.toastInfo.corner);
    toast->setWindow(std::make_unique<ToastWindow>(frame, std::move(content)));
    // The handler is stored in the toast itself, so a strong pointer in it would keep the toast
    // alive for good. The params are captured by value because the handler runs after this call
    // has returned.
    std::weak_ptr<Toast> weakToast = toast;
    toast->setOnClose([manager = weak_from_this(), weakToast, params] {
        const auto self = manager.lock();
        const auto closing = weakToast.lock();
        if (self && closing)
            self->handleToastClosed(closing, params);
    });
    m_activeToasts.push_back(toast);
    toast->show();
    return toast;
}

void ToastManager::handleToastClosed(const std::shared_ptr<Toast>& toast, const CreationParams& params)
{
    const auto found = std::find(m_activeToasts.begin(), m_activeToasts.end(), toast);
    if (found != m_activeToasts.end())
        m_activeToasts.erase(found);
    // Cleared before either way out: after a dropped queue the next request must be able to
    // display, and displayToast sets it again itself.
    m_isToastVisible = false;
    // Asked with the closing toast's minutes, since its closing may have stored a new time. The
    // waiting toast's own minutes are not consulted.
    if (isCooldownActive(params.toastInfo.toastCooldownMinutes)) {
        m_toastQueue.clear();
        return;
    }
    if (!m_toastQueue.empty()) {
        // Moved into a local because displayToast takes a reference, which pop_front would leave
        // dangling.
        const CreationParams next = std::move(m_toastQueue.front());
        m_toastQueue.pop_front();
        displayToast(next);
    }
}

void ToastManager::closeAllToasts()
{
    // The queue goes first: each close handler would otherwise show the next waiting toast.
    m_toastQueue.clear();
    // A copy, because a dismissed toast's close handler erases it from m_activeToasts, which would
    // invalidate the loop's iterator.
    const auto toasts = m_activeToasts;
    for (const auto& toast : toasts)
        toast->dismiss();
}

std::pair<double, double> ToastManager::screenDotsPerInch(const std::optional<ScreenMetrics>& screen) const
{
    // Without a usable width both axes fall back; a missing height alone affects only the vertical
    // value.
    if (!screen || !screen->size || !screen->physicalSizeMm || screen->physicalSizeMm->width() <= 0)
        return {kDefaultDotsPerInch, kDefaultDotsPerInch};
    const QSizeF size = *screen->size, millimetres = *screen->physicalSizeMm;
    const double vertical =
        millimetres.height() > 0 ? size.height() * 25.4 / millimetres.height() : kDefaultDotsPerInch;
    // 25.4 mm to the inch: 1920 dots over 508 mm give 96 dpi.
    return {size.width() * 25.4 / millimetres.width(), vertical};
}

QRectF ToastManager::toastWindowFrame(double width, double height, WindowPosition corner) const
{
    const auto screen = m_services.screens->primaryScreen();
    if (!screen)
        return {0, 0, width, height};
    // In an area of 1920 x 1040 at the origin, a 450 x 150 toast has right = 1470 and bottom =
    // 890; centred, it starts at (735, 445). Fractions are kept here and rounded by ToastWindow.
    const QRectF v = screen->availableGeometry;
    // Qt's y grows downwards: the top edge is v.top(), the bottom one v.top() + v.height().
    const double right = v.x() + v.width() - width, bottom = v.y() + v.height() - height;
    switch (corner) {
    case WindowPosition::topLeft: return {v.x(), v.y(), width, height};
    case WindowPosition::topRight: return {right, v.y(), width, height};
    case WindowPosition::bottomLeft: return {v.x(), bottom, width, height};
    case WindowPosition::bottomRight: return {right, bottom, width, height};
    case WindowPosition::center: return {v.center().x() - width * 0.5, v.center().y() - height * 0.5, width, height};
    }
    return {0, 0, width, height};
}

}  // namespace zentyr::engage
