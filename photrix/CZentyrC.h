#pragma once
// The ZentyrC colorimeter (USB 085c:0500). Until its driver lands it answers as a sensor
// without a device. The driver replaces Release, Initialize, ResetCalibration, both ReadXYZ
// forms, SetLED, ReadLuminance, GetSensorType, GetVersion_, GetParam, SetParam, GetFlags,
// GetDeviceFlags, GetDeviceInformation, GetPortType, GetPortName and ReadAmbientLight, and
// appends ReadUnfiltered, GetReadings and GetXYZEx.
#include "photrix/Photrix.h"

namespace zentyr::photrix {

class CZentyrC : public Photrix {
public:
    CZentyrC() = default;
};

}  // namespace zentyr::photrix
