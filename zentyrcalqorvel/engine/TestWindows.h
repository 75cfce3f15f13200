#pragma once
// What the tests do with the test windows and the main window; the windows implement these
// above the engine, which includes none of them. Every call comes on the GUI thread, and every
// implementation checks it (requireGuiThread), but for the looks after a reading, which say so.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <chrono>
#include <functional>

namespace zentyr::qorvel {

// A patch colour: red, green and blue from 0 to 1, painted as device RGB (nothing converts it).
struct PatchColour {
    double red = 0, green = 0, blue = 0;
    friend bool operator==(const PatchColour&, const PatchColour&) = default;
};

// The patch window's result mode: per cell of the 3 × 3 grid.
struct UniformityResults {
    std::array<double, 9> measuredLuminance{};
    std::array<double, 9> differencePercentage{};
    int irePercentage = 0;
};

class TestWindows {
public:
    virtual ~TestWindows() = default;

    // wndTarget: the sensor's outline on the display under test.
    virtual void showTarget() = 0;
    virtual void hideTarget() = 0;
    virtual void closeTarget() = 0;
    // wndPlaceSensor, modal: returns when the prompt has closed.
    virtual void showPlaceSensorPrompt() = 0;
    // wndPatch.
    virtual void showPatch() = 0;
    virtual void hidePatch() = 0;
    virtual void closePatch() = 0;
    virtual void setPatchModes(bool checkboard, bool uniformity, bool showUniformityResult) = 0;
    virtual void setPatchNumber(int cell) = 0;
    virtual void setPatchColour(PatchColour colour) = 0;
    virtual void refreshPatch() = 0;  // redrawn at once, not deferred
    // Waits, the events running, until the screen shows the patch where the sensor reads it,
    // drawing it again meanwhile; false when it did not within the limit. A run `stopped`
    // meanwhile waits no longer (true). Windows with no screen behind them answer at once.
    virtual bool awaitPatchShown(const std::function<bool()>& stopped)
    {
        (void)stopped;
        return true;
    }
    // Any thread, after a reading: whether the screen showed the patch where the sensor reads it
    // throughout, since the wait (or patchShownNow) last answered true: looked at again while
    // the GUI thread's events ran, and once more now. Windows with no screen behind them: true.
    virtual bool patchSeenThroughout() { return true; }
    // Any thread: one look of the wait, the patch drawn again and raised where the screen does
    // not show it; true once it does.
    virtual bool patchShownNow() { return true; }
    // How long a reading spoiled again and again is taken again before the test ends.
    virtual std::chrono::milliseconds patchShownLimit() const;
    virtual QRect patchGeometry() const = 0;
    virtual void setUniformityResults(const UniformityResults& results) = 0;
    // wndProgress.
    virtual void showProgress() = 0;
    virtual void hideProgress() = 0;
    virtual void closeProgress() = 0;
    virtual void refreshProgress() = 0;
    // wndOSDSettings, modal, with its instruction.
    virtual void showPresetPrompt(const QString& text) = 0;
    // wndPlaceSensorToMeasureUniformity, modal, with its top left at `place`.
    virtual void showUniformityPrompt(QPoint place) = 0;
    // wndNextUniformityResult, modal, with its text.
    virtual void showUniformityResult(const QString& text) = 0;
    // wndCalibrationProgress, not modal.
    virtual void showCalibrationProgress() = 0;
    virtual void closeCalibrationProgress() = 0;
};

// The uniformity prompt's top left beside grid cell `cell` (0 to 8, row by row from the top
// left) of a patch window with this geometry (cells of a third of its size, cut): centred on
// the cell's column; 20 pixels below the cell's row in the top two rows, its bottom 20 pixels
// above the bottom row in the last.
inline constexpr QSize kUniformityPromptSize{464, 180};
QPoint uniformityPromptPlace(const QRect& patch, int cell, QSize prompt = kUniformityPromptSize);

// What the tests ask of the main window.
class RunHost {
public:
    virtual ~RunHost() = default;
    // wndMain.NextTest: the next ticked test after test n, or the report.
    virtual void NextTest(int finishedTest) = 0;
    virtual int shownPage() const = 0;
    virtual void showPage(int page) = 0;
    virtual void showMain() = 0;
    virtual void hideMain() = 0;
    virtual void focus(const QString& control) = 0;
    virtual QString gammaText() const = 0;  // txtGamma
    virtual void setGammaText(const QString& text) = 0;
    virtual QStringList osdSettings() const = 0;  // the rows of lstOSDSettings
    virtual void setOsdSettings(const QStringList& rows) = 0;
    virtual void clearLuminanceThread() = 0;  // mLuminanceThread emptied
};

// True on the thread of the application object (the GUI thread).
bool isGuiThread();
// Throws std::logic_error naming `operation` when called from another thread.
void requireGuiThread(const char* operation);

}  // namespace zentyr::qorvel
