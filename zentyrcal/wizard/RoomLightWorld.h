#pragma once
// What the room-light pages reach outside the wizard: the sensor gate before a reading, the
// sensor's room-light reading and the hand-over of the reading to the menu-bar utility.
// HostRoomLightWorld answers it from the application object; tests use a double.
#include "common/colour/Types.h"

#include <cstdint>

namespace zentyr::pages {

class RoomLightWorld {
public:
    virtual ~RoomLightWorld() = default;

    // App.SensorIsSelected(true, false, 0): waits for the utility to free the sensor, opens
    // it and shows its own messages when there is none.
    virtual bool SensorIsSelected() = 0;
    // Photrix.ReadAmbientLight on Globals.gSensor: 0, else the sensor's code.
    virtual int32_t ReadAmbientLight(colour::XYZColor& reading) = 0;
    // App.DoUpdateUtilityInfoFile: "AmbientLevel" in the utility's preferences.
    virtual void DoUpdateUtilityInfoFile() = 0;
};

}  // namespace zentyr::pages
