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
    // The window manager's close while the Cancel button is offered abandons the test as that
    // button does, so the main window comes back.
    void closeEvent(QCloseEvent* event) override;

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
