#pragma once
// The pre-calibration window's balance chart: three bars, red, green and blue, whose heights
// are half the chart height times the share of each primary in the current white relative to
// the target white (the three ratios average 1), and a band at mid-height that all tops reach
// when the two whites have the same chromaticity; its outline is 2 pixels wide while within
// tolerance. Luminance does not enter.
#include "common/colour/Types.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>

class QPainter;

namespace zentyr::engine {

// What the chart draws from, as the window keeps it.
struct PreCalChartValues {
    colour::XYZColor mScaledRed, mScaledGrn, mScaledBlu;  // rescaled in place by each paint
    colour::XYZColor mWhiteColor, mTargetWhite;
    int64_t mWithinTolerance = -1;  // -1 no values yet, 1 within tolerance, 0 not
    QRect mToleranceRect;           // the band, stored by each paint
};

inline constexpr uint32_t kToleranceBandColour = 0x7E7E7E;

// Our own bar pictures by name ("BarRed", "BarGreen", "BarBlue"), drawn once per process;
// a null image for another name.
const QImage& barPicture(const QString& name);

// Draws the chart on a canvas of width x height (nothing before the first values). The ratios
// are kept for the caller; bars are drawn only from finite ones.
struct PreCalChartRatios {
    std::array<double, 3> ratio{};
    bool finite = false;
};
PreCalChartRatios paintPreCalChart(QPainter& g, int width, int height, PreCalChartValues& values);

}  // namespace zentyr::engine
