/*
 * Carries out the sensor, profile and sleep calls of a run on the plugin objects, and opens the
 * window for each kind of run. HostRunWorld finds the objects in the globals and the library
 * functions by their declaration text at each call, and throws a NilObject exception where a
 * needed one is absent. EngineRunWindows builds services, tracker and context as locals of one
 * run, hands them to the window and returns its end code. These locals refer to one another, so
 * their order of declaration matters: later ones are destroyed first.
 */
#include "zentyrcal/app/AppRunBindings.h"

#include "common/plugins/PluginDeclarations.h"
#include "common/plugins/TrackerCommands.h"
#include "common/store/monitordb/MonitorDatabase.h"
#include "zentyrcal/app/DisplayTrackerBinding.h"
#include "zentyrcal/app/RuntimeExceptions.h"
#include "zentyrcal/wizard/WizardState.h"
#include "zentyrcal/engine/CalibrateDialog.h"
#include "zentyrcal/engine/PreCalDialog.h"

#include <optional>

namespace zentyr::app {
namespace {

namespace d = plugins::declarations;

[[noreturn]] void missing(const char* what)
{
    throw RuntimeException(ExceptionKind::NilObject, QString::fromLatin1(what));
}

// Holds the call order for every engine window: FinishCreateSelf has to come before DoModal, and
// its result can be dropped because DoModal gives the final code.
template <class Window>
int64_t runModal(Window& window, int64_t selector)
{
    // A refused list comes back from FinishCreateSelf, and DoModal answers it at once.
    (void)window.FinishCreateSelf(selector);
    return window.DoModal();
}

}  // namespace

ZPObject* HostRunWorld::sensor() const
{
    if (!m_globals.gSensor)
        missing("there is no sensor object");
    return m_globals.gSensor.get();
}

ZPObject* HostRunWorld::gamma() const
{
    if (!m_globals.gGamma)
        missing("there is no current display object");
    return m_globals.gGamma.get();
}

// The pointer is cast to the type the caller names, and nothing compares that type with the
// declaration text. Both must be changed together, or the call would pass its arguments wrongly.
template <typename Fn>
Fn HostRunWorld::global(const char* declaration) const
{
    auto fn = reinterpret_cast<Fn>(m_host.findGlobalMethod(declaration));
    if (!fn)
        missing(declaration);
    return fn;
}

int32_t HostRunWorld::Initialize(int32_t model, int32_t reportErrors)
{
    (void)sensor();
    // The sensor() call above is made only for its exception, so a missing sensor is reported
    // before the wrapper is used.
    return m_globals.sensorObject().Initialize(model, reportErrors);
}

// Here a missing sensor is a plain false, not an exception, so presence can be asked at any time.
bool HostRunWorld::DeviceIsPresent() { return m_globals.gSensor && m_globals.sensorObject().DeviceIsPresent(); }

void HostRunWorld::SetAttached(int32_t attached)
{
    plugins::setSensorAttached(m_host, sensor(), attached);
}

void HostRunWorld::TargetHasChanged()
{
    // The display object is required, but the method is optional: an object without it is left
    // alone.
    ZPObject* object = gamma();
    if (auto changed = reinterpret_cast<void (*)(ZPObject*)>(m_host.findMethod(object, d::kTargetHasChanged)))
        changed(object);
}

int32_t HostRunWorld::GetTargetKelvin() const
{
    (void)gamma();
    return m_globals.gammaObject().GetTargetKelvin();
}

int32_t HostRunWorld::SaveProfileToDisk(const QString& name, int32_t singlePointGamma, bool setSystemProfile)
{
    // Object and function are both looked up before the name is converted, so a missing one throws
    // before any work is done.
    ZPObject* object = gamma();
    auto save = global<int32_t (*)(ZPObject*, ZPString*, int32_t, bool)>(d::kSaveProfileToDisk);
    // The name crosses to the library as UTF-8. Both the bytes and nameText are locals, so they
    // last until the save has returned.
    const QByteArray text = name.toUtf8();
    const plugin::StringRef nameText(std::string_view(text.constData(), size_t(text.size())));
    return save(object, nameText.get(), singlePointGamma, setSystemProfile);
}

void HostRunWorld::LoadLUTFromProfile()
{
    ZPObject* object = gamma();
    (void)global<int32_t (*)(ZPObject*)>(d::kLoadLUTFromProfile)(object);  // the code is not looked at
}

// The library's handle has 32 bits and is only widened here, so the cast back in GoBackToSleep
// loses nothing.
uint64_t HostRunWorld::StayAwake() { return global<uint32_t (*)()>(d::kStayAwake)(); }

void HostRunWorld::GoBackToSleep(uint64_t handle) noexcept
{
    // The lookup is done directly because global() throws, and an exception leaving a noexcept
    // function would end the program. Without the function the call does nothing.
    if (auto back = reinterpret_cast<void (*)(uint32_t)>(m_host.findGlobalMethod(d::kGoBackToSleep)))
        back(static_cast<uint32_t>(handle));
}

int64_t EngineRunWindows::run(RunWindowKind kind, int64_t selector)
{
    if (!m_parts.host || !m_parts.dialogContext)
        missing("the run windows are not bound to the program");
    Globals& globals = m_app.environment().globals;
    // The monitor database's sensor mode, from the database settings as the preferences hold them now.
    RunServices::Parts parts = m_parts.services;
    // Declared ahead of the services, which are given a pointer to it, so that it outlives them.
    // The parts are a copy: the bound ones keep their empty monitor pointer, and the next run
    // reads the settings afresh.
    std::optional<store::MonitorList> monitors;
    if (!parts.monitors) {
        monitors.emplace(globals.gNewPrefs ? store::MonitorDatabaseSettings::fromPreferences(*globals.gNewPrefs)
                                           : store::MonitorDatabaseSettings{});
        parts.monitors = &*monitors;
    }
    RunServices services(m_app, std::move(parts));
    HostGammaTracker tracker(globals, *m_parts.host, services.gamma());
    engine::EngineContext context = services.context();
    context.tracker = &tracker;
    const ui::DialogContext& ui = *m_parts.dialogContext;
    switch (kind) {
    case RunWindowKind::Calibrate: {
        // A bound calibration window replaces the engine's own and gets the same context; the
        // room-light services below are then not built.
        if (m_parts.calibrate)
            return m_parts.calibrate(ui, context, selector);
        engine::RoomLightServices roomLight;
        roomLight.recommendedWhiteLuminance = WizardState::shared().gWlRecc;
        roomLight.clearFullCalibration = [&globals] { globals.gFullCalibration = false; };
        // These functions hold references to locals of this run, which is sound because the window
        // that uses them is destroyed before the services are.
        roomLight.updateRecord = [&globals, &services] {
            if (store::DisplayInfo* records = globals.displayInfo())
                (void)records->UpdateRecord(services.gamma());
        };
        roomLight.reports = m_app.environment().reports;
        engine::CalibrateDialog window(ui, context, {m_parts.measuring, services.luminanceServices(), roomLight});
        return runModal(window, selector);
    }
    case RunWindowKind::PreCalibrate: {
        engine::PreCalDialog window(ui, context);
        return runModal(window, selector);
    }
    case RunWindowKind::Profile: {
        engine::ProfileDialog window(ui, context, m_parts.measuring);
        return runModal(window, selector);
    }
    case RunWindowKind::Validate: {
        engine::ValidateDialog window(ui, context, m_parts.measuring);
        return runModal(window, selector);
    }
    }
    // Reached only by a value outside the four kinds, since each case above returns.
    missing("an unknown run window");
}

}  // namespace zentyr::app
