/*
 * Computes the canvas control's rectangle and the part of the image shown in it. SaveShape records
 * the layout rectangle, RestoreShape puts it back and BestFitToShape shrinks the control from
 * there; both resizes refresh fRatio, which the fit, the drag and the zoom steps read. The window
 * operations take a copy of the owner's ViewWindow and hand a new one back through setViewWindow
 * only when it is accepted, so a refused request leaves the owner as it was.
 */
#include "zentyrcal/proof/canvas/CanvasGeometry.h"

#include <QRect>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace zentyr::proof {
namespace {
// Past 2^53 a Double holds no more integers; the clamp keeps sums of two in range.
constexpr double kIntegerRange = 9007199254740992.0;

// The edges are inclusive, so a window filling the whole image passes; a NaN fails its comparison
// and is turned down.
bool inside(const ViewWindow& v, double x, double y, double w, double h)
{
    return x >= 0 && x + w <= static_cast<double>(v.fSMaxX) && y >= 0 && y + h <= static_cast<double>(v.fSMaxY);
}

void toBestFit(ViewWindow& v)
{
    v.fSX = v.fSavedSX;
    v.fSY = v.fSavedSY;
    v.fSW = v.fSavedSW;
    v.fSH = v.fSavedSH;
    v.fSZoomScale = 1.0;
}
}  // namespace

int64_t truncated(double value)
{
    // A NaN would pass through the clamp, and casting it to an integer is undefined.
    if (std::isnan(value))
        return 0;
    return static_cast<int64_t>(std::clamp(std::trunc(value), -kIntegerRange, kIntegerRange));
}

int64_t nearest(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int64_t>(std::clamp(std::round(value), -kIntegerRange, kIntegerRange));
}

double CanvasGeometry::controlWidth() const { return m_control.width(); }
double CanvasGeometry::controlHeight() const { return m_control.height(); }

void CanvasGeometry::SaveShape()
{
    fOrigWidth = m_control.width();
    fOrigHeight = m_control.height();
    fOrigTop = m_control.y();
    fOrigLeft = m_control.x();
}

void CanvasGeometry::RestoreShape()
{
    m_control.setGeometry(static_cast<int>(fOrigLeft), static_cast<int>(fOrigTop), static_cast<int>(fOrigWidth),
                          static_cast<int>(fOrigHeight));
    // Otherwise fRatio would still describe the fitted rectangle and mislead the next
    // BestFitToShape.
    SetAspectRatio();
}

void CanvasGeometry::SetAspectRatio() { fRatio = controlWidth() / controlHeight(); }

void CanvasGeometry::BestFitToShape(double ratio)
{
    // fRatio must match the control's present rectangle. At 400 x 200 (fRatio 2), ratio 1.5 keeps
    // the height, narrows to 300 and moves right by 50; ratio 4 keeps the width, lowers the height
    // to 100 and moves down by 50.
    QRect shape = m_control.geometry();
    if (ratio <= fRatio) {
        const int w0 = shape.width();
        shape.setWidth(static_cast<int>(truncated(shape.height() * ratio)));
        shape.moveLeft(shape.left() + static_cast<int>(truncated((w0 - shape.width()) / 2.0)));
    } else {
        const int h0 = shape.height();
        shape.setHeight(static_cast<int>(truncated(shape.width() / ratio)));
        shape.moveTop(shape.top() + static_cast<int>(truncated((h0 - shape.height()) / 2.0)));
    }
    m_control.setGeometry(shape);
    SetAspectRatio();
    shapeFitted();
}

// Ties the selection to the control's proportions: dy is tested for its sign, then rebuilt from
// dx. In a 400 x 200 control with a drag from (100, 50), dx -350 puts the pointer at 450, past the
// limit of 397, so x becomes -297 and y -148.5; that still passes the lower limit of 197, so the
// result is -294, -147.
void CanvasGeometry::ConstrainShape(int64_t& dx, int64_t& dy)
{
    if (dx > 0 || dy > 0) {
        dx = dy = 0;
        fInvalidMagnifierDrag = true;
        return;
    }
    fInvalidMagnifierDrag = false;
    double x = static_cast<double>(dx);
    double y = x / fRatio;
    const int64_t limitX = truncated(controlWidth() - kEdgeMargin), limitY = truncated(controlHeight() - kEdgeMargin);
    if (fStartDragX - nearest(x) > limitX || fStartDragY - nearest(y) > limitY) {
        x = static_cast<double>(fStartDragX - limitX);
        y = x / fRatio;
        if (static_cast<double>(fStartDragY) - y > static_cast<double>(limitY)) {
            y = static_cast<double>(fStartDragY - limitY);
            x = y * fRatio;
        }
    }
    dx = nearest(x);
    dy = nearest(y);
}

double CanvasGeometry::UpcomingScaleFactor(int64_t width, int64_t) const
{
    return controlWidth() / static_cast<double>(width);  // 0 gives infinity, which every caller refuses
}

ViewChange CanvasGeometry::resetWindow(ViewOwner& owner)
{
    ViewWindow v = owner.viewWindow();
    toBestFit(v);
    owner.setViewWindow(v);
    return ViewChange::Changed;
}

// Positive steps zoom in, negative ones out. With fRatio 2, two steps turn a 1000 x 500 window at
// (100, 100) into 960 x 480 at (120, 110) and multiply the zoom by 1000 / 960.
ViewChange CanvasGeometry::scaleWindow(ViewForm form, ViewOwner& owner, int64_t steps) const
{
    ViewWindow v = owner.viewWindow();
    const double n = static_cast<double>(steps);
    if (form == ViewForm::SoftProof) {
        if (steps == 0)
            return ViewChange::Unchanged;
        const double h = kScaleStep * n, vStep = (kScaleStep / fRatio) * n;
        const double x = v.fSX + h, w = v.fSW - 2 * h, y = v.fSY + vStep, hh = v.fSH - 2 * vStep;
        // Tested on the exact values, before rounding; the negated comparisons also turn down a
        // NaN.
        if (!inside(v, x, y, w, hh) || !(w > 0) || !(hh > 0) ||
            !(UpcomingScaleFactor(truncated(w), truncated(hh)) <= kMaxCanvasPointsPerPixel))
            return ViewChange::Unchanged;
        // Needs the old fSW, so it comes before the window is overwritten.
        v.fSZoomScale *= static_cast<double>(v.fSW) / w;
        v.fSX = nearest(x);
        v.fSY = nearest(y);
        v.fSW = nearest(w);
        v.fSH = nearest(hh);
        owner.setViewWindow(v);
        return ViewChange::Changed;
    }
    if (steps == 0)
        return ViewChange::Refused;
    // The vertical step is rounded before it is multiplied: with fRatio 1.5 one step is 7, so two
    // move the top by 14, against 13.33 in the soft-proof form.
    const int64_t vStep = truncated(static_cast<double>(nearest(kScaleStep / fRatio))) * steps;
    const int64_t x = truncated(v.fSX + kScaleStep * n), w = truncated(v.fSW - 2 * kScaleStep * n);
    const int64_t y = v.fSY + vStep, hh = v.fSH - 2 * vStep;
    // A window of no width or height would make the zoom infinite or turn it inside out.
    if (w <= 0 || hh <= 0 ||
        !inside(v, static_cast<double>(x), static_cast<double>(y), static_cast<double>(w), static_cast<double>(hh)))
        return ViewChange::Refused;
    v.fSZoomScale *= static_cast<double>(v.fSW) / static_cast<double>(w);
    v.fSX = x;
    v.fSY = y;
    v.fSW = w;
    v.fSH = hh;
    owner.setViewWindow(v);
    return ViewChange::Changed;
}

ViewChange CanvasGeometry::magnifierZoomWindow(ViewForm form, ViewOwner& owner) const
{
    return scaleWindow(form, owner, owner.viewWindow().fMagnifyMode == 0 ? 2 : -2);
}

ViewChange CanvasGeometry::scaleWindowToRect(ViewForm form, ViewOwner& owner, int64_t zoomDX, int64_t zoomDY) const
{
    ViewWindow v = owner.viewWindow();
    const double kx = controlWidth() / std::abs(static_cast<double>(zoomDX));
    const double ky = controlHeight() / std::abs(static_cast<double>(zoomDY));
    const int64_t ax = std::abs(fStartDragX), ay = std::abs(fStartDragY);
    // The longer offset of the drag's start picks the factor. In a 400 x 200 control, a 100 x 50
    // selection started at (120, 60) gives k = 4, so a 1000 x 500 window at best fit (zoom 1,
    // scale 2.5) becomes 250 x 125, moved by (300, 150).
    const double k = ay < ax ? kx : ky;
    const int64_t w = truncated(static_cast<double>(v.fSW) / k), hh = truncated(static_cast<double>(v.fSH) / k);
    const int64_t x = v.fSX + truncated(v.fSImageToCanvasBestFitScale * static_cast<double>(ax) / v.fSZoomScale);
    const int64_t y = v.fSY + truncated(v.fSImageToCanvasBestFitScale * static_cast<double>(ay) / v.fSZoomScale);
    if (inside(v, static_cast<double>(x), static_cast<double>(y), static_cast<double>(w), static_cast<double>(hh))) {
        if (form == ViewForm::SoftProof && UpcomingScaleFactor(w, hh) > kMaxCanvasPointsPerPixel)
            return ViewChange::Unchanged;
        v.fSX = x;
        v.fSY = y;
        v.fSW = w;
        v.fSH = hh;
        v.fSZoomScale *= kx;  // the horizontal factor, whichever one sized the window
    } else {
        // A selection reaching off the image is not refused: the view returns to the best fit and
        // reports a change.
        toBestFit(v);
    }
    owner.setViewWindow(v);
    return ViewChange::Changed;
}

ViewChange CanvasGeometry::scaleWindowToPreset(ViewOwner& owner, int64_t preset)
{
    return preset == 0 ? resetWindow(owner) : ViewChange::Unchanged;
}

ViewChange CanvasGeometry::moveWindow(ViewOwner& owner, int64_t dx, int64_t dy, bool fast, double scaleFactorX)
{
    ViewWindow v = owner.viewWindow();
    // Turns device pixels into image pixels: at a factor of 4, a dx of 10 moves 2.5 pixels before
    // truncation, or 5 when fast.
    const double step = (fast ? 2.0 : 1.0) / scaleFactorX;
    const int64_t x = truncated(static_cast<double>(v.fSX) + static_cast<double>(dx) * step);
    const int64_t y = truncated(static_cast<double>(v.fSY) + static_cast<double>(dy) * step);
    const bool xAllowed = dx != 0 && x >= 0 && x + v.fSW <= v.fSMaxX;
    const bool yAllowed = dy != 0 && y >= 0 && y + v.fSH <= v.fSMaxY;
    bool moved = false;
    // A diagonal move needs room on both axes; it does not slide along an edge.
    if (dx != 0 && dy != 0) {
        moved = xAllowed && yAllowed;
        if (moved) {
            v.fSX = x;
            v.fSY = y;
        }
    } else if (dx != 0 && xAllowed) {
        v.fSX = x;
        moved = true;
    } else if (dy != 0 && yAllowed) {
        v.fSY = y;
        moved = true;
    }
    if (!moved)
        return ViewChange::Refused;
    owner.setViewWindow(v);
    return ViewChange::Changed;
}

}  // namespace zentyr::proof
