#pragma once
// Wizard page 4: the choice between the step-by-step assistant, display matching and the
// expert console. The choice is left in WizardState (workflowWizard, workflowStudio) for the
// page order to read when Next leaves the page.
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/ControlTable.h"

#include <QLabel>

namespace zentyr::pages {

class INF_SelectInterface : public app::WizardPage {
    Q_OBJECT
public:
    static constexpr int kNumber = 4;

    explicit INF_SelectInterface(const ui::builder::BuildContext& context, QWidget* parent = nullptr);

    static bool IsEventImplemented(QStringView event);

    void OnSetActive() override;
    void OnButtonClick(bool& cancel, int type) override;

    // Accessors.
    ZENTYR_CONTROL(QLabel, ScreenTitle)
    ui::builder::RectangleShape* m_WorkflowRect(int index) const;
    ZENTYR_CONTROL(QLabel, AssistantDescription)
    ZENTYR_CONTROL(QWidget, AssistantIcon)
    ZENTYR_CONTROL(QLabel, AssistantTitle)
    ZENTYR_CONTROL_ARRAY(QRadioButton, m_WhatNext)
    ZENTYR_CONTROL(QLabel, StaticText7)
    ZENTYR_CONTROL(QLabel, AssistantDescription1)
    ZENTYR_CONTROL(QWidget, StudioIcon)
    ZENTYR_CONTROL(QLabel, AssistantTitle1)
    ZENTYR_CONTROL(QWidget, ExpertIcon)
    ZENTYR_CONTROL(QLabel, ExpertTitle)
    ZENTYR_CONTROL(QLabel, ExpertDescription)
    const ui::builder::ControlTable& controls() const { return m_controls; }

    // Handlers.
    bool m_WorkflowRect_MouseDown(int index, int x, int y);
    void m_WhatNext_Action(int index);
    void Event_Open();

    void SelectRect(int index) const { options().SelectRect(index); }
    void UnselectRects(int index) const { options().UnselectRects(index); }

private:
    OptionRows options() const;

    ui::builder::ControlTable m_controls;
};

}  // namespace zentyr::pages
