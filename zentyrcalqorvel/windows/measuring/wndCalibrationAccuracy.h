#pragma once
// The colour-accuracy test begins here: the reference files of "Data/Qorvel" beside the
// program in a popup, OK hands the chosen one to a new test and starts it, Cancel goes back to
// the main window's first page. A member of the prompt family (PromptWindow.h); the list is
// built at every opening, so files added since appear.
#include "zentyrcalqorvel/windows/measuring/PromptWindow.h"

class QPushButton;

namespace zentyr::ui::builder {
class PopupMenu;
}

namespace zentyr::qorvel {

class TestWindows;

class wndCalibrationAccuracy : public PromptWindow {
    Q_OBJECT
public:
    wndCalibrationAccuracy(const TestWindowServices& services, TestWindows& windows);

    QLabel* StaticText1() const { return text(); }
    ui::builder::PopupMenu* mSelectFile() const;
    QPushButton* cmdOKforMeasurement() const;
    QPushButton* Cancel() const;

    // The chosen file into globals.mCalibrationAccuracyFile, closed, currentthread 6, a new
    // test into globals.calibrationAccuracy, started. Without a choice a message, and it stays.
    void cmdOKforMeasurement_Action();
    // Page 0 and the main window shown, the sensor outline hidden, closed; no global touched.
    void Cancel_Action();

    // Every entry of the folder whose name ends in ".txt" in any letter case, sorted by name.
    static QStringList referenceFiles(const QString& folder);

protected:
    void onOpen() override;
    // Its Cancel: no test has begun.
    void closedFromOutside() override { Cancel_Action(); }

private:
    TestWindows& m_windows;
};

}  // namespace zentyr::qorvel
