#pragma once
// An ideal additive display for the calibration tests: sRGB primaries, a neutral black of
// 0.3 and a 2.2 power response per channel on top of it. Gray = black + the three primaries.
#include "lutorix/Gamma.h"

#include <cmath>
#include <vector>

namespace zentyr::lutorix::testing {

inline constexpr xyzColor kRed{41.24, 21.26, 1.93};
inline constexpr xyzColor kGreen{35.76, 71.52, 11.92};
inline constexpr xyzColor kBlue{18.05, 7.22, 95.05};
inline constexpr xyzColor kBlack{0.3, 0.3, 0.3};

inline xyzColor idealEmitted(double r, double g, double b, double gamma = 2.2, xyzColor black = kBlack)
{
    const double w[3] = {std::pow(r, gamma), std::pow(g, gamma), std::pow(b, gamma)};
    const xyzColor p[3] = {kRed, kGreen, kBlue};
    xyzColor c = black;
    for (int i = 0; i < 3; ++i) {
        c.X += w[i] * p[i].X;
        c.Y += w[i] * p[i].Y;
        c.Z += w[i] * p[i].Z;
    }
    return c;
}

struct IdealRamps {
    std::vector<xyzColor> red, green, blue, gray;
};

// Samples at the given drive levels (0-255).
inline IdealRamps idealRamps(const std::vector<int>& levels, xyzColor black = kBlack)
{
    IdealRamps ramps;
    for (int level : levels) {
        const double v = level / 255.0;
        ramps.red.push_back(idealEmitted(v, 0, 0, 2.2, black));
        ramps.green.push_back(idealEmitted(0, v, 0, 2.2, black));
        ramps.blue.push_back(idealEmitted(0, 0, v, 2.2, black));
        ramps.gray.push_back(idealEmitted(v, v, v, 2.2, black));
    }
    return ramps;
}

// 15, 31, ... 255: the 16 levels the calibration program paints its ramps at.
inline std::vector<int> paintedLevels()
{
    std::vector<int> levels;
    for (int k = 0; k < 16; ++k)
        levels.push_back(16 * k + 15);
    return levels;
}

// The painted levels as the drives (0-1) the program hands over with its readings.
inline std::vector<double> paintedDrives()
{
    std::vector<double> drives;
    for (int level : paintedLevels())
        drives.push_back(level / 255.0);
    return drives;
}

// The stored colours of the ideal display: black, white, mid gray and full primaries.
inline void storeIdealColours(Gamma& gamma, xyzColor black = kBlack)
{
    gamma.mUncorrectedBlack = black;
    gamma.mUncorrectedWhite = idealEmitted(1, 1, 1, 2.2, black);
    gamma.mUncorrectedGray = idealEmitted(128 / 255.0, 128 / 255.0, 128 / 255.0, 2.2, black);
    gamma.SetPhosphors(idealEmitted(1, 0, 0, 2.2, black), idealEmitted(0, 1, 0, 2.2, black),
                       idealEmitted(0, 0, 1, 2.2, black));
}

// Gives the object a display and switches its correction on.
inline void attach(Gamma& gamma, const QString& uuid)
{
    gamma.mDisplayDescriptor.SetDisplayInformation(uuid, 0);
    gamma.GammaOn();
}

}  // namespace zentyr::lutorix::testing
