/*
 * Builds the window in layers: a white, outlined view fills it and turns left presses into window
 * moves, and the toast's content lies on that view as its child.
 */
#include "zentyrengage/toast/ToastWindow.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWindow>

namespace zentyr::engage {

DraggableContentView::DraggableContentView(QWidget* parent) : QWidget(parent)
{
    // A plain child widget doesn't fill its background by itself; this makes it paint the
    // palette's Window colour.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

void DraggableContentView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    emit moveRequested();
    // The handle is null until the native window exists; the signal has gone out by then either
    // way.
    if (QWindow* handle = window()->windowHandle())
        handle->startSystemMove();
    event->accept();
}

void DraggableContentView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(ToastWindow::outlineColor, 1));
    // The half-pixel inset centres the pen on the edge pixels: at width 100 the line runs from 0.5
    // to 99.5.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

ToastWindow::ToastWindow(const QRectF& frame, std::unique_ptr<QWidget> content)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      m_contentView(new DraggableContentView(this)), m_toastContent(content.release())
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_contentView);
    // The view takes over the released pointer as parent. No layout manages the content, so it
    // keeps its own size.
    m_toastContent->setParent(m_contentView);
    m_toastContent->move(0, 0);
    // Each edge of the frame to its nearest pixel: a toast in a corner keeps touching both edges
    // of the available area, whatever fraction of a pixel its width has.
    const int left = qRound(frame.left()), top = qRound(frame.top());
    // A left of 1466.4 and a right of 1920 give 1466 and a width of 454.
    setGeometry(left, top, qRound(frame.right()) - left, qRound(frame.bottom()) - top);
}

}  // namespace zentyr::engage
