/*
 * Gathers what a run offers its tests and builds the factories that create them. Each factory
 * calls its services function when it is used, so a test is made over the state of that moment and
 * not of the wiring.
 */
#include "zentyrcalqorvel/windows/main/AnalysisTestMakers.h"

#include "zentyrcalqorvel/analyses/ContrastThread.h"
#include "zentyrcalqorvel/analyses/GammutThread.h"
#include "zentyrcalqorvel/analyses/OSDThread.h"
#include "zentyrcalqorvel/analyses/UniformityThread.h"
#include "zentyrcalqorvel/app/Globals.h"

namespace zentyr::qorvel {
namespace {

// Made is the type the caller sees, T the test really built. The function is captured by value, so
// a factory outlives the argument it was made from.
template <class T, class Made = Task>
std::function<std::shared_ptr<Made>()> maker(const std::function<TestServices()>& services)
{
    return [services] { return std::make_shared<T>(services()); };
}

}  // namespace

TestServices runServices(Globals& globals, TestWindows& windows, RunHost& host, std::atomic<bool>& stopThread)
{
    // Mostly addresses and reference captures: the globals, windows, host and stop flag must
    // outlive every test holding these services.
    TestServices services;
    services.windows = &windows;
    services.host = &host;
    services.stopThread = &stopThread;
    services.measurements = globals.gmeasure;
    services.report = &globals.gReportXML;
    services.switchCorrectionOff = [&globals] { globals.switchOffDisplayCorrection(); };
    services.restoreCorrection = [&globals] { globals.restoreDisplayCorrection(); };
    services.measureLuminanceOnlyOnce = &globals.MeasureLuminanceOnlyOnce;
    services.measureOSDonce = &globals.MeasureOSDonce;
    return services;
}

AnalysisTestMakers analysisTestMakers(std::function<TestServices()> services)
{
    AnalysisTestMakers made;
    made.gamut = maker<GammutThread>(services);
    made.uniformity = maker<UniformityThread>(services);
    made.contrast = maker<ContrastThread>(services);
    // Handed out as its own type, because the tone field promises a LuminanceThread and not a
    // plain Task.
    made.tone = maker<LuminanceThread, LuminanceThread>(services);
    made.osd = maker<OSDThread>(services);
    return made;
}

}  // namespace zentyr::qorvel
