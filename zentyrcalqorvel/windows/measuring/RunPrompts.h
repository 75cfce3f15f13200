#pragma once
// The prompt-window members a running test shows while it measures (PromptWindow.h): the
// progress window, the OSD preset prompt and the two screen-uniformity windows. Three of them
// can abandon the running test; abandoning stops the run (App.stopThread), releases the test's
// worker (it posts nothing more, and a pause it waits in answers Stopped), closes the patch and
// sensor-outline windows and brings the main window back on its first page.
#include "zentyrcalqorvel/windows/measuring/PromptWindow.h"

class QPushButton;

namespace zentyr::qorvel {

class TestWindows;

// Abandons the test globals.currentthread names as the progress window's Cancel does: the run
// stopped, the display's calibration back, the test released, the patch, outline and progress
// windows closed, the main window back on its first page and shown.
void abandonRunningTest(const TestWindowServices& services, TestWindows& windows);

// While patches are measured: a text and Cancel, not modal, above the program's windows.
class wndProgress : public PromptWindow {
    Q_OBJECT
public:
    wndProgress(const TestWindowServices& services, TestWindows& windows);

    QLabel* StaticText1() const { return text(); }
    QPushButton* Cancel() const;

    // Abandons the test globals.currentthread names; the display's calibration comes back.
    void Cancel_Action();

protected:
    void onOpen() override;
    // While the Cancel button is offered, that Cancel, so the main window comes back.
    void closedFromOutside() override;

private:
    TestWindows& m_windows;
};

// Asks for a setting on the display itself (a brightness level, an OSD preset); shown modally
// by the test, which sets its text first.
class wndOSDSettings : public PromptWindow {
    Q_OBJECT
public:
    wndOSDSettings(const TestWindowServices& services, TestWindows& windows);

    QLabel* lbText() const { return text(); }
    QPushButton* Measure() const;
    QPushButton* Cancel() const;

    // Resumes the brightness and contrast (4) or OSD preset (5) test with the Measure name,
    // then hides: the same instance serves the next request.
    void Measure_Action();
    // Abandons the brightness and contrast test; does nothing during any other.
    void Cancel_Action();
    bool lbText_KeyDown(const QString& key) { return Event_KeyDown(key); }

protected:
    void onOpen() override;
    // The brightness test's Cancel; the preset test, which this prompt cannot stop, abandoned
    // as the progress window's Cancel does (its Measure would be waited for ever).
    void closedFromOutside() override;

private:
    TestWindows& m_windows;
};

// Asks for the sensor on one grid cell's white patch; a fresh instance per cell. Closing it any
// way but Cancel lets the run measure the cell.
class wndPlaceSensorToMeasureUniformity : public PromptWindow {
    Q_OBJECT
public:
    wndPlaceSensorToMeasureUniformity(const TestWindowServices& services, TestWindows& windows);

    QLabel* StaticText1() const { return text(); }
    QPushButton* Measure() const;
    QPushButton* Cancel() const;

    void Measure_Action() { close(); }
    // Abandons the screen-uniformity test.
    void Cancel_Action();
    bool StaticText1_KeyDown(const QString& key) { return Event_KeyDown(key); }
    void StaticText1_Open() {}

private:
    TestWindows& m_windows;
};

// One brightness level's results stand behind it; its only button (named Cancel) reads "Next"
// and closes it. A new window for every level.
class wndNextUniformityResult : public PromptWindow {
    Q_OBJECT
public:
    explicit wndNextUniformityResult(const TestWindowServices& services);

    QLabel* UniformityText() const { return text(); }
    QPushButton* Cancel() const;

    void Cancel_Action() { close(); }
    bool AlertCanvas_KeyDown(const QString& key) { return Event_KeyDown(key); }
    bool UniformityText_KeyDown(const QString& key) { return Event_KeyDown(key); }
};

}  // namespace zentyr::qorvel
