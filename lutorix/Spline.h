#pragma once
// The library's curve: points over the unit interval, evaluated by kind (linear, sampled data,
// or one of the cubic kinds over the four neighbouring points), clamped to [start, end].
// Indices are 0-based here; point i is item i + 1 of the 1-based point store.
#include "lutorix/DynamicArray.h"

#include <cstdint>
#include <memory>

namespace zentyr::lutorix {

struct Point2D {
    double x = 0.0;
    double y = 0.0;
};

enum SplineType : int32_t {
    kSplineBezier = 0,
    kSplineBSpline = 1,
    kSplineBeta = 2,
    kSplineHermite = 3,
    kSplineCatmullRom = 4,
    kSplineData = 6,
    kSplineLinear = 7,
};

class CSpline {
public:
    CSpline() = default;
    CSpline(const CSpline& other) { Copy(&other); }
    CSpline& operator=(const CSpline& other);
    virtual ~CSpline() = default;

    virtual int16_t InitSpline(int32_t kind, int32_t n, double start, double end);
    virtual void SetBiasAndTension(double bias, double tension);
    virtual void SplineRange(const double& start, const double& end);
    virtual int32_t GetNumberOfPoints() const { return mNumPoints; }
    virtual void Reset();
    virtual void SetSplineGamma(const double& gamma);
    virtual void GetSplineGamma(double& gamma, double& error) const;
    // Resamples the curve's shape at n equally spaced x; 0 empties it.
    virtual int16_t SetNumberOfPoints(int32_t n);
    virtual int16_t Copy(const CSpline* source);
    virtual void AddPoint(const Point2D& point);
    virtual void SetPoint(int32_t index, Point2D& point);
    virtual Point2D GetPoint(int32_t index) const;
    virtual void RemovePoint(double x);
    virtual void RemovePoint(int32_t index);
    virtual void InsertPoint(const Point2D& point, int32_t index);
    virtual void InsertPoint(const Point2D& point, double x);
    virtual double GetX(int32_t index) const { return GetPoint(index).x; }
    virtual double GetY(int32_t index) const { return GetPoint(index).y; }
    virtual double GetYValX(const double& x) const;
    virtual double GetYValXData(double x) const;
    virtual void SetY(double x, const double& y);
    virtual void SetY(int32_t index, const double& y);
    virtual void SetXY(int32_t index, const double& x, const double& y);
    virtual int32_t GetSplineType() const { return mSplineType; }
    virtual void SetSplineType(int32_t kind) { mSplineType = kind; }
    virtual void ClampPoint(Point2D& point) const;

    // Mean absolute difference of two curves at x = 0, 0.1, ... 1.0 (sum over eleven, / 10).
    static double Difference(const CSpline& a, const CSpline& b);

    double start() const { return mStart; }
    double end() const { return mEnd; }
    double tension() const { return mTension; }
    double bias() const { return mBias; }

private:
    bool validIndex(int32_t index) const
    {
        return mPoint && index >= 0 && static_cast<uint64_t>(index) < mPoint->itemCount();
    }
    Point2D* pointAt(int32_t index) const { return static_cast<Point2D*>(mPoint->GetItemPtr(index + 1)); }
    double weighted(int32_t segment, double t) const;

    int32_t mSplineType = kSplineCatmullRom;
    int32_t mNumPoints = 0;
    std::unique_ptr<LDynamicArray> mPoint;
    double mStart = 0.0;
    double mEnd = 1.0;
    double mTension = 1.0;
    double mBias = 0.0;
};

}  // namespace zentyr::lutorix
