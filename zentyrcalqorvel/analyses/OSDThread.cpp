/*
 * Measures black and white for each row of the host's OSD list and writes the results to the
 * report. run, on the worker, is the script: it posts a numbered request, pauses, and goes on when
 * step has done the work on the GUI thread and resumed it. titles, blacks, whites and patchNSColor
 * are shared by both threads without a lock, relying on this strict alternation, so a write must
 * come before the post or resume that hands it over.
 */
#include "zentyrcalqorvel/analyses/OSDThread.h"

#include "common/texts/Qorvel_Strings1.h"
#include "zentyrcalqorvel/engine/AnalysisReport.h"

#include <stdexcept>

namespace zentyr::qorvel {

bool OSDThread::measureOnce() const { return services().measureOSDonce && *services().measureOSDonce; }

void OSDThread::run()
{
    post(kPlaceSensor);
    if (pause({Resume::Placement()}) == PauseEnd::Stopped)
        return;
    switchCorrectionOff();
    post(kShowPatch);
    if (pause({Resume::step(kShowPatch)}) == PauseEnd::Stopped)
        return;
    // titles has its size only after the kShowPatch step, so the loop must follow that pause. With
    // no rows it is skipped and the test goes straight to kFinish.
    for (qsizetype i = 0; i < titles.size(); ++i) {
        // The prompt's Measure comes first and is not waited for: only this hook's resume,
        // after the progress window is up, ends the pause, and neither ends the next one.
        post(kPreset, {{QLatin1String(kIndexKey), int(i)}});
        if (pause({Resume::step(kPreset)}) == PauseEnd::Stopped)
            return;
        // Black is read first, and if it fails white is not tried. When the sensor failed,
        // abandonRun restores the correction on the GUI thread, so this return need not.
        if (!readPatch({0, 0, 0}, blacks[size_t(i)]) || !readPatch({1, 1, 1}, whites[size_t(i)]))
            return;
        post(kPresetDone);
        if (pause({Resume::step(kPresetDone)}) == PauseEnd::Stopped)
            return;
    }
    restoreCorrection();
    post(kFinish);
}

bool OSDThread::readPatch(PatchColour patch, colour::XYZColor& reading)
{
    patchNSColor = patch;
    post(kShowColour);
    if (pause({Resume::step(kShowColour)}) == PauseEnd::Stopped)
        return false;
    return read(reading);
}

void OSDThread::step(int where, const QVariantMap& request)
{
    // kFinish is let through after a stop because it also hides the patch and brings the main
    // window back.
    if (stopRequested() && where != kFinish)
        return;
    switch (where) {
    case kPlaceSensor: askForPlacement(); break;
    case kShowPatch: {
        windows().showPatch();
        windows().closeTarget();
        windows().setPatchModes(false, false, false);
        const qsizetype rows = host().osdSettings().size();
        blacks.resize(size_t(rows));
        whites.resize(size_t(rows));
        titles.resize(rows);
        resume(Resume::step(kShowPatch));
        break;
    }
    case kPreset: {
        bool isNumber = false;
        const int i = request.value(QLatin1String(kIndexKey)).toInt(&isNumber);
        const QStringList rows = host().osdSettings();
        // The list is fetched anew for each preset and may have become shorter since titles was
        // sized, so the index is checked against both.
        if (!isNumber || i < 0 || i >= titles.size() || i >= rows.size())
            throw std::out_of_range("no OSD preset row for the request");
        titles[i] = rows[i];
        if (!measureOnce()) {
            windows().showPresetPrompt(texts::Qorvel_Strings1::kSetOSDTo() + QStringLiteral(" '") + titles[i] +
                                       QStringLiteral("'"));
            if (stopRequested())
                return;  // abandoned while the prompt was up
        }
        windows().showProgress();
        windows().refreshProgress();
        resume(Resume::step(kPreset));
        break;
    }
    case kShowColour: showPatchColour(patchNSColor, kShowColour); break;
    case kPresetDone:
        windows().hideProgress();
        resume(Resume::step(kPresetDone));
        break;
    case kFinish:
        windows().hidePatch();
        if (!stopRequested()) {
            Report(titles, blacks, whites);
            host().NextTest(5);
        } else {
            host().showPage(0);
            host().showMain();
        }
        break;
    default: break;
    }
}

void OSDThread::abandoned()
{
    // Called from abandonRun; the host's list is emptied only in the measure-once mode, and
    // otherwise its rows stay.
    if (measureOnce())
        host().setOsdSettings({});
}

void OSDThread::Report(const QStringList& names, const std::vector<colour::XYZColor>& black,
                       const std::vector<colour::XYZColor>& white)
{
    if (!services().report)
        throw std::logic_error("no report document");
    report::writeOsd(*services().report, names, black, white);
}

}  // namespace zentyr::qorvel
