/*
 * Gives the room-light pages the application's sensor check and an ambient reading taken from the
 * globals' sensor object.
 */
#include "zentyrcal/app/HostRoomLightWorld.h"

#include "common/plugins/SensorObject.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/app/RuntimeExceptions.h"

namespace zentyr::pages {

bool HostRoomLightWorld::SensorIsSelected() { return m_app.SensorIsSelected(true, false, 0); }

int32_t HostRoomLightWorld::ReadAmbientLight(colour::XYZColor& reading)
{
    app::Globals& globals = m_app.environment().globals;
    // A missing plugin host or sensor is thrown as a nil-object error, which keeps it apart from
    // the status code of the reading itself.
    if (!globals.host() || !globals.gSensor)
        throw app::RuntimeException(app::ExceptionKind::NilObject, QStringLiteral("there is no sensor object"));
    return globals.sensorObject().ReadAmbientLight(reading);
}

void HostRoomLightWorld::DoUpdateUtilityInfoFile() { m_app.DoUpdateUtilityInfoFile(); }

}  // namespace zentyr::pages
