/*
 * Brings the calibration program up over simulated displays and colorimeters, in an order where
 * later steps use what earlier ones set up: displays and sensor placement, colorimeters, plug-in
 * libraries, preferences, globals and finally the sensor. start() returns at the first failure and
 * leaves what was already built to the destructor, which copes with a rig that was only partly
 * started.
 */
#include "tests/support/CalibrationRig.h"

#include "common/plugins/PluginDeclarations.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/store/prefs/XmlPreferences.h"
#include "sim/colorimeter/SimTransport.h"
#include "sim/colorimeter/SimulatedDevice.h"
#include "tests/support/TempHome.h"
#include "zentyrcal/app/AppIdentity.h"
#include "zentyrcal/app/DisplayTrackerBinding.h"

namespace zentyr::test {
namespace {

namespace d = plugins::declarations;

base::Status failed(const std::string& what) { return base::Status::failure(1, what); }

}  // namespace

CalibrationRig::CalibrationRig() = default;

CalibrationRig::~CalibrationRig()
{
    // Null when start() failed before creating the globals. The host is a member and still alive
    // in this body, so the libraries can be looked up and unbound below.
    if (globals)
        globals->Destructor();
    // The libraries outlive the host in this process: leave them unbound.
    for (const char* declaration : {d::kRBA_SetObject, d::kRBA_SetObject_Photrix})
        if (auto setObject = reinterpret_cast<void (*)(ZPObject*)>(host.findGlobalMethod(declaration)))
            setObject(nullptr);
}

base::Status CalibrationRig::start(Options options)
{
    if (!rig.isOverSimulatedDisplays())
        return failed("the process's displays are not the simulated ones");
    if (!rig.setDisplays(options.displays, options.panelProfile))
        return failed("the simulated displays could not be set");
    rig.world(options.placement, options.channelInteraction);
    sim::colorimeter::SimulationOptions colorimeters;
    colorimeters.noise = options.noise;
    colorimeters.seed = options.seed;
    m_bus = rig.attachColorimeters(colorimeters);
    for (const char* module : {"liblutorix.so", "libphotrix.so"})
        if (const base::Status loaded = host.loadModule(binPath(module).toStdString()); !loaded)
            return loaded;
    app::installIdentity();
    {
        // Stored before LoadPreferences() runs below, and in a block of its own so that this
        // object is gone by then.
        store::XmlPreferences prefs(store::kCompanyFolder, app::kApplicationName, store::kPreferencesFileName);
        prefs.SetValue(QStringLiteral("sensorType"), int64_t(1));
    }
    // The services take only a raw pointer, so the rig keeps the owner. It is declared before the
    // globals and is therefore destroyed after them.
    facts = std::make_unique<store::SystemDisplayFacts>(rig.displays());
    app::GlobalsServices services;
    services.host = &host;
    services.dialogs = &rig.dialogs();
    services.displayFacts = facts.get();
    services.displays = &rig.displays();
    // A request to quit is only counted, so the test process goes on and the test can check the
    // number.
    services.quit = [this] { ++quitRequests; };
    globals = std::make_unique<app::Globals>(services);
    globals->LoadPreferences();
    if (const base::Status started = globals->Constructor(); !started)
        return started;
    using Initialize = int32_t (*)(ZPObject*, int32_t, int32_t);
    // The method is found by its full declaration text, and the pointer type has to match it: the
    // object first, then one int32_t for each Integer, with an int32_t returned.
    auto initialize = reinterpret_cast<Initialize>(host.findMethod(
        globals->gSensor.get(), "Initialize ( zentyrVersion As Integer, reportErrors As Integer ) As Integer"));
    if (!initialize)
        return failed("the sensor object cannot be initialised");
    // Without the driver's own error reports: a failed reading is told once, by the engine.
    if (const int32_t opened = initialize(globals->gSensor.get(), 0, 0); opened != 0)
        return failed("the simulated ZentyrC did not open: " + std::to_string(opened));
    return {};
}

base::Status CalibrationRig::makeCurrentKind(int kind) { return app::replaceCurrentKind(*globals, host, kind); }

void CalibrationRig::injectFault(sim::colorimeter::Fault fault)
{
    // Without a bus, as before start(), there is nothing to inject into and the call does nothing.
    if (!m_bus)
        return;
    for (const auto& device : m_bus->attached())
        device->injectFault(fault);
}

QString unplacedProfileBoxFault(const ui::DialogRequest& box, const QString& file, const QString& caller)
{
    const QString details = box.details.join('\n');
    // For the file /p/a.icc the message must begin with the program's sentence, "(10) /p/a.icc"
    // and a line break, and end with the system's text for a folder found where a file was wanted.
    // The caller is looked for in the details, not in the message.
    const bool told = box.message.startsWith("Sorry, there was a problem creating the profile. (10) " + file + "\n") &&
        box.message.endsWith("\": Is a directory") && !box.message.contains(">>>") && details.contains(caller);
    // On a mismatch the whole box is returned, so a test that compares with an empty string prints
    // what was really shown.
    return told ? QString() : box.message + " | " + details;
}

}  // namespace zentyr::test
