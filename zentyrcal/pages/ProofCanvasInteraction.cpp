// The before/after canvas's answers to the user: quadrant clicks, the magnifier pointer over
// the built-in set, dropped image files; and its view operations in the before/after form.
#include "zentyrcal/pages/ProofCanvas.h"

#include "common/ui/builder/Canvas.h"
#include "platform/system/Cursors.h"
#include "zentyrcal/pagekit/FileTypes.h"
#include "zentyrcal/pages/WizardProofer.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

namespace zentyr::proof {

void ProofCanvas::beep() const
{
    if (m_services.beep)
        m_services.beep();
}

// Reads as false while the service is unset, so a canvas without services takes clicks and changes
// its pointer as on an ordinary page.
bool ProofCanvas::isUnisync() const { return m_services.isUnisync && m_services.isUnisync(); }

// ---------------------------------------------------------------- view

void ProofCanvas::ResetWindow()
{
    // fOwner is a QPointer, so this also covers a page destroyed since it was bound.
    if (!fOwner)
        return;
    resetWindow(*fOwner);
    SetDirty(true);
    Update();
}

void ProofCanvas::ScaleWindow(int64_t steps)
{
    if (!fOwner)
        return;
    // Only a changed view marks the picture dirty and repaints; a refused step beeps, and one that
    // leaves the view as it was stays silent.
    switch (scaleWindow(ViewForm::BeforeAfter, *fOwner, steps)) {
    case ViewChange::Changed:
        SetDirty(true);
        Update();
        break;
    case ViewChange::Refused: beep(); break;
    case ViewChange::Unchanged: break;
    }
}

void ProofCanvas::MagnifierZoomWindow()
{
    if (fOwner)
        ScaleWindow(fOwner->IsMagnifyLarge() ? 2 : -2);
}

void ProofCanvas::ScaleWindowToRect()
{
    if (!fOwner)
        return;
    // Both offsets live on the owner page, and SetMagnifierDrag zeroes them when a drag starts, so
    // nothing is carried over from an earlier drag.
    if (scaleWindowToRect(ViewForm::BeforeAfter, *fOwner, fOwner->fZoomDX, fOwner->fZoomDY) == ViewChange::Changed) {
        SetDirty(true);
        Update();
    }
}

// ---------------------------------------------------------------- mouse and pointer

int64_t ProofCanvas::quadrantOf(double x, double y, double width, double height)
{
    // On a 400 by 300 canvas, (100, 200) is left and below 150, giving 1 + 2 = 3; (200, 150) lies
    // on both middle lines and gives 2 + 0 = 2.
    const bool left = 0 <= x && x < width / 2;
    const bool bottom = y > height / 2;
    return (left ? 1 : 2) + (bottom ? 2 : 0);
}

const store::RecordGamma* ProofCanvas::displayShowingCanvas() const
{
    // The first display in the tracker's order that holds the window wins. With either service
    // unset, or no display matching, the current gamma stands in, and the result can still be
    // null.
    if (m_services.displays && m_services.windowIsOnThisDevice)
        for (const store::RecordGamma* gamma : m_services.displays())
            if (gamma && m_services.windowIsOnThisDevice(window(), gamma->GetMonitorHandle()))
                return gamma;
    return m_services.currentGamma ? m_services.currentGamma() : nullptr;
}

// Returns false on both paths, so in mousePressEvent fIsFullScreen alone decides whether the press
// is passed on.
bool ProofCanvas::Event_MouseDown(int x, int y)
{
    if (isUnisync() || fIsFullScreen || !fOwner || fOwner->IsCustomImage())
        return false;
    fOwner->DoMouseClickInQuadrant(displayShowingCanvas(), quadrantOf(x, y, width(), height()));
    update();
    return false;
}

void ProofCanvas::Event_MouseEnter()
{
    if (!isUnisync() && fOwner && fOwner->IsStandardImage() && !fIsFullScreen)
        SetCursor();
}

void ProofCanvas::Event_MouseExit()
{
    if (!isUnisync() && fOwner && fOwner->IsStandardImage() && !fIsFullScreen)
        system::setCursor(*this, system::CursorShape::StandardPointer);
}

void ProofCanvas::SetCursor() { system::setCursor(*this, system::CursorShape::MagnifyLarger); }

void ProofCanvas::SetMagnifierDrag(bool on)
{
    ui::builder::RectangleShape* selection = fOwner ? fOwner->fZoomRect : nullptr;
    // The fill keeps its own colour and changes only in opacity, while the border is reset to
    // black. Switching the drag off passes 0.0 for both, which makes the shape invisible without
    // hiding it.
    const auto opacities = [selection](double border, double fill) {
        if (!selection)
            return;
        QColor colour = selection->fill();
        colour.setAlphaF(fill);
        selection->setFill(colour);
        QColor edge(Qt::black);
        edge.setAlphaF(border);
        selection->setBorder(1, edge, edge);
    };
    if (on) {
        fDragKind = 99;
        opacities(1.0, 0.1);
        if (fOwner)
            fOwner->fZoomDX = fOwner->fZoomDY = 0;
        fDraggingMagnifier = true;
    } else {
        opacities(0.0, 0.0);
        fDraggingMagnifier = false;
    }
}

void ProofCanvas::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // Declined in full screen: the press goes on to the window, which ends the view.
    if (!Event_MouseDown(at.x(), at.y()) && fIsFullScreen)
        event->ignore();
}

void ProofCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    Event_MouseUp(at.x(), at.y());
}

void ProofCanvas::enterEvent(QEnterEvent* event)
{
    HelpCanvas::enterEvent(event);  // the interactive help first
    Event_MouseEnter();
}

void ProofCanvas::leaveEvent(QEvent* event)
{
    HelpCanvas::leaveEvent(event);
    Event_MouseExit();
}

// ---------------------------------------------------------------- drops

void ProofCanvas::Event_DropObject(const QMimeData& item)
{
    // The item's file: its first entry, taken only when it is of a type the canvas accepts.
    QString file;
    const QList<QUrl> urls = item.urls();
    if (!urls.isEmpty() && urls.first().isLocalFile())
        file = urls.first().toLocalFile();
    // Types match as whole entries and with case. The list is tested for empty first because
    // splitting an empty string yields one empty entry, which would match a file with an empty
    // reported type.
    const bool accepted = !file.isEmpty() && !m_acceptedDropTypes.isEmpty() &&
        m_acceptedDropTypes.split(QLatin1Char(';')).contains(app::reportedFileType(file));
    if (!accepted || !fAcceptingDrops || !fOwner) {
        beep();
        return;
    }
    // A file that does not open is the viewer's to report; the popup and the refresh follow all the same.
    fOwner->DoOpenImage(file);
    // Made at the first accepted drop and then reused, so it keeps the owner and the skippedFiles
    // report of that moment; a later setServices does not reach it.
    if (!fDragAndDropRefreshTimer)
        fDragAndDropRefreshTimer =
            std::make_unique<WindowRefreshTimer>(fOwner.data(), kDropRefreshMs, m_services.skippedFiles);
    fDragAndDropRefreshTimer->StartSingle();
    fOwner->userImageDropped();
}

// Takes every drag, whatever it carries; the type is checked at the drop, where a refused item
// beeps.
void ProofCanvas::dragEnterEvent(QDragEnterEvent* event) { event->acceptProposedAction(); }

void ProofCanvas::dropEvent(QDropEvent* event)
{
    event->acceptProposedAction();
    Event_DropObject(*event->mimeData());
}

}  // namespace zentyr::proof
