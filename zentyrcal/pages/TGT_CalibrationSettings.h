#pragma once
// Wizard page 21: the calibration target of the display about to be calibrated (gamma, white
// point, brightness, room light), the display chooser with more than one display, and the
// display's picture, last calibration date, profile name and technology. The target popups
// apply a choice at once to the current display object; the room-light mode is stored on
// Next. At program mode 2 the Advanced Settings button detours through page 22, and the
// display chosen here is committed only when that page is left forward.
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/pages/AdvancedDetour.h"
#include "zentyrcal/pages/CalibrationSettingsParts.h"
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

#include <functional>
#include <memory>
#include <optional>

namespace zentyr::ui {
class DialogService;
}

namespace zentyr::pages {

struct CalibrationSettingsParts {
    ui::DialogService* dialogs = nullptr;     // the room-light and gray-balance questions
    TargetPopupOperations* popups = nullptr;  // none: the target popups stay empty
    // The chooser over the embedded control; none: the embedded SelectMonitorControl itself.
    std::function<std::unique_ptr<DisplayChooser>(QWidget& control)> chooser;
};

class TGT_CalibrationSettings : public app::WizardPage, public MultimonitorWizardPage, public AdvancedDetour {
    Q_OBJECT
public:
    static constexpr int kNumber = 21;

    TGT_CalibrationSettings(const ui::builder::BuildContext& context, CalibrationSettingsParts parts,
                            QWidget* parent = nullptr);
    ~TGT_CalibrationSettings() override;

    static bool IsEventImplemented(QStringView event);

    // The page protocol.
    void OnSetActive() override;
    bool OnKillActive() override;
    bool IsMonitorChanged() override;
    void OnButtonClick(bool& cancel, int type) override { Event_OnButtonClick(cancel, type); }

    // The advanced detour (TGT_CalibrationSettings.mAdvanced).
    bool advanced() const override;
    void setAdvanced(bool on) override;
    bool OnMonitorSelectKillActive() override;

    bool m_multipleMonitors = false;
    bool m_supressHit = false;

    // Accessors, by control name.
    QLabel* label(QStringView name) const { return controlLookup(m_controls).get<QLabel>(name); }
    QWidget* widget(QStringView name) const { return controlLookup(m_controls).get<QWidget>(name); }
    ZENTYR_CONTROL(QPushButton, ActionButton)
    ZENTYR_CONTROL(QComboBox, m_ListGamma)
    ZENTYR_CONTROL(QComboBox, m_ListWhitePoint)
    ZENTYR_CONTROL(QComboBox, m_ListLuminance)
    ZENTYR_CONTROL(QComboBox, m_ListAmbientLight)
    ZENTYR_CONTROL(QLabel, m_DisplayTech)
    ZENTYR_CONTROL(QLabel, LastCalibrationDateLabel)
    ZENTYR_CONTROL(QLabel, ProfileNameLabel)
    ZENTYR_CONTROL(ui::builder::Canvas, MonitorIcon)
    ZENTYR_CONTROL(QWidget, QuestionHelpLink)
    ZENTYR_CONTROL(SelectMonitorControl, m_selectMonitorControl)
    const ui::builder::ControlTable& controls() const { return m_controls; }

    // Handlers.
    void ActionButton_Action();
    void m_ListAmbientLight_Change() {}
    void QuestionHelpLink_MouseUp(int, int, int) { WP_Help(); }
    void QuestionHelpLink_MouseExit() { setCursor(Qt::ArrowCursor); }
    void QuestionHelpLink_MouseEnter() { setCursor(Qt::PointingHandCursor); }
    bool QuestionHelpLink_MouseDown(int, int, int) { return true; }
    void m_ListLuminance_Change();
    void m_ListWhitePoint_Change();
    void m_ListGamma_Change();
    void m_selectMonitorControl_Open();
    void Event_Activate();
    void Event_OnButtonClick(bool& cancel, int type);
    void Event_Open();

    void ActivateGamma();
    void ActivateLuminance();
    void ActivateWhitePoint();
    void BeforeEDI();
    // The chooser made another display current.
    void OnMonitorSelectPopupChange() override;
    void SetDisplayTech();
    // Whether a room-light row (its mark ignored) is the one recommended for the display type.
    bool IsAmbientLightRecommended(const QString& text) const;

protected:
    bool event(QEvent* event) override;

private:
    QString text(const char* key) const;
    // Kzm_21_Strings.kLanguage in upper case.
    QString languageCode() const;
    void openWhenPlaced();
    std::optional<plugins::GammaObject> currentDisplay() const;
    bool shownInPanel() const;
    // The luminance and white-point popups: the first row when none, the row above a separator.
    void applyChoice(TargetPopupsPanel::Popup which);
    void fillTargetPopups();
    void selectTargets();
    void fillLabels(const plugins::GammaObject& display);
    void fillRoomLightPopup(const std::optional<plugins::GammaObject>& display);

    const ui::builder::BuildContext m_context;
    CalibrationSettingsParts m_parts;
    ui::builder::ControlTable m_controls;
    TargetPopupsPanel m_targets{m_parts.popups, TargetPopupsPanel::named(m_controls), [this] { return shownInPanel(); }};
    DetourChooser m_chooser;
    WindowActivation m_activation{*this, [this] { Event_Activate(); }};
    bool m_openingDue = false;
};

}  // namespace zentyr::pages
