#pragma once
// The real system services. Keep-awake asks org.freedesktop.ScreenSaver on the session bus
// and, failing that, logind for an "idle" inhibitor, and on X11 holds the X server's own screen
// saver and DPMS off besides; sounds go to the desktop's sound server (libcanberra) and speech
// to speech-dispatcher, both off the caller's thread; links and folders go to the desktop's
// opener (QDesktopServices); sleep and wake come from the injected source (logind by default).
// A keep-awake may be taken and let go on any thread.
#include "platform/system/SleepWakeSource.h"
#include "platform/system/SystemServices.h"

#include <QStringList>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace zentyr::system {

struct DesktopOptions {
    QString sessionBusAddress;  ///< empty: the user's session bus
    QString systemBusAddress;   ///< empty: the system bus
    /// Hands an address to the desktop; empty: QDesktopServices::openUrl.
    std::function<bool(const QUrl&)> openUrl;
    /// Empty: logind on the system bus (at systemBusAddress).
    std::unique_ptr<SleepWakeSource> sleepWake;
    /// The X servers whose screen saver a keep-awake holds off; unset: $DISPLAY's, when set.
    std::optional<QStringList> xDisplays;
    /// How often a held keep-awake tells the X servers that the user is active.
    std::chrono::milliseconds keepAwakeBeat{30000};
};

class DesktopVoice;

class DesktopSystemServices : public SystemServices {
    Q_OBJECT
public:
    explicit DesktopSystemServices(DesktopOptions options = {});
    ~DesktopSystemServices() override;  // releases every keep-awake still held

    base::Result<KeepAwakeToken> keepAwake(const QString& reason) override;
    base::Status allowSleep(KeepAwakeToken token) override;
    base::Status beep() override;
    /// Handed to the sound server and not waited for; fails only for a missing file. Without
    /// a sound server nothing is heard and nothing is said.
    base::Status playSound(const QString& file) override;
    /// Queued behind speech in progress and not waited for; without speech-dispatcher (or a
    /// sound server for it) nothing is heard.
    base::Status speak(const QString& text) override;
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
    std::unique_ptr<DesktopVoice> m_voice;
    bool m_cursorHidden = false;
};

}  // namespace zentyr::system
