// The canvases' view geometry against a fake owner: the fit, the drag constraint and every
// window operation in both forms, with the numbers worked by hand.
#include "zentyrcal/proof/canvas/CanvasGeometry.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <cmath>
#include <functional>

namespace zentyr::proof {

// GoogleTest finds this by argument-dependent lookup in the namespace of ViewWindow, so it must
// stay outside the unnamed namespace. It prints five fields; windows that print alike can still
// differ in others, such as fSavedSW.
void PrintTo(const ViewWindow& v, std::ostream* out)
{
    *out << "(" << v.fSX << ", " << v.fSY << ", " << v.fSW << ", " << v.fSH << ") zoom " << v.fSZoomScale;
}

namespace {

// Stores whatever it is given without checking or clamping, so the limits the tests see are those
// of CanvasGeometry itself.
class FakeOwner : public ViewOwner {
public:
    ViewWindow viewWindow() const override { return window; }
    void setViewWindow(const ViewWindow& w) override { window = w; }
    ViewWindow window;
};

// A 4000 x 3000 image at its best fit in a 400 x 300 canvas.
ViewWindow bestFit()
{
    ViewWindow v;
    v.fSW = v.fSavedSW = 4000;
    v.fSH = v.fSavedSH = 3000;
    v.fSMaxX = 4000;
    v.fSMaxY = 3000;
    v.fSZoomScale = 1.0;
    // Image pixels per canvas point: 4000 / 400 and 3000 / 300 both give 10, so the image fills
    // the canvas exactly.
    v.fSImageToCanvasBestFitScale = 10.0;
    return v;
}

// Replaces the visible rectangle and the zoom only. The saved extent, the image limits, the
// best-fit scale and the magnify mode carry over from v, which is what lets a reset be compared
// with the starting fit.
ViewWindow with(ViewWindow v, int64_t x, int64_t y, int64_t w, int64_t h, double zoom)
{
    v.fSX = x;
    v.fSY = y;
    v.fSW = w;
    v.fSH = h;
    v.fSZoomScale = zoom;
    return v;
}

class Geometry : public testing::Test {
protected:
    void SetUp() override
    {
        control.setGeometry(10, 20, 400, 300);
        geometry.SetAspectRatio();
    }
    QWidget window;
    // Declared after its parent so that it is destroyed first and detaches itself; in the other
    // order the parent's destructor would try to delete a child that is a member, not a heap
    // object.
    QWidget control{&window};
    CanvasGeometry geometry{control};
};

TEST_F(Geometry, FitsTheShapeInsideItsRectangle)
{
    struct Case {
        const char* name;
        QRect shape;
        double ratio;
        QRect fitted;
    };
    // The spare space is split evenly and truncated: a ratio of 1 in 400 x 300 leaves 100 points,
    // so the left edge moves from 10 to 60. With a width of 299 the spare is 101, and its half,
    // 50.5, gives 60 again. A ratio of 2 gives a height of 400 / 2 = 200 and moves the top from 20
    // to 70.
    const Case cases[] = {
        {"a narrower image keeps the height", {10, 20, 400, 300}, 1.0, {60, 20, 300, 300}},
        {"half the width lost, truncated", {10, 20, 400, 300}, 299.0 / 300.0, {60, 20, 299, 300}},
        // The height branch would give trunc(7 / (7 / 3)) = 2.
        {"an equal ratio takes the width branch", {0, 0, 7, 3}, 7.0 / 3.0, {0, 0, 7, 3}},
        {"a wider image keeps the width", {10, 20, 400, 300}, 2.0, {10, 70, 400, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        control.setGeometry(c.shape);
        // The previous case left fRatio at its fitted shape, 1.0 after the first, so the ratio has
        // to be taken again from the new rectangle before fitting.
        geometry.SetAspectRatio();
        geometry.BestFitToShape(c.ratio);
        EXPECT_EQ(control.geometry(), c.fitted);
        EXPECT_EQ(geometry.fRatio, static_cast<double>(c.fitted.width()) / c.fitted.height());
    }

    control.setGeometry(5, 6, 300, 200);
    geometry.SaveShape();
    EXPECT_EQ(geometry.fOrigLeft, 5);
    EXPECT_EQ(geometry.fOrigTop, 6);
    // Shrinks the 300 x 200 rectangle to a ratio of 0.5, so the restore has a changed shape to
    // undo.
    geometry.BestFitToShape(0.5);
    geometry.RestoreShape();
    EXPECT_EQ(control.geometry(), QRect(5, 6, 300, 200)) << "each fit starts from the layout rectangle";
    EXPECT_EQ(geometry.fRatio, 1.5);
}

TEST_F(Geometry, ConstrainsAMagnifierDrag)
{
    // 400 x 300 canvas: the selection ends at 397 and 297 at most.
    struct Case {
        const char* name;
        int64_t startX, startY, dx, dy;
        int64_t wantX, wantY;
        bool invalid;
    };
    // Extents are start minus end, so a drag to the right or down is negative. From 300 the right
    // limit 397 allows -97, and the height follows as -97 x 300 / 400 = -72.75, rounded to -73.
    // Starting at 250, that would end at 323, past 297, so the height becomes -47 and the width
    // -47 x 4 / 3, rounded to -63. A start at 399 already lies 2 past the limit, hence the
    // positive 2; its 1.5 also rounds to 2.
    const Case cases[] = {
        {"no extent", 100, 100, 0, 0, 0, 0, false},
        {"left of the start", 100, 100, -5, 3, 0, 0, true},
        {"inside the canvas: the height follows the width", 100, 100, -40, -7, -40, -30, false},
        {"past the right edge ends at trunc(Width - 3)", 300, 100, -150, -20, -97, -73, false},
        {"the height then passes trunc(Height - 3): it wins", 300, 250, -150, -20, -63, -47, false},
        {"started inside the margin", 399, 100, -1, -1, 2, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        geometry.fStartDragX = c.startX;
        geometry.fStartDragY = c.startY;
        // Starts the flag at the opposite of the expected value, so the call has to write it in
        // every case, clearing it as well as setting it.
        geometry.fInvalidMagnifierDrag = !c.invalid;
        int64_t dx = c.dx, dy = c.dy;
        geometry.ConstrainShape(dx, dy);
        EXPECT_EQ(dx, c.wantX);
        EXPECT_EQ(dy, c.wantY);
        EXPECT_EQ(geometry.fInvalidMagnifierDrag, c.invalid);
    }
}

TEST_F(Geometry, ChangesTheWindowOnlyInsideTheImage)
{
    const ViewWindow fit = bestFit();
    // One step takes 20 from the width, leaving 6 pixels across 400 points, or 66.7 points a
    // pixel. That is over the soft proof's limit of 64, while the before/after form goes ahead.
    const ViewWindow zoomed = with(fit, 100, 100, 26, 30, 150.0);
    ViewWindow magnifyLarge = fit, magnifySmall = with(fit, 100, 100, 400, 300, 10.0);
    // Mode 1 makes the magnifier zoom out; magnifyLarge keeps the mode it was created with and
    // zooms in.
    magnifySmall.fMagnifyMode = 1;
    using Op = std::function<ViewChange(FakeOwner&)>;
    // The form and the step count are captured by value because the operation runs later, in the
    // loop, when these parameters no longer exist.
    const auto scale = [this](ViewForm form, int64_t n) {
        return Op([this, form, n](FakeOwner& owner) { return geometry.scaleWindow(form, owner, n); });
    };
    const auto sp = ViewForm::SoftProof, ba = ViewForm::BeforeAfter;
    struct Case {
        const char* name;
        ViewWindow start;
        Op op;
        ViewChange change;
        ViewWindow end;
    };
    // A step moves the left edge by 10 and takes 20 from the width, whatever the window's size.
    // Vertically the soft proof takes 15, and half of that, 7.5, moves the top by 8; before/after
    // takes 8 from each side, so 3000 becomes 2984. The zoom grows by old width over new width.
    // For the moves, one unit is 2 image pixels with the flag false and 4 with it true, and a move
    // blocked on one axis is dropped on both.
    const Case cases[] = {
        {"soft proof: zoom in by one step", fit, scale(sp, 1), ViewChange::Changed,
         with(fit, 10, 8, 3980, 2985, 4000.0 / 3980.0)},
        {"before/after: whole-pixel vertical step", fit, scale(ba, 1), ViewChange::Changed,
         with(fit, 10, 8, 3980, 2984, 4000.0 / 3980.0)},
        {"soft proof: no steps, silently", fit, scale(sp, 0), ViewChange::Unchanged, fit},
        {"before/after: no steps beeps", fit, scale(ba, 0), ViewChange::Refused, fit},
        {"soft proof: out from the best fit", fit, scale(sp, -1), ViewChange::Unchanged, fit},
        {"before/after: out from the best fit beeps", fit, scale(ba, -1), ViewChange::Refused, fit},
        {"soft proof: past 64 points a pixel (400 / 6)", zoomed, scale(sp, 1), ViewChange::Unchanged, zoomed},
        {"soft proof: a width of 0", with(fit, 100, 100, 20, 30, 5.0), scale(sp, 1), ViewChange::Unchanged,
         with(fit, 100, 100, 20, 30, 5.0)},
        {"before/after: no magnification limit", zoomed, scale(ba, 1), ViewChange::Changed,
         with(fit, 110, 108, 6, 14, 150.0 * (26.0 / 6.0))},
        {"before/after: a width of 0 beeps", with(fit, 100, 100, 20, 30, 5.0), scale(ba, 1), ViewChange::Refused,
         with(fit, 100, 100, 20, 30, 5.0)},
        {"before/after: a window turned inside out beeps", with(fit, 100, 100, 30, 60, 5.0), scale(ba, 2),
         ViewChange::Refused, with(fit, 100, 100, 30, 60, 5.0)},
        {"magnifier larger: two steps in", magnifyLarge,
         [this](FakeOwner& o) { return geometry.magnifierZoomWindow(sp, o); }, ViewChange::Changed,
         with(fit, 20, 15, 3960, 2970, 4000.0 / 3960.0)},
        {"magnifier smaller: two steps out", magnifySmall,
         [this](FakeOwner& o) { return geometry.magnifierZoomWindow(sp, o); }, ViewChange::Changed,
         with(magnifySmall, 80, 85, 440, 330, 10.0 * (400.0 / 440.0))},
        {"reset after zooms and pans", with(fit, 123, 45, 678, 509, 5.9),
         [](FakeOwner& o) { return CanvasGeometry::resetWindow(o); }, ViewChange::Changed, fit},
        {"preset 1 changes nothing", with(fit, 123, 45, 678, 509, 5.9),
         [](FakeOwner& o) { return CanvasGeometry::scaleWindowToPreset(o, 1); }, ViewChange::Unchanged,
         with(fit, 123, 45, 678, 509, 5.9)},
        {"preset 0 resets", with(fit, 123, 45, 678, 509, 5.9),
         [](FakeOwner& o) { return CanvasGeometry::scaleWindowToPreset(o, 0); }, ViewChange::Changed, fit},
        {"move right and down at the right edge: neither", with(fit, 2000, 100, 2000, 1500, 2.0),
         [](FakeOwner& o) { return CanvasGeometry::moveWindow(o, 1, 1, true, 0.5); }, ViewChange::Refused,
         with(fit, 2000, 100, 2000, 1500, 2.0)},
        {"no move beeps", with(fit, 2000, 100, 2000, 1500, 2.0),
         [](FakeOwner& o) { return CanvasGeometry::moveWindow(o, 0, 0, true, 0.5); }, ViewChange::Refused,
         with(fit, 2000, 100, 2000, 1500, 2.0)},
        {"down by two device pixels", with(fit, 2000, 100, 2000, 1500, 2.0),
         [](FakeOwner& o) { return CanvasGeometry::moveWindow(o, 0, 1, true, 0.5); }, ViewChange::Changed,
         with(fit, 2000, 104, 2000, 1500, 2.0)},
        {"left by one device pixel", with(fit, 2000, 100, 2000, 1500, 2.0),
         [](FakeOwner& o) { return CanvasGeometry::moveWindow(o, -1, 0, false, 0.5); }, ViewChange::Changed,
         with(fit, 1998, 100, 2000, 1500, 2.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeOwner owner;
        owner.window = c.start;
        EXPECT_EQ(c.op(owner), c.change);
        // Checked for Unchanged and Refused as well: neither may leave a partly altered window
        // behind.
        EXPECT_EQ(owner.window, c.end);
    }
}

TEST_F(Geometry, MakesTheSelectionTheWindow)
{
    const ViewWindow fit = bestFit();
    struct Case {
        const char* name;
        ViewForm form;
        ViewWindow start;
        int64_t startX, startY, zoomDX, zoomDY;
        ViewChange change;
        ViewWindow end;
    };
    // In the first row 400 / 200 = 2, so the 4000 x 3000 window becomes 2000 x 1500. In the
    // second, 2900 + 1750 = 4650 exceeds 4000; the answer is still Changed, because falling back
    // to the best fit alters the window.
    const Case cases[] = {
        // kx = ky = 2; the corner (100, 50) is (1000, 500) in image pixels.
        {"a quarter of the canvas", ViewForm::SoftProof, fit, 100, 50, -200, -150, ViewChange::Changed,
         with(fit, 1000, 500, 2000, 1500, 2.0)},
        // x = 500 + trunc(10 x 300 / 1.25) = 2900, w = 1750: past the right edge.
        {"off the image: back to the best fit", ViewForm::SoftProof, with(fit, 500, 0, 3500, 3000, 1.25), 300, 50, -200,
         -150, ViewChange::Changed, fit},
        // ky = 300 sizes the window: trunc(100 / 300) = 0, an infinite factor.
        {"past 64 points a pixel", ViewForm::SoftProof, with(fit, 0, 0, 100, 75, 40.0), 10, 10, -1, -1,
         ViewChange::Unchanged, with(fit, 0, 0, 100, 75, 40.0)},
        {"before/after: the owner's extent, same window", ViewForm::BeforeAfter, fit, 100, 50, -200, -150,
         ViewChange::Changed, with(fit, 1000, 500, 2000, 1500, 2.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeOwner owner;
        owner.window = c.start;
        // The selection's corner comes from the drag start in canvas points, set here by hand
        // since no mouse press has taken place. The extents passed to the call are negative to the
        // right and down, as in the drag test.
        geometry.fStartDragX = c.startX;
        geometry.fStartDragY = c.startY;
        EXPECT_EQ(geometry.scaleWindowToRect(c.form, owner, c.zoomDX, c.zoomDY), c.change);
        EXPECT_EQ(owner.window, c.end);
    }
    // The result is canvas width over window width: 400 / 8 = 50 points a pixel. Infinity for a
    // width of 0 compares above 64, so the magnification limit also catches an empty window.
    EXPECT_TRUE(std::isinf(geometry.UpcomingScaleFactor(0, 5))) << "IEEE division, no trap";
    EXPECT_EQ(geometry.UpcomingScaleFactor(8, 0), 50.0) << "the height plays no part";
}

// Truncation goes toward zero on both sides, and nearest takes halves away from zero, where
// rounding to even would turn 2.5 into 2. Casting NaN or infinity straight to an integer is
// undefined in C++, so truncated has to handle both itself.
TEST(GeometryNumbers, TruncateAndRoundAsTheViewsNeed)
{
    EXPECT_EQ(truncated(-2.7), -2);
    EXPECT_EQ(truncated(2.7), 2);
    EXPECT_EQ(nearest(2.5), 3);
    EXPECT_EQ(nearest(-2.5), -3);
    EXPECT_EQ(truncated(std::nan("")), 0) << "0 / 0 converts to a defined value";
    EXPECT_GT(truncated(INFINITY), int64_t{1} << 52);
}

}  // namespace
}  // namespace zentyr::proof
