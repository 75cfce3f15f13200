/*
 * Runs the whole test as one loop on the GUI thread, with a modal prompt before each pair of
 * readings. Because the test can be abandoned while a prompt is open, the stop request is checked
 * again after each one.
 */
#include "zentyrcalqorvel/analyses/ContrastThread.h"

#include "common/texts/Qorvel_Strings1.h"
#include "zentyrcalqorvel/engine/AnalysisReport.h"

#include <QLocale>

#include <stdexcept>

namespace zentyr::qorvel {

QString ContrastThread::brightnessPrompt(int setting)
{
    // Settings 0 to 4 give 0, 25, 50, 75 and 100.
    const double percent = setting * 100.0 / 4;
    return texts::Qorvel_Strings1::kSetBrightnessTo() + QLatin1Char(' ') +
        QString::number(percent, 'g', QLocale::FloatingPointShortest) + QLatin1Char('%');
}

void ContrastThread::runTest()
{
    askForPlacement();
    if (stopRequested())
        return finish(4);  // the prompt closed from outside abandoned the test
    switchCorrectionOff();
    patchNSColor = kBlack;
    windows().setPatchColour(patchNSColor);
    windows().showPatch();
    windows().hideTarget();
    windows().setPatchModes(true, false, false);
    std::vector<colour::XYZColor> black(kSettings), white(kSettings);
    for (int n = 0; n < kSettings; ++n) {
        if (stopRequested())
            break;
        windows().showPresetPrompt(brightnessPrompt(n));
        if (stopRequested())
            break;
        windows().showProgress();
        windows().refreshProgress();
        // Black is read first, and if it fails white is not tried.
        if (!readOnScreen(kBlack, kSettle, black[size_t(n)]) || !readOnScreen(kWhite, kSettle, white[size_t(n)]))
            return;  // a failed reading has ended the test
        if (stopRequested())
            break;
        windows().hideProgress();
    }
    // After a stop the remaining entries are still zero, so nothing is reported, but finish still
    // runs.
    if (!stopRequested()) {
        windows().hidePatch();
        Report(black, white);
    }
    finish(4);
}

void ContrastThread::Report(const std::vector<colour::XYZColor>& black, const std::vector<colour::XYZColor>& white)
{
    if (!services().report)
        throw std::logic_error("no report document");
    report::writeContrast(*services().report, black, white);
}

}  // namespace zentyr::qorvel
