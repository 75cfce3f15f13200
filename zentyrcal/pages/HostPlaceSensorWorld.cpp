/*
 * Connects the sensor-placement page to the application: calibration, profiling and validation
 * calls pass straight through with their status returned unchanged. Globals and services are
 * looked up at each call, and their absence is handled in three ways. A missing display gives
 * null, missing records throw, and missing reports are replaced by an object that does nothing.
 */
#include "zentyrcal/pages/HostPlaceSensorWorld.h"

#include "zentyrcal/app/App.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/app/RuntimeExceptions.h"

#include "common/net/ShareInfo.h"

namespace zentyr::pages {
namespace {

// Without the program's reports nothing is written or sent.
class NoReports : public net::ShareInfo {
public:
    // Errors are dropped here, so callers can report without first asking whether reporting is set
    // up.
    void SetError(int64_t, const QString&, const QString&, const QString&, const QStringList&,
                  const QStringList&) override
    {
    }
    void WriteFile(const QString&) override {}
    std::optional<QString> FindXML() override { return std::nullopt; }
    QString SendXML(const std::optional<QString>&, bool) override { return {}; }
};

}  // namespace

HostPlaceSensorWorld::HostPlaceSensorWorld(app::App& application, app::RunWorld& runWorld)
    : m_app(application), m_runWorld(runWorld)
{
}

// The pointer leads into m_gamma, so the next call that finds a display destroys the proxy handed
// out before. Callers should ask again rather than keep it.
plugins::IGamma* HostPlaceSensorWorld::gamma()
{
    app::Globals& globals = m_app.environment().globals;
    if (!globals.gGamma)
        return nullptr;
    // The display choosers replace the current display object: a fresh proxy at every ask.
    m_gamma.reset();
    return &m_gamma.emplace(globals.gammaObject());
}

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
bool HostPlaceSensorWorld::oneClickPromptForName() const { return m_app.fOneClickCalibrationPromptForName; }

store::DisplayInfo& HostPlaceSensorWorld::records()
{
    // The return type is a reference and cannot express absence, hence the exception instead of a
    // null result.
    store::DisplayInfo* records = m_app.environment().globals.displayInfo();
    if (!records)
        throw app::RuntimeException(app::ExceptionKind::NilObject, "there are no display records");
    return *records;
}

net::ShareInfo& HostPlaceSensorWorld::shareInfo()
{
    // Static because a reference to it is returned and must stay valid after the call; it has no
    // state, so all callers can share it.
    static NoReports none;
    net::ShareInfo* reports = m_app.environment().reports;
    return reports ? *reports : none;
}

system::Clock& HostPlaceSensorWorld::clock() { return m_app.environment().clock; }

}  // namespace zentyr::pages
