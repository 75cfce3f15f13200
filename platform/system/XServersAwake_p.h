#pragma once
// The X servers' own screen savers and DPMS kept away while any keep-awake is held: a window
// manager without a screen-saver service (openbox, i3, a bare Xorg) leaves them running. One
// hold per display of the run, taken with the first keep-awake and let go with the last; each
// is told on a 30-second beat that the user is active.
#include <QStringList>
#include <QTimer>

#include <memory>
#include <vector>

namespace zentyr::display::x11 {
class ScreenSaverHold;
}

namespace zentyr::system {

class XServersAwake {
public:
    explicit XServersAwake(QStringList displays);
    ~XServersAwake();
    XServersAwake(const XServersAwake&) = delete;
    XServersAwake& operator=(const XServersAwake&) = delete;

    /// One more keep-awake; false (and nothing counted) when no server could be held.
    bool hold();
    /// One keep-awake fewer; the servers are let go with the last.
    void release();

private:
    QStringList m_displays;
    int m_count = 0;
    std::vector<std::unique_ptr<display::x11::ScreenSaverHold>> m_holds;
    QTimer m_beat;
};

}  // namespace zentyr::system
