#pragma once
// The full-screen before/after view: the viewer's current picture of the view shown, fitted
// on black over the whole display. The space bar switches the page's view; any other key or
// a press closes it. Interactive help is off while it is up. Its overlay texts and picture
// cache come later.
#include <QEventLoop>
#include <QWidget>

namespace zentyr::proof {

class WizardProofer;

class ProofFullScreenWindow : public QWidget {
    Q_OBJECT
public:
    explicit ProofFullScreenWindow(WizardProofer& viewer);

    // Shows the window over the bounds and returns once it was closed.
    void runOn(const QRect& bounds);
    void close();

    // True while the overlay text is animated.
    bool fIsUpdatingOverlay = false;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    WizardProofer& m_viewer;
    QEventLoop m_loop;
};

}  // namespace zentyr::proof
