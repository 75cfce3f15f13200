#pragma once
// The before/after picture area. It owns no picture: each repaint draws its viewer's picture
// of the set shown, matched while the page shows the calibrated view and Shift is up, as
// decoded otherwise (or when there is no matched one), scaled to fit and centred. The matched
// picture is tagged with the display's colour space and drawn as it is: no compositor colour
// management is assumed. A press steps through the built-in set by quadrant; a file dropped
// on it opens as the user's image.
#include "zentyrcal/proof/viewer/ShiftKeyTimer.h"

#include <QImage>
#include <QWidget>

namespace zentyr::proof {

class WizardProofer;

class ProofCanvas : public QWidget {
    Q_OBJECT
public:
    explicit ProofCanvas(QWidget* parent = nullptr);

    void HookInto(WizardProofer* viewer);
    WizardProofer* viewer() const { return m_viewer; }
    // Redraws now.
    void Update() { repaint(); }
    // The viewer loaded new pictures: the drawn copy is made again at the next paint.
    void pictureChanged();
    // The Shift key as the canvas reads it (the system's unless a test hands in its own).
    void setKeySource(KeySource keys) { m_keys = std::move(keys); }
    // Opens the file as the viewer's user image, then tells the viewer (the page selects "Custom").
    void Event_DropObject(const QString& file);

    // Where the picture lands in the canvas.
    QRect pictureRect() const;

    // The quadrant of (x, y): 1 top left, 2 top right, 3 bottom left, 4 bottom right. The middle
    // lines count as right and top, an x below 0 as right.
    static int64_t quadrantOf(double x, double y, double width, double height);
    // A press: a quadrant step of the viewer while it shows the built-in set; always false.
    bool Event_MouseDown(int x, int y);

    bool fAcceptingDrops = true;
    bool fDirty = false;

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const QImage& drawnPicture(bool calibrated);

    WizardProofer* m_viewer = nullptr;
    KeySource m_keys;
    QImage m_drawn[2];  // as decoded, matched
    bool m_drawnValid[2] = {false, false};
};

}  // namespace zentyr::proof
