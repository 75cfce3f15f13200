/*
 * Keeps a list of curve points and evaluates the curve between them: a walk from the front finds
 * the segment around x, then a straight line or a cubic gives the value. InitSpline replaces all
 * points and sets the count that the index check relies on, so a new curve has no valid index
 * until it has run. The walk expects points in ascending x, and nothing here sorts them after a
 * caller moves them. The gamma fit reads the same points but ignores the spline kind.
 */
#include "common/colour/Spline.h"

#include "common/base/SafeConvert.h"
#include "common/colour/Types.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace zentyr::colour {

std::unique_ptr<Spline> Spline::Duplicate() const
{
    // Copied member by member, so a property added to the class has to be added here too.
    auto copy = std::make_unique<Spline>();
    copy->mPoint = mPoint;
    copy->mBias = mBias;
    copy->mEnd = mEnd;
    copy->mNumPoints = mNumPoints;
    copy->mSplineType = mSplineType;
    copy->mStart = mStart;
    copy->mTension = mTension;
    return copy;
}

void Spline::checkIndex(int64_t i) const
{
    // With no points the upper bound is −1, so every index is refused.
    if (i < 0 || i > mNumPoints - 1)
        throw std::out_of_range("spline point index out of range");
}

Spline::SplinePoint Spline::GetPoint(int64_t i) const
{
    checkIndex(i);
    return mPoint[static_cast<std::size_t>(i)];
}

int64_t Spline::GetY(int64_t i) const
{
    checkIndex(i);
    return base::roundClamped<int64_t>(mPoint[static_cast<std::size_t>(i)].y);
}

void Spline::SetPoint(int64_t i, SplinePoint p)
{
    checkIndex(i);
    mPoint[static_cast<std::size_t>(i)] = p;
}

void Spline::SetY(int64_t i, double y)
{
    checkIndex(i);
    mPoint[static_cast<std::size_t>(i)].y = y;
}

void Spline::SetXY(int64_t i, double x, double y)
{
    checkIndex(i);
    mPoint[static_cast<std::size_t>(i)] = {x, y};
}

void Spline::GetSplineGamma(double& gamma, double& fit) const
{
    const std::size_t n = static_cast<std::size_t>(mNumPoints);
    // Both bounds are strict because ln 1 = 0 would be a zero divisor and ln 0 is infinite.
    const auto inside = [](const SplinePoint& p) { return p.x > 0.0 && p.x < 1.0; };
    // An estimate of 0 marks a point that is no candidate. A point inside with y = 1 also lands on
    // 0: it proposes no gamma but still counts in the others' scores.
    std::vector<double> estimate(n, 0.0);
    std::vector<double> error(n, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        if (inside(mPoint[i]))
            estimate[i] = std::log(mPoint[i].y) / std::log(mPoint[i].x);
    for (std::size_t i = 0; i < n; ++i) {
        if (estimate[i] == 0.0)
            continue;
        for (std::size_t j = 0; j < n; ++j) {
            if (!inside(mPoint[j]))
                continue;
            // Example: point (0.5, 0.25) estimates ln 0.25 / ln 0.5 = 2; against (0.25, 0.07) that
            // misses by 0.07 − 0.0625 = 0.0075, and the square is added.
            const double miss = mPoint[j].y - std::pow(mPoint[j].x, estimate[i]);
            error[i] += miss * miss;
        }
    }

    double best = 9999.0;
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // An exact 0 is a single point fitting itself, not a fit; NaN never compares below.
        if (error[i] != 0.0 && error[i] < best) {
            best = error[i];
            chosen = i;
        }
    }
    if (n == 0)
        throw std::out_of_range("spline has no points");  // point 0's values do not exist
    gamma = estimate[chosen];
    fit = 100.0 * error[chosen];
}

double Spline::GetYValX(double x) const
{
    if (mPoint.empty())
        throw std::out_of_range("spline has no points");
    const std::size_t n = mPoint.size();
    if (x <= mPoint.front().x)
        return mPoint.front().y;
    if (x >= mPoint.back().x)
        return mPoint.back().y;

    // Finds the first point beyond x; the segment starts one before it. With points at 0, 0.25,
    // 0.5 and 1, x = 0.3 stops at i = 2, so s = 1 and t = 0.05 / 0.25 = 0.2. As point s is not
    // beyond x and point s + 1 is, the divisor below is positive even where two points share an x.
    std::size_t i = 1;
    while (i <= n - 1 && !(mPoint[i].x > x))
        ++i;
    if (i > n - 1)  // only NaN in x or in the points gets here
        return std::numeric_limits<double>::quiet_NaN();
    const std::size_t s = i - 1;
    const double t = (x - mPoint[s].x) / (mPoint[s + 1].x - mPoint[s].x);
    if (mSplineType == SplineType::Hermite)
        return hermite(s, t);
    return mPoint[s].y + (mPoint[s + 1].y - mPoint[s].y) * t;
}

double Spline::hermite(std::size_t s, double t) const
{
    const std::size_t n = mPoint.size();
    const double y1 = mPoint[s].y;
    const double y2 = mPoint[s + 1].y;
    // Beyond the ends the neighbours are reflected: y(−1) = y(0) − (y(1) − y(0)).
    const double y0 = s > 0 ? mPoint[s - 1].y : y1 - (y2 - y1);
    const double y3 = s + 2 < n ? mPoint[s + 2].y : y2 + (y2 - y1);

    // At tension 1 the weight is 0 and both tangents vanish, leaving y1 + (y2 − y1)(3t² − 2t³): t
    // = 0.2 covers 0.104 of the step, not 0.2. A bias of 0 weighs the two neighbouring differences
    // equally.
    const double weight = (1.0 - mTension) / 2.0;
    const double m0 = (y1 - y0) * (1.0 + mBias) * weight + (y2 - y1) * (1.0 - mBias) * weight;
    const double m1 = (y2 - y1) * (1.0 + mBias) * weight + (y3 - y2) * (1.0 - mBias) * weight;
    const double t2 = t * t;
    const double t3 = t2 * t;
    // At t = 0 only y1 has a non-zero factor and at t = 1 only y2, so the curve passes through its
    // points.
    return (2 * t3 - 3 * t2 + 1) * y1 + (t3 - 2 * t2 + t) * m0 + (t3 - t2) * m1 + (-2 * t3 + 3 * t2) * y2;
}

void Spline::InitSpline(SplineType kind, int64_t n, double start, double end)
{
    if (n < 0)
        throw std::out_of_range("a spline cannot have a negative number of points");
    mEnd = end;
    mStart = start;
    mSplineType = kind;
    mNumPoints = n;
    mPoint.assign(static_cast<std::size_t>(n), {});
    // Five points from 0 to 1 give a step of 0.25. For n = 0 the divisor is −1 and the result goes
    // unused, as the loop has no points to visit.
    const double step = (end - start) / static_cast<double>(n - 1);
    for (std::size_t i = 0; i < mPoint.size(); ++i) {
        const double v = static_cast<double>(i) * step;
        mPoint[i] = {v, v};
    }
}

std::vector<uint8_t> Spline::pointImage(SplinePoint p, bool littleEndian)
{
    std::vector<uint8_t> image;
    appendDoubleImage(image, p.x, littleEndian);
    appendDoubleImage(image, p.y, littleEndian);
    return image;
}

}  // namespace zentyr::colour
