// The display-matching track through the wizard's real pages, as a user with two displays goes
// through it at user-interface level 2: 54, 12, 4 (the studio workflow), 49 with every display
// ticked, 35 once per display (Measure, the calibration window run to its Finish), 34 with the
// room light, 41 and 43. What each page showed, where the main window stood, what the sensor and
// the panel model gave for each display's maximum, whether another display's LUT moved during a
// run and the targets the displays carry at the end go to the facts.
#include "tests/e2e/harness/Driver.h"
#include "tests/e2e/harness/SimulatedRig.h"

#include "tests/support/PanelGrayRamp.h"
#include "zentyrcal/app/AppDialog.h"
#include "zentyrcal/app/AppServices.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/wizard/WizardState.h"

#include "platform/display/DisplayServices.h"
#include "sim/panel/PanelWorld.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace zentyr::e2e {
namespace {

// Handed to the simulated ZentyrC before page 34 is left.
constexpr double kRoomLux = 20.0;
// The polling needs a running event loop. During a measurement the modal run inside the Measure
// click supplies it.
constexpr int kLutWatchMs = 50;

// The tracker position of the display with that id; -1 when no display object has it.
int positionOf(app::Globals& globals, display::DisplayId id)
{
    // Positions count from 0 in the tracker's order, so the second display object gives 1. The
    // facts use this number instead of the display id.
    int position = 0;
    for (const plugins::GammaObject& display :
         plugins::GammaObject::trackerObjects(*globals.host(), globals.gGammaTracker.get())) {
        if (display.GetMonitorHandle() == id)
            return position;
        ++position;
    }
    return -1;
}

// The tracker position of the display that holds the centre of the window.
int displayUnder(app::Globals& globals, const QWidget& window)
{
    // Uses the centre of the frame, so a window straddling two displays belongs to the one holding
    // its middle. The result is -1 both when no display holds that point and when the display
    // there has no tracker object.
    auto id = display::displayServices().displayAt(window.frameGeometry().center());
    return id ? positionOf(globals, id.value()) : -1;
}

// Watches every display but one while a run measures that one: whether another display's LUT
// ever differs from what it held before the run.
class OtherLutsWatch {
public:
    // Must be built before the run starts, because the tables read here are the baseline for every
    // later look. A display whose tables cannot be read at this point is left out of the watch.
    explicit OtherLutsWatch(display::DisplayId measured)
    {
        for (const display::DisplayInfo& d : display::displayServices().activeDisplays())
            if (d.id != measured)
                if (auto tables = display::displayServices().transferTables(d.id))
                    m_before.insert(d.id, tables.value());
        // The lambda holds this, which is sound because the timer is a member: its connection ends
        // with the watch.
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
        m_timer.start(kLutWatchMs);
    }
    bool changed()
    {
        // One more look, since a change after the last tick would otherwise go unreported.
        look();
        return m_changed;
    }

private:
    void look()
    {
        for (auto it = m_before.cbegin(); it != m_before.cend(); ++it) {
            auto now = display::displayServices().transferTables(it.key());
            // A table that can no longer be read counts as changed. The flag is never cleared, so
            // a LUT altered and then restored is still reported if a tick fell in between; a
            // change that comes and goes between two ticks is missed.
            if (!now || !(now.value() == it.value()))
                m_changed = true;
        }
    }
    QMap<display::DisplayId, display::TransferTables> m_before;
    QTimer m_timer;
    bool m_changed = false;
};

}  // namespace

// Stops with false at the first step that fails; the facts gathered up to then stay in the report.
bool Driver::matchDisplays()
{
    m_watchdog.arm(QStringLiteral("the route to page 49"), kRouteLimit);
    // Has to come before the walk through the introduction, because these records decide where
    // page 12 leads.
    markDisplaysIdentified();
    if (!pastTheIntroduction() || !m_pages.waitForPage(4) ||
        !m_pages.turnOn(QStringLiteral("m_WhatNext"), 2, QStringLiteral("studio")) || !m_pages.next() ||
        !m_pages.waitForPage(49))
        return false;

    QMap<QString, QString>& facts = m_report.facts;
    app::Globals& globals = m_services->globals();
    // Page 49 must offer a name and a box for each tracker object; a missing control ends the
    // route.
    const int count = int(plugins::GammaObject::trackerObjects(*globals.host(), globals.gGammaTracker.get()).size());
    QStringList rows;
    for (int row = 0; row < count; ++row) {
        auto* name = m_pages.control<QLabel>(QStringLiteral("Name"), row);
        auto* box = m_pages.control<QAbstractButton>(QStringLiteral("Selected"), row);
        if (!name || !box)
            return false;
        // The ticks are only read here, not set: a row labelled Left with its box checked is
        // recorded as "Left ticked".
        rows << QStringLiteral("%1 %2").arg(name->text(), box->isChecked() ? "ticked" : "unticked");
    }
    facts.insert(QStringLiteral("selectionRows"), rows.join(QStringLiteral(", ")));
    // This is the position of the display that is current on page 49, before any measurement.
    facts.insert(QStringLiteral("mainDisplay"), QString::number(positionOf(globals, globals.currentDisplayId())));
    m_answers.expect({.name = "measure announcement",
                      .textContains = catalogue("DallowStrings2.IDS_TGT_Unisync_MeasureLuminance"),
                      .button = catalogue("DialogStrings.IDS_OK")});
    if (!m_pages.next() || !m_pages.waitForPage(35))
        return false;
    // The run's own completion text after each measurement (the shell's, for the flag 0).
    m_answers.expect({.name = "calibration complete",
                      .textContains = catalogue("Vosk3_10_Strings.IDS_CalibrationComplete"),
                      .button = catalogue("AlertDialog.kOK"),
                      .repeats = true});
    // Page 35 comes back until the last display is done. With two displays, turn 0 waits for page
    // 35 (0 + 1 < 2) and turn 1 waits for page 34.
    for (int turn = 0; turn < count; ++turn)
        if (!measureBrightness(turn, turn + 1 < count ? 35 : 34))
            return false;
    facts.insert(QStringLiteral("currentOn34"), QString::number(positionOf(globals, globals.currentDisplayId())));
    facts.insert(QStringLiteral("windowOn34"), QString::number(displayUnder(globals, *m_pages.window())));
    return roomLightThenSettings();
}

void Driver::markDisplaysIdentified()
{
    // As an earlier run left them: named, typed and calibrated once, so that page 12 leads to
    // the choice of workflow.
    app::Globals& globals = m_services->globals();
    // Only the first two display objects get these names; a third would be called "Display 3".
    const QString names[] = {QStringLiteral("Left"), QStringLiteral("Right")};
    int i = 0;
    for (plugins::GammaObject& display :
         plugins::GammaObject::trackerObjects(*globals.host(), globals.gGammaTracker.get())) {
        store::DisplayInfo& records = *globals.displayInfo();
        records.SetValue(display, QStringLiteral("DisplayNameUser"),
                         i < 2 ? names[i] : QStringLiteral("Display %1").arg(i + 1));
        records.SetValue(display, QStringLiteral("FirstCal"), QStringLiteral("0"));
        records.SetValue(display, QStringLiteral("NewMonitorList"), QStringLiteral("0"));
        records.SetValue(display, QStringLiteral("SensorMode"), QStringLiteral("2"));
        display.SetMonitorType(0);
        ++i;
    }
    QStringList active;
    for (const display::DisplayInfo& d : display::displayServices().activeDisplays())
        active << QStringLiteral("%1 at %2,%3 %4x%5")
                      .arg(d.id)
                      .arg(d.bounds.x())
                      .arg(d.bounds.y())
                      .arg(d.bounds.width())
                      .arg(d.bounds.height());
    // After the loop i holds the number of display objects. Logging it beside the active displays
    // shows whether the tracker and the display services agree.
    m_log.line(QStringLiteral("%1 display objects named and typed as an earlier run left them; active displays: %2")
                   .arg(i)
                   .arg(active.join(QStringLiteral(", "))));
}

// Measures whichever display is current when it is called; turn only numbers the facts and the
// watchdog's text. The figures are recorded, not judged, so a poor match does not make it return
// false.
bool Driver::measureBrightness(int turn, int pageAfter)
{
    const QString key = QStringLiteral("measure%1.").arg(turn);
    QMap<QString, QString>& facts = m_report.facts;
    app::Globals& globals = m_services->globals();
    // Taken before the click, because the run moves the wizard on by itself and another display
    // may be current afterwards. Everything below looks the display up by this id.
    const display::DisplayId measured = globals.currentDisplayId();
    facts.insert(key + "display", QString::number(positionOf(globals, measured)));
    facts.insert(key + "window", QString::number(displayUnder(globals, *m_pages.window())));
    facts.insert(key + "nextEnabled", m_pages.window()->NextButton()->isEnabled() ? "true" : "false");

    m_watchdog.arm(QStringLiteral("the brightness measurement %1").arg(turn + 1), kMeasureLimit);
    // Arranged ahead of the click, which does not return until the modal run is over.
    pressInCalibrationWindow(QStringLiteral("ID_Cancel"), 0, catalogue("ActivationStrings.IDS_ActivationFinish"));
    OtherLutsWatch others(measured);
    // A negative count is taken as 0, so that -1 before and 12 after gives 12 readings, not 13.
    const int before = std::max(0, readingsSoFar());
    // The run is modal inside the click; a completed run pushes Next itself.
    if (!m_pages.click(m_pages.control<QAbstractButton>(QStringLiteral("MeasureButton")), QStringLiteral("Measure")))
        return false;
    facts.insert(key + "readings", QString::number(std::max(0, readingsSoFar() - before)));
    facts.insert(key + "otherLutChanged", others.changed() ? "true" : "false");

    for (const plugins::GammaObject& display :
         plugins::GammaObject::trackerObjects(*globals.host(), globals.gGammaTracker.get())) {
        if (display.GetMonitorHandle() != measured)
            continue;
        facts.insert(key + "maximum", QString::number(display.GetCorrectedWhiteLuminance(), 'f', 3));
    }
    // The reference value is the simulated panel's luminance at full input (1.0) through the LUT
    // the run left loaded, to be set against the maximum recorded above.
    auto panel = sim::panelWorld().panel(measured);
    auto lut = display::displayServices().transferTables(measured);
    if (!panel || !lut) {
        fail(QStringLiteral("no panel or LUT for display %1").arg(positionOf(globals, measured)));
        return false;
    }
    facts.insert(key + "model", QString::number(test::panelGrayAt(*panel.value(), lut.value(), 1.0).Y, 'f', 3));
    m_log.line(QStringLiteral("display %1: maximum %2 cd/m2, the panel model %3 cd/m2")
                   .arg(facts.value(key + "display"), facts.value(key + "maximum"), facts.value(key + "model")));
    // No Next is pressed here: the completed run has already done it, and a second one would leave
    // the page being waited for.
    return m_pages.waitForPage(pageAfter, kPageLimit);
}

bool Driver::roomLightThenSettings()
{
    m_watchdog.arm(QStringLiteral("the room light and the matching settings"), kRouteLimit);
    auto zentyrC = simulatedZentyrC();
    if (!zentyrC) {
        fail(QStringLiteral("no simulated ZentyrC for the room light"));
        return false;
    }
    // The light must be in place before Next leaves page 34.
    zentyrC->setRoomLight({kRoomLux});
    if (!m_pages.next() || !m_pages.waitForPage(41, kPageLimit))
        return false;

    QMap<QString, QString>& facts = m_report.facts;
    QStringList rows;
    // The page has a fixed number of rows, and those beyond the displays in use have an empty
    // name. They are skipped, whereas a missing control ends the route.
    for (int row = 0; row < app::WizardState::kMatchDisplays; ++row) {
        auto* name = m_pages.control<QLabel>(QStringLiteral("Name"), row);
        auto* brightness = m_pages.control<QLabel>(QStringLiteral("Brightness"), row);
        if (!name || !brightness)
            return false;
        if (!name->text().isEmpty())
            rows << name->text() + " " + brightness->text();
    }
    facts.insert(QStringLiteral("settingsRows"), rows.join(QStringLiteral(", ")));
    facts.insert(QStringLiteral("recommendation"),
                 QString::number(app::WizardState::shared().gWhiteLevelRecommendation));
    // Without this field the route goes on, with no proposal fact and an empty proposal in the
    // log.
    if (auto* field = m_pages.control<QLineEdit>(QStringLiteral("m_LuminanceTargetValue")))
        facts.insert(QStringLiteral("proposal"), field->text());
    m_log.line(QStringLiteral("page 41: %1; proposal %2 for the recommendation %3")
                   .arg(facts.value("settingsRows"), facts.value("proposal"), facts.value("recommendation")));
    // The targets are read only after Next has left page 41 and page 43 is showing.
    if (!m_pages.next() || !m_pages.waitForPage(43, kPageLimit))
        return false;

    app::Globals& globals = m_services->globals();
    int i = 0;
    for (const plugins::GammaObject& display :
         plugins::GammaObject::trackerObjects(*globals.host(), globals.gGammaTracker.get())) {
        // Numbered in tracker order, so target1 belongs to the display whose measurement recorded
        // position 1, whichever turn that was.
        const QString key = QStringLiteral("target%1.").arg(i++);
        facts.insert(key + "luminance", QString::number(display.GetTargetWhiteLuminance()));
        facts.insert(key + "mode", QString::number(display.mLuminanceMode()));
        facts.insert(key + "name", display.GetTargetName());
        facts.insert(key + "gamma", QString::number(display.GetTargetGamma()));
        facts.insert(key + "kelvin", QString::number(display.GetTargetKelvin()));
    }
    return true;
}

}  // namespace zentyr::e2e
