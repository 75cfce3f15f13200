#pragma once
// Wizard page 4: the choice between the step-by-step assistant, display matching and the
// expert console. The choice is left in WizardState (workflowWizard, workflowStudio) for the
// page order to read when Next leaves the page.
#include "zentyrcal/app/WizardPage.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include "common/ui/builder/BuildContext.h"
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
    QLabel* ScreenTitle() const { return label(u"ScreenTitle"); }
    ui::builder::RectangleShape* m_WorkflowRect(int index) const;
    QLabel* AssistantDescription() const { return label(u"AssistantDescription"); }
    QWidget* AssistantIcon() const { return m_controls.widget(u"AssistantIcon"); }
    QLabel* AssistantTitle() const { return label(u"AssistantTitle"); }
    QRadioButton* m_WhatNext(int index) const { return m_controls.get<QRadioButton>(u"m_WhatNext", index); }
    QLabel* StaticText7() const { return label(u"StaticText7"); }
    QLabel* AssistantDescription1() const { return label(u"AssistantDescription1"); }
    QWidget* StudioIcon() const { return m_controls.widget(u"StudioIcon"); }
    QLabel* AssistantTitle1() const { return label(u"AssistantTitle1"); }
    QWidget* ExpertIcon() const { return m_controls.widget(u"ExpertIcon"); }
    QLabel* ExpertTitle() const { return label(u"ExpertTitle"); }
    QLabel* ExpertDescription() const { return label(u"ExpertDescription"); }
    const ui::builder::ControlTable& controls() const { return m_controls; }

    // Handlers.
    bool m_WorkflowRect_MouseDown(int index, int x, int y);
    void m_WhatNext_Action(int index);
    void Event_Open();

    void SelectRect(int index) const { options().SelectRect(index); }
    void UnselectRects(int index) const { options().UnselectRects(index); }

private:
    QLabel* label(QStringView name) const { return m_controls.get<QLabel>(name); }
    OptionRows options() const;

    ui::builder::ControlTable m_controls;
};

}  // namespace zentyr::pages
