/*
 * Measures four grey levels in each of nine screen cells, shows the spread level by level and
 * writes it to the report. runTest drives it all on the GUI thread: measureCells fills the
 * readings, review presents them through the patch window's result mode, Report stores them, and
 * finish(2) restores the correction and moves on. The readings are indexed by level first and cell
 * second throughout.
 */
#include "zentyrcalqorvel/analyses/UniformityThread.h"

#include "common/texts/Qorvel_Strings1.h"

#include <stdexcept>

namespace zentyr::qorvel {

int UniformityThread::patchValue(int level) { return static_cast<int>(128 + 127.0 * level / 3); }

int UniformityThread::brightnessPercentage(int level)
{
    // For level 2 the grey is 128 + 84.67 = 212.67, which is 83.4 percent of 255 and is cut to 83.
    return static_cast<int>((128 + 127.0 * level / 3) * 100 / 255);
}

std::array<double, UniformityThread::kCells> UniformityThread::differences(const std::array<double, kCells>& luminances)
{
    std::array<double, kCells> made{};
    // With 100 at the centre, a cell of 92 gives -8; the centre's own entry is 0 for any finite
    // luminance but zero.
    for (int i = 0; i < kCells; ++i)
        made[size_t(i)] = (luminances[size_t(i)] - luminances[kCentre]) * 100 / luminances[kCentre];
    return made;
}

void UniformityThread::runTest()
{
    windows().showPatch();
    host().hideMain();
    windows().setPatchModes(false, true, false);
    switchCorrectionOff();
    report::UniformityReadings readings{};
    switch (measureCells(readings)) {
    case Cells::Failed: return;
    case Cells::Stopped: break;
    case Cells::Measured:
        review(readings);
        Report(readings);
        windows().hidePatch();
        windows().setPatchModes(false, false, false);
        break;
    }
    finish(2);
}

UniformityThread::Cells UniformityThread::measureCells(report::UniformityReadings& readings)
{
    const QRect patch = windows().patchGeometry();
    for (int cell = 0; cell < kCells; ++cell) {
        if (stopRequested())
            return Cells::Stopped;
        windows().setPatchNumber(cell);
        // The cell is lit white and given 200 ms before the prompt opens, so the user can see
        // where the sensor goes.
        windows().setPatchColour({1, 1, 1});
        windows().refreshPatch();
        sleepFor(kLitPause);
        windows().showUniformityPrompt(uniformityPromptPlace(patch, cell));
        // The prompt is modal and the test may be stopped while it is up, so the flag is read
        // again before measuring.
        if (stopRequested())
            return Cells::Stopped;
        // All levels are read before the cell changes, so the sensor is placed nine times for 36
        // readings.
        for (int level = 0; level < kLevels; ++level) {
            const double grey = patchValue(level) / 255.0;
            if (!readOnScreen({grey, grey, grey}, kSettle, readings[size_t(level)][size_t(cell)]))
                return Cells::Failed;
        }
    }
    return Cells::Measured;
}

void UniformityThread::review(const report::UniformityReadings& readings)
{
    windows().setPatchModes(false, false, true);
    for (int level = kLevels - 1; level >= 0; --level) {
        std::array<double, kCells> luminances{};
        for (int i = 0; i < kCells; ++i)
            luminances[size_t(i)] = readings[size_t(level)][size_t(i)].Y;
        const int percentage = brightnessPercentage(level);
        // The results are set before the patch is redrawn, so the redraw already has this level's
        // figures.
        ShowUniformityResults(luminances, differences(luminances), percentage);
        windows().refreshPatch();
        QString text = texts::Qorvel_Strings1::kMeasurementsScreenUniformity();
        const qsizetype at = text.indexOf(QLatin1String("{IRE}"));
        // The 5 is the length of "{IRE}"; at 83 percent the marker becomes "83%", and a text
        // without the marker stays as it is.
        if (at >= 0)
            text.replace(at, 5, QString::number(percentage) + QLatin1Char('%'));
        windows().showUniformityResult(text);
    }
}

void UniformityThread::ShowUniformityResults(const std::array<double, kCells>& luminances,
                                             const std::array<double, kCells>& differences, int irePercentage)
{
    UniformityResults results;
    results.measuredLuminance = luminances;
    results.differencePercentage = differences;
    results.irePercentage = irePercentage;
    windows().setUniformityResults(results);
}

void UniformityThread::Report(const report::UniformityReadings& readings)
{
    if (!services().report)
        throw std::logic_error("no report document");
    report::writeUniformity(*services().report, readings);
}

}  // namespace zentyr::qorvel
