#pragma once
// The base of the two full-screen test windows: a plain black box without title bar, deleted
// when it closes (it says so first, so its accessor opens a new one at the next use), placed
// over the whole display under test.
#include "common/ui/builder/WindowSpec.h"
#include "zentyrcalqorvel/windows/measuring/TestWindowServices.h"

#include <QWidget>

namespace zentyr::qorvel {

// The window record of both: a plain box, titled kAppTitle, opaque black, visible from creation,
// no menu bar; its design size gives way to the display's bounds when it opens.
inline constexpr ui::builder::WindowSpec kFullScreenSpec = ui::builder::window(600, 400)
                                                               .framed(ui::builder::Frame::PlainBox)
                                                               .titled(ui::builder::key("Qorvel_Strings1.kAppTitle"))
                                                               .backIn(0x000000)
                                                               .shownAtCreation()
                                                               .menuBar(false);

class FullScreenTestWindow : public QWidget {
    Q_OBJECT
public:
    explicit FullScreenTestWindow(const TestWindowServices& services);

signals:
    void closed();
    // Closed by the window system (the window manager's close, as Alt+F4 asks it), before the
    // window closes; the program's own closes do not say it.
    void closedFromOutside();

protected:
    // Utils.PositionWindowOnThisDevice mode 4: the display's bounds, then full screen.
    void coverDisplayUnderTest();
    void closeEvent(QCloseEvent* event) override;

    const TestWindowServices& m_services;
};

}  // namespace zentyr::qorvel
