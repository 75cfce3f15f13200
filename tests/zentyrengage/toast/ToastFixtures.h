#pragma once
// What the toast tests stand on: a screen of their own, a delegate that records the events,
// a link opener that records what it opened, the manager's clock and the stored time.
#include "platform/system/DesktopSystemServices.h"
#include "platform/system/SleepWakeSource.h"
#include "zentyrengage/base/UserDefaults.h"
#include "zentyrengage/toast/Toast.h"
#include "zentyrengage/toast/ToastManager.h"

#include <QSettings>
#include <QTimeZone>
#include <QUrl>

#include <memory>
#include <vector>

namespace zentyr::engage::test {

class FixedScreen final : public ScreenSource {
public:
    std::optional<ScreenMetrics> screen;
    std::optional<ScreenMetrics> primaryScreen() const override { return screen; }
};

/// 72 dots per inch over an available area of 1440 x 875 at the origin.
inline ScreenMetrics screenAt(double dotsPerInch, QRectF available = {0, 0, 1440, 875})
{
    return {QSizeF(1440, 900), QSizeF(1440 * 25.4 / dotsPerInch, 900 * 25.4 / dotsPerInch), available};
}

struct ReportedEvent {
    ToastEvent event;
    std::optional<QString> campaignSegmentId;
    bool operator==(const ReportedEvent&) const = default;
};

class RecordingDelegate final : public ToastManagerDelegate {
public:
    void toastDidReport(ToastEvent event, const std::optional<QString>& campaignSegmentId) override
    {
        events.push_back({event, campaignSegmentId});
    }
    std::vector<ReportedEvent> events;
};

/// The desktop's own link check, with the addresses it would open recorded.
inline std::shared_ptr<system::DesktopSystemServices> recordingLinks(std::shared_ptr<std::vector<QUrl>> opened)
{
    system::DesktopOptions options;
    options.sleepWake = std::make_unique<system::ManualSleepWakeSource>();
    options.openUrl = [opened](const QUrl& url) {
        opened->push_back(url);
        return true;
    };
    return std::make_shared<system::DesktopSystemServices>(std::move(options));
}

inline void forgetLastToastShownTime()
{
    QSettings settings(userDefaultsFilePath(), QSettings::IniFormat);
    settings.remove(QString::fromLatin1(kLastToastShownTimeKey));
}

inline ToastInfo toastInfo(const QString& message, qint64 cooldownMinutes = 43200,
                           std::optional<QString> campaign = QStringLiteral("c1"))
{
    return {QStringLiteral("Title"), message, std::nullopt, std::move(campaign), 12.0, cooldownMinutes,
            WindowPosition::topRight};
}

/// A manager on its own screen, clock and link opener, with a recording delegate.
struct ManagerRig {
    ManagerRig()
    {
        forgetLastToastShownTime();
        screens->screen = screenAt(72);
        manager =
            ToastManager::create(QStringLiteral("ZentyrC"), {screens, recordingLinks(opened), [this] { return now; }});
        manager->setDelegate(delegate);
    }
    void storeShownTime(const QString& value) { setUserDefault(QString::fromLatin1(kLastToastShownTimeKey), value); }
    QString shownTime(qint64 secondsFromNow) const { return now.addSecs(secondsFromNow).toString(Qt::ISODate); }

    QDateTime now = QDateTime(QDate(2024, 5, 1), QTime(12, 34, 56), Qt::UTC);
    std::shared_ptr<FixedScreen> screens = std::make_shared<FixedScreen>();
    std::shared_ptr<std::vector<QUrl>> opened = std::make_shared<std::vector<QUrl>>();
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<ToastManager> manager;
};

}  // namespace zentyr::engage::test
