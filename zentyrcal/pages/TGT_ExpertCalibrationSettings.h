#pragma once
// Wizard page 24, the expert console: every calibration setting of the current display on one
// page (target file, gamma or tone curve, white point, white luminance in visual or measured
// mode, gray balance, room light, video-card correction, tuning) beside the display chooser,
// and the next action the page order reads after Next.
//
// A value set in code raises the control's change event as the user's change would. The page
// keeps its own settings from being stored back in two ways: fOpening while it is entered
// (the video-correction box), and a control hidden while it is refilled, its handler doing
// nothing while hidden (the popups, radio buttons and luminance fields). The gamma or curve
// mode is the visibility of GammaPopup and CurvePopup, which lie below the page.
//
// The files by concern: this one's .cpp the layout and lifecycle, ExpertConsoleTarget.cpp the
// target popup, target files, gamma and curves, ExpertConsoleLuminance.cpp the white point and
// luminance, ExpertConsoleOptions.cpp gray balance, room light, correction, tuning and
// certification.
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/pages/CalibrationSettingsParts.h"
#include "zentyrcal/wizard/ExpertConsoleWorld.h"
#include "zentyrcal/pages/MultimonitorWizardPage.h"
#include "zentyrcal/pages/SelectMonitorControl.h"
#include "zentyrcal/pages/TargetPopupsPanel.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include "common/plugins/GammaObject.h"
#include "common/ui/DialogService.h"
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/ControlTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

class QPainter;

namespace zentyr::ui {
class DialogService;
class MultiPopupMenu;
}  // namespace zentyr::ui

namespace zentyr::pages {

struct ExpertConsoleParts {
    ui::DialogService* dialogs = nullptr;     // the tuning, gray-balance and move questions
    TargetPopupOperations* popups = nullptr;  // gamma and white point; none: those popups stay empty
    ExpertConsoleWorld* world = nullptr;      // none: no tuning, files or correction switch
};

class TGT_ExpertCalibrationSettings : public app::WizardPage, public MultimonitorWizardPage {
    Q_OBJECT
public:
    static constexpr int kNumber = 24;
    // mNextAction: the rows of ActionPopup.
    enum NextAction { kReCAL = 0, kFullCAL = 1, kCheckCAL = 2, kProfileOnly = 3 };

    TGT_ExpertCalibrationSettings(const ui::builder::BuildContext& context, ExpertConsoleParts parts,
                                  QWidget* parent = nullptr);
    ~TGT_ExpertCalibrationSettings() override;

    static bool IsEventImplemented(QStringView event);

    // TGT_ExpertCalibrationSettings.mNextAction, shared by the run (WizardState).
    int mNextAction() const;
    void setNextAction(int action);

    bool fOpening = false;

    // The page protocol.
    void OnSetActive() override;
    bool OnKillActive() override;
    void OnButtonClick(bool& cancel, int type) override { Event_OnButtonClick(cancel, type); }
    void OnMonitorSelectPopupChange() override;

    // Accessors, by control name.
    QWidget* widget(QStringView name) const { return controlLookup(m_controls).get<QWidget>(name); }
    QLabel* label(QStringView name) const { return controlLookup(m_controls).get<QLabel>(name); }
    ZENTYR_CONTROL(QComboBox, TargetPopup)
    ZENTYR_CONTROL(QComboBox, WhitepointPopup)
    ZENTYR_CONTROL(QComboBox, GammaPopup)
    ZENTYR_CONTROL(QComboBox, CurvePopup)
    ZENTYR_CONTROL(QComboBox, GrayBalancePopup)
    ZENTYR_CONTROL(QComboBox, BacklightPopup)
    ZENTYR_CONTROL(QComboBox, ActionPopup)
    ui::MultiPopupMenu* CombinedCurveMenu() const;
    ZENTYR_CONTROL(QPushButton, SaveTargetButton)
    ZENTYR_CONTROL(QPushButton, MeasureAmbientButton)
    ZENTYR_CONTROL(QLineEdit, WhiteLumVal)
    ZENTYR_CONTROL(QLineEdit, BlackLumVal)
    ZENTYR_CONTROL(QRadioButton, VisualButton)
    ZENTYR_CONTROL(QRadioButton, MeasuredButton)
    ZENTYR_CONTROL(QRadioButton, GammaButton)
    ZENTYR_CONTROL(QRadioButton, NonGammaButton)
    ZENTYR_CONTROL(QCheckBox, VideoLutsBox)
    ZENTYR_CONTROL(QCheckBox, AmbientLightBox)
    ZENTYR_CONTROL(QCheckBox, ZentyrTuneBox)
    ZENTYR_CONTROL(QCheckBox, CertifiedBox)
    ZENTYR_CONTROL(QLabel, GammaHeader)
    ZENTYR_CONTROL(QLabel, ZentyrTuneText)
    ZENTYR_CONTROL(QLabel, AmbientLightLevel)
    ZENTYR_CONTROL(SelectMonitorControl, m_selectMonitorControl)
    const ui::builder::ControlTable& controls() const { return m_controls; }

    // The 22 control handlers.
    void m_selectMonitorControl_Open();
    void TargetPopup_Change() { TargetPopupChange(*TargetPopup(), false); }
    void SaveTargetButton_Action() { DoSaveTarget(); }
    void WhitepointPopup_Change() { WhitepointPopupChange(*WhitepointPopup()); }
    void CombinedCurveMenu_Open();
    void CombinedCurveMenu_Change(QComboBox* menu, qint64 index);
    void WhiteLumVal_TextChange() { WhiteLumValChange(*WhiteLumVal()); }
    void BlackLumVal_TextChange() { BlackLumValChange(*BlackLumVal()); }
    void VisualButton_Action();
    void MeasuredButton_Action();
    void AmbientLightBox_Action() { AmbientLightBoxChange(); }
    void VideoLutsBox_Action();
    void GrayBalancePopup_Change();
    void BacklightPopup_Open() {}
    void MeasureAmbientButton_Action() { MeasureAmbientButtonAction(); }
    void ActionPopup_Change();
    void ZentyrTuneBox_Action() {}
    void GammaPopup_Change();
    void CurvePopup_Change();
    void NonGammaButton_Action();
    void GammaButton_Action();
    void CertifiedBox_Action() { CertifiedBoxChange(); }

    // The page's own events.
    void Event_Activate() {}
    void Event_OnButtonClick(bool& cancel, int type);
    void Event_Open();
    void Event_Paint(int, QPainter&);

    // The page's own methods.
    void AmbientLightBoxChange();
    void BlackLumValChange(QLineEdit& field);
    void CertifiedBoxChange();
    void CurvePopupBuild(bool entering);
    void CurvePopupChange(QComboBox& popup, bool unused);
    void CurvePopupChangeOLD(QComboBox&) {}
    void DoEnableCalButton() {}
    void DoInitUI(bool entering);
    void DoSaveTarget();
    void GammaButtonAction();
    void GammaPopupBuild(bool entering);
    void GammaPopupChange(QComboBox& popup);
    bool IsUntitledTarget(const QString& name) const;
    void MeasureAmbientButtonAction();
    void MeasuredButtonChange(bool byUser);
    void NonGammaButtonAction();
    void SaveBacklightSetting() {}
    void SaveLuminanceTargetValues();
    void SetAmbientLightBox();
    void SetBacklightTech() {}
    void SetCertifiedBox();
    void SetZentyrTuneBox();
    void TargetPopupBuild(bool entering);
    void TargetPopupChange(QComboBox& popup, bool initialising);
    void ToggleVideoLuts();
    void VisualButtonChange(bool byUser);
    void WhiteLumValChange(QLineEdit& field);
    void WhitePointPopupBuild(bool entering);
    void WhitepointPopupChange(QComboBox& popup);

    // A field's text as a luminance: -1 for a text without a digit (empty, a lone ".").
    static double luminanceOf(const QString& text);

private:
    QString text(const char* key) const;
    std::optional<plugins::GammaObject> currentDisplay() const;
    plugins::GammaObject display() const;
    bool IsGrayBalanceRecommended(const QString& rowText) const;
    // A row named as the untitled curve ("Untitled"), which changes nothing when chosen.
    bool isUntitledCurveRow(const QString& rowText) const;
    // Whether a calibration setting may change now; shown: the reset question was asked.
    bool ZentyrTuneCheck(bool& shown);
    // ZentyrTuneCheck, and the LUT reloaded from the profile after a removed tuning.
    bool tuningAllowsChange();
    // ZentyrTune.Remove; false after a failure, which the error dialog reports.
    bool removeTuning();
    bool tuningActive() const;
    void refreshInformation();
    void refreshToolWindows();
    void makeUntitled();
    void reselectTarget();
    // Gamma or curve mode as the display's target is, with its row and the combined menu's caption.
    void showTargetKind();
    // A radio button of a pair on, its partner off.
    static void selectOf(QRadioButton& radio, QRadioButton& partner);
    static void switchOff(QRadioButton& radio);
    // The same while the button is hidden, so that its action does nothing.
    static void selectQuietly(QRadioButton& radio, QRadioButton& partner);
    void fillLuminanceFields(bool measured);
    void typedLuminance(QLineEdit& field, void (plugins::GammaObject::*forgetFileValue)(double));
    void showTypedLuminance(QLineEdit& field);
    void setAmbientLevel(const QString& level);
    ui::ConfirmRequest yesNo(const QString& message) const;

    const ui::builder::BuildContext m_context;
    ExpertConsoleParts m_parts;
    ui::builder::ControlTable m_controls;
    TargetPopupsPanel m_targets{m_parts.popups,
                                {[this] { return GammaPopup(); }, [this] { return WhitepointPopup(); }}};
    bool fExpandedAmbientLight = false;
    bool fExpandedBasics = false;
};

}  // namespace zentyr::pages
