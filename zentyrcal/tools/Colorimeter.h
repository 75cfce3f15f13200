#pragma once
// The colorimeter tool window: a colour patch on the left, the red, green and blue fields
// above six result boxes on the right, Take Reading in the bottom-right corner. The user sets
// the patch colour (typed, or from the colour picker on a double-click), places the sensor on
// the patch and takes a reading; the labels show it as XYZ, xyY, L*u*v*, L*a*b*, colour
// temperature and luminance (ColorimeterReadings.h).
//
// Built hidden by the Colorimeter command, which places and shows it; its opening waits for
// the tray utility to release the sensor and asks for the sensor once: a sensor not ready then
// keeps Take Reading disabled for the window's life. The waits run on the program's clock and
// take no user input meanwhile, so readings never overlap. Closing it ends its life and
// empties Globals.gColorimeter.
#include "common/plugins/ISensor.h"
#include "common/ui/HackWindow.h"
#include "common/ui/WindowMovedTimer.h"
#include "common/ui/builder/ControlAccess.h"
#include "platform/colordevice/DisplayColorSpace.h"
#include "platform/system/Clock.h"

#include <QRect>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QGroupBox;
class QLabel;
class QPushButton;

namespace zentyr::ui {
class CopyPasteTextField;
class DialogService;
}  // namespace zentyr::ui

namespace zentyr::tools {

// What the window reaches of the program.
struct ColorimeterServices {
    const ui::DialogContext* context = nullptr;
    /// Globals.gSensor as it is now (a proxy that answers "absent" when there is none).
    std::function<std::shared_ptr<plugins::ISensor>()> sensor;
    /// App.UtilityRunning; the tray's named mutex when not given.
    std::function<bool()> utilityRunning;
    std::function<void()> beep;  ///< App.DoBeep
    /// App.SensorIsSelected (report errors, the second flag, the sensor's initialisation value).
    std::function<bool(bool, bool, int64_t)> sensorIsSelected;
    /// App.DoGetNSColorSpaceForWindow.
    std::function<base::Result<colordevice::DisplayColorSpace>(const QWidget&)> colorSpace;
    ui::DialogService* dialogs = nullptr;      ///< the error dialog and the colour picker
    std::function<uint32_t()> currentDisplay;  ///< where the error dialog goes; 0: the main screen
    /// The program's clock; the process clock when not given.
    std::shared_ptr<system::Clock> clock;
    /// Instead of a wait on the clock (tests on a ManualClock move it on here).
    std::function<void(std::chrono::milliseconds)> pause;
    std::function<void()> closed;  ///< Globals.gColorimeter back to none
};

class Colorimeter : public ui::HackWindow, public ui::WindowMovedReceiver {
    Q_OBJECT
public:
    static constexpr int kMovedPeriodMs = 50;
    static constexpr int kUtilityWaitTicks = 600;
    static constexpr std::chrono::milliseconds kPause{500};

    explicit Colorimeter(ColorimeterServices services, QWidget* parent = nullptr);
    ~Colorimeter() override;

    // Properties.
    bool fSensorUnconfirmed = false;
    ui::WindowMovedTimer* fWindowMovedTimer = nullptr;
    std::optional<colordevice::DisplayColorSpace> m_colorspace;

    // Controls, in the order of their creation.
    QGroupBox* GroupBox1() const;
    ui::CopyPasteTextField* m_RGB_R() const;
    ui::CopyPasteTextField* m_RGB_G() const;
    QLabel* ScreenTitle() const;
    ui::CopyPasteTextField* m_RGB_B() const;
    QLabel* StaticText2() const;
    QLabel* StaticText3() const;
    QGroupBox* GroupBox3() const;
    QLabel* m_xyY() const;
    QPushButton* TakeReading() const;
    QGroupBox* GroupBox2() const;
    QLabel* m_XYZ() const;
    QLabel* StaticText4() const;
    QWidget* m_Patch() const;
    QGroupBox* GroupBox4() const;
    QLabel* m_Lab() const;
    QGroupBox* GroupBox5() const;
    QLabel* m_Luv() const;
    QGroupBox* GroupBox6() const;
    QLabel* m_Kelvin() const;
    QGroupBox* GroupBox7() const;
    QLabel* m_fL() const;
    QLabel* TargetLumValuesGroupText() const;
    QLabel* TargetLumValuesGroupText1() const;
    QLabel* TargetLumValuesGroupText11() const;
    QLabel* TargetLumValuesGroupText12() const;
    QLabel* TargetLumValuesGroupText111() const;
    QLabel* TargetLumValuesGroupText121() const;
    QLabel* TargetLumValuesGroupText1111() const;

    // Control handlers.
    bool m_RGB_R_KeyDown(int, const QString& key);
    void m_RGB_R_GotFocus();
    bool m_RGB_G_KeyDown(int, const QString& key);
    void m_RGB_G_GotFocus();
    bool m_RGB_B_KeyDown(int, const QString& key);
    void m_RGB_B_GotFocus();
    void TakeReading_Action();
    void m_Patch_Paint(int, QPainter& g);
    void m_Patch_DoubleClick();

    // Window events.
    void Event_Close();
    bool Event_KeyDown(int, const QString& key);
    void Event_Moved();

    // Methods.
    void DoMovedEvent();
    void DoWindowsWindowMovedMouseUp() override;
    void SetColor();
    void UpdateControls();

protected:
    void onOpen() override;      // Event_Open
    void onActivate() override;  // Event_Activate
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The controls of the window's table; a missing one or one of another kind throws.
    ui::builder::ControlLookup controlLookup(const ui::builder::ControlTable& table) const;
    // The key rule of the three fields, each with its neighbours.
    bool fieldKeyDown(ui::CopyPasteTextField& field, const QString& key, QWidget& previous, QWidget& next);
    void selectValue(ui::CopyPasteTextField& field);
    // A field's value truncated toward zero (the sensor's and the picker's form).
    int channel(const ui::CopyPasteTextField& field) const;
    void refreshColorSpace();
    void waitForUtility();
    void pause(std::chrono::milliseconds duration);
    int64_t ticks() const;
    bool utilityRunning() const;

    ColorimeterServices m_services;
    QRect m_luminancePlace;  // the luminance label as laid out, in its box
};

}  // namespace zentyr::tools
