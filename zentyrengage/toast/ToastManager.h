#pragma once
// Decides what happens to each toast: dropped while the do-not-show-again cooldown runs,
// queued while another is on screen (the newest kMaxQueuedToasts), else shown at once in a
// corner of the primary screen.
// Main thread only.
#include "zentyrengage/toast/ScreenSource.h"
#include "zentyrengage/toast/ToastInfo.h"

#include <QDateTime>
#include <QRectF>

#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zentyr::system {
class SystemServices;
}

namespace zentyr::engage {

class Toast;

/// The user default under which the last do-not-show-again click is stored (ISO 8601, UTC).
inline constexpr const char* kLastToastShownTimeKey = "LastToastShownTime";

/// Toasts waiting behind the one on screen; a newer one beyond them drops the oldest, so a
/// flood of messages holds a bounded memory. More than a user would read one after another.
inline constexpr size_t kMaxQueuedToasts = 20;

class ToastManager final : public std::enable_shared_from_this<ToastManager> {
public:
    using ToastInfo = engage::ToastInfo;
    using WindowPosition = engage::WindowPosition;
    using Clock = std::function<QDateTime()>;

    struct Services {
        std::shared_ptr<const ScreenSource> screens;  // empty: QtScreenSource
        /// Opens the OK button's address; none: nothing is opened.
        std::shared_ptr<system::SystemServices> links;
        Clock now;  // empty: the current time
    };

    static std::shared_ptr<ToastManager> create(QString deviceName, Services services = {});

    void setDelegate(std::weak_ptr<ToastManagerDelegate> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<ToastManagerDelegate> delegate() const { return m_delegate.lock(); }

    const QString& deviceName() const { return m_deviceName; }
    void updateDeviceName(const std::optional<QString>& name) { m_deviceName = name.value_or(QString()); }
    const std::vector<std::shared_ptr<Toast>>& activeToasts() const { return m_activeToasts; }
    const std::deque<CreationParams>& toastQueue() const { return m_toastQueue; }
    bool isToastVisible() const { return m_isToastVisible; }

    /// The toast displayed, or nothing when it was dropped or queued.
    std::shared_ptr<Toast> showToast(const ToastInfo& info);
    /// Builds, places and shows a toast without asking the cooldown or the visible flag.
    std::shared_ptr<Toast> displayToast(const CreationParams& params);
    /// The toast's close handler; the next queued toast is shown unless the closing one's
    /// cooldown now runs, which drops the queue.
    void handleToastClosed(const std::shared_ptr<Toast>& toast, const CreationParams& params);
    void closeAllToasts();

    /// Horizontal and vertical dots per inch; 72 for what cannot be measured.
    std::pair<double, double> screenDotsPerInch(const std::optional<ScreenMetrics>& screen) const;
    /// Against the primary screen's available area; (0, 0, w, h) without a screen.
    QRectF toastWindowFrame(double width, double height, WindowPosition corner) const;
    bool isCooldownActive(qint64 cooldownMinutes) const;

    QDateTime now() const;
    system::SystemServices* links() const { return m_services.links.get(); }

private:
    ToastManager(QString deviceName, Services services);

    QString m_deviceName;
    Services m_services;
    std::weak_ptr<ToastManagerDelegate> m_delegate;
    std::vector<std::shared_ptr<Toast>> m_activeToasts;
    std::deque<CreationParams> m_toastQueue;
    bool m_isToastVisible = false;
};

}  // namespace zentyr::engage
