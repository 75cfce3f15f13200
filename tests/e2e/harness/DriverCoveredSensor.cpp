// CheckCAL and a recalibration with a window another program keeps over the middle of the
// screen, where the sensor reads: each stops with the box that the patch was not shown there, in
// its own words, and the display keeps the ramp it had.
#include "tests/e2e/harness/Driver.h"
#include "tests/e2e/harness/SimulatedRig.h"

#include <algorithm>

using namespace std::chrono_literals;

namespace zentyr::e2e {

bool Driver::expectPatchNotShown(const char* stopped)
{
    QString notShown = catalogue("ZentyrStrings.IDS_PatchNotShown");
    notShown.replace(QStringLiteral("#2"), catalogue(stopped));
    if (!notShown.contains(QStringLiteral("#1"))) {
        fail(QStringLiteral("the catalogue has no text for a patch that never came"));
        return false;
    }
    m_answers.expect({.name = "patch not shown",
                      .textContains = notShown.left(notShown.indexOf(QStringLiteral("#1"))),
                      .button = catalogue("AlertDialog.kOK")});
    return true;
}

bool Driver::checkStoppedByAWindowOverTheSensor()
{
    if (!routeToCheck() || !expectPatchNotShown("ZentyrStrings.IDS_StoppedCheck"))
        return false;
    // The stopped check goes back to the recalibration settings, whose notice comes again.
    const QString notice = catalogue("DallowStrings.kDSARoomLightSwitching");
    m_answers.expect({.name = "room-light switching notice again",
                      .textContains = notice.left(notice.indexOf(QLatin1Char('\r'))),
                      .button = catalogue("DialogStrings.IDS_OK")});
    m_watchdog.arm(QStringLiteral("the check with a window over the sensor"), kMeasureLimit);
    const int before = std::max(0, readingsSoFar());
    // Next runs the check inside its click, until the box.
    const bool ended = m_pages.next();
    m_report.calibrationReadings = std::max(0, readingsSoFar() - before);
    m_report.facts.insert(QStringLiteral("patchNotShownBoxes"), QString::number(m_answers.count("patch not shown")));
    m_pages.waitUntil([this] { return m_answers.count(QStringLiteral("room-light switching notice again")) > 0; }, 10s);
    m_report.facts.insert(QStringLiteral("pageAfterStop"), QString::number(m_pages.current()));
    noteSettledRamp(QStringLiteral("rampAfterCheck"));
    return ended;
}

bool Driver::recalibrationStoppedByAWindowOverTheSensor()
{
    if (!walkToSettingsPage() || !settingsToPlaceSensor() ||
        !expectPatchNotShown("ZentyrStrings.IDS_StoppedCalibration"))
        return false;
    // Place the Sensor comes again, and asks the user to stay for the brightness once more.
    expectBrightnessPrompts();
    m_watchdog.arm(QStringLiteral("the recalibration with a window over the sensor"), kMeasureLimit);
    const int before = std::max(0, readingsSoFar());
    // Next runs the calibration inside its click, until the box.
    const bool ended = m_pages.next();
    m_report.calibrationReadings = std::max(0, readingsSoFar() - before);
    m_report.facts.insert(QStringLiteral("patchNotShownBoxes"), QString::number(m_answers.count("patch not shown")));
    m_pages.waitUntil([this] { return m_answers.count(QStringLiteral("brightness prompt again")) > 0; }, 10s);
    m_report.facts.insert(QStringLiteral("pageAfterStop"), QString::number(m_pages.current()));
    noteSettledRamp(QStringLiteral("rampAfterStop"));
    return ended;
}

}  // namespace zentyr::e2e
