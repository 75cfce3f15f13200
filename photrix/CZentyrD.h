#pragma once
// The ZentyrD colorimeter (USB 085c:0a00). Until its driver lands it answers as a sensor
// without a device. The driver replaces Release, Initialize, ResetCalibration, both ReadXYZ
// forms (the plug-in member passes display and darkCounts on), SetLED, ReadLuminance,
// GetSensorType, GetVersion_, GetParam, SetParam, GetFlags, GetDeviceFlags,
// GetDeviceInformation, GetPortType, GetPortName and ReadAmbientLight, and appends
// ReadUnfiltered, GetReadings, GetXYZEx, GetStorageCalibrationMatrix,
// GetStorageTrimAndDarkValues and MeasureRawSingleBank.
#include "photrix/Photrix.h"

namespace zentyr::photrix {

class CZentyrD : public Photrix {
public:
    CZentyrD() = default;
};

}  // namespace zentyr::photrix
