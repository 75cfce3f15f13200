/*
 * Keeps a list of steps and paints them as a column of pictures and captions. Entries come in
 * through AddStatusBars(), which merges them and repaints; placements() works out the positions
 * from scratch at each paint, and paintEvent() draws what it returns. Layout is a running pass:
 * top, column and text colour carry over from one visible entry to the next, so the order of the
 * entries affects where and how each is drawn.
 */
#include "zentyrcalqorvel/report/controls/StautsBarCanvas.h"

#include "zentyrcalqorvel/report/controls/SurfaceText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zentyr::qorvel::report {
namespace {

// The default font supplies what the entry leaves open: an empty name or "System" keeps its
// family, a size of 0 or below keeps its size.
QFont fontOf(const StatusBar& entry)
{
    QFont font;
    if (!entry.FontName().isEmpty() && entry.FontName() != QLatin1String("System"))
        font.setFamily(entry.FontName());
    if (entry.FontSize() > 0)
        font.setPixelSize(int(entry.FontSize()));
    font.setBold(entry.FontBold);
    return font;
}

// The surface the list is composed on; measuring uses the same kind, so both agree.
QImage surface(QSize size)
{
    // A control of no size still gets one pixel, because a painter cannot work on a null image.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

}  // namespace

StautsBarCanvas::StautsBarCanvas(QWidget* parent) : Canvas(parent) {}

void StautsBarCanvas::setPictureComplete(const QImage& picture)
{
    mPictureComplete = picture;
    update();
}

void StautsBarCanvas::setPictureCurrent(const QImage& picture)
{
    mPictureCurrent = picture;
    update();
}

void StautsBarCanvas::setPictureIncomplete(const QImage& picture)
{
    mPictureIncomplete = picture;
    update();
}

void StautsBarCanvas::setPictureMask(const QImage& picture) { setBackdrop(QPixmap::fromImage(picture)); }

void StautsBarCanvas::setProgressBarState(int64_t state)
{
    mProgressBarState = state;
    repaint();
}

void StautsBarCanvas::AddStatusBars(const std::vector<StatusBar>& entries)
{
    for (const StatusBar& entry : entries) {
        const QString key = entry.Caption().toLower();
        auto same = std::find_if(marrStatusBar.begin(), marrStatusBar.end(),
                                 [&key](const auto& stored) { return stored.first == key; });
        if (same != marrStatusBar.end())
            same->second = entry;
        else
            marrStatusBar.emplace_back(key, entry);
    }
    repaint();
}

// Only empties the list; the change shows with the next paint.
void StautsBarCanvas::Clear() { marrStatusBar.clear(); }

bool StautsBarCanvas::OverMe(int64_t x, int64_t y) const { return x >= 0 && x <= width() && y >= 0 && y <= height(); }

std::vector<StatusBar> StautsBarCanvas::entries() const
{
    std::vector<StatusBar> out;
    for (const auto& stored : marrStatusBar)
        out.push_back(stored.second);
    return out;
}

std::vector<StepPlacement> StautsBarCanvas::placements() const
{
    const QImage device = surface(QSize(1, 1));
    const int w = mPictureCurrent.width();
    const double h = mPictureCurrent.height();
    // Captions start right of the picture until an entry in state 3 or 4 sets the column to 4,
    // where it stays for the later entries, those with pictures too.
    int column = w;
    int top = 0;
    QColor colour = Qt::black;  // the surface's own colour until a state sets one
    std::vector<StepPlacement> out;
    for (const auto& [key, entry] : marrStatusBar) {
        if (!entry.visible)
            continue;
        StepPlacement step;
        step.caption = entry.Caption();
        step.font = fontOf(entry);
        const QFontMetricsF metrics(step.font, &device);
        const double t = metrics.height();
        step.baseline = int(std::trunc(top + t));
        // With a picture 24 wide, an offset of 40 puts the picture at |40 - 24| - 7 = 9 and the
        // caption at 24 + 40 = 64.
        const int pictureLeft = entry.CaptionOffsetX >= 1 ? int(std::llabs(entry.CaptionOffsetX - w)) - 7 : 0;
        step.picture = QPoint(pictureLeft, step.baseline - int(std::trunc(t)));
        // 0 pending, 1 current, 2 done: their picture; 3 and 4 text only, from column 4 on.
        const int64_t state = entry.ProgressBarState();
        // A state outside 0 to 4 draws no picture and keeps the colour of the visible entry before
        // it.
        if (state >= 0 && state <= 4) {
            const bool current = state == 1 || state == 4;
            colour = current ? entry.ForeColorCurrent() : entry.ForeColor();
            if (state <= 2)
                step.pictureState = int(state);
            else
                column = 4;
        }
        step.colour = colour;
        step.captionX = column + int(entry.CaptionOffsetX);
        // Kept before CaptionOffsetY is added, so that the offset shifts this caption alone and
        // not the entries below. A baseline of 16 and a picture height of 24 give a next top of
        // 28.
        const int baseline = step.baseline;
        step.baseline += int(entry.CaptionOffsetY);
        top = int(std::trunc(baseline + h / 2));
        if (metrics.horizontalAdvance(entry.Caption()) > width())
            top += 10;
        step.nextTop = top;
        out.push_back(step);
    }
    return out;
}

const QImage* StautsBarCanvas::pictureOf(int state) const
{
    switch (state) {
    case 0: return &mPictureIncomplete;
    case 1: return &mPictureCurrent;
    case 2: return &mPictureComplete;
    default: return nullptr;
    }
}

void StautsBarCanvas::paintEvent(QPaintEvent* event)
{
    Canvas::paintEvent(event);
    // The base class has to paint first: the list is composed on a transparent image of its own
    // and then laid over that in one draw.
    QImage look = surface(size());
    QPainter g(&look);
    g.setRenderHint(QPainter::TextAntialiasing);
    for (const StepPlacement& step : placements()) {
        if (const QImage* picture = pictureOf(step.pictureState); picture && !picture->isNull())
            g.drawImage(step.picture, *picture);
        g.setFont(step.font);
        g.setPen(step.colour);
        drawSurfaceText(g, step.caption, step.captionX, step.baseline, width() - 10, CondenseText);
    }
    g.end();
    QPainter(this).drawImage(0, 0, look);
}

// Open is passed on as the signal of that name; other events have no effect here.
void StautsBarCanvas::handleFirst(ui::builder::Event event)
{
    if (event == ui::builder::Event::Open)
        emit Open();
}

}  // namespace zentyr::qorvel::report
