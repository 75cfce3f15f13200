#pragma once
// The preferences window: the colorimeter and its port, the device's serial number and
// version, the tray utility's recalibration reminder, the update check, the sharing of
// calibration data, the navigation palette, the reset of the remembered answers, and the
// advanced settings.
//
// What is stored when: the reminder ("RecalDays" in the utility's file) at each change of its
// popup, Cancel writing back the value read at opening; the remembered answers at Reset; the
// sensor object at each change of the colorimeter or port popup (Globals.gSensor), whose type
// and port OK stores with the four check boxes. Open runs while the window is built.
//
// The popups' change handlers do nothing while their popup is hidden; a selection that must
// not run them is made silently (hide, select, show). The handlers nest (a port selection
// runs the port handler inside the sensor handler, a device that does not answer runs the
// sensor handler inside the port handler); silent selections and a reselected row running
// nothing end the nesting.
#include "zentyrcal/app/SettingsDialogs.h"

#include <cstdint>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace zentyr::ui {
class StaticTextEX;
namespace builder {
class PopupMenu;
}
}  // namespace zentyr::ui

namespace zentyr::plugins {
class SensorObject;
}

namespace zentyr::app {

class PreferencesDialog : public ui::HackWindow {
    Q_OBJECT
public:
    static constexpr const char* kHelpPage = "HLP_Preferences.htm";
    // Rows of the port popup.
    static constexpr int kPortUSB = 0, kPortNone = 1;

    explicit PreferencesDialog(const SettingsServices& services, QWidget* parent = nullptr);

    int64_t mSavedRecalPeriod = 0;  // "RecalDays" as read at opening
    bool fExpansionDone = false;    // the first paint has fitted three labels

    QPushButton* PB_OK1() const;
    QPushButton* PB_Cancel1() const;
    QPushButton* PB_AdvSettings() const;
    QGroupBox* GroupBox1() const;
    ui::builder::PopupMenu* mSensorMenu() const;
    QWidget* Line1() const;
    QGroupBox* GroupBox2() const;
    ui::builder::PopupMenu* mPortMenu() const;
    QGroupBox* SensorInfo() const;
    QLabel* ScreenTitle() const;
    QLabel* StaticText2() const;
    QLabel* mSerial() const;
    QLabel* mVersion() const;
    QGroupBox* GroupBox4() const;
    ui::builder::PopupMenu* mRecalMenu() const;
    QCheckBox* m_CheckForUpdates() const;
    QPushButton* PB_Help() const;
    QLabel* TargetLumValuesGroupText() const;
    QLabel* TargetLumValuesGroupText1() const;
    QLabel* TargetLumValuesGroupText11() const;
    QLabel* TargetLumValuesGroupText111() const;
    QGroupBox* GroupBox5() const;
    QPushButton* PB_Reset() const;
    QLabel* TargetLumValuesGroupText12() const;
    QCheckBox* mLCDNative() const;
    ui::StaticTextEX* mNetbookCtlsText() const;
    ui::StaticTextEX* StaticTextEX2() const;
    ui::StaticTextEX* StaticTextEX3() const;
    QCheckBox* mNetbookCtls() const;
    QCheckBox* m_Sharing() const;
    ui::StaticTextEX* StaticTextEX4() const;

    void PB_OK1_Action();
    void PB_Cancel1_Action();
    void PB_AdvSettings_Action();
    void mSensorMenu_Change();
    void mPortMenu_Change();
    void mRecalMenu_Change();
    void PB_Help_Action();
    void PB_Reset_Action();

    // Globals.ProcessKeyDown for this window: no button here has a key role, so false.
    bool Event_KeyDown(int, const QString& key);

    void DeviceConfigurationHasChanged(int unused);
    void ResetDontShowAgain();
    void SetCurrentPortItem();
    void UpdateDeviceInformation();

protected:
    void onOpen() override;            // Event_Open
    void onPaint(QPainter&) override;  // Event_Paint

private:
    plugins::SensorObject sensor() const;
    // Hides the popup, selects the row and shows the popup again: its handler does not run.
    static void selectSilently(ui::builder::PopupMenu* popup, int row);

    SettingsServices m_services;
};

}  // namespace zentyr::app
