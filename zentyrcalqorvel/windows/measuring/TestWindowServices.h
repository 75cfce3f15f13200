#pragma once
// What the test windows reach outside themselves, wired once by the program (tests wire their
// own): the builder and the placement, the globals of the run, the stop request, the main
// window, the dialog service whose observer hears of every modal window, the display under
// test, its colour space and the clock of the settle waits.
#include "platform/colordevice/DisplayColorSpace.h"
#include "platform/system/Clock.h"

#include <QPixmap>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace zentyr::ui {
class DialogService;
struct DialogContext;
}  // namespace zentyr::ui

namespace zentyr::qorvel {

class Globals;
class MainWindowAccess;
class Task;

using ColourSpaceSource = std::function<std::optional<colordevice::DisplayColorSpace>(const QWidget& window)>;

struct TestWindowServices {
    const ui::DialogContext* context = nullptr;  // the builder, the placement
    Globals* globals = nullptr;                  // currentthread, the test holders, gGamma
    std::atomic<bool>* stopThread = nullptr;     // App.stopThread; none: nothing to stop
    MainWindowAccess* main = nullptr;            // wndMain; none: no main window to return to
    ui::DialogService* dialogs = nullptr;        // none: nobody hears of the modal windows
    std::function<uint32_t()> displayUnderTest;  // none: gGamma's display
    ColourSpaceSource colourSpace;               // the profile of the display under a window; none: no space
    std::shared_ptr<system::Clock> clock;        // the settle waits; none: the process clock
    std::function<QPixmap()> outline;            // none: ZentyrCOutline of the resources
    QString programFolder;                       // the folder that holds the program; empty: the application's
    // A new colour-accuracy test (CalibrationAccuracyThread); none: no test starts.
    std::function<std::shared_ptr<Task>()> newCalibrationAccuracyThread;

    uint32_t display() const;
    int currentThread() const;
    std::shared_ptr<system::Clock> waitClock() const;
    // "Data/Qorvel" beside the program: the colour-accuracy test's reference files.
    QString referenceFolder() const;
    // App.stopThread = True: the tests' steps do nothing more.
    void stopTests() const;
    // The main window back on page 0, its first page, and shown.
    void showStartPage() const;
};

// The holder of the test that globals.currentthread names and that the prompts resume: 1 gamut,
// 4 brightness and contrast, 5 OSD presets, 6 colour accuracy; none for any other number (the
// tone-response test resumes itself, the screen-uniformity test sets no number).
std::shared_ptr<Task>* runningTestHolder(Globals& globals);

// The colour space of the display that shows most of the window, or the main display's when
// that one has none: the program's ColourSpaceSource.
ColourSpaceSource displayColourSpaces(display::DisplayServices& displays, colordevice::ColorDevice& device);

}  // namespace zentyr::qorvel
