#pragma once
// Recording fakes of the analysis tests' windows and main window: each call is listed with its
// arguments, a call from any thread but the GUI thread fails the test, and `during` runs inside
// every call (a modal prompt's button, a nested event loop).
#include "zentyrcalqorvel/engine/TestWindows.h"

#include <QStringList>

#include <functional>
#include <mutex>

namespace zentyr::test {

class CallRecord {
public:
    // Called inside each call with its name (without arguments).
    std::function<void(const QString& call)> during;

    QStringList calls() const;
    void clear();

protected:
    void record(const QString& name, const QString& arguments = {}) const;

private:
    mutable std::mutex m_lock;
    mutable QStringList m_calls;
};

class RecordingTestWindows : public qorvel::TestWindows, public CallRecord {
public:
    QRect geometry{0, 0, 1920, 1080};
    // Whether the screen shows the patch when a reading waits for it; none: it does.
    std::function<bool()> patchShown;
    // Whether it showed the patch throughout a reading, asked from the reading's thread; none: it did.
    std::function<bool()> seenThroughout;

    void showTarget() override;
    void hideTarget() override;
    void closeTarget() override;
    void showPlaceSensorPrompt() override;
    void showPatch() override;
    void hidePatch() override;
    void closePatch() override;
    void setPatchModes(bool checkboard, bool uniformity, bool showUniformityResult) override;
    void setPatchNumber(int cell) override;
    void setPatchColour(qorvel::PatchColour colour) override;
    void refreshPatch() override;
    bool awaitPatchShown(const std::function<bool()>& stopped) override;
    bool patchSeenThroughout() override { return !seenThroughout || seenThroughout(); }
    bool patchShownNow() override { return !patchShown || patchShown(); }
    std::chrono::milliseconds patchShownLimit() const override { return std::chrono::milliseconds(50); }
    QRect patchGeometry() const override;
    void setUniformityResults(const qorvel::UniformityResults& results) override;
    void showProgress() override;
    void hideProgress() override;
    void closeProgress() override;
    void refreshProgress() override;
    void showPresetPrompt(const QString& text) override;
    void showUniformityPrompt(QPoint place) override;
    void showUniformityResult(const QString& text) override;
    void showCalibrationProgress() override;
    void closeCalibrationProgress() override;
};

class RecordingRunHost : public qorvel::RunHost, public CallRecord {
public:
    int page = 0;
    QString gamma;
    QStringList rows;

    void NextTest(int finishedTest) override;
    int shownPage() const override;
    void showPage(int page) override;
    void showMain() override;
    void hideMain() override;
    void focus(const QString& control) override;
    QString gammaText() const override;
    void setGammaText(const QString& text) override;
    QStringList osdSettings() const override;
    void setOsdSettings(const QStringList& rows) override;
    void clearLuminanceThread() override;
};

}  // namespace zentyr::test
