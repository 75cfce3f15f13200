/*
 * The worker walks through the five patches, pausing after each request until the GUI thread has
 * shown the colour, and keeps the readings in a local list. That list travels inside the last
 * request, so the hook that writes the report shares no readings with the worker. A stop or failed
 * reading returns before that request is posted.
 */
#include "zentyrcalqorvel/analyses/GammutThread.h"

#include "zentyrcalqorvel/engine/AnalysisReport.h"

#include <stdexcept>

namespace zentyr::qorvel {
namespace {
constexpr char kReadings[] = "readings";
}

void GammutThread::run()
{
    post(kPlaceSensor);  // the prompt is up while the LUT changes; nothing waits for it here
    switchCorrectionOff();
    post(kShowPatch);
    // The prompt's OK and this step's hook both belong to this one pause.
    if (pause({Resume::Placement(), Resume::step(kShowPatch)}) == PauseEnd::Stopped)
        return;
    std::vector<colour::XYZColor> readings;
    for (const PatchColour& patch : kPatches) {
        // Written before the post, since the GUI thread reads it while the worker waits.
        patchNSColor = patch;
        post(kShowColour);
        if (pause({Resume::step(kShowColour)}) == PauseEnd::Stopped)
            return;
        colour::XYZColor reading{};
        if (!read(reading))
            return;
        readings.push_back(reading);
    }
    post(kFinish, {{QLatin1String(kReadings), readingsValue(readings)}});
}

bool GammutThread::knowsStep(int where) const
{
    // The step numbers are 0, 11, 1 and 2, so a range test would let unknown steps through.
    return where == kPlaceSensor || where == kShowPatch || where == kShowColour || where == kFinish;
}

void GammutThread::step(int where, const QVariantMap& request)
{
    if (stopRequested())
        return;
    switch (where) {
    case kPlaceSensor: askForPlacement(); break;
    case kShowPatch:
        windows().showPatch();
        windows().hideTarget();
        windows().setPatchModes(false, false, false);
        windows().showProgress();
        windows().refreshProgress();
        resume(Resume::step(kShowPatch));
        break;
    case kShowColour: showPatchColour(patchNSColor, kShowColour); break;
    case kFinish: {
        const std::vector<colour::XYZColor> readings = readingsOf(request.value(QLatin1String(kReadings)));
        // Checked before the list is indexed below.
        if (readings.size() != std::size(kPatches))
            throw std::invalid_argument("the gamut test's end carries five readings");
        windows().hideProgress();
        // The positions follow kPatches: black, red, green, blue, white. Changing that order means
        // changing this call.
        Report(readings[0], readings[1], readings[2], readings[3], readings[4]);
        // Undoes the worker's switchCorrectionOff before the next test is asked for.
        restoreCorrection();
        host().NextTest(1);
        break;
    }
    default: break;
    }
}

void GammutThread::Report(const colour::XYZColor& black, const colour::XYZColor& red, const colour::XYZColor& green,
                          const colour::XYZColor& blue, const colour::XYZColor& white)
{
    if (!services().report)
        throw std::logic_error("no report document");
    report::writeGamut(*services().report, black, red, green, blue, white);
}

}  // namespace zentyr::qorvel
