/*
 * Multiplies and inverts 3 × 3 matrices and builds from them the matrix that carries colours from
 * one white to another. Vectors are columns, so in a product the right-hand matrix acts first.
 */
#pragma once
// The few 3×3 operations the panel model needs (row-major, doubles).
#include <array>
#include <cmath>

namespace zentyr::sim::detail {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<double, 9>;

inline Vec3 multiply(const Mat3& m, const Vec3& v)
{
    return {m[0] * v[0] + m[1] * v[1] + m[2] * v[2], m[3] * v[0] + m[4] * v[1] + m[5] * v[2],
            m[6] * v[0] + m[7] * v[1] + m[8] * v[2]};
}

inline Mat3 multiply(const Mat3& a, const Mat3& b)
{
    Mat3 out{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out[r * 3 + c] = a[r * 3] * b[c] + a[r * 3 + 1] * b[3 + c] + a[r * 3 + 2] * b[6 + c];
    return out;
}

// False when the matrix is singular; out is then untouched.
inline bool invert(const Mat3& m, Mat3& out)
{
    const double c0 = m[4] * m[8] - m[5] * m[7];
    const double c1 = m[5] * m[6] - m[3] * m[8];
    const double c2 = m[3] * m[7] - m[4] * m[6];
    const double det = m[0] * c0 + m[1] * c1 + m[2] * c2;
    // Written as a negated comparison so that a NaN determinant also counts as singular.
    if (!(std::fabs(det) > 1e-300))
        return false;
    // The cofactors, transposed and divided by the determinant; c0 to c2 fill the first column.
    out = {c0 / det, (m[2] * m[7] - m[1] * m[8]) / det, (m[1] * m[5] - m[2] * m[4]) / det,
           c1 / det, (m[0] * m[8] - m[2] * m[6]) / det, (m[2] * m[3] - m[0] * m[5]) / det,
           c2 / det, (m[1] * m[6] - m[0] * m[7]) / det, (m[0] * m[4] - m[1] * m[3]) / det};
    return true;
}

// Bradford adaptation from one white to another (XYZ, any scale).
inline Mat3 bradford(const Vec3& from, const Vec3& to)
{
    static constexpr Mat3 kCone{0.8951, 0.2664, -0.1614, -0.7502, 1.7135, 0.0367, 0.0389, -0.0685, 1.0296};
    Mat3 coneInverse{};
    invert(kCone, coneInverse);
    const Vec3 a = multiply(kCone, from);
    const Vec3 b = multiply(kCone, to);
    // The ratio of the two whites in cone space, so the first white maps onto the second; equal
    // whites give the identity up to rounding. No cone response of the first white may be zero.
    const Mat3 scale{b[0] / a[0], 0, 0, 0, b[1] / a[1], 0, 0, 0, b[2] / a[2]};
    return multiply(coneInverse, multiply(scale, kCone));
}

}  // namespace zentyr::sim::detail
