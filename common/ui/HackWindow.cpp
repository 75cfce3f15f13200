/*
 * Paints the dark dialog background for two window families and repaints it when a window becomes
 * active. PaintedDialog redraws on every activation, while HackWindow redraws only if it was
 * deactivated before. In HackWindow the base paint comes first, so whatever onPaint draws stays on
 * top.
 */
#include "common/ui/HackWindow.h"

#include <QEvent>
#include <QPainter>

namespace zentyr::ui {

// fromRgb ignores the alpha bits, so 0x2F2F2F, which has none set, still fills opaquely.
void paintDialogBackground(const QWidget& window, QPainter& painter)
{
    // The whole window and one pixel more, whatever area the paint was asked for.
    painter.fillRect(0, 0, window.width() + 1, window.height() + 1, QColor::fromRgb(kDialogBackColour));
}

void PaintedDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintDialogBackground(*this, painter);
}

bool PaintedDialog::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        update();
    return QDialog::event(event);
}

// The context is kept by reference and must outlive the window.
HackWindow::HackWindow(const DialogContext& context, QWidget* parent) : QDialog(parent), m_context(context) {}

void HackWindow::openFromTables()
{
    // The window paints its background itself.
    setAutoFillBackground(false);
    onOpen();
}

void HackWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintDialogBackground(*this, painter);
    onPaint(painter);
}

bool HackWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowDeactivate: m_lostFocus = true; return QDialog::event(event);
    case QEvent::WindowActivate: {
        if (m_lostFocus) {
            // Cleared here, so a second activation without a deactivation between them counts no
            // redraw.
            m_lostFocus = false;
            ++m_reactivationRedraws;
            update();
            if (m_context.existingMainWindow)
                if (QWidget* main = m_context.existingMainWindow())
                    main->update();
        }
        const bool handled = QDialog::event(event);
        onActivate();
        return handled;
    }
    default: return QDialog::event(event);
    }
}

}  // namespace zentyr::ui
