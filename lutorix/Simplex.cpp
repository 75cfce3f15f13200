/*
 * Searches for the black whose subtraction makes each primary ramp keep one chromaticity. simplex
 * moves four trial blacks about, rss scores each one by calling _rss for the three ramps, and
 * order ranks the rows after every move. The state is a 4 by 4 array, a row per vertex with X, Y,
 * Z and then the score, so a row's score must be replaced whenever its position is.
 */
#include "lutorix/Simplex.h"

#include <cmath>

namespace zentyr::lutorix {
namespace {

constexpr int kSamples = 16;
constexpr int kIterations = 99;

// Runs from 15 for k = 0 to 255 for k = 15, the last element of a ramp.
int sampleIndex(int k) { return 16 * k + 15; }

void setVertex(double row[4], const double p[3], double value)
{
    row[0] = p[0];
    row[1] = p[1];
    row[2] = p[2];
    row[3] = value;
}

}  // namespace

// Equal X, Y and Z of 1 give s = 19, u = 4/19 and v = 9/19.
void XYZ2uv(uvColor* result, const VEC3& c)
{
    const double s = c.n[0] + 15.0 * c.n[1] + 3.0 * c.n[2];
    result->u = 4.0 * c.n[0] / s;
    result->v = 9.0 * c.n[1] / s;
}

double _rss(VEC3 black, const VEC3* ramp, double* meanU, double* meanV)
{
    uvColor uv[kSamples];
    double su = 0.0, sv = 0.0;
    for (int i = 0; i < kSamples; ++i) {
        VEC3 d;
        colour::VEC3minus(d, ramp[sampleIndex(i)], black);
        XYZ2uv(&uv[i], d);
        su += uv[i].u;
        sv += uv[i].v;
    }
    const double mu = su / 16.0, mv = sv / 16.0;
    *meanU = mu;
    *meanV = mv;
    double sum = 0.0;
    for (const uvColor& p : uv)
        sum += (p.u - mu) * (p.u - mu) + (p.v - mv) * (p.v - mv);
    // The sample variance: 16 samples less one for the mean.
    return sum / 15.0;
}

double rss(const double* p, const VEC3* red, const VEC3* green, const VEC3* blue)
{
    VEC3 black;
    colour::VEC3init(black, p[0], p[1], p[2]);
    double ur, vr, ug, vg, ub, vb;
    const double sr = _rss(black, red, &ur, &vr);
    const double sg = _rss(black, green, &ug, &vg);
    const double sb = _rss(black, blue, &ub, &vb);
    // The cross product of two triangle sides meeting at green. Dividing by it keeps a black from
    // scoring well merely by drawing all the chromaticities together.
    const double area = std::fabs((ur - ug) * (vb - vg) - (vr - vg) * (ub - ug));
    return (sr + sg + sb) / area;
}

// lo and hi must hold valid rows on entry, since comparison starts from them; a tie keeps the row
// already there.
int32_t order(double sm[4][4], int32_t lo[4], int32_t hi[4], int32_t previous)
{
    int32_t low = previous;
    for (int32_t i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            if (sm[i][j] < sm[lo[j]][j]) {
                lo[j] = i;
                low = i;
            }
            if (sm[i][j] > sm[hi[j]][j])
                hi[j] = i;
        }
    return low;
}

void simplex(const VEC3* red, const VEC3* green, const VEC3* blue, VEC3* black)
{
    // The search starts at zero black and at 0.5 along each axis.
    double sm[4][4] = {{0, 0, 0, 0}, {0.5, 0, 0, 0}, {0, 0.5, 0, 0}, {0, 0, 0.5, 0}};
    auto f = [&](const double* p) { return rss(p, red, green, blue); };
    for (auto& row : sm)
        row[3] = f(row);
    int32_t lo[4] = {}, hi[4] = {};
    int32_t low = order(sm, lo, hi, 0);
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        // Column 3 is the score, so w is the worst vertex and l the best.
        const int w = hi[3], l = lo[3];
        double c[3] = {};
        for (int i = 0; i < 4; ++i)
            if (i != w)
                for (int k = 0; k < 3; ++k)
                    c[k] += sm[i][k];
        for (double& v : c)
            v /= 3.0;
        // Reflects the worst vertex through the centroid of the others. If row 0 is worst at the
        // start, c is 1/6 in each component, r is 1/3, the expansion below reaches 1/2 and the
        // contraction 1/12.
        double r[3];
        for (int k = 0; k < 3; ++k)
            r[k] = 2.0 * c[k] - sm[w][k];
        const double fr = f(r);
        if (fr <= sm[l][3]) {
            setVertex(sm[w], r, fr);
            double e[3];
            for (int k = 0; k < 3; ++k)
                e[k] = 2.0 * sm[w][k] - c[k];
            const double fe = f(e);
            if (fe <= sm[l][3])
                setVertex(sm[w], e, fe);
        } else if (fr <= sm[w][3]) {
            setVertex(sm[w], r, fr);
        } else {
            double t[3];
            for (int k = 0; k < 3; ++k)
                t[k] = 0.5 * (sm[w][k] + c[k]);
            const double ft = f(t);
            if (ft <= sm[w][3]) {
                setVertex(sm[w], t, ft);
            } else {
                // No trial point helped, so every vertex moves halfway to the best one, which
                // itself stays put.
                for (int i = 0; i < 4; ++i) {
                    for (int k = 0; k < 3; ++k)
                        sm[i][k] = (sm[i][k] + sm[l][k]) * 0.5;
                    sm[i][3] = f(sm[i]);
                }
            }
        }
        low = order(sm, lo, hi, low);
    }
    for (int k = 0; k < 3; ++k) {
        // The search is not bounded and may end below 0.
        const double v = sm[low][k];
        black->n[k] = v >= 0.0 ? v : 0.0;
    }
}

}  // namespace zentyr::lutorix
