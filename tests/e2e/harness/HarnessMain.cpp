// zentyrcal_e2e: the calibration program itself (its start-up, zentyrcal/ProgramMain.h) with a
// driver that plays the user. zentyrcal_e2e --scenario
// start|calibrate|cancel|unplug|sensoroff|restart|wizard|softproof|wizardcancel|wizardramptaken|wizardmonitorschanged|wizardpictures|wizardclose|wizardpausedwm|wizardstoppedwm|matching|recalibrate|checkcal|checkcalcovered|recalibratecovered|oneclick|tools|toolsagain|maintenance|
// preview|proofconsent|proofnoconsent|proofpreview|analysis [--variant 0|1|2] [--profile FILE] [--notice TEXT] [--window-manager-pid PID] --report FILE
// --log FILE; the calibrate scenario's target: [--gamma G | --curve FILE] [--luminance CD] [--white KELVIN|native]
#include "tests/e2e/harness/Driver.h"
#include "zentyrcal/ProgramMain.h"

#include <QElapsedTimer>
#include <QStringList>

#include <cstdio>
#include <cstring>

// Reads the options into DriverOptions, runs the calibration program in this same process with the
// driver attached to it, and returns what the driver makes of the run. The order matters: the
// options must be complete before the driver is built from them, and the driver must exist before
// the program starts, since the start-up hook calls into it.
int main(int argc, char** argv)
{
    using namespace zentyr;
    // Started before the options are read, so that the times the driver takes from it count from
    // the entry into main, the parsing included.
    QElapsedTimer sinceStart;
    sinceStart.start();
    e2e::DriverOptions options;
    QString logPath;
    // Options come in pairs, a name and then its value, so the step is two and the bound makes
    // sure the value exists. With argc 4 the pair at 1 and 2 is read, then i is 3 and 3 + 1 < 4
    // fails: a last name without a value is passed over. An unknown name is skipped together with
    // its value, without a message.
    for (int i = 1; i + 1 < argc; i += 2) {
        // Decoded from the local 8-bit encoding, so a file path with letters beyond ASCII reaches
        // Qt intact.
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        // strcmp gives 0 for equal strings, hence the negation in each branch. The word "start"
        // has no row of its own: it falls through to the last value, as does any word not in the
        // list. In the number options further down, text that is no number converts to 0, and
        // "--white native" becomes -1 while "--white 6500" stays 6500.
        if (!std::strcmp(argv[i], "--scenario"))
            options.scenario = value == "calibrate" ? e2e::Scenario::Calibrate
                : value == "cancel"                 ? e2e::Scenario::Cancel
                : value == "unplug"                 ? e2e::Scenario::Unplug
                : value == "sensoroff"              ? e2e::Scenario::SensorOff
                : value == "restart"                ? e2e::Scenario::Restart
                : value == "wizard"                 ? e2e::Scenario::Wizard
                : value == "softproof"              ? e2e::Scenario::WizardSoftProof
                : value == "wizardcancel"           ? e2e::Scenario::WizardCancel
                : value == "wizardramptaken"        ? e2e::Scenario::WizardRampTaken
                : value == "wizardmonitorschanged"  ? e2e::Scenario::WizardMonitorsChanged
                : value == "wizardpictures"         ? e2e::Scenario::WizardPictures
                : value == "wizardclose"            ? e2e::Scenario::WizardClose
                : value == "wizardpausedwm"         ? e2e::Scenario::WizardPausedWm
                : value == "wizardstoppedwm"        ? e2e::Scenario::WizardStoppedWm
                : value == "matching"               ? e2e::Scenario::Matching
                : value == "recalibrate"            ? e2e::Scenario::Recalibrate
                : value == "checkcal"               ? e2e::Scenario::CheckCal
                : value == "checkcalcovered"        ? e2e::Scenario::CheckCalCovered
                : value == "recalibratecovered"     ? e2e::Scenario::RecalCovered
                : value == "oneclick"               ? e2e::Scenario::OneClick
                : value == "tools"                  ? e2e::Scenario::Tools
                : value == "toolsagain"             ? e2e::Scenario::ToolsAgain
                : value == "maintenance"            ? e2e::Scenario::Maintenance
                : value == "preview"                ? e2e::Scenario::Preview
                : value == "proofconsent"           ? e2e::Scenario::ProofConsent
                : value == "proofnoconsent"         ? e2e::Scenario::ProofNoConsent
                : value == "proofpreview"           ? e2e::Scenario::ProofPreview
                : value == "analysis"               ? e2e::Scenario::DisplayAnalysis
                : value == "palette"                ? e2e::Scenario::Palette
                                                    : e2e::Scenario::Start;
        else if (!std::strcmp(argv[i], "--variant"))
            options.grayBalance = value.toInt();
        else if (!std::strcmp(argv[i], "--report"))
            options.reportPath = value;
        else if (!std::strcmp(argv[i], "--profile"))
            options.installProfile = value;
        else if (!std::strcmp(argv[i], "--notice"))
            options.notice = value;
        else if (!std::strcmp(argv[i], "--shots"))
            options.shotsFolder = value;
        else if (!std::strcmp(argv[i], "--window-manager-pid"))
            options.windowManagerPid = value.toLongLong();
        else if (!std::strcmp(argv[i], "--keys-only"))
            options.keysOnly = value != "0";
        else if (!std::strcmp(argv[i], "--log"))
            logPath = value;
        else if (!std::strcmp(argv[i], "--gamma"))
            options.target.gamma = value.toDouble();
        else if (!std::strcmp(argv[i], "--curve"))
            options.target.curveFile = value;
        else if (!std::strcmp(argv[i], "--luminance"))
            options.target.luminance = value.toDouble();
        else if (!std::strcmp(argv[i], "--white"))
            options.target.white = value == "native" ? -1 : value.toInt();
    }
    // Checked before the log, the driver or the program exists, so a call without a report path
    // ends with code 2 and no window is ever opened.
    if (options.reportPath.isEmpty()) {
        std::fprintf(stderr, "zentyrcal_e2e: --report FILE is needed\n");
        return 2;
    }
    // Declared before the driver, which is given it: locals are destroyed in reverse order, so the
    // log is still there while the driver goes away.
    e2e::RunLog log(logPath);
    e2e::Driver driver(options, log, sinceStart);
    // The program's own arguments: none.
    int programArgc = 1;
    // A count of 1 leaves the program only argv[0], so it does not take the harness's options for
    // its own. The hook captures the driver by reference, which holds because the driver lives in
    // main until after this call has returned.
    const int code = program::runProgram(programArgc, argv,
                                         {.beforeStart = [&](app::AppServices& services, program::ProgramShell& shell) {
                                             driver.attach(services, shell);
                                         }});
    // The program's own exit code is only an input here: the process ends with the value that
    // finish returns for it.
    return driver.finish(code);
}
