/*
 * Paints a flat colour or a picture, and hides or shows the pointer according to where it lies
 * over the patch. Opening the patch starts the watch on its window and fetches the colour space;
 * each paint chooses the drawing by mType. Hiding goes through the shared CursorControl, so
 * leaving the patch, closing or hiding its window and destroying it each show the pointer again.
 */
#include "common/ui/Patch.h"

#include "common/ui/Cursor.h"

#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace zentyr::ui {

// A 300 x 200 patch at (100, 100) has its middle from x 199 to 298 and from y 150 to 250.
bool pointerInMiddle(const QRect& place, const QPointF& pointer)
{
    const double left = place.left(), top = place.top(), width = place.width(), height = place.height();
    return left + 0.33 * width <= pointer.x() && pointer.x() <= left + 0.66 * width &&
        top + 0.25 * height <= pointer.y() && pointer.y() <= top + 0.75 * height;
}

Patch::Patch(CursorControl* cursor, DisplayColorSpaceSource* colorSpaces, QWidget* parent)
    : DoubleBufferCanvas(parent), m_cursor(cursor), m_colorSpaces(colorSpaces)
{
    // The patch handles these itself and declares none of them for its window.
    setProperty("consumedEvents",
                QStringList{QStringLiteral("Open"), QStringLiteral("Paint"), QStringLiteral("MouseEnter"),
                            QStringLiteral("MouseExit"), QStringLiteral("MouseMove")});
    // Without tracking, moves arrive only while a button is held, and the pointer would not hide
    // on its way from the edge to the middle.
    setMouseTracking(true);
}

// Uses the cursor control, so a control that was passed in must outlive the patch.
Patch::~Patch() { showPointer(); }

void Patch::SetColor(int64_t red, int64_t green, int64_t blue)
{
    mRed = red;
    mGrn = green;
    mBlu = blue;
}

void Patch::onOpen()
{
    // Qt then does not erase the area before a paint, which is why both drawings fill all of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    UseInvalidateRECT = false;
    // Closing the window shows a hidden pointer: the patch itself hears of no close.
    if (QWidget* top = window(); top && top != this) {
        top->installEventFilter(this);
        m_watchedWindow = top;
    }
    UpdateNSColorSpace();
}

void Patch::UpdateNSColorSpace()
{
    // Emptied first, so that no earlier colour space remains when there is no source.
    m_colorspace.reset();
    if (m_colorSpaces)
        m_colorspace = m_colorSpaces->colorSpaceFor(*window());
}

void Patch::ShowHideMouse()
{
    if (!m_cursor)
        return;
    const QWidget* top = window();
    // Patch and pointer are both brought into window coordinates, as pointerInMiddle expects.
    const QRect place(mapTo(top, QPoint(0, 0)), size());
    const QPointF pointer = top->mapFromGlobal(QCursor::pos());
    if (pointerInMiddle(place, pointer))
        m_cursor->CursorHide(true);
    else
        m_cursor->CursorShow(false);
}

void Patch::showPointer()
{
    if (m_cursor)
        m_cursor->CursorShow(false);
}

void Patch::onChangeSize(QPainter&, int&, int&) { ShowHideMouse(); }

void Patch::onPaint(QPainter& g)
{
    // Noted for drawnAsSet(). Message and picture are not part of it, so changing only those
    // leaves it true.
    m_drawn = {mType, mRed, mGrn, mBlu};
    if (mType == 0)
        DrawColor(g);
    else if (mType == 1)
        DrawImage(g);
}

void Patch::DrawColor(QPainter& g) const
{
    // Device values as they are: no colour space is attached to what is painted.
    const auto component = [](qlonglong v) { return int(std::clamp<qlonglong>(v, 0, 255)); };
    const QRect area(0, 0, g.device()->width(), g.device()->height());
    // Components are clamped for painting only: 300 paints as 255, while mRed keeps 300.
    g.fillRect(area, QColor(component(mRed), component(mGrn), component(mBlu)));
    if (mMessage.isEmpty())
        return;
    // White text would vanish on full white, so it is black there.
    const bool white = mRed == 255 && mGrn == 255 && mBlu == 255;
    g.setPen(white ? Qt::black : Qt::white);
    g.drawText(QPoint(20, 20), mMessage);
}

void Patch::DrawImage(QPainter& g) const
{
    // The grey shows around a picture smaller than the patch, or alone when none is set.
    g.fillRect(0, 0, g.device()->width(), g.device()->height(), QColor(192, 192, 192));
    if (!mImage.isNull())
        g.drawPixmap(0, 0, mImage);
}

void Patch::enterEvent(QEnterEvent* event)
{
    ShowHideMouse();
    DoubleBufferCanvas::enterEvent(event);
}

void Patch::mouseMoveEvent(QMouseEvent* event)
{
    ShowHideMouse();
    DoubleBufferCanvas::mouseMoveEvent(event);
}

void Patch::leaveEvent(QEvent* event)
{
    showPointer();
    DoubleBufferCanvas::leaveEvent(event);
}

bool Patch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watchedWindow && (event->type() == QEvent::Close || event->type() == QEvent::Hide))
        showPointer();
    return DoubleBufferCanvas::eventFilter(watched, event);
}

}  // namespace zentyr::ui
