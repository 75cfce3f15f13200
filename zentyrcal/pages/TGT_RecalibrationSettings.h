#pragma once
// Wizard page 47, for a display calibrated before: recalibrate it, check its calibration or
// calibrate it from scratch, the choice kept in the display's record ("CalibrationMode") and
// in WizardState for the page order. Beside the choice: the display's last calibration date,
// profile name, picture and tuning notice, its target as three popups (program modes 0 and 2)
// or as a read-only summary (mode 1), and the display chooser with more than one display.
// "Advanced Settings" (mode 2) detours through page 22, which commits the display chosen here;
// "Change Settings" (mode 1) goes to page 21 first.
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/pages/AdvancedDetour.h"
#include "zentyrcal/pages/CalibrationSettingsParts.h"
#include "zentyrcal/wizard/DisplayTuning.h"
#include "zentyrcal/pages/MultimonitorWizardPage.h"
#include "zentyrcal/pages/SelectMonitorControl.h"
#include "zentyrcal/pages/SettingsPageSteps.h"
#include "zentyrcal/pages/TargetPopupsPanel.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include "common/plugins/GammaObject.h"
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/ControlTable.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <memory>
#include <optional>

namespace zentyr::ui {
class DialogService;
}

namespace zentyr::app {
class WizardSheet;
}

namespace zentyr::pages {

struct RecalibrationParts {
    ui::DialogService* dialogs = nullptr;     // the questions, notes and the error dialog
    TargetPopupOperations* popups = nullptr;  // none: the target popups stay empty
    // The chooser over the embedded control; none: the embedded SelectMonitorControl itself.
    std::function<std::unique_ptr<DisplayChooser>(QWidget& control)> chooser;
    DisplayTuning* tuning = nullptr;  // none: no display counts as tuned
};

class TGT_RecalibrationSettings : public app::WizardPage, public MultimonitorWizardPage, public AdvancedDetour {
    Q_OBJECT
public:
    static constexpr int kNumber = 47;
    enum Action { kReCAL = 0, kCheckCAL = 1, kFullCAL = 2 };

    TGT_RecalibrationSettings(const ui::builder::BuildContext& context, RecalibrationParts parts,
                              QWidget* parent = nullptr);
    ~TGT_RecalibrationSettings() override;

    static bool IsEventImplemented(QStringView event);
    // SetRadio: the choice on the sheet's page 47 when that page is this class; any other page
    // there is left alone.
    static void SetRadio(app::WizardSheet& sheet, int index);

    // The page protocol.
    void OnSetActive() override;
    bool OnKillActive() override;
    bool IsMonitorChanged() override;
    void OnButtonClick(bool& cancel, int type) override { Event_OnButtonClick(cancel, type); }

    // The advanced detour (TGT_RecalibrationSettings.mAdvanced, apart from page 21's).
    bool advanced() const override;
    void setAdvanced(bool on) override;
    bool OnMonitorSelectKillActive() override;

    bool m_multipleMonitors = false;

    // Accessors, by control name.
    QLabel* label(QStringView name) const { return controlLookup(m_controls).get<QLabel>(name); }
    QWidget* widget(QStringView name) const { return controlLookup(m_controls).get<QWidget>(name); }
    ZENTYR_CONTROL(QPushButton, ActionButton)
    ZENTYR_CONTROL(QPushButton, ChangeSettingsButton)
    ZENTYR_CONTROL(QWidget, SettingsSummaryRectangle)
    ZENTYR_CONTROL(QLabel, m_Str1)
    ZENTYR_CONTROL(QLabel, ProfileNameLabel)
    ZENTYR_CONTROL(QLabel, LastCalibrationDateLabel)
    ZENTYR_CONTROL(ui::builder::Canvas, MonitorIcon)
    ZENTYR_CONTROL_ARRAY(ui::builder::RectangleShape, settingsRect)
    ZENTYR_CONTROL(QComboBox, m_ListLuminance)
    ZENTYR_CONTROL(QComboBox, m_ListWhitePoint)
    ZENTYR_CONTROL(QComboBox, m_ListGamma)
    ZENTYR_CONTROL_ARRAY(ui::builder::RectangleShape, m_CalRect)
    ZENTYR_CONTROL_ARRAY(QRadioButton, m_CalButton)
    ZENTYR_CONTROL(QWidget, m_selectMonitorRect)
    ZENTYR_CONTROL(SelectMonitorControl, m_selectMonitorControl)
    ZENTYR_CONTROL(QLabel, ZentyrTuneText)
    ZENTYR_CONTROL(QLabel, m_DisplayTech)
    const ui::builder::ControlTable& controls() const { return m_controls; }

    // Handlers.
    void ActionButton_Action();
    void ChangeSettingsButton_Action();
    void m_ListLuminance_Change();
    void m_ListWhitePoint_Change();
    void m_ListGamma_Change();
    bool m_CalRect_MouseDown(int index, int x, int y);
    void m_CalButton_Action(int index);
    void m_selectMonitorControl_Open();
    void Event_Activate();
    void Event_OnButtonClick(bool& cancel, int type);
    void Event_Open();

    void ActivateGamma();
    void ActivateLuminance();
    void ActivateWhitePoint();
    // The summary block's three lines.
    void DisplayValues();
    void OnMonitorSelectPopupChange() override;
    void SelectRect(int index);
    void UnselectRects(int index);
    void SetupCalTypeRadios(const QString& lastCalibrated);
    void SetMonitorPicture();
    void SetDisplayTech();
    void ZentyrTuneWarning();
    // Whether a target change may go ahead; tuned: the tuning was there (and, with true, has
    // just been removed).
    bool ZentyrTuneCheck(bool& tuned);

protected:
    bool event(QEvent* event) override;

private:
    QString text(const char* key) const;
    std::optional<plugins::GammaObject> currentDisplay() const;
    bool shownInPanel() const;
    OptionRows options() const;
    void fillTargetPopups();
    void selectTargets();
    // Last calibration (the choice it allows and the date line) and profile name of the display.
    void showDisplayRecord(const plugins::GammaObject& display);
    // Whether a target change goes ahead after the tuning check (the LUT reloaded from the
    // profile once a tuning was removed).
    bool tuningAllowsChange();
    // The first row when none is selected, the row above a separator, then the row applied
    // after the tuning check, else the popup shows the target again.
    void applyRow(TargetPopupsPanel::Popup which);
    void postRoomLightNote(int mode, const plugins::GammaObject& display);

    const ui::builder::BuildContext m_context;
    RecalibrationParts m_parts;
    ui::builder::ControlTable m_controls;
    TargetPopupsPanel m_targets{m_parts.popups, TargetPopupsPanel::named(m_controls), [this] { return shownInPanel(); }};
    DetourChooser m_chooser;
    WindowActivation m_activation{*this, [this] { Event_Activate(); }};
    bool m_selecting = false;  // SelectRect at work
};

}  // namespace zentyr::pages
