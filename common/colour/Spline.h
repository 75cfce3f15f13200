#pragma once
// A curve through a list of points (x, y), read back at any x. InitSpline lays out an identity
// curve whose points the caller then moves. Beyond its end points the curve is constant.
//
// Kinds: Linear (7) joins neighbouring points with straight lines; Hermite (4, the kind of a
// new curve) is a cubic Hermite segment whose tangents come from the neighbouring points with
// mTension and mBias (tension 1 gives flat tangents, tension 0 Catmull–Rom). Other stored
// values evaluate as Linear.
#include <cstdint>
#include <memory>
#include <vector>

namespace zentyr::colour {

class Spline {
public:
    enum class SplineType : int64_t {
        Hermite = 4,
        Linear = 7,
    };

    struct SplinePoint {
        double x = 0.0;
        double y = 0.0;
    };

    Spline() = default;

    // A new curve with the same properties and its own copy of the points.
    std::unique_ptr<Spline> Duplicate() const;

    int64_t GetNumberOfPoints() const { return mNumPoints; }
    // The accessors throw std::out_of_range for i outside 0 … mNumPoints − 1.
    SplinePoint GetPoint(int64_t i) const;
    // y of point i rounded half away from zero, clamped to the 64-bit range (NaN gives 0).
    int64_t GetY(int64_t i) const;
    void SetPoint(int64_t i, SplinePoint p);
    void SetY(int64_t i, double y);
    void SetXY(int64_t i, double x, double y);

    // The value at x. Throws std::out_of_range on a curve without points; NaN x gives NaN.
    double GetYValX(double x) const;

    // The power law y = x^gamma that fits the points with 0 < x < 1 best. Each such point gives
    // an estimate ln y / ln x, scored by its squared error summed over all of them; the lowest
    // score that is not 0 and below 9999 wins, the earlier point on a tie. fit is 100 × that
    // score. With nothing chosen both come from point 0 (0 and 0 unless it lies inside); a
    // curve without points throws std::out_of_range, as GetYValX does.
    void GetSplineGamma(double& gamma, double& fit) const;

    // n points at x = i·(end − start)/(n − 1), y = x: they run from 0, not from start. n = 1
    // gives a single NaN point; a negative n throws std::out_of_range and changes nothing.
    void InitSpline(SplineType kind, int64_t n, double start, double end);

    SplineType splineType() const { return mSplineType; }
    double start() const { return mStart; }
    double end() const { return mEnd; }
    double tension() const { return mTension; }
    double bias() const { return mBias; }

    // The 16-byte image of a point: x then y as IEEE doubles in the byte order asked for.
    static std::vector<uint8_t> pointImage(SplinePoint p, bool littleEndian);

private:
    void checkIndex(int64_t i) const;
    double hermite(std::size_t s, double t) const;

    std::vector<SplinePoint> mPoint;
    int64_t mNumPoints = 0;
    SplineType mSplineType = SplineType::Hermite;
    double mStart = 0.0;
    double mEnd = 1.0;
    double mTension = 1.0;
    double mBias = 0.0;
};

}  // namespace zentyr::colour
