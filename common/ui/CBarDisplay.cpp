/*
 * Paints a value as a bar within a framed track, with green blocks above and below it at the
 * target. Each paint turns value and target into whole percents through gaugePercent and derives
 * the pixel positions from those and the current widget size, so no geometry is kept between
 * paints. Where gaugePercent has no answer, the bar or the blocks are left out while the
 * background and track still appear.
 */
#include "common/ui/CBarDisplay.h"

#include <QPainter>
#include <QStringList>

#include <cmath>

namespace zentyr::ui {

namespace {
// The colours are plain 0xRRGGBB integers; the top byte is replaced by full opacity.
QColor colourOf(uint32_t rgb) { return QColor::fromRgb(QRgb(0xFF000000u | (rgb & 0xFFFFFFu))); }
}  // namespace

std::optional<int64_t> gaugePercent(double value, double minimum, double maximum)
{
    // An empty range has no finite per-mille value, and NaN none at all; a range whose lower
    // bound lies above its upper one (a target of -1) is as empty.
    if (minimum > maximum)
        return std::nullopt;
    const double perMille = std::floor((value - minimum) / (maximum - minimum) * 1000);
    if (!std::isfinite(perMille))
        return std::nullopt;
    // The finite test has to come first, as converting infinity or NaN to an integer is undefined.
    // Example: 1 in the range 0 to 8 gives 125 per mille, and (125 + 5) / 10 = 13. Values outside
    // the range are not clamped here: 1.5 in 0 to 1 gives 150.
    const auto m = static_cast<int64_t>(perMille);
    return (m + 5) / 10;
}

CBarDisplay::CBarDisplay(QWidget* parent) : QWidget(parent)
{
    setProperty("consumedEvents", QStringList{QStringLiteral("Open"), QStringLiteral("Paint")});
}

// Range, target and colours set before Open are overwritten, so the owner sets them afterwards.
void CBarDisplay::Event_Open()
{
    mMinVal = 0.0;
    mMaxVal = 1.0;
    mTgtVal = 0.3;
    mCurVal = 0.0;
    mFromColor = 0x000080;
    mToColor = 0x6060FF;
    mHasTickMarks = true;
}

void CBarDisplay::handleFirst(builder::Event event)
{
    if (event == builder::Event::Open)
        Event_Open();
}

void CBarDisplay::SetBarColor(uint32_t outer, uint32_t inner)
{
    mFromColor = int(outer);
    mToColor = int(inner);
}

// Clamps against the range in force now, so set the range first; a later SetMin or SetMax does not
// clamp again. NaN passes both comparisons, is stored, and then draws no bar.
void CBarDisplay::SetValue(double value)
{
    mCurVal = value;
    if (mCurVal < mMinVal)
        mCurVal = mMinVal;
    if (mCurVal > mMaxVal)
        mCurVal = mMaxVal;
}

void CBarDisplay::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    if (width() < height())
        DrawVertical(g);
    else
        DrawHorizontal(g);
}

CBarDisplay::Rect CBarDisplay::GetClientRect() const { return {0, 0, width(), height()}; }

void CBarDisplay::DeflateRect(Rect& r, int64_t dx, int64_t dy)
{
    // The size shrinks by twice the inset, one for each side, and may turn negative; FillRect
    // skips such rectangles.
    r.left += dx;
    r.width -= 2 * dx;
    r.top += dy;
    r.height -= 2 * dy;
}

void CBarDisplay::MovePoint(Point& p, int64_t dx, int64_t dy)
{
    p.x += dx;
    p.y += dy;
}

void CBarDisplay::SetPoint(Point& p, int64_t x, int64_t y)
{
    p.x = x;
    p.y = y;
}

void CBarDisplay::FillRect(QPainter& g, const Rect& r, uint32_t colour)
{
    // Rings of no width or height draw nothing.
    if (r.width > 0 && r.height > 0)
        g.fillRect(QRect(int(r.left), int(r.top), int(r.width), int(r.height)), colourOf(colour));
}

void CBarDisplay::FrameRect(QPainter& g, const Rect& r, uint32_t colour)
{
    if (r.width <= 0 || r.height <= 0)
        return;
    const QColor c = colourOf(colour);
    // QRect's corner points are inclusive, hence the - 1, which keeps the frame inside r.
    const int left = int(r.left), top = int(r.top), right = int(r.left + r.width - 1),
              bottom = int(r.top + r.height - 1);
    g.fillRect(QRect(QPoint(left, top), QPoint(right, top)), c);
    g.fillRect(QRect(QPoint(left, bottom), QPoint(right, bottom)), c);
    g.fillRect(QRect(QPoint(left, top), QPoint(left, bottom)), c);
    g.fillRect(QRect(QPoint(right, top), QPoint(right, bottom)), c);
}

void CBarDisplay::DrawTopTickH(QPainter& g, const Rect& r, int64_t x, int64_t length) const
{
    g.setPen(colourOf(uint32_t(borderColor)));
    g.drawLine(int(r.left + x), int(r.top + 1), int(r.left + x), int(r.top + length - 1));
}

void CBarDisplay::DrawBottomTickH(QPainter& g, const Rect& r, int64_t x, int64_t length) const
{
    g.setPen(colourOf(uint32_t(borderColor)));
    g.drawLine(int(r.left + x), int(r.top + r.height + 1 - length), int(r.left + x), int(r.top + r.height - 1));
}

void CBarDisplay::DrawTargetRect(QPainter& g, const Rect& r, int64_t xl, int64_t xr, int64_t q) const
{
    constexpr uint32_t kTargetGreen = 0x00BB00;
    // The braces follow Rect's field order: top, left, width, height. The lower block runs four
    // pixels past r's bottom, and the widget clips what falls outside it.
    FillRect(g, {r.top + r.height - q, r.left + xl, xr - xl, q + 4}, kTargetGreen);
    FillRect(g, {r.top, r.left + xl, xr - xl, q}, kTargetGreen);
}

void CBarDisplay::drawBar(QPainter& g, Rect track, int64_t W, int64_t percent) const
{
    DeflateRect(track, 1, 1);
    // W - 2 is the width inside the frame: W = 202 at 30 percent gives 6000 / 100 = 60 pixels.
    const int64_t product = (W - 2) * percent;
    track.width = product / 100;
    // Integer division rounds towards zero, so a product of -150 gives -1 and is corrected to -2.
    if (product < 0 && product % 100 != 0)
        track.width -= 1;  // rounded down, also below the range

    const int64_t rings = track.height / 2;
    const QColor outer = colourOf(uint32_t(mFromColor)), inner = colourOf(uint32_t(mToColor));
    // Nine rings take eight colour steps, so the last ring reaches the inner colour. A single ring
    // is drawn in the outer colour before any step is added.
    const double steps = double(rings - 1);
    const double dr = (inner.red() - outer.red()) / steps, dg = (inner.green() - outer.green()) / steps,
                 db = (inner.blue() - outer.blue()) / steps;
    double red = outer.red(), green = outer.green(), blue = outer.blue();
    const auto channel = [](double v) { return uint32_t(int64_t(v)) & 0xFF; };
    for (int64_t i = 0; i < rings; ++i) {
        // Fills the whole remaining rectangle; the next, smaller fill leaves one pixel of it
        // visible as the ring.
        FillRect(g, track, channel(red) << 16 | channel(green) << 8 | channel(blue));
        DeflateRect(track, 1, 1);
        red += dr;
        green += dg;
        blue += db;
    }
}

void CBarDisplay::DrawHorizontal(QPainter& g) const
{
    const int64_t W = width(), H = height();
    Rect client = GetClientRect();
    FillRect(g, client, uint32_t(backColor));
    // Made even: a height of 41 gives 40, q = 10, and a track from 10 to 30 whose inside is 18
    // high, or nine rings.
    client.height = 2 * (H / 2);
    const int64_t he = client.height;

    const int64_t q = he / 4;
    Rect track = client;
    track.top = q;
    track.height = he - 2 * q;
    FrameRect(g, track, uint32_t(borderColor));

    // A value that is not a number, or an empty range, draws no bar.
    if (const std::optional<int64_t> percent = gaugePercent(mCurVal, mMinVal, mMaxVal))
        drawBar(g, track, W, *percent);

    if (!mHasTickMarks)
        return;
    const std::optional<int64_t> targetPercent = gaugePercent(mTgtVal, mMinVal, mMaxVal);
    if (!targetPercent)
        return;
    // Four units of the range as a percent; the check above has ruled out a zero divisor. For a
    // range of 0 to 100, a target of 50 and W = 202, the blocks span 46 to 54 percent, x 92 to
    // 108.
    const double halfWidth = 400 / (mMaxVal - mMinVal);
    const auto xl = int64_t(std::floor(double(W - 2) * (double(*targetPercent) - halfWidth) / 100));
    const auto xr = int64_t(std::floor(double(W - 2) * (double(*targetPercent) + halfWidth) / 100));
    DrawTargetRect(g, client, xl, xr, q);
}

}  // namespace zentyr::ui
