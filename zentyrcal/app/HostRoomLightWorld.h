#pragma once
// The program's side of the room-light pages: the application object's sensor gate and
// utility file, the globals' sensor object.
#include "zentyrcal/wizard/RoomLightWorld.h"

namespace zentyr::app {
class App;
}

namespace zentyr::pages {

class HostRoomLightWorld : public RoomLightWorld {
public:
    explicit HostRoomLightWorld(app::App& application) : m_app(application) {}

    bool SensorIsSelected() override;
    int32_t ReadAmbientLight(colour::XYZColor& reading) override;
    void DoUpdateUtilityInfoFile() override;

private:
    app::App& m_app;
};

}  // namespace zentyr::pages
