/*
 * Turns calls on the fake windows and the fake run host into a list of strings that a test can
 * compare with what it expects. Each override here first goes through CallRecord::record, which
 * checks the thread, appends the entry under the lock and then runs the test's hook. Overrides
 * that return something answer from public members the test can set, and the run host's setters
 * store their value after recording it, so a later getter gives it back.
 */
#include "tests/support/AnalysisDoubles.h"

#include <gtest/gtest.h>

namespace zentyr::test {

QStringList CallRecord::calls() const
{
    std::lock_guard guard(m_lock);
    return m_calls;
}

void CallRecord::clear()
{
    std::lock_guard guard(m_lock);
    m_calls.clear();
}

// Const, so that const overrides such as patchGeometry and gammaText can record too; the list and
// its lock are mutable for this.
void CallRecord::record(const QString& name, const QString& arguments) const
{
    // A non-fatal failure: the test is marked failed, but the call is still listed and goes on.
    if (!qorvel::isGuiThread())
        ADD_FAILURE() << name.toStdString() << " called off the GUI thread";
    {
        // The lock ends with this block, before the hook runs. The hook may call another method of
        // the same fake or read calls(), and std::mutex is not recursive, so holding it there
        // would deadlock.
        std::lock_guard guard(m_lock);
        // showPage(2) is listed as "showPage(2)"; an empty argument leaves the bare name, so
        // setGammaText("") reads "setGammaText".
        m_calls << (arguments.isEmpty() ? name : name + '(' + arguments + ')');
    }
    if (during)
        during(name);
}

namespace {
QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
}  // namespace

void RecordingTestWindows::showTarget() { record("showTarget"); }
void RecordingTestWindows::hideTarget() { record("hideTarget"); }
void RecordingTestWindows::closeTarget() { record("closeTarget"); }
void RecordingTestWindows::showPlaceSensorPrompt() { record("showPlaceSensorPrompt"); }
void RecordingTestWindows::showPatch() { record("showPatch"); }
void RecordingTestWindows::hidePatch() { record("hidePatch"); }
void RecordingTestWindows::closePatch() { record("closePatch"); }
void RecordingTestWindows::setPatchModes(bool checkboard, bool uniformity, bool showUniformityResult)
{
    record("setPatchModes", flag(checkboard) + ',' + flag(uniformity) + ',' + flag(showUniformityResult));
}
void RecordingTestWindows::setPatchNumber(int cell) { record("setPatchNumber", QString::number(cell)); }
void RecordingTestWindows::setPatchColour(qorvel::PatchColour colour)
{
    record("setPatchColour", QStringLiteral("%1,%2,%3").arg(colour.red).arg(colour.green).arg(colour.blue));
}
void RecordingTestWindows::refreshPatch() { record("refreshPatch"); }
bool RecordingTestWindows::awaitPatchShown(const std::function<bool()>&)
{
    record("awaitPatchShown");
    // Answers at once instead of waiting, without asking the caller's stop predicate. The hook has
    // already run by now, so it can still change this answer.
    return !patchShown || patchShown();
}
QRect RecordingTestWindows::patchGeometry() const
{
    record("patchGeometry");
    return geometry;
}
void RecordingTestWindows::setUniformityResults(const qorvel::UniformityResults& results)
{
    record("setUniformityResults", QString::number(results.irePercentage));
}
void RecordingTestWindows::showProgress() { record("showProgress"); }
void RecordingTestWindows::hideProgress() { record("hideProgress"); }
void RecordingTestWindows::closeProgress() { record("closeProgress"); }
void RecordingTestWindows::refreshProgress() { record("refreshProgress"); }
void RecordingTestWindows::showPresetPrompt(const QString& text) { record("showPresetPrompt", text); }
void RecordingTestWindows::showUniformityPrompt(QPoint place)
{
    record("showUniformityPrompt", QStringLiteral("%1,%2").arg(place.x()).arg(place.y()));
}
void RecordingTestWindows::showUniformityResult(const QString& text) { record("showUniformityResult", text); }
void RecordingTestWindows::showCalibrationProgress() { record("showCalibrationProgress"); }
void RecordingTestWindows::closeCalibrationProgress() { record("closeCalibrationProgress"); }

void RecordingRunHost::clearLuminanceThread() { record("clearLuminanceThread"); }
void RecordingRunHost::NextTest(int finishedTest) { record("NextTest", QString::number(finishedTest)); }
int RecordingRunHost::shownPage() const
{
    record("shownPage");
    return page;
}
void RecordingRunHost::showPage(int shown)
{
    record("showPage", QString::number(shown));
    // Set after recording, so a hook that asks for the page during this call still gets the old
    // one.
    page = shown;
}
void RecordingRunHost::showMain() { record("showMain"); }
void RecordingRunHost::hideMain() { record("hideMain"); }
void RecordingRunHost::focus(const QString& control) { record("focus", control); }
QString RecordingRunHost::gammaText() const
{
    record("gammaText");
    return gamma;
}
void RecordingRunHost::setGammaText(const QString& text)
{
    record("setGammaText", text);
    gamma = text;
}
QStringList RecordingRunHost::osdSettings() const
{
    record("osdSettings");
    return rows;
}
void RecordingRunHost::setOsdSettings(const QStringList& settings)
{
    record("setOsdSettings", settings.join(','));
    rows = settings;
}

}  // namespace zentyr::test
