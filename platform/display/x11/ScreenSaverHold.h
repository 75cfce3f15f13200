#pragma once
// Keeps one X server's own screen saver and DPMS from blanking while the object lives, for the
// keep-awake of platform/system: the MIT-SCREEN-SAVER extension's suspension, which the server
// undoes by itself when this connection closes (so a killed program lets go as well), and a
// report of user activity on each beat. The server's settings are never written, so there is
// nothing to restore. No Xlib type leaves this folder.
#include <QString>

#include <memory>

namespace zentyr::display::x11 {

class ScreenSaverHold {
public:
    /// Connects to the named display (empty: $DISPLAY), suspends its saver and reports
    /// activity once; without a server it holds nothing.
    explicit ScreenSaverHold(const QString& displayName = {});
    ~ScreenSaverHold();  // closing the connection ends the suspension
    ScreenSaverHold(const ScreenSaverHold&) = delete;
    ScreenSaverHold& operator=(const ScreenSaverHold&) = delete;

    bool connected() const;
    /// Whether the server took the suspension (the extension at 1.1 or later); without it only
    /// the activity reports keep the saver away, for as long as its timeout is above the beat.
    bool suspended() const;
    /// Tells the server the user is active: its idle time starts again and a blanked screen
    /// comes back.
    void reportActivity();

private:
    struct Connection;
    std::unique_ptr<Connection> m_connection;
};

}  // namespace zentyr::display::x11
