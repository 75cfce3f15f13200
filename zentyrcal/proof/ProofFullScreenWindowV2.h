#pragma once
// The device preview's full-screen soft proof: a window above every other that covers the
// screen holding the preview's top-left corner, with the program's menu bar hidden, on a dark
// grey ground. Its canvas shows the preview's picture fitted and centred, in the unproofed or
// the soft-proof view; a caption near the lower right corner names the view. Space switches
// the view, Tab shows or hides the caption, any other key or a press ends the full-screen view.
//
// The preview makes one for each full-screen view: constructed with the preview and its canvas
// (it is built, opened and hidden then), shown with ShowModal until it hides itself, then
// closed. Nothing of it is carried back to the preview.
#include "common/ui/builder/ControlTable.h"
#include "platform/colordevice/DisplayColorSpace.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>

class QLabel;

namespace zentyr::ui::builder {
class LineShape;
}

namespace zentyr::proof {

class SimpleFullscreenCanvasV2;
class SoftProofCanvas;
class SoftProofDialog;

// The screen whose bounds hold the corner, edges included, else 0. Where two screens meet, the
// corner counts for the one whose left or top edge it lies on (the one showing its pixel).
int64_t screenHoldingCorner(const QList<QRect>& screens, QPoint corner);

class ProofFullScreenWindowV2 : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 600, kDesignHeight = 400;
    static constexpr int kFrameThickness = 4;
    static constexpr int kFrameGrey = 127;
    static constexpr int kBackground = 50;

    // Builds the window and runs its open step; it is left hidden, ready for ShowModal.
    ProofFullScreenWindowV2(SoftProofDialog* dialog, SoftProofCanvas* softProofCanvas);
    ~ProofFullScreenWindowV2() override;

    // Open, KeyDown, MouseDown and CancelClose.
    static bool IsEventImplemented(const QString& eventName);
    const ui::builder::ControlTable& controls() const { return m_controls; }

    // The controls, in creation order.
    SimpleFullscreenCanvasV2* FullScreenCanvas() const;
    ui::builder::LineShape* LineL() const;
    ui::builder::LineShape* LineT() const;
    ui::builder::LineShape* LineB() const;
    ui::builder::LineShape* LineR() const;
    QLabel* LowerRightLabel() const;

    // Events.
    virtual bool Event_CancelClose();
    virtual bool Event_KeyDown(const QString& key);
    virtual bool Event_MouseDown(int64_t x, int64_t y);
    virtual void Event_Open();

    // The events in the builder's shapes.
    void openHook() { Event_Open(); }
    bool keyDownHook(int, const QString& key) { return Event_KeyDown(key); }
    bool mouseDownHook(int, int x, int y) { return Event_MouseDown(x, y); }

    void DoSetupInitialScaling(int64_t width, int64_t height);
    void HideFrame();

    // Shows the window modally (the preview's modal runner, else a loop of its own) and returns
    // once it has hidden itself.
    void ShowModal();

    // The screen the open step chose, by its index among the program's screens.
    int64_t chosenScreen() const { return m_screen; }
    // The window's colour space: the display profile's bytes and space it was matched to; none
    // while it could not be read.
    const std::optional<colordevice::DisplayColorSpace>& colorSpace() const { return m_colorSpace; }
    // What the canvas tags its pixels with: the window's valid colour space, or none.
    const QColorSpace* drawingColorSpace() const;

    // Properties, in declared order.
    QPointer<SimpleFullscreenCanvasV2> fFullScreenCanvas;
    double fImageRatio = 0.0;
    int64_t fOperation = 0;
    QPointer<SoftProofCanvas> fSoftProofCanvas;
    QPointer<SoftProofDialog> fSoftProofOwner;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void matchColorSpace();
    void setCaption(const QString& text);

    ui::builder::ControlTable m_controls;
    std::optional<colordevice::DisplayColorSpace> m_colorSpace;
    int64_t m_screen = 0;
};

}  // namespace zentyr::proof
