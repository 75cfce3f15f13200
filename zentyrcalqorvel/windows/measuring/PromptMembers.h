#pragma once
// The members of the prompt-window family (PromptWindow.h); their rows are the member table in
// PromptMembers.cpp.
#include "zentyrcalqorvel/windows/measuring/PromptWindow.h"

class QPushButton;

namespace zentyr::qorvel {

class TestWindows;

// The place-the-sensor prompt: OK lets the waiting test go on and closes the prompt.
class wndPlaceSensor : public PromptWindow {
    Q_OBJECT
public:
    wndPlaceSensor(const TestWindowServices& services, TestWindows& windows);

    QLabel* StaticText1() const { return text(); }
    QPushButton* cmdOKforMeasurement() const;

    // Resumes, with the placement name, the test globals.currentthread names (1, 4, 5, 6);
    // any other number, or an empty holder, resumes nothing. Then closes.
    void cmdOKforMeasurement_Action();

protected:
    // It has no Cancel and Escape pushes nothing, yet the test waits for its OK: abandoned as
    // the progress window's Cancel abandons it.
    void closedFromOutside() override;

private:
    TestWindows& m_windows;
};

// While the sensor's dark calibration runs: a text, no button, no key does anything.
class wndCalibrationProgress : public PromptWindow {
    Q_OBJECT
public:
    explicit wndCalibrationProgress(const TestWindowServices& services);

    QLabel* StaticText1() const { return text(); }
};

// The measurement-completed prompt; its Next button (named Print) closes it.
class wndNext : public PromptWindow {
    Q_OBJECT
public:
    explicit wndNext(const TestWindowServices& services);

    QLabel* StaticText1() const { return text(); }
    QPushButton* Print() const;

    void Print_Action() { close(); }
};

}  // namespace zentyr::qorvel
