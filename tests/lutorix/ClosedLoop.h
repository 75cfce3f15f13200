#pragma once
// A calibration without a sensor: a virtual display made from a panel profile is measured
// through its video LUT, the ramps go to a calibration kind, the correction is loaded into the
// LUT and the display is measured again, scored by the shared gray-ramp score
// (tests/support/GrayRampScore.h).
#include "tests/support/GrayRampScore.h"

#include "platform/display/DisplayServices.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace zentyr::lutorix::closedloop {

struct Figures : zentyr::test::GrayRampScore {
    int64_t result = 0;  // ApplyCorrection's code
    int readings = 0;    // patches measured for the calibration
    display::TransferTables lut;  // the display's LUT after the correction
};

struct Options {
    QString panelProfile;      // the panel's ICC profile
    QString stateFile;         // the simulated displays' state file
    int kind = 2;              // kGTCalG, kGTCalGB, kGTCalRGB
    int16_t whitePoint = -65;  // the target white's selector
    double gamma = 2.2;
    // A target curve of the user's own (sRGB, L*, from 0 to 1) instead of the gamma's, at 256 points.
    std::function<double(double)> targetCurve;
    double whiteLuminance = 120.0;
    // Library alone: the uncorrected readings, the ramps and one ApplyCorrection with the
    // luminance target. Host: the run the calibration application makes (white-point and
    // luminance iteration on the video LUT, ramps at 15, 31, ... 255, the kind's hand-over).
    enum class Flow { LibraryAlone, Host };
    Flow flow = Flow::Host;
};

Figures run(const Options& options);

// The host's rule for the white-point LUT tops R, G, B (0-255): the chromaticity error's
// direction flags and steps move them, then they are held within 32-255.
void adjustXY(int rgb[3], bool xLow, bool xHigh, bool yLow, bool yHigh, int stepX, int stepY);
void limitWhitepointLUT(int rgb[3]);

}  // namespace zentyr::lutorix::closedloop
