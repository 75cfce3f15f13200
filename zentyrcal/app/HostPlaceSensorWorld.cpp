/*
 * Hands measuring and calibration requests straight to the application and returns its result
 * codes unchanged. The display object, the share information and the clock are likewise fetched
 * through the application at each call.
 */
#include "zentyrcal/app/HostPlaceSensorWorld.h"

#include "zentyrcal/app/App.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/app/HostCallback.h"
#include "zentyrcal/app/HostWorldParts.h"

namespace zentyr::pages {
HostPlaceSensorWorld::HostPlaceSensorWorld(app::App& application, app::RunWorld& runWorld)
    : m_app(application), m_runWorld(runWorld)
{
}

// The proxy is a member so that the returned pointer can stay usable after the call. A later call
// may fill it anew, so ask again rather than keep the pointer.
plugins::IGamma* HostPlaceSensorWorld::gamma() { return host::currentGamma(m_app, m_gamma); }

int64_t HostPlaceSensorWorld::Validate(int64_t listKind, bool showResults)
{
    return m_app.Validate(listKind, showResults);
}
int64_t HostPlaceSensorWorld::Profile() { return m_app.Profile(); }
int64_t HostPlaceSensorWorld::PreCalibrate() { return m_app.PreCalibrate(); }
int64_t HostPlaceSensorWorld::CalibrateAndProfile(int64_t unused, int64_t quiet)
{
    return m_app.CalibrateAndProfile(unused, quiet);
}
int64_t HostPlaceSensorWorld::CalibrateOnly(int64_t quiet, int64_t taskList)
{
    return m_app.CalibrateOnly(quiet, taskList);
}
void HostPlaceSensorWorld::DoUpdateUtilityInfoFile() { m_app.DoUpdateUtilityInfoFile(); }

net::ShareInfo& HostPlaceSensorWorld::shareInfo() { return host::reports(m_app); }

system::Clock& HostPlaceSensorWorld::clock() { return m_app.environment().clock; }

int32_t HostPlaceSensorWorld::saveTakingLibraryReports(const std::function<int32_t()>& save, QStringList& reports)
{
    // Messages that are not fatal land in reports instead of on the screen; a fatal one is still
    // shown.
    return app::takingLibraryReports(save, reports);
}

}  // namespace zentyr::pages
