/*
 * Gives three prompts their rows and button actions. Each constructor hands its tables to
 * openMember, which builds the controls, runs the family's opening and shows the window, so making
 * a prompt also opens it. Only the place-the-sensor prompt acts on a test: its OK resumes the one
 * in the running test's holder, while a close by the window system abandons it.
 */
#include "zentyrcalqorvel/windows/measuring/PromptMembers.h"

#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/TableCheck.h"
#include "zentyrcalqorvel/app/Globals.h"
#include "zentyrcalqorvel/engine/Task.h"
#include "zentyrcalqorvel/windows/measuring/RunPrompts.h"

#include <QPushButton>

namespace zentyr::qorvel {
namespace {

using namespace ui::builder;
using prompt::button;
using prompt::canvas;
using prompt::family;
using prompt::text;

// The member table: each member's window record and rows, after the family's.
constexpr WindowSpec kPlaceSensorSpec = family(key("Qorvel_Strings1.kPlaceSensorTitle"));
constexpr ControlSpec kPlaceSensorControls[] = {
    text("StaticText1", {115, 26, 318, 46}, key("Qorvel_Strings1.kPlaceSensorPrompt")),
    canvas(),
    button("cmdOKforMeasurement", {338, 135, 99, 22}, key("Qorvel_Strings1.kOK")).defaultButton(),
};
constexpr Binding<wndPlaceSensor> kPlaceSensorBindings[] = {
    on("cmdOKforMeasurement", Event::Action, &wndPlaceSensor::cmdOKforMeasurement_Action),
};

constexpr WindowSpec kCalibrationProgressSpec = family(key("Qorvel_Strings1.kAppTitle"));
constexpr ControlSpec kCalibrationProgressControls[] = {
    text("StaticText1", {117, 26, 291, 43}, key("Qorvel_Strings1.kSensorCalibrationInProgress")),
    canvas(),
};

constexpr WindowSpec kNextSpec = family(key("Qorvel_Strings1.kAppTitle"));
constexpr ControlSpec kNextControls[] = {
    text("StaticText1", {115, 26, 316, 34}, key("Qorvel_Strings1.kMeasurementCompleted")),
    canvas(),
    button("Print", {321, 135, 115, 22}, key("Qorvel_Strings1.kNext")).defaultButton(),
};
constexpr Binding<wndNext> kNextBindings[] = {
    on("Print", Event::Action, &wndNext::Print_Action),
};

// These entries point at the same records and rows the constructors pass to openMember, so a row
// is changed in one place for both.
const DeclareWindow kDeclared[] = {
    DeclareWindow{declare("wndPlaceSensor", &kPlaceSensorSpec, {kPlaceSensorControls}, kPlaceSensorBindings)},
    DeclareWindow{declare("wndCalibrationProgress", &kCalibrationProgressSpec, {kCalibrationProgressControls})},
    DeclareWindow{declare("wndNext", &kNextSpec, {kNextControls}, kNextBindings)},
};

}  // namespace

wndPlaceSensor::wndPlaceSensor(const TestWindowServices& services, TestWindows& windows)
    : PromptWindow(services, "wndPlaceSensor", "StaticText1"), m_windows(windows)
{
    // Called here and not in PromptWindow's constructor: while the base is being constructed, a
    // virtual call would not reach this class's overrides.
    openMember(*this, kPlaceSensorSpec, {kPlaceSensorControls}, kPlaceSensorBindings);
}

ZENTYR_CONTROL_OF(wndPlaceSensor, QPushButton, cmdOKforMeasurement)

void wndPlaceSensor::cmdOKforMeasurement_Action()
{
    // The test's start sets the number and the holder together, so an empty holder is never
    // met in a run; it resumes nothing.
    if (m_services.globals)
        if (std::shared_ptr<Task>* holder = runningTestHolder(*m_services.globals); holder && *holder)
            (*holder)->resume(Resume::Placement());
    // Reached also when nothing was resumed, so OK takes the prompt down either way.
    close();
}

void wndPlaceSensor::closedFromOutside()
{
    // Runs inside closeEvent, before the close goes on. The prompt leaves the screen first;
    // abandonRunningTest does not close it, the event still under way does.
    hide();
    abandonRunningTest(m_services, m_windows);
}

wndCalibrationProgress::wndCalibrationProgress(const TestWindowServices& services)
    : PromptWindow(services, "wndCalibrationProgress", "StaticText1")
{
    openMember(*this, kCalibrationProgressSpec, {kCalibrationProgressControls});
}

wndNext::wndNext(const TestWindowServices& services) : PromptWindow(services, "wndNext", "StaticText1")
{
    openMember(*this, kNextSpec, {kNextControls}, kNextBindings);
}

ZENTYR_CONTROL_OF(wndNext, QPushButton, Print)

}  // namespace zentyr::qorvel
