/*
 * Each run adds one set of nine grey readings to an object that outlives the run, so several gamma
 * presets can be gathered before one report. The worker posts a level, waits until it is shown and
 * stores its reading; the GUI thread adds the set's title once the ramp has ended. finish() closes
 * the run, and the last step either reports and moves on or offers another measurement.
 */
#include "zentyrcalqorvel/analyses/LuminanceThread.h"

#include "zentyrcalqorvel/engine/AnalysisReport.h"

#include <stdexcept>

namespace zentyr::qorvel {

LuminanceThread::LuminanceThread(TestServices services) : MeasuringTest(std::move(services))
{
    // One below the first index, as run() increments before it measures.
    mSetIndex = -1;
    mTitle.clear();
    mLum.clear();
}

void LuminanceThread::run()
{
    ++mSetIndex;
    post(kPlaceSensor);  // its prompt resumes no tone test: step 2 waits behind it
    switchCorrectionOff();
    post(kShowPatch);
    if (pause({Resume::step(kShowPatch)}) == PauseEnd::Stopped)
        return;
    if (stopRequested())
        return finish();
    // Growing keeps the earlier sets: the second run has index 1, resizes to 2 and leaves set 0 as
    // it was.
    mLum.resize(size_t(mSetIndex + 1));
    for (std::vector<colour::XYZColor>& set : mLum)
        set.resize(kLevels);
    for (int i = 0; i < kLevels; ++i) {
        // Level 4 gives 0.5, and level 8 exactly 1.
        const double v = double(i) / 8.0;
        patchNSColor = {v, v, v};
        post(kShowLevel);
        // A stop noticed here goes through finish(), which gives the correction back unless the
        // worker was already released.
        if (stopRequested())
            return finish();
        if (pause({Resume::step(kShowLevel)}) == PauseEnd::Stopped)
            return;
        if (!read(mLum[size_t(mSetIndex)][size_t(i)]))
            return;
    }
    finish();
}

void LuminanceThread::finish()
{
    post(kRampEnded);
    if (stopped())
        return;  // released by a Cancel, which gave the display its correction back
    restoreCorrection();
    post(kFinish);
    (void)pause({Resume::step(kFinish)});
}

void LuminanceThread::step(int where, const QVariantMap&)
{
    const bool stop = stopRequested();
    // The last step is let through even after a stop, because it brings the main window back.
    if (stop && where != kFinish)
        return;
    switch (where) {
    case kPlaceSensor: askForPlacement(); break;
    case kShowPatch:
        windows().showPatch();
        windows().showProgress();
        windows().refreshProgress();
        windows().closeTarget();
        windows().setPatchModes(false, false, false);
        resume(Resume::step(kShowPatch));
        break;
    case kShowLevel: showPatchColour(patchNSColor, kShowLevel); break;
    case kRampEnded:
        windows().hideProgress();
        windows().hidePatch();
        mTitle.append(host().gammaText());
        break;
    case kFinish:
        if (stop) {
            host().showPage(0);
            host().showMain();
        } else if (services().measureLuminanceOnlyOnce && *services().measureLuminanceOnlyOnce) {
            Report();
            host().clearLuminanceThread();
            host().NextTest(3);
            resume(Resume::step(kFinish));
        } else {
            // Nothing is reported here: the sets stay in this object and the user may measure
            // another preset.
            host().showPage(8);
            host().showMain();
            host().focus(QLatin1String(kNewMeasurementButton));
            resume(Resume::step(kFinish));
        }
        break;
    default: break;
    }
}

void LuminanceThread::abandoned()
{
    // In the single-measurement mode the preset name is cleared as well.
    host().clearLuminanceThread();
    if (services().measureLuminanceOnlyOnce && *services().measureLuminanceOnlyOnce)
        host().setGammaText(QString());
}

void LuminanceThread::Report()
{
    if (!services().report)
        throw std::logic_error("no report document");
    report::writeTone(*services().report, mTitle, int(mSetIndex), mLum);
}

}  // namespace zentyr::qorvel
