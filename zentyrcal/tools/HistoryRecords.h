#pragma once
// One display's calibration history as a tree of plain records: the display (Zentyr), its
// readings, their calibration entries, each with a colour error, the primaries and two white
// points. Object properties are shared references, so assigning a new object releases the old
// one. The history window is their only user; it fills only SerialNumber and timeCalibration.
#include <QString>

#include <memory>
#include <vector>

namespace zentyr::tools {

struct ColorError {
    double deltaE = 0;
    double Temperature = 0;
};

struct Coordinate {
    QString ColorName;
    double x = 0;
    double y = 0;
};

struct Phosphors {
    std::vector<std::shared_ptr<Coordinate>> myCoordinates;
};

struct WhitePoint {
    QString kXMLDefaultNamespace;
    double Luminance = 0;
    double X = 0;
    double Y = 0;
};

struct Calibration {
    QString kXMLDefaultNamespace;
    QString MonitorName;
    std::shared_ptr<ColorError> myColorError;
    std::shared_ptr<Phosphors> myPhosphors;
    std::shared_ptr<WhitePoint> myWhitepoint;
    std::shared_ptr<WhitePoint> TargetWhitepoint;
    QString timeCalibration;
};

struct Readings {
    std::vector<std::shared_ptr<Calibration>> myCalibrations;
};

struct Zentyr {
    std::shared_ptr<Readings> myReadings;
    QString SerialNumber;
};

}  // namespace zentyr::tools
