#pragma once
// The base of the tests that measure on their worker: the worker posts numbered requests
// ("where") and pauses; the request hook carries the step out on the GUI thread and resumes it.
// While the stop request (App.stopThread) is set a step does nothing, and a request without
// "where", or with a number the test does not know, is ignored. A reading the sensor failed to
// take ends the test: the GUI thread shows the one message, gives the display its correction
// back, closes the test windows and returns to the main window's first page.
#include "common/colour/Types.h"
#include "common/ui/PatchOnScreen.h"
#include "platform/display/MonitorWatch.h"
#include "zentyrcalqorvel/engine/Measurements.h"
#include "zentyrcalqorvel/engine/Task.h"
#include "zentyrcalqorvel/engine/TestWindows.h"

#include <QDomDocument>
#include <QVariant>
#include <QVariantMap>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zentyr::system {
class SystemServices;
}
namespace zentyr::ui {
class DialogService;
}

namespace zentyr::qorvel {

// What a test reaches outside itself, wired once per run by whoever starts it.
struct TestServices {
    TestWindows* windows = nullptr;              // the test windows
    RunHost* host = nullptr;                     // wndMain
    std::atomic<bool>* stopThread = nullptr;     // App.stopThread; none: never stopped
    std::shared_ptr<Measurements> measurements;  // globals.gmeasure
    QDomDocument* report = nullptr;              // globals.gReportXML
    // On globals.gGamma; the result codes are not looked at. Off: GammaOff, then SetLinear
    // (identity in the video LUT). Restore: GammaOn, then LoadLUTFromProfile.
    std::function<void()> switchCorrectionOff;
    std::function<void()> restoreCorrection;
    const bool* measureLuminanceOnlyOnce = nullptr;  // globals.MeasureLuminanceOnlyOnce
    const bool* measureOSDonce = nullptr;            // globals.MeasureOSDonce
    ui::DialogService* dialogs = nullptr;            // the tests' own messages; none: not shown
    system::SystemServices* system = nullptr;        // StayAwake and GoBackToSleep; none: no keep-awake
    const QString* referenceFile = nullptr;          // globals.mCalibrationAccuracyFile
    display::DisplayServices* displays = nullptr;    // watched with the screens while a test measures
    std::function<uint32_t()> displayUnderTest;      // the display the patch covers; none: not checked
};

// The request keys of a failed reading and of one whose patch the screen would not show; they
// carry no "where", so no step sees them.
inline constexpr char kReadingFailedKey[] = "readingFailed";
inline constexpr char kPatchNotShownKey[] = "patchNotShown";
inline constexpr char kWhereKey[] = "where";

class MeasuringTest : public Task {
public:
    explicit MeasuringTest(TestServices services);

    const TestServices& services() const { return m_services; }

protected:
    // GUI thread: step `where` of a request whose number is known, while no stop is requested.
    virtual void step(int where, const QVariantMap& request) = 0;
    // The numbers of the requests the hook acts on.
    virtual bool knowsStep(int where) const = 0;
    // GUI thread, after a failed reading: what this test's Cancel also undoes.
    virtual void abandoned() {}

    void onUpdateUI(const QVariantMap& request) override;

    // Both threads: App.stopThread.
    bool stopRequested() const;
    // A Cancel sets the stop request before its hand-back, the release after.
    bool runWanted() const override { return Task::runWanted() && !stopRequested(); }
    // Worker: the request with "where" alone, or with its extra pairs.
    void post(int where, std::initializer_list<std::pair<QString, QVariant>> extra = {});
    // Worker: one reading. False when the test is to end here: released, or the sensor there
    // took none (the failure is posted). Without a sensor object the reading is (0, 0, 0) and
    // counts like any other.
    bool read(colour::XYZColor& reading);
    void switchCorrectionOff() const;
    void restoreCorrection() const;

    // GUI thread, the steps every such test takes: the sensor's outline shown, the main window
    // hidden, the place-the-sensor prompt shown modally (returns when it has closed); the patch
    // in `colour` redrawn at once, then the worker resumed from request `request`.
    void askForPlacement();
    void showPatchColour(PatchColour colour, int request);

    // GUI thread, for the tests that run in their one request: the patch in `colour` redrawn
    // at once, the whole delay, then one reading. False when the test is to end here: the
    // sensor there took none, and the test has been ended as a failed reading ends it.
    bool readOnScreen(PatchColour colour, std::chrono::milliseconds delay, colour::XYZColor& reading);
    // GUI thread: true once the screen shows the patch set last, on the monitors the test
    // began on; else the test has been ended with the message that says which.
    bool patchShown();
    // GUI thread: true while the monitors stand as the test began (from the sensor's placing)
    // and the display holds a test window in the program's pixels; else the test has been ended
    // with the message naming the change, or saying the display is too small.
    bool monitorsAsTheTestBegan();
    void patchNotShown();
    // GUI thread: App.SleepCurrentThread, on the one clock.
    void sleepFor(std::chrono::milliseconds time) const;
    // GUI thread: the message, then the test ends as after a failed reading.
    void endWithMessage(const QString& message);

    TestWindows& windows() const;
    RunHost& host() const;

private:
    // Either thread, after the wait: `take` one reading (false: it failed), taken again while the
    // screen did not show its patch throughout, within the wait's limit.
    ui::PatchReadEnd readWhileShown(const std::function<bool()>& take);
    void readingFailed();
    void abandonRun();

    TestServices m_services;
    std::optional<display::MonitorWatch> m_monitors;
};

// Readings as a request carries them: a list of [X, Y, Z] lists.
QVariant readingsValue(const std::vector<colour::XYZColor>& readings);
std::vector<colour::XYZColor> readingsOf(const QVariant& value);

}  // namespace zentyr::qorvel
