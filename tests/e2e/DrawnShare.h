#pragma once
// Whether something is drawn in a screenshot: the share of a rectangle's pixels that differ
// from the median colour of a thin ring just outside it (the page or desktop around it).
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace zentyr::e2e {

inline double drawnShare(const QImage& shot, const QRect& control)
{
    std::vector<int> ring[3];
    const QRect outer = control.adjusted(-4, -4, 4, 4).intersected(shot.rect());
    for (int y = outer.top(); y <= outer.bottom(); ++y)
        for (int x = outer.left(); x <= outer.right(); ++x)
            if (!control.adjusted(-1, -1, 1, 1).contains(x, y)) {
                const QRgb p = shot.pixel(x, y);
                ring[0].push_back(qRed(p));
                ring[1].push_back(qGreen(p));
                ring[2].push_back(qBlue(p));
            }
    if (ring[0].empty())
        return 0;
    int background[3];
    for (int c = 0; c < 3; ++c) {
        std::nth_element(ring[c].begin(), ring[c].begin() + ring[c].size() / 2, ring[c].end());
        background[c] = ring[c][ring[c].size() / 2];
    }
    const QRect inside = control.intersected(shot.rect());
    int differing = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = shot.pixel(x, y);
            differing += std::abs(qRed(p) - background[0]) + std::abs(qGreen(p) - background[1]) +
                    std::abs(qBlue(p) - background[2]) >
                48;
        }
    return inside.isEmpty() ? 0 : double(differing) / (inside.width() * inside.height());
}

}  // namespace zentyr::e2e
