#pragma once
// The sensor outline window: the display under test in full screen, black, with the outline of
// the colorimeter (ZentyrCOutline) in its middle at its own size, where the patch window later
// shows its patch. Titled with the program's name and version.
#include "zentyrcalqorvel/windows/measuring/FullScreenTestWindow.h"

#include <QPixmap>

namespace zentyr::qorvel {

class wndTarget : public FullScreenTestWindow {
    Q_OBJECT
public:
    // Built, opened and shown (visible from creation).
    explicit wndTarget(const TestWindowServices& services);

    void Event_Open();
    // The picture's top-left corner: half the free space, cut toward zero (negative when the
    // picture is larger than the window).
    QPoint outlinePlace() const;
    const QPixmap& outline() const { return m_outline; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_outline;
};

// ZentyrCOutline of the program's resources, drawn once and kept.
const QPixmap& outlinePicture();

}  // namespace zentyr::qorvel
