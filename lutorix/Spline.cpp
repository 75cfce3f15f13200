/*
 * Holds a curve as a list of points and reads it at any x through one of several spline types.
 * Points live in an LDynamicArray whose items count from 1, while the indices of this class count
 * from 0. mNumPoints is kept beside the array's own item count, so readers check an index or take
 * the smaller of the two. Interpolation expects x to ascend. mStart and mEnd bound both
 * coordinates, and the routines that build a new array report lack of memory by status instead of
 * throwing.
 */
#include "lutorix/Spline.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace zentyr::lutorix {
namespace {

constexpr int16_t kMemFullErr = -108;  // the memory manager's "out of memory" status

// Either the object or its buffer can fail to allocate; both cases return null.
std::unique_ptr<LDynamicArray> newStore(int32_t capacity)
{
    auto store =
        std::unique_ptr<LDynamicArray>(new (std::nothrow) LDynamicArray(sizeof(Point2D), capacity > 0 ? capacity : 0));
    if (store && !store->allocated())
        store.reset();
    return store;
}

// x of point i of n equally spaced over [0, span].
double gridX(int32_t i, int32_t n, double span) { return n > 1 ? i * span / (n - 1) : 0.0; }

}  // namespace

// An assignment cannot pass on Copy's status; when memory runs out the curve is left without
// points.
CSpline& CSpline::operator=(const CSpline& other)
{
    Copy(&other);
    return *this;
}

// Starts the curve as the straight line y = x. The new points are built aside, so running out of
// memory here leaves the old curve as it was.
int16_t CSpline::InitSpline(int32_t kind, int32_t n, double start, double end)
{
    if (n < 0)
        n = 0;
    auto store = newStore(n);
    if (!store)
        return kMemFullErr;
    for (int32_t i = 0; i < n; ++i) {
        const double x = gridX(i, n, end - start);
        const Point2D point{x, x};
        store->InsertItemsAt(1, LDynamicArray::kLastItem, &point);
    }
    mPoint = std::move(store);
    mNumPoints = n;
    mStart = start;
    mEnd = end;
    switch (kind) {
    // Only this type resets bias and tension; the others keep whatever was set.
    case kSplineBeta:
        mBias = 1.0;
        mTension = 0.0;
        [[fallthrough]];
    case kSplineBezier:
    case kSplineBSpline:
    case kSplineHermite:
    case kSplineCatmullRom:
    case kSplineData:
    case kSplineLinear: mSplineType = kind; break;
    default: mSplineType = kSplineCatmullRom;
    }
    return 0;
}

void CSpline::SetBiasAndTension(double bias, double tension)
{
    mBias = bias;
    mTension = tension;
}

// Moves no points. The new bounds take effect in later clamping and in Reset.
void CSpline::SplineRange(const double& start, const double& end)
{
    mStart = start;
    mEnd = end;
}

void CSpline::Reset()
{
    for (int32_t i = 0; i < mNumPoints; ++i) {
        // SetY looks for exactly this x, so only points lying on the grid return to y = x.
        const double x = gridX(i, mNumPoints, mEnd - mStart);
        SetY(x, x);
    }
}

void CSpline::SetSplineGamma(const double& gamma)
{
    // Computes y from the grid position, not from the stored x: with five points and gamma 2,
    // point 2 gets 0.5 squared = 0.25.
    for (int32_t i = 0; i < mNumPoints && validIndex(i); ++i)
        pointAt(i)->y = std::pow(gridX(i, mNumPoints, 1.0), gamma);
}

// Each point strictly inside 0-1 proposes the gamma that passes through it, and the one with the
// smallest squared error over all inner points wins. The point (0.5, 0.25) proposes log 0.25 / log
// 0.5 = 2. The error is returned times 100.
void CSpline::GetSplineGamma(double& gamma, double& error) const
{
    const int32_t n = mPoint ? static_cast<int32_t>(mPoint->itemCount()) : 0;
    if (n == 0) {
        gamma = 0.0;
        error = 0.0;
        return;
    }
    auto inner = [](const Point2D& p) { return p.x > 0.0 && p.x < 1.0; };
    double bestError = 9999.0;
    int32_t best = 0;
    double candidate0 = 0.0, error0 = 0.0;
    for (int32_t i = 0; i < n; ++i) {
        const Point2D& p = *pointAt(i);
        const double g = inner(p) ? std::log(p.y) / std::log(p.x) : 0.0;
        double e = 0.0;
        if (g != 0.0)
            for (int32_t j = 0; j < n; ++j)
                if (const Point2D& q = *pointAt(j); inner(q))
                    e += (q.y - std::pow(q.x, g)) * (q.y - std::pow(q.x, g));
        if (i == 0) {
            candidate0 = g;
            error0 = e;
        }
        if (g != 0.0 && e < bestError) {
            bestError = e;
            best = i;
            gamma = g;
            error = 100.0 * e;
        }
    }
    // Either point 0 won or no candidate was accepted. An end point at x = 0 proposes nothing, so
    // the result is then gamma 0 with error 0.
    if (best == 0) {
        gamma = candidate0;
        error = 100.0 * error0;
    }
}

// Resamples the curve at n equal steps over 0-1. An unchanged count returns at once and leaves the
// points where they are.
int16_t CSpline::SetNumberOfPoints(int32_t n)
{
    if (n == mNumPoints)
        return 0;
    if (n < 0)
        n = 0;
    auto store = newStore(n);
    if (!store)
        return kMemFullErr;
    const bool hadPoints = mNumPoints > 0 && mPoint && mPoint->itemCount() > 0;
    for (int32_t i = 0; i < n; ++i) {
        // An empty curve gets its new points on the grid (y 0) rather than all at x = 0, so
        // x stays ascending and a later SetSplineGamma gives a real curve.
        Point2D point{gridX(i, n, 1.0), 0.0};
        // Reads the old points, so mPoint may be replaced only after the loop; a failure on the
        // way keeps the old curve.
        if (hadPoints)
            point.y = GetYValX(point.x);
        if (!store->InsertItemsAt(1, LDynamicArray::kLastItem, &point))
            return kMemFullErr;
    }
    mPoint = std::move(store);
    mNumPoints = n;
    return 0;
}

int16_t CSpline::Copy(const CSpline* source)
{
    // Copying onto itself must stop here, because the reset below would destroy the source.
    if (!source || source == this)
        return 0;
    mPoint.reset();
    mSplineType = source->mSplineType;
    mNumPoints = source->mNumPoints;
    mStart = source->mStart;
    mEnd = source->mEnd;
    mTension = source->mTension;
    mBias = source->mBias;
    const int32_t stored = source->mPoint ? static_cast<int32_t>(source->mPoint->itemCount()) : 0;
    mPoint = newStore(mNumPoints);
    if (!mPoint) {
        mNumPoints = 0;
        return kMemFullErr;
    }
    // InsertPoint by index does not count, which suits the mNumPoints already copied above.
    for (int32_t i = 0; i < mNumPoints && i < stored; ++i)
        InsertPoint(source->GetPoint(i), i);
    return 0;
}

// Appends without sorting, so the caller has to add points in ascending x.
void CSpline::AddPoint(const Point2D& point)
{
    if (!mPoint)
        mPoint = newStore(1);
    if (mPoint && mPoint->InsertItemsAt(1, LDynamicArray::kLastItem, &point))
        ++mNumPoints;
}

void CSpline::SetPoint(int32_t index, Point2D& point)
{
    // The caller's own point is clamped too, even when the index is not valid.
    ClampPoint(point);
    if (validIndex(index))
        *pointAt(index) = point;
}

Point2D CSpline::GetPoint(int32_t index) const { return validIndex(index) ? *pointAt(index) : Point2D{}; }

// The argument's type picks the overload: RemovePoint(1.0) removes every point at x = 1,
// RemovePoint(1) the second point. Going backwards keeps the indices still to be visited
// unchanged.
void CSpline::RemovePoint(double x)
{
    for (int32_t i = mPoint ? static_cast<int32_t>(mPoint->itemCount()) - 1 : -1; i >= 0; --i)
        if (pointAt(i)->x == x) {
            mPoint->RemoveItemsAt(1, i + 1);
            --mNumPoints;
        }
}

void CSpline::RemovePoint(int32_t index)
{
    if (!validIndex(index))
        return;
    mPoint->RemoveItemsAt(1, index + 1);
    --mNumPoints;
}

void CSpline::InsertPoint(const Point2D& point, int32_t index)
{
    if (!mPoint)
        mPoint = newStore(1);
    if (mPoint)
        mPoint->InsertItemsAt(1, index + 1, &point);
}

void CSpline::InsertPoint(const Point2D& point, double x)
{
    // Placed before the first point with a larger x, so that x stays ascending; the count grows.
    const Point2D placed{x, point.y};
    const int32_t stored = mPoint ? static_cast<int32_t>(mPoint->itemCount()) : 0;
    int32_t index = 0;
    while (index < stored && pointAt(index)->x <= x)
        ++index;
    InsertPoint(placed, index);
    if (mPoint && static_cast<int32_t>(mPoint->itemCount()) > stored)
        ++mNumPoints;
}

// Interpolates y in the segment from point s to s + 1, with t running from 0 to 1. Needs at least
// two points and s from 0 to n - 2.
double CSpline::weighted(int32_t s, double t) const
{
    const int32_t n = mNumPoints;
    auto y = [this](int32_t i) { return pointAt(i)->y; };
    // An end segment lacks an outer neighbor, so one is extended in a straight line: y values 0.1
    // and 0.3 give p0 = -0.1.
    const double p0 = s == 0 ? 2.0 * y(0) - y(1) : y(s - 1);
    const double p1 = y(s);
    const double p2 = y(s + 1);
    const double p3 = s == n - 2 ? 2.0 * y(s + 1) - y(s) : y(s + 2);
    const double t2 = t * t;
    const double t3 = t2 * t;
    switch (mSplineType) {
    case kSplineBezier:
        return (1 - t) * (1 - t) * (1 - t) * p0 + 3 * t * (1 - t) * (1 - t) * p1 + 3 * t2 * (1 - t) * p2 + t3 * p3;
    case kSplineBSpline:
        return (-0.1666 * t3 + 0.5 * t2 - 0.5 * t + 0.1666) * p0 + (0.5 * t3 - t2 + 0.6666) * p1 +
            (-0.5 * t3 + 0.5 * t2 + 0.5 * t + 0.1666) * p2 + 0.1666 * t3 * p3;
    // With bias 1 and tension 0, delta is 12 and the weights at t = 0 are 2, 8, 2 and 0, or 1/6,
    // 2/3, 1/6 and 0: the uniform cubic B-spline.
    case kSplineBeta: {
        const double b1 = mBias, b2 = mTension;
        const double b1s = b1 * b1, b1c = b1s * b1;
        const double delta = b2 + 2 * b1c + 4 * b1s + 4 * b1 + 2;
        const double w0 = 2 * b1c * (1 - t) * (1 - t) * (1 - t);
        const double w1 = 2 * (b2 + b1c + b1s + b1) * t3 - 3 * (b2 + 2 * b1c + 2 * b1s) * t2 + 6 * (b1c - b1) * t +
            (b2 + 4 * b1s + 4 * b1);
        const double w2 = -2 * (b2 + b1s + b1 + 1) * t3 + 3 * (b2 + 2 * b1s) * t2 + 6 * b1 * t + 2;
        const double w3 = 2 * t3;
        return (w0 * p0 + w1 * p1 + w2 * p2 + w3 * p3) / delta;
    }
    case kSplineHermite:
        // Ends p1 and p2; the tangents are the outer differences.
        return (2 * t3 - 3 * t2 + 1) * p1 + (t3 - 2 * t2 + t) * (p1 - p0) + (t3 - t2) * (p3 - p2) +
            (-2 * t3 + 3 * t2) * p2;
    // At t = 0 only p1 has weight and at t = 1 only p2, so the curve passes through its points.
    case kSplineCatmullRom:
        return (-0.5 * t3 + t2 - 0.5 * t) * p0 + (1.5 * t3 - 2.5 * t2 + 1) * p1 + (-1.5 * t3 + 2 * t2 + 0.5 * t) * p2 +
            (0.5 * t3 - 0.5 * t2) * p3;
    case kSplineLinear: return p1 + (p2 - p1) * t;
    default: return 0.0;
    }
}

double CSpline::GetYValX(const double& x) const
{
    if (mSplineType == kSplineData)
        return GetYValXData(x);
    const int32_t n = mPoint ? std::min<int32_t>(mNumPoints, static_cast<int32_t>(mPoint->itemCount())) : 0;
    if (n == 0)
        return 0.0;
    // Beyond its ends the curve stays flat at the end point's y.
    if (x <= pointAt(0)->x || n == 1)
        return pointAt(0)->y;
    if (x >= pointAt(n - 1)->x)
        return pointAt(n - 1)->y;
    if (x == 0.0)
        return pointAt(0)->y;
    if (x == 1.0)
        return pointAt(n - 1)->y;
    int32_t s = n - 2;
    // Point s is at or below x and the next one above it, so the division for t never meets a zero
    // width, even where points share an x.
    for (int32_t i = 1; i < n; ++i)
        if (pointAt(i)->x > x) {
            s = i - 1;
            break;
        }
    const double t = (x - pointAt(s)->x) * (1.0 / (pointAt(s + 1)->x - pointAt(s)->x));
    double y = weighted(s, t);
    // Cubic types can overshoot between points.
    if (y < mStart)
        y = mStart;
    else if (y > mEnd)
        y = mEnd;
    return y;
}

// Reads sampled data without a spline: on a point its y, between two points the mean of both. At x
// = 0 the result is 0 whatever is stored.
double CSpline::GetYValXData(double x) const
{
    if (x == 0.0)
        return 0.0;
    const int32_t n = mPoint ? std::min<int32_t>(mNumPoints, static_cast<int32_t>(mPoint->itemCount())) : 0;
    if (n == 0)
        return 0.0;
    // lo and hi are 1-based positions just outside the list, so a lo of 0 means x lies before the
    // first point.
    int32_t lo = 0, hi = n + 1, m = 1;
    Point2D p = *pointAt(0);
    while (hi - lo > 1) {
        m = (lo + hi) / 2;
        p = *pointAt(m - 1);
        if (x >= p.x)
            lo = m;
        else
            hi = m;
    }
    // A value on a point gives that point's y even when the search last probed its neighbour,
    // so sampled curves (target curves restored from profiles) read back what was stored.
    if (lo >= 1 && pointAt(lo - 1)->x == x)
        return pointAt(lo - 1)->y;
    if (x == p.x)
        return p.y;
    // The last probe lies on one side of x, so its neighbor on the other side completes the mean.
    // With x values 0, 0.5, 1 and y values 0, 0.2, 1, reading 0.6 ends on point 3 and gives (1 +
    // 0.2) / 2 = 0.6.
    if (p.x > x)
        return m == 1 ? p.y : (p.y + pointAt(m - 2)->y) / 2.0;
    return m == n ? p.y : (p.y + pointAt(m)->y) / 2.0;
}

// Sets the first point with exactly this x; without a match nothing changes. An integer first
// argument selects the overload by index instead.
void CSpline::SetY(double x, const double& y)
{
    const int32_t stored = mPoint ? static_cast<int32_t>(mPoint->itemCount()) : 0;
    for (int32_t i = 0; i < stored; ++i)
        if (pointAt(i)->x == x) {
            pointAt(i)->y = y;
            return;
        }
}

void CSpline::SetY(int32_t index, const double& y)
{
    if (validIndex(index))
        pointAt(index)->y = y;
}

// Stores the pair as given, without the clamping SetPoint does; the caller keeps x ascending.
void CSpline::SetXY(int32_t index, const double& x, const double& y)
{
    if (validIndex(index))
        *pointAt(index) = Point2D{x, y};
}

void CSpline::ClampPoint(Point2D& point) const
{
    for (double* v : {&point.y, &point.x}) {
        if (*v < mStart)
            *v = mStart;
        else if (*v > mEnd)
            *v = mEnd;
    }
}

// Both curves are read through GetYValX, so their types and point counts may differ; one without
// points reads as 0.
double CSpline::Difference(const CSpline& a, const CSpline& b)
{
    double sum = 0.0;
    for (double x = 0.0; x <= 1.0; x += 0.1)
        sum += std::fabs(a.GetYValX(x) - b.GetYValX(x));
    return sum / 10.0;
}

}  // namespace zentyr::lutorix
