/*
 * Runs a self-drawing control through its subclass hooks. Opening settles whether painting is
 * buffered; each paint then lets the subclass choose a size first and draws either straight into
 * the control or through an image kept between paints. Until the open step has run, painting is
 * direct.
 */
#include "common/ui/DoubleBufferCanvas.h"

#include <QPainter>
#include <QPalette>
#include <QStringList>

namespace zentyr::ui {

bool backBufferingFor(std::optional<int> systemVersion) { return systemVersion && *systemVersion < 0x1000; }

namespace {
// This system has no version query of the kind the decision is made on.
std::optional<int> systemVersion() { return std::nullopt; }
}  // namespace

DoubleBufferCanvas::DoubleBufferCanvas(QWidget* parent) : QWidget(parent)
{
    setProperty("consumedEvents", QStringList{QStringLiteral("Open"), QStringLiteral("Paint")});
}

void DoubleBufferCanvas::Event_Open()
{
    // Settled before onOpen, so that a subclass can already read doubleBuffered() there.
    mDoubleBuffer = backBufferingFor(systemVersion());
    if (mDoubleBuffer)
        setAttribute(Qt::WA_OpaquePaintEvent);
    onOpen();
}

void DoubleBufferCanvas::handleFirst(builder::Event event)
{
    if (event == builder::Event::Open)
        Event_Open();
}

QImage& DoubleBufferCanvas::Graphics()
{
    CheckBackBuffer();
    return mBackBuffer;
}

void DoubleBufferCanvas::CheckBackBuffer()
{
    // A new image starts with undefined pixels and loses earlier drawing; the minimum of 1 keeps
    // it valid for an empty control.
    if (mBackBuffer.isNull() || mBackBuffer.width() < width() || mBackBuffer.height() < height())
        mBackBuffer = QImage(qMax(1, width()), qMax(1, height()), QImage::Format_ARGB32_Premultiplied);
}

void DoubleBufferCanvas::paintEvent(QPaintEvent*)
{
    bool grew = false;
    {
        QPainter g(this);
        int newWidth = 0, newHeight = 0;
        onChangeSize(g, newWidth, newHeight);
        // Both must be nonzero, so a subclass that sets only one keeps the present size. Growth is
        // judged before the resize, while height() is still the old one: 40 to 60 counts, 60 to 40
        // does not.
        if (newWidth != 0 && newHeight != 0) {
            // A change of width alone never counts as growth.
            grew = newHeight > height();
            if (width() != newWidth || height() != newHeight)
                resize(newWidth, newHeight);
        }
        if (!mDoubleBuffer) {
            onPaint(g);
        } else {
            // The resize above may have outgrown the buffer.
            CheckBackBuffer();
            {
                QPainter back(&mBackBuffer);
                back.fillRect(0, 0, width(), height(), palette().color(QPalette::Window));
                back.setPen(Qt::black);
                back.setBrush(Qt::black);
                onPaint(back);
            }
            // A buffer left larger by an earlier size is drawn whole, scaled into the control.
            g.drawImage(QRect(0, 0, width(), height()), mBackBuffer);
        }
    }
    if (grew && window()) {
        ++m_windowRefreshes;
        window()->update();
    }
}

}  // namespace zentyr::ui
