#pragma once
// The utility's preferences window: six tab buttons over a six-page panel, OK and Cancel. Each
// popup shows the row of its stored value as the window opens and, when the window closes
// with OK or its close box, stores the chosen row's value at once; three of them then restart
// or stop their task's timer and clear its status text and icon state. Cancel stores nothing.
// The video-card and start-up pages are never shown, their settings are stored all the same.
#include "zentyrtray/dialogs/UtilityWindowServices.h"
#include "zentyrtray/prefs/PreferencesServices.h"

#include "common/ui/HackWindow.h"
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/ControlTable.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace zentyr::ui::builder {
class Canvas;
}

namespace zentyr::tray {

struct PopupSetting;

class PreferencesDialog : public ui::PaintedDialog {
    Q_OBJECT
public:
    PreferencesDialog(const ui::builder::BuildContext& context, UtilityWindowServices& app, PreferencesServices& state);

    QPushButton* OKButton() const;
    QPushButton* CancelButton() const;
    QPushButton* TabButton(int number) const;  // TabButton1 .. TabButton6
    QStackedWidget* PagePanel1() const;
    QComboBox* popup(const char* name) const;  // mDismissDialogs, mAmbientPeriod, ...
    QRadioButton* StartupDialogs(int index) const;
    QCheckBox* ShowNotificationsBox() const;
    QLabel* label(const char* name) const;
    ui::builder::Canvas* Logo() const;
    const ui::builder::ControlTable& controls() const { return m_controls; }
    bool fCancelled() const { return m_cancelled; }

    void OKButton_Action();
    void CancelButton_Action();
    void TabButton1_Action() { PagePanel1_Show(0); }
    void TabButton2_Action() { PagePanel1_Show(1); }
    void TabButton3_Action() { PagePanel1_Show(2); }
    void TabButton4_Action() { PagePanel1_Show(3); }
    void TabButton5_Action() { PagePanel1_Show(4); }
    void TabButton6_Action() { PagePanel1_Show(5); }
    void PagePanel1_Change();
    void mDismissDialogs_Open() { openPopup("mDismissDialogs"); }
    void mAmbientPeriod_Open() { openPopup("mAmbientPeriod"); }
    void mLUTLoadPeriod_Open() { openPopup("mLUTLoadPeriod"); }
    void mCertificationPeriod_Open() { openPopup("mCertificationPeriod"); }
    void mCertifiedCheckCAL_Open() { openPopup("mCertifiedCheckCAL"); }
    void mCertifiedFullCAL_Open() { openPopup("mCertifiedFullCAL"); }
    void mRecalibrationPeriod_Open() { openPopup("mRecalibrationPeriod"); }
    void mRecalibrationNotification_Open() { openPopup("mRecalibrationNotification"); }
    void StartupDialogs_Open(int index);
    void ShowNotificationsBox_Open();
    bool StaticText17_MouseDown(int, int, int) { return chooseStartup(0); }
    bool StaticText15_MouseDown(int, int, int) { return chooseStartup(1); }
    bool StaticText16_MouseDown(int, int, int) { return chooseStartup(2); }
    bool ShowNotificationsText_MouseDown(int, int, int);
    void Event_Open();

protected:
    // The close steps of every control, once, unless cancelled.
    void closeEvent(QCloseEvent* event) override;

private:
    // Among the children: the window's and its controls' Open handlers run inside the build,
    // before its table is handed back.
    ui::builder::ControlLookup controlLookup(const ui::builder::ControlTable&) const
    {
        return ui::builder::ControlLookup::amongChildren(*this);
    }
    void PagePanel1_Show(int page);
    void openPopup(const char* name);
    void closePopup(const PopupSetting& setting);
    bool chooseStartup(int member);
    void closeSteps();

    UtilityWindowServices& m_app;
    PreferencesServices& m_state;
    ui::builder::ControlTable m_controls;
    bool m_cancelled = false;
    bool m_closeStepsRun = false;
};

}  // namespace zentyr::tray
