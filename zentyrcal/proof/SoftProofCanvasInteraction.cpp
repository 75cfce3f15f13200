// The soft-proof canvas's answers to the user: arming for the window's tool, the pan, the zoom
// rectangle and zoom steps, the cursors, entering and leaving, drops; and its view operations.
#include "common/ui/FileType.h"
#include "platform/system/Cursors.h"
#include "zentyrcal/proof/SoftProofCanvas.h"
#include "zentyrcal/proof/SoftProofDialog.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

#include <cstdlib>

namespace zentyr::proof {

// ---------------------------------------------------------------- view

void SoftProofCanvas::viewChanged(ViewChange change)
{
    // Only a real change costs a resample; other results keep the cached picture. Since update()
    // merely schedules a paint, several changes before the next paint share one resample.
    if (change != ViewChange::Changed)
        return;
    SetDirty(true);
    update();
}

void SoftProofCanvas::ResetWindow()
{
    if (fOwner)
        viewChanged(resetWindow(*fOwner));
}

void SoftProofCanvas::ScaleWindow(int64_t steps)
{
    if (fOwner)
        viewChanged(scaleWindow(ViewForm::SoftProof, *fOwner, steps));
}

void SoftProofCanvas::MagnifierZoomWindow()
{
    if (fOwner)
        viewChanged(magnifierZoomWindow(ViewForm::SoftProof, *fOwner));
}

void SoftProofCanvas::ScaleWindowToRect()
{
    // Uses the deltas left by the last magnifier drag, so it must run before
    // SetMagnifierDrag(true) sets them to zero again.
    if (fOwner)
        viewChanged(scaleWindowToRect(ViewForm::SoftProof, *fOwner, fZoomDX, fZoomDY));
}

void SoftProofCanvas::ScaleWindowToPreset(int64_t preset)
{
    if (fOwner)
        viewChanged(scaleWindowToPreset(*fOwner, preset));
}

void SoftProofCanvas::MoveWindow(int64_t dx, int64_t dy, bool fast)
{
    // The horizontal scale factor is handed over for both directions, as in Event_MouseDrag.
    if (fOwner)
        viewChanged(moveWindow(*fOwner, dx, dy, fast, fScaleFactorX));
}

// ---------------------------------------------------------------- arming and cursors

void SoftProofCanvas::SetDragOverall()
{
    // Arms the canvas for the window's current tool, so that a later press knows what to do.
    // Without this call fDraggingImage stays false and a press starts no pan.
    if (!fOwner)
        return;
    const bool magnifier = fOwner->IsMagnifierTool();
    // Event_MouseDown starts a zoom rectangle only when this is 99, and Event_MouseDrag pans only
    // when it is 0.
    fDragKind = magnifier ? 99 : 0;
    fDraggingImage = true;
    if (magnifier)
        SetMagnifyCursor(fOwner->IsMagnifyLarge());
    else if (fOwner->isHandTool())
        SetHandCursor();
    else
        system::setCursor(*this, system::CursorShape::StandardPointer);
}

void SoftProofCanvas::SetHandCursor() { system::setCursor(*this, system::CursorShape::OpenHand); }

void SoftProofCanvas::SetMagnifyCursor(bool larger)
{
    system::setCursor(*this, larger ? system::CursorShape::MagnifyLarger : system::CursorShape::MagnifySmaller);
    // Choosing the cursor also sets the window's magnify mode, 0 for larger and 1 for smaller, so
    // this call changes more than the pointer's look.
    if (fOwner)
        fOwner->fMagnifyMode = larger ? 0 : 1;
}

void SoftProofCanvas::SetMagnifierDrag(bool on)
{
    if (on) {
        fDragKind = 99;
        fZoomRect.borderOpacity = 100;
        fZoomRect.fillOpacity = 10;
        // Zero deltas make a press without any movement count as a click in Event_MouseUp.
        // Switching off leaves them alone, because Event_MouseUp reads them after that call.
        fZoomDX = 0;
        fZoomDY = 0;
        fDraggingMagnifier = true;
    } else {
        fZoomRect.borderOpacity = 0;
        fZoomRect.fillOpacity = 0;
        fDraggingMagnifier = false;
    }
}

// ---------------------------------------------------------------- mouse

bool SoftProofCanvas::Event_MouseDown(int64_t x, int64_t y)
{
    // Returns whether the drag and up events of this press should come to the canvas;
    // mousePressEvent keeps the answer in m_pressHeld.
    fStartDragX = x;
    fStartDragY = y;
    if (!fOwner)
        return true;  // as never armed: only repaints follow
    SoftProofDialog& owner = *fOwner;
    // Only the enlarging magnifier drags a rectangle, and it zooms on release. The reducing one
    // goes on to the branch below and zooms at the press.
    if (owner.IsMagnifierTool() && fDragKind == 99 && owner.IsMagnifyLarge()) {
        SetMagnifierDrag(true);
        return true;
    }
    // The pan is worked out from this saved position on each move rather than from the previous
    // move, so truncation errors do not add up.
    fSavedSX = owner.fSX;
    fSavedSY = owner.fSY;
    fSavedSW = owner.fSW;
    fSavedSH = owner.fSH;
    if (!fDraggingImage)
        return true;
    if (owner.IsMagnifierTool()) {
        MagnifierZoomWindow();
        update();
        return false;
    }
    if (owner.isHandTool()) {
        if (system::cursorShapeOf(*this) == system::CursorShape::OpenHand)
            system::setCursor(*this, system::CursorShape::ClosedHand);
        return true;
    }
    return false;
}

void SoftProofCanvas::Event_MouseDrag(int64_t x, int64_t y)
{
    // Start minus current: moving the mouse right gives a negative dx, which shifts the source
    // rectangle left, and the image follows the hand.
    int64_t dx = fStartDragX - x, dy = fStartDragY - y;
    if (fDraggingMagnifier) {
        ConstrainShape(dx, dy);
        fZoomDX = dx;
        fZoomDY = dy;
        update();
        return;
    }
    if (fDragKind == 0 && fDraggingImage && fOwner) {
        SoftProofDialog& owner = *fOwner;
        // The horizontal factor serves both axes.
        dx = truncated(static_cast<double>(dx) / fScaleFactorX);
        dy = truncated(static_cast<double>(dy) / fScaleFactorX);
        // With a factor of 0.5, a move of 30 pixels to the right gives dx = -60, so a saved left
        // of 500 becomes 440.
        int64_t left = fSavedSX + dx, top = fSavedSY + dy;
        int64_t right = left + owner.fSW, bottom = top + owner.fSH;
        if (left < 0) {
            left = 0;
            right = owner.fSW;
        }
        // At a border the rectangle is moved back, not shrunk. With fSMaxX 1000, fSW 400 and left
        // 700, right would be 1100; it becomes 1000 and left 600.
        if (owner.fSMaxX < right) {
            right = owner.fSMaxX;
            left = right - owner.fSW;
        }
        if (top < 0) {
            top = 0;
            bottom = owner.fSH;
        }
        if (owner.fSMaxY < bottom) {
            bottom = owner.fSMaxY;
            top = bottom - owner.fSH;
        }
        owner.fSX = left;
        owner.fSY = top;
        SetDirty(true);
    }
    update();
}

void SoftProofCanvas::Event_MouseUp(int64_t, int64_t)
{
    if (!fDraggingMagnifier)
        return;
    SetMagnifierDrag(false);
    // One short side is enough for a click: 4 by 200 zooms a step, while 5 by 5 zooms to the
    // rectangle. A drag marked invalid does neither when it is this small.
    if (std::llabs(fZoomDX) <= kClickExtent || std::llabs(fZoomDY) <= kClickExtent) {
        if (!fInvalidMagnifierDrag)
            MagnifierZoomWindow();
        return;
    }
    ScaleWindowToRect();
}

void SoftProofCanvas::Event_MouseEnter()
{
    fMouseInMe = true;
    if (fOwner && fOwner->PictureToDrawMBS())
        ShowCanvasInfo(true);
}

void SoftProofCanvas::Event_MouseExit()
{
    fXPos = -1;
    fYPos = -1;
    fMouseInMe = false;
    ShowCanvasInfo(false);
    if (fOwner)
        fOwner->ShowMagnifier(false);
}

void SoftProofCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    m_pressHeld = Event_MouseDown(at.x(), at.y());
}

void SoftProofCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // A press that Event_MouseDown answered with false, such as a reducing zoom, does not reach
    // the drag code even while the button stays down.
    if (m_pressHeld && (event->buttons() & Qt::LeftButton)) {
        Event_MouseDrag(at.x(), at.y());
        return;
    }
    Event_MouseMove(at.x(), at.y());
    event->ignore();  // the window arms the canvas from its own moves
}

void SoftProofCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressHeld)
        return;
    // Cleared before the handler runs, so moves after the release go to the window again.
    m_pressHeld = false;
    const QPoint at = event->position().toPoint();
    Event_MouseUp(at.x(), at.y());
}

void SoftProofCanvas::enterEvent(QEnterEvent* event)
{
    ui::builder::Canvas::enterEvent(event);
    Event_MouseEnter();
}

void SoftProofCanvas::leaveEvent(QEvent* event)
{
    ui::builder::Canvas::leaveEvent(event);
    Event_MouseExit();
}

// ---------------------------------------------------------------- drops

bool answerDrop(const QString& kinds, QDropEvent& event)
{
    // Without kinds everything is refused. The canvas gets its kinds in Event_Open, so it takes no
    // drops before that.
    if (kinds.isEmpty() || !ui::FileTypeRegistry::instance().acceptsDrop(kinds, *event.mimeData())) {
        event.ignore();
        return false;
    }
    event.acceptProposedAction();
    return true;
}

void SoftProofCanvas::Event_DropObject(const QMimeData& item)
{
    if (fOwner)
        fOwner->DoDragAndDrop(item);
}

void SoftProofCanvas::dragEnterEvent(QDragEnterEvent* event) { answerDrop(m_dropKinds, *event); }

void SoftProofCanvas::dragMoveEvent(QDragMoveEvent* event) { answerDrop(m_dropKinds, *event); }

void SoftProofCanvas::dropEvent(QDropEvent* event)
{
    // The drop is tested again here, and only an accepted one reaches the window.
    if (answerDrop(m_dropKinds, *event))
        Event_DropObject(*event->mimeData());
}

}  // namespace zentyr::proof
