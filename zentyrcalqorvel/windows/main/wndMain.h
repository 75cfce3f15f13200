#pragma once
// The analysis program's main window: a wizard of fixed size whose body is the page panel
// PagePanel1 (values 0 to 13: 0 the choice of tests, display and backlight, the others the
// steps of the tests), framed by the heading, the step list and the interactive-help pane.
// Built from its tables (the frame and 103 controls) into its content, below the program's
// menu bar where the platform shows the bar on the window; the tests reach it as their
// RunHost, the test windows as their MainWindowAccess.
#include "common/ui/CopyPasteTextField.h"
#include "common/ui/HelpOnHover.h"
#include "common/ui/StatusIndicatorControl.h"
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/ControlTable.h"
#include "common/ui/builder/KindRegistry.h"
#include "zentyrcalqorvel/engine/Task.h"
#include "zentyrcalqorvel/engine/TestWindows.h"
#include "zentyrcalqorvel/report/controls/StautsBarCanvas.h"
#include "zentyrcalqorvel/windows/main/AnalysisTestMakers.h"
#include "zentyrcalqorvel/windows/measuring/MainWindowAccess.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace zentyr::ui {
class DialogService;
}

namespace zentyr::qorvel {

class AnalysisTestWindows;
class Globals;
class ReportWindowAccess;

// What the window reaches outside itself.
struct MainWindowWiring {
    Globals* globals = nullptr;            // gGamma, Displayname, gSensorMode, the tracker and records
    ui::DialogService* dialogs = nullptr;  // the open-file chooser
    ReportWindowAccess* report = nullptr;  // wndReport
    std::function<void()> doQuit;          // App.DoQuit
    std::function<void()> doActivate;      // App.DoActivate
    // The application's menu bar, which the window takes before it is shown; none: no bar.
    QMenuBar* menuBar = nullptr;
    std::function<void(const QWidget& window, const QObject& control)> displayControlHelp;
    std::function<void(const QString& page)> displayHelpFile;  // Utils.DisplayHelpFile
    // Closes one test window by its name when it is open; Event_Close names all eight.
    std::function<void(const QString& window)> closeTestWindow;
    QString preferencesFolder;                // the hand-off's folder; none: the calibration program's
    std::atomic<bool>* stopThread = nullptr;  // App.stopThread; none: nothing to clear
    // The test windows, made at their first use; none: a run shows and closes none of them.
    std::function<AnalysisTestWindows&()> testWindows;
    AnalysisTestMakers tests;  // what the start buttons make
};

class wndMain : public QMainWindow, public RunHost, public MainWindowAccess {
    Q_OBJECT
public:
    // The eight test windows in the order the closing closes them.
    static const QStringList& testWindowsInClosingOrder();

    wndMain(const ui::builder::BuildContext& context, MainWindowWiring wiring, QWidget* parent = nullptr);
    ~wndMain() override;

    // The tone-response test of a run; dropping the window releases only this reference.
    std::shared_ptr<LuminanceThread> mLuminanceThread;

    const ui::builder::ControlTable& controls() const { return m_controls; }
    // What the controls stand in: 1280 x 677 at the window's top left, or below its menu bar.
    QWidget* content() const { return m_content; }
    bool backgroundOn() const { return m_backgroundOn; }

    // The controls in creation order.
    ZENTYR_CONTROL(QStackedWidget, PagePanel1)
    ZENTYR_CONTROL(QLabel, StaticText7)
    ZENTYR_CONTROL(QLabel, StaticText8)
    ZENTYR_CONTROL(QLabel, StaticText9)
    ZENTYR_CONTROL(QLabel, StaticText10)
    ZENTYR_CONTROL(QLabel, StaticText11)
    ZENTYR_CONTROL(ui::CopyPasteTextField, txtGamma)
    ZENTYR_CONTROL(QLabel, StaticText12)
    ZENTYR_CONTROL(QLabel, StaticText19)
    ZENTYR_CONTROL(QLabel, StaticText20)
    ZENTYR_CONTROL(QLabel, StaticText21)
    ZENTYR_CONTROL(QLabel, StaticText22)
    ZENTYR_CONTROL(QLabel, StaticText23)
    ZENTYR_CONTROL(QLabel, StaticText24)
    ZENTYR_CONTROL(QLabel, StaticText25)
    ZENTYR_CONTROL(ui::CopyPasteTextField, EditField1)
    ZENTYR_CONTROL(ui::CopyPasteTextField, EditField2)
    ZENTYR_CONTROL(ui::CopyPasteTextField, EditField3)
    ZENTYR_CONTROL(ui::CopyPasteTextField, EditField4)
    ZENTYR_CONTROL(ui::CopyPasteTextField, EditField5)
    ZENTYR_CONTROL(QLabel, StaticText26)
    ZENTYR_CONTROL(QLabel, StaticText27)
    ZENTYR_CONTROL(QListWidget, lstOSDSettings)
    ZENTYR_CONTROL(ui::CopyPasteTextField, txtOSDSetting)
    ZENTYR_CONTROL(QLabel, lblOSDSetting)
    ZENTYR_CONTROL(QPushButton, cmdShowReport)
    ZENTYR_CONTROL(QLabel, StaticText28)
    ZENTYR_CONTROL(QLabel, StaticText3)
    ZENTYR_CONTROL(QPushButton, cmdNextForCalibration)
    ZENTYR_CONTROL(QLabel, StaticText1)
    ZENTYR_CONTROL(QLabel, StaticText29)
    ZENTYR_CONTROL(QLabel, StaticText30)
    ZENTYR_CONTROL(QLabel, PatchReadPromptText)
    ZENTYR_CONTROL(QLabel, StaticText4)
    ZENTYR_CONTROL(QLabel, StaticText32)
    ZENTYR_CONTROL(QLabel, StaticText33)
    ZENTYR_CONTROL(QLabel, StaticText34)
    ZENTYR_CONTROL(QLabel, StaticText35)
    ZENTYR_CONTROL(QLabel, StaticText36)
    ZENTYR_CONTROL(QLabel, StaticText37)
    ZENTYR_CONTROL(QLabel, StaticText38)
    ZENTYR_CONTROL(QLabel, StaticText39)
    ZENTYR_CONTROL(QLabel, StaticText40)
    ZENTYR_CONTROL(ui::HelpRectangle, GamutRect)
    ZENTYR_CONTROL(QLabel, GamutTextExpl)
    ZENTYR_CONTROL(QLabel, GamutText)
    ZENTYR_CONTROL(QCheckBox, chkGamut)
    ZENTYR_CONTROL(ui::HelpRectangle, ToneResponseRect)
    ZENTYR_CONTROL(QLabel, ToneResponseTextExpl)
    ZENTYR_CONTROL(QLabel, ToneResponseText)
    ZENTYR_CONTROL(QCheckBox, chkToneResponse)
    ZENTYR_CONTROL(ui::HelpRectangle, WhiteLumAndContrastRect)
    ZENTYR_CONTROL(QLabel, WhiteLumAndContrastTextExpl)
    ZENTYR_CONTROL(QLabel, WhiteLumAndContrastText)
    ZENTYR_CONTROL(QCheckBox, chkWhiteLuminanceAndContrast)
    ZENTYR_CONTROL(ui::HelpRectangle, WhitePointOSDRect)
    ZENTYR_CONTROL(QLabel, WhitePointAtOSDSettingsTextExpl)
    ZENTYR_CONTROL(QCheckBox, chkWhitePointOSDsettings)
    ZENTYR_CONTROL(QLabel, WhitePointAtOSDSettingsText)
    ZENTYR_CONTROL(QPushButton, Quit)
    ZENTYR_CONTROL(QPushButton, cmdBeginTests)
    ZENTYR_CONTROL(QPushButton, cmdNext_Page2)
    ZENTYR_CONTROL(QPushButton, cmdNextGotoMeasureWhite)
    ZENTYR_CONTROL(QPushButton, cmdMeasureWhite)
    ZENTYR_CONTROL(QPushButton, cmdMeasureBlack)
    ZENTYR_CONTROL(QPushButton, cmdNoGammaSetting)
    ZENTYR_CONTROL(QPushButton, cmdYesGammaSetting)
    ZENTYR_CONTROL(QPushButton, cmdMeasureGamma)
    ZENTYR_CONTROL(QPushButton, cmdNextForLuminance)
    ZENTYR_CONTROL(QPushButton, cmdNewMeasurentGamma)
    ZENTYR_CONTROL(QPushButton, cmdStartContrast)
    ZENTYR_CONTROL(QPushButton, cmdOSDpresent)
    ZENTYR_CONTROL(QPushButton, cmdMeasureBlack11)
    ZENTYR_CONTROL(QPushButton, cmdGotoOSDsettings)
    ZENTYR_CONTROL(QPushButton, cmdGotoOSDsettings1)
    ZENTYR_CONTROL(QPushButton, cmdGotoOSDsettings11)
    ZENTYR_CONTROL(QPushButton, cmdGotoOSDsettings12)
    ZENTYR_CONTROL(QPushButton, cmdGotoOSDsettings13)
    ZENTYR_CONTROL(QPushButton, cmdGotoOSDsettings14)
    ZENTYR_CONTROL(QPushButton, cmdNextGotoOSDMeasurement)
    ZENTYR_CONTROL(QPushButton, cmdAddOSDSetting)
    ZENTYR_CONTROL(ui::builder::RectangleShape, Rectangle1)
    ZENTYR_CONTROL(ui::HelpPopupMenu, cmbDisplay)
    ZENTYR_CONTROL(QPushButton, ShowPrevious)
    ZENTYR_CONTROL(QPushButton, ViewReportButton)
    ZENTYR_CONTROL(QPushButton, PrintReportButton)
    ZENTYR_CONTROL(QLabel, StaticText2)
    ZENTYR_CONTROL(ui::HelpPopupMenu, BacklightPopup)
    ZENTYR_CONTROL(QLabel, Label1)
    ZENTYR_CONTROL(ui::HelpRectangle, CalibrationAccuracyRect)
    ZENTYR_CONTROL(QLabel, CalibrationAccuracyTextExpl)
    ZENTYR_CONTROL(QLabel, CalibrationAccuracyText)
    ZENTYR_CONTROL(QCheckBox, chkCalibrationAccuracy)
    ZENTYR_CONTROL(ui::HelpRectangle, UniformityRect)
    ZENTYR_CONTROL(QLabel, UniformityText)
    ZENTYR_CONTROL(QCheckBox, chkScreenUniformity)
    ZENTYR_CONTROL(QLabel, UniformityTextExpl)
    ZENTYR_CONTROL(QLabel, PageTitle)
    ZENTYR_CONTROL(QPushButton, HelpButton)
    ZENTYR_CONTROL(report::StautsBarCanvas, StatusBar1)
    ZENTYR_CONTROL(QLabel, txtInteractiveHelp)
    ZENTYR_CONTROL(QLabel, btn_ClickToLearn)
    ZENTYR_CONTROL(QTextBrowser, HelpViewer)

    // The control handlers. Virtual, so that a test hears which one a control reaches.
    virtual void cmdShowReport_Action() {}
    virtual void cmdNextForCalibration_Action();
    virtual bool GamutRect_MouseDown(int index, int x, int y);
    virtual bool ToneResponseRect_MouseDown(int index, int x, int y);
    virtual bool WhiteLumAndContrastRect_MouseDown(int index, int x, int y);
    virtual bool WhitePointOSDRect_MouseDown(int index, int x, int y);
    virtual void Quit_Action();
    virtual void cmdBeginTests_Action();
    virtual void cmdNext_Page2_Action();
    virtual void cmdNextGotoMeasureWhite_Action();
    virtual void cmdMeasureWhite_Action();
    virtual void cmdMeasureBlack_Action();
    virtual void cmdNoGammaSetting_Action();
    virtual void cmdYesGammaSetting_Action();
    virtual void cmdMeasureGamma_Action();
    virtual void cmdNextForLuminance_Action();
    virtual void cmdNewMeasurentGamma_Action();
    virtual void cmdStartContrast_Action();
    virtual void cmdOSDpresent_Action();
    virtual void cmdMeasureBlack11_Action();
    virtual void cmdGotoOSDsettings_Action() { showOsdOrReportPage(); }
    virtual void cmdGotoOSDsettings1_Action();
    virtual void cmdGotoOSDsettings11_Action() { showOsdOrReportPage(); }
    virtual void cmdGotoOSDsettings12_Action() { showOsdOrReportPage(); }
    virtual void cmdGotoOSDsettings13_Action() { showOsdOrReportPage(); }
    virtual void cmdGotoOSDsettings14_Action() { showOsdOrReportPage(); }
    virtual void cmdNextGotoOSDMeasurement_Action();
    virtual void cmdAddOSDSetting_Action();
    virtual void cmbDisplay_Change();
    virtual void ShowPrevious_Action();
    virtual void ViewReportButton_Action() {}
    virtual void PrintReportButton_Action() {}
    virtual void BacklightPopup_Change();
    virtual bool CalibrationAccuracyRect_MouseDown(int index, int x, int y);
    virtual bool UniformityRect_MouseDown(int index, int x, int y);
    virtual void HelpButton_Action();
    virtual bool txtInteractiveHelp_MouseDown(int index, int x, int y);
    virtual void btn_ClickToLearn_MouseEnter();
    virtual void btn_ClickToLearn_MouseExit();
    virtual bool btn_ClickToLearn_MouseDown(int index, int x, int y);

    // Window events.
    void Event_Close();
    bool Event_KeyDown(const QString& key);
    bool windowKeyDown(int, const QString& key) { return Event_KeyDown(key); }
    void Event_Open();
    void Event_ScaleFactorChanged() {}

    // Methods.
    void DoStartingPage();
    ui::StatusBar SetStatusIndicatorProgress(const QString& caption, int64_t state, int64_t offsetX,
                                             bool visible) const;
    void ToggleViewPrintReport();
    void UpdateProgressStatusBar();
    static QString IDS_Backlight(const QString& language = QString());
    static QString IDS_BacklightListX(const QString& language = QString());

    // The hand-off file "qorvel_startup" in the preferences folder.
    QString handOffPath() const;

    // RunHost: what the tests ask of the main window. NextTest shows the start of the first
    // ticked test numbered above the one that ended (0: none yet), else ends the run.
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
    void clearLuminanceThread() override { mLuminanceThread.reset(); }

    // MainWindowAccess: what the test windows do with the main window.
    void setPage(int value) override { showPage(value); }
    void Show() override { showMain(); }
    void clearGammaText() override { setGammaText(QString()); }
    void removeOsdSettings() override { setOsdSettings({}); }
    std::shared_ptr<Task> takeLuminanceThread() override { return std::exchange(mLuminanceThread, {}); }

    // Our own backdrop behind the controls once the window is open.
    static QImage backdrop();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void assignStepPictures(const ui::builder::BuildContext& context);
    void readHandOff();
    QString readHandOffName();
    void fillDisplayList(const QString& handOffName);
    void chooseDisplay();
    bool toggleBox(QCheckBox* box);
    void showOsdOrReportPage();
    QString languageCode() const;
    // The run.
    bool anyTestTicked() const;
    void endRun();
    AnalysisTestWindows* testWindows() const;
    // The one way a test starts: its number (none: left as it is), the button's own
    // preparation, a new object into its holder (which lets the earlier one go; keepHeld: only
    // when it holds none), Run. Ignored while the held test's worker still runs.
    template <class T>
    void startTest(std::optional<int> number, std::shared_ptr<T>& holder,
                   const std::function<std::shared_ptr<T>()>& make, const std::function<void()>& prepare = {},
                   bool keepHeld = false);

    MainWindowWiring m_wiring;
    ui::builder::KindRegistry m_kinds;
    QWidget* m_content = nullptr;  // in the page area, which scrolls on a small screen
    ui::builder::ControlTable m_controls;
    bool m_backgroundOn = true;
};

// The program's one main window, made at its first use (the accessor wndMain); owned by the
// program's wiring and passed to whoever shows or drives the window.
class MainWindowInstance {
public:
    MainWindowInstance(ui::builder::BuildContext context, std::function<MainWindowWiring()> wiring)
        : m_context(std::move(context)), m_wiring(std::move(wiring))
    {
    }
    // The window; made, built and opened now when there is none yet.
    wndMain& operator()();
    bool exists() const { return m_window != nullptr; }

private:
    ui::builder::BuildContext m_context;
    std::function<MainWindowWiring()> m_wiring;
    std::unique_ptr<wndMain> m_window;
};

}  // namespace zentyr::qorvel
