#pragma once
// Wizard page 25: what kind of display the current display is. Of its four rows (desktop,
// CRT, laptop, projector) the layout shows three; the CRT row stays hidden but still shows a
// stored CRT. Leaving with Next stores the type and, when it changed or at user-interface
// level 0, the defaults of the type in the current display object, then marks the record
// "FullCAL" and writes it. Back stores nothing. The embedded display chooser stays hidden
// here; the page answers it as any host does.
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/pages/MultimonitorWizardPage.h"
#include "zentyrcal/pages/SelectMonitorControl.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/ControlTable.h"

#include <QLabel>

namespace zentyr::ui {
class DialogService;
}

namespace zentyr::plugins {
class GammaObject;
}

namespace zentyr::pages {

class TGT_MonitorType : public app::WizardPage, public MultimonitorWizardPage {
    Q_OBJECT
public:
    static constexpr int kNumber = 25;
    static constexpr int kRows = 4;

    TGT_MonitorType(const ui::builder::BuildContext& context, ui::DialogService* dialogs, QWidget* parent = nullptr);

    // The type code a row stores (0 → 0, 1 → 1, 2 → 3, 3 → 2) and the row of a type code
    // (-1 for none).
    static int typeOfRow(int row);
    static int rowOfType(int64_t type);

    void OnSetActive() override;
    bool OnKillActive() override;
    bool IsMonitorChanged() override;
    void OnMonitorSelectPopupChange() override;
    bool ValidateNewGammaObject() const { return true; }

    // Accessors.
    ZENTYR_CONTROL(QLabel, ScreenTitle)
    ui::builder::RectangleShape* m_monitorTypeRect(int index) const;
    QRadioButton* m_MonitorType(int index) const;
    ZENTYR_CONTROL(QWidget, LCDIcon)
    ZENTYR_CONTROL(QLabel, LCDMonitorTypeText)
    ZENTYR_CONTROL(QWidget, CRTIcon)
    ZENTYR_CONTROL(QLabel, CRTMonitorTypeText)
    ZENTYR_CONTROL(QWidget, LaptopIcon)
    ZENTYR_CONTROL(QLabel, LapTopText)
    ZENTYR_CONTROL(QWidget, ProjectorIcon)
    ZENTYR_CONTROL(QLabel, ProjectorText)
    ZENTYR_CONTROL(QLabel, BeforeYouBegin)
    ZENTYR_CONTROL(ui::builder::LineShape, Line1)
    ui::builder::RectangleShape* m_SelectDisplayRect() const;
    SelectMonitorControl* m_selectMonitorControl() const;
    ZENTYR_CONTROL(QLabel, StaticText1)
    const ui::builder::ControlTable& controls() const { return m_controls; }

    // Handlers.
    bool m_monitorTypeRect_MouseDown(int index, int x, int y);
    void m_MonitorType_Action(int index);
    void m_selectMonitorControl_Open();
    void Event_Open();

    void selectCurrentRect();
    void SelectRect(int index) const { options().SelectRect(index); }
    void UnselectRects(int index) const { options().UnselectRects(index); }
    void ZentyrCLayout();

private:
    OptionRows options() const;
    void SetDefaults(plugins::GammaObject& gamma, int64_t type);

    ui::builder::ControlTable m_controls;
    ui::builder::BuildContext m_context;
    ui::DialogService* m_dialogs;
};

}  // namespace zentyr::pages
