#pragma once
// The real system services. Keep-awake asks org.freedesktop.ScreenSaver on the session bus
// and, failing that, logind for an "idle" inhibitor; links and folders go to the desktop's
// opener (QDesktopServices); sleep and wake come from the injected source (logind by default).
#include "platform/system/SleepWakeSource.h"
#include "platform/system/SystemServices.h"

#include <functional>
#include <map>
#include <memory>

namespace zentyr::system {

struct DesktopOptions {
    QString sessionBusAddress;  ///< empty: the user's session bus
    QString systemBusAddress;   ///< empty: the system bus
    /// Hands an address to the desktop; empty: QDesktopServices::openUrl.
    std::function<bool(const QUrl&)> openUrl;
    /// Empty: logind on the system bus (at systemBusAddress).
    std::unique_ptr<SleepWakeSource> sleepWake;
};

class DesktopSystemServices : public SystemServices {
    Q_OBJECT
public:
    explicit DesktopSystemServices(DesktopOptions options = {});
    ~DesktopSystemServices() override;  // releases every keep-awake still held

    base::Result<KeepAwakeToken> keepAwake(const QString& reason) override;
    base::Status allowSleep(KeepAwakeToken token) override;
    base::Status beep() override;
    base::Status playSound(const QString& file) override;
    base::Status hideCursor() override;
    base::Status showCursor() override;
    base::Status openWebLink(const QString& link) override;
    base::Status openMailLink(const QString& link) override;
    base::Status showFolder(const QString& path) override;

private:
    class Inhibitor;
    std::unique_ptr<Inhibitor> m_inhibitor;
    base::Status openChecked(const base::Result<QUrl>& url);

    std::function<bool(const QUrl&)> m_openUrl;
    std::unique_ptr<SleepWakeSource> m_sleepWake;
    bool m_cursorHidden = false;
};

}  // namespace zentyr::system
