#pragma once
// The ZentyrF colorimeter (USB 085c:0a0a, or 0a0b). Until its driver lands it answers as a
// sensor without a device. The driver replaces what the ZentyrD driver replaces and also
// IsDisplayTypeSupported, and appends ReadUnfiltered, GetReadings, GetXYZEx,
// GetStorageCalibrationMatrix, GetStorageTrimAndDarkValues, MeasureRaw and MeasureXYZDirect.
#include "photrix/Photrix.h"

namespace zentyr::photrix {

class CZentyrF : public Photrix {
public:
    CZentyrF() = default;
};

}  // namespace zentyr::photrix
