#pragma once
// The X servers' own screen savers and DPMS kept away while any keep-awake is held: a window
// manager without a screen-saver service (openbox, i3, a bare Xorg) leaves them running. One
// hold per display of the run, taken with the first keep-awake and let go with the last; each
// is told on a beat (30 seconds) that the user is active. A hold may be taken on any thread: the
// beat's timer lives on the thread that made this object and is started and stopped there.
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

namespace zentyr::display::x11 {
class ScreenSaverHold;
}

namespace zentyr::system {

class XServersAwake {
public:
    static constexpr std::chrono::milliseconds kBeat{30000};

    explicit XServersAwake(QStringList displays, std::chrono::milliseconds beat = kBeat);
    ~XServersAwake();
    XServersAwake(const XServersAwake&) = delete;
    XServersAwake& operator=(const XServersAwake&) = delete;

    /// One more keep-awake; false (and nothing counted) when no server could be held.
    bool hold();
    /// One keep-awake fewer; the servers are let go with the last.
    void release();

private:
    void beat();
    // Runs on the timer's thread: the timer runs while anything is held.
    void followCount();

    std::mutex m_mutex;  // the count and the holds, which any thread may change
    QStringList m_displays;
    int m_count = 0;
    std::vector<std::unique_ptr<display::x11::ScreenSaverHold>> m_holds;
    QTimer m_beat;
};

}  // namespace zentyr::system
