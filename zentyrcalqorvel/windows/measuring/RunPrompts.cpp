/*
 * Runs the prompts shown during a measurement and holds the two ways of abandoning a test. Measure
 * on the OSD prompt resumes the waiting test and hides the window; the cancelling paths stop the
 * tests, release the test's holder, close the patch and outline windows and bring back the main
 * window's page. abandonRunningTest picks the holder by the current test number and serves outside
 * closes too, while abandonFromPrompt is given its holder and closes the prompt itself. The test
 * number also decides whether Cancel shows: test 4 is cancelled from the OSD prompt and not from
 * the progress window.
 */
#include "zentyrcalqorvel/windows/measuring/RunPrompts.h"

#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/TableCheck.h"
#include "zentyrcalqorvel/app/Globals.h"
#include "zentyrcalqorvel/engine/Task.h"
#include "zentyrcalqorvel/engine/TestWindows.h"
#include "zentyrcalqorvel/windows/measuring/MainWindowAccess.h"

#include <QLabel>
#include <QPushButton>

namespace zentyr::qorvel {
namespace {

using namespace ui::builder;
using prompt::button;
using prompt::canvas;
using prompt::family;
using prompt::text;

// The progress text keeps the system size.
constexpr Look kSystemSizeText{"PromptTextSystemSize", {"System", 0}, rgb(prompt::kTextColour), {}};

// The member table: each member's window record and rows, after the family's.
constexpr WindowSpec kProgressSpec = family(key("Qorvel_Strings1.kAppTitle")).framed(Frame::FloatingPalette);
// Cancel is neither the default nor the cancel button, so by the family's key rule Return and
// Escape do not push it.
constexpr ControlSpec kProgressControls[] = {
    text("StaticText1", {115, 26, 306, 36}, key("Qorvel_Strings1.kMeasurementsInProgress")).withLook(kSystemSizeText),
    canvas(),
    button("Cancel", {106, 138, 115, 22}, key("Qorvel_Strings1.kCancel")),
};
constexpr Binding<wndProgress> kProgressBindings[] = {
    on("Cancel", Event::Action, &wndProgress::Cancel_Action),
};

constexpr WindowSpec kOSDSettingsSpec = family(key("Qorvel_Strings1.kAppTitle"));
constexpr ControlSpec kOSDSettingsControls[] = {
    text("lbText", {115, 26, 318, 51}, key("Qorvel_Strings1.kSetOSDSetting")),
    canvas(),
    button("Measure", {175, 138, 115, 22}, key("Qorvel_Strings1.kMeasure")).defaultButton(),
    // Escape presses Cancel while it shows (the brightness test's prompts): it abandons the test.
    button("Cancel", {318, 138, 115, 22}, key("Qorvel_Strings1.kCancel")).cancelButton().hidden(),
};
constexpr Binding<wndOSDSettings> kOSDSettingsBindings[] = {
    on("Measure", Event::Action, &wndOSDSettings::Measure_Action),
    on("Cancel", Event::Action, &wndOSDSettings::Cancel_Action),
};

// A modal dialog with close and minimise boxes, resizable.
constexpr WindowSpec kUniformityPromptSpec =
    family(key("Qorvel_Strings1.kAppTitle")).boxes(true, true, false).sizable();
// The tab numbers follow the order of the rows: the text, Measure, Cancel, then the picture.
constexpr ControlSpec kUniformityPromptControls[] = {
    text("StaticText1", {115, 26, 318, 71}, key("Qorvel_Strings1.kToMeasureScreenUniformity")).tab(0),
    button("Measure", {175, 138, 115, 22}, key("Qorvel_Strings1.kMeasure")).defaultButton().tab(1),
    button("Cancel", {318, 138, 115, 22}, key("Qorvel_Strings1.kCancel")).tab(2),
    canvas().tab(3),
};
constexpr Binding<wndPlaceSensorToMeasureUniformity> kUniformityPromptBindings[] = {
    on("Measure", Event::Action, &wndPlaceSensorToMeasureUniformity::Measure_Action),
    on("Cancel", Event::Action, &wndPlaceSensorToMeasureUniformity::Cancel_Action),
};

constexpr WindowSpec kUniformityResultSpec = family(key("Qorvel_Strings1.kAppTitle"), 435, 150);
// The button named Cancel is captioned kNext and is the default, so Return and Enter push it.
constexpr ControlSpec kUniformityResultControls[] = {
    canvas().tab(1),
    button("Cancel", {295, 105, 115, 22}, key("Qorvel_Strings1.kNext")).defaultButton().tab(2),
    text("UniformityText", {115, 26, 295, 71}, key("Qorvel_Strings1.kMeasurementsScreenUniformity")).tab(3),
};
constexpr Binding<wndNextUniformityResult> kUniformityResultBindings[] = {
    on("Cancel", Event::Action, &wndNextUniformityResult::Cancel_Action),
};

const DeclareWindow kDeclared[] = {
    DeclareWindow{declare("wndProgress", &kProgressSpec, {kProgressControls}, kProgressBindings)},
    DeclareWindow{declare("wndOSDSettings", &kOSDSettingsSpec, {kOSDSettingsControls}, kOSDSettingsBindings)},
    DeclareWindow{declare("wndPlaceSensorToMeasureUniformity", &kUniformityPromptSpec, {kUniformityPromptControls},
                          kUniformityPromptBindings)},
    DeclareWindow{declare("wndNextUniformityResult", &kUniformityResultSpec, {kUniformityResultControls},
                          kUniformityResultBindings)},
};

// Abandoning a test from a modal prompt: the prompt hidden, the run stopped, the test released,
// the patch and outline windows closed, the main window on its first page, the prompt closed
// (which ends the test's modal wait).
void abandonFromPrompt(PromptWindow& prompt, const TestWindowServices& services, TestWindows& windows,
                       std::shared_ptr<Task>& holder)
{
    // Hiding comes first, so the prompt is off the screen while the test is stopped and released.
    prompt.hide();
    services.stopTests();
    // The holder is taken by reference, so it is the caller's own holder that is released and not
    // a copy of it.
    releaseHolder(holder);
    windows.closePatch();
    windows.closeTarget();
    services.showStartPage();
    // Last, because the prompt may be deleted by its own close.
    prompt.close();
}

}  // namespace

wndProgress::wndProgress(const TestWindowServices& services, TestWindows& windows)
    : PromptWindow(services, "wndProgress", "StaticText1"), m_windows(windows)
{
    openMember(*this, kProgressSpec, {kProgressControls}, kProgressBindings);
}

ZENTYR_CONTROL_OF(wndProgress, QPushButton, Cancel)

void wndProgress::onOpen()
{
    // The base opening runs first; the controls are already built by then, so Cancel can be hidden
    // before openMember shows the window.
    PromptWindow::onOpen();
    // The brightness and contrast test is cancelled from its brightness prompt instead.
    if (m_services.currentThread() == 4) {
        Cancel()->setVisible(false);
        repaint();
    }
}

void wndProgress::closedFromOutside()
{
    // In test 4 Cancel is hidden, so an outside close only closes this window and the test goes
    // on. isVisible() is also false while the window itself is hidden.
    if (Cancel()->isVisible())
        Cancel_Action();
}

void wndProgress::Cancel_Action()
{
    m_services.stopTests();
    StaticText1()->setText(QStringLiteral("Closing"));
    // repaint() draws the text at once; a scheduled update would wait for the event loop, and the
    // abandoning below comes before that.
    StaticText1()->repaint();
    abandonRunningTest(m_services, m_windows);
}

// Works without globals or a main window: the steps that need them are skipped, and the patch,
// outline and progress windows are closed all the same.
void abandonRunningTest(const TestWindowServices& services, TestWindows& windows)
{
    services.stopTests();
    Globals* globals = services.globals;
    if (globals)
        globals->restoreDisplayCorrection();
    // Read once, before anything is released, so the branches below agree on the test. With 5 and
    // MeasureOSDonce set, the holder from globals is released, the windows close, the page becomes
    // 0 and the OSD rows are removed.
    const int test = services.currentThread();
    // Test 3 is held by the main window and not by globals. Taking it empties the main window's
    // pointer, and the local one is then released.
    if (test == 3) {
        if (services.main) {
            std::shared_ptr<Task> tone = services.main->takeLuminanceThread();
            releaseHolder(tone);
        }
    } else if (std::shared_ptr<Task>* holder = globals ? runningTestHolder(*globals) : nullptr) {
        releaseHolder(*holder);
    }
    windows.closePatch();
    windows.closeTarget();
    windows.closeProgress();
    if (MainWindowAccess* main = services.main) {
        main->setPage(0);
        if (test == 3 && globals && globals->MeasureLuminanceOnlyOnce)
            main->clearGammaText();
        if (test == 5 && globals && globals->MeasureOSDonce)
            main->removeOsdSettings();
        // Show comes after the page and the fields are reset, so the main window appears in its
        // final state.
        main->Show();
    }
}

wndOSDSettings::wndOSDSettings(const TestWindowServices& services, TestWindows& windows)
    : PromptWindow(services, "wndOSDSettings", "lbText"), m_windows(windows)
{
    openMember(*this, kOSDSettingsSpec, {kOSDSettingsControls}, kOSDSettingsBindings);
}

ZENTYR_CONTROL_OF(wndOSDSettings, QPushButton, Measure)
ZENTYR_CONTROL_OF(wndOSDSettings, QPushButton, Cancel)

void wndOSDSettings::onOpen()
{
    PromptWindow::onOpen();
    // The table declares Cancel hidden; test 4 alone turns it on.
    if (m_services.currentThread() == 4)
        Cancel()->setVisible(true);
}

void wndOSDSettings::Measure_Action()
{
    if (Globals* globals = m_services.globals) {
        const int test = globals->currentthread;
        // Any number but 4 picks the osd holder here, and the check below narrows that to 5. With
        // 2, for example, holder names osd but nothing is resumed.
        std::shared_ptr<Task>& holder = test == 4 ? globals->contrast : globals->osd;
        if ((test == 4 || test == 5) && holder)
            holder->resume(Resume::Measure());
    }
    // Hidden and not closed: this ends a modal wait just as well and keeps the window for the next
    // preset.
    hide();
}

void wndOSDSettings::closedFromOutside()
{
    hide();
    // Test 4 takes the same way out as its visible Cancel; other tests have none on this prompt
    // and go through abandonRunningTest.
    if (m_services.currentThread() == 4)
        Cancel_Action();
    else
        abandonRunningTest(m_services, m_windows);
}

void wndOSDSettings::Cancel_Action()
{
    // The contrast holder belongs to test 4, so under any other number Cancel changes nothing and
    // leaves the prompt up.
    if (m_services.currentThread() != 4)
        return;
    abandonFromPrompt(*this, m_services, m_windows, m_services.globals->contrast);
}

wndPlaceSensorToMeasureUniformity::wndPlaceSensorToMeasureUniformity(const TestWindowServices& services,
                                                                     TestWindows& windows)
    : PromptWindow(services, "wndPlaceSensorToMeasureUniformity", "StaticText1"), m_windows(windows)
{
    openMember(*this, kUniformityPromptSpec, {kUniformityPromptControls}, kUniformityPromptBindings);
}

ZENTYR_CONTROL_OF(wndPlaceSensorToMeasureUniformity, QPushButton, Measure)
ZENTYR_CONTROL_OF(wndPlaceSensorToMeasureUniformity, QPushButton, Cancel)

void wndPlaceSensorToMeasureUniformity::Cancel_Action()
{
    // Gives the reference parameter something to bind to without globals; the prompt, the windows
    // and the start page are then still dealt with. Both arms of the conditional are lvalues, so
    // the real holder is passed and not a copy.
    std::shared_ptr<Task> none;
    abandonFromPrompt(*this, m_services, m_windows, m_services.globals ? m_services.globals->uniformity : none);
}

wndNextUniformityResult::wndNextUniformityResult(const TestWindowServices& services)
    : PromptWindow(services, "wndNextUniformityResult", "UniformityText")
{
    openMember(*this, kUniformityResultSpec, {kUniformityResultControls}, kUniformityResultBindings);
}

ZENTYR_CONTROL_OF(wndNextUniformityResult, QPushButton, Cancel)

}  // namespace zentyr::qorvel
