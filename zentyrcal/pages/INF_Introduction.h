#pragma once
// Wizard page 12, the home page: a checklist of four preparations (warm-up, room lighting,
// display controls, sensor connection) that must all be ticked before Next until it has been
// completed once (the preference "followSteps"); from then on the items show as plain text.
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include "common/ui/DialogService.h"
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/ControlTable.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace zentyr::pages {

class INF_Introduction : public app::WizardPage {
    Q_OBJECT
public:
    static constexpr int kNumber = 12;
    static constexpr int kItems = 4;

    // dialogs: where the checklist's notice is shown.
    INF_Introduction(const ui::builder::BuildContext& context, ui::DialogService* dialogs, QWidget* parent = nullptr);

    static bool IsEventImplemented(QStringView event);

    void OnSetActive() override;
    bool OnKillActive() override;
    void OnButtonClick(bool& cancel, int type) override;

    // Accessors, by control name.
    ui::builder::RectangleShape* rectangle(QStringView name) const
    {
        return controlLookup(m_controls).get<ui::builder::RectangleShape>(name);
    }
    QLabel* label(QStringView name) const { return controlLookup(m_controls).get<QLabel>(name); }
    ZENTYR_CONTROL_ARRAY(QCheckBox, CheckBox1)
    ZENTYR_CONTROL(QPushButton, HelpButton)
    ZENTYR_CONTROL(QLabel, LearnCM)
    const ui::builder::ControlTable& controls() const { return m_controls; }

    // Handlers.
    bool WarmupRect_MouseDown(int, int, int) { return itemPressed(0); }
    bool LightingRect_MouseDown(int, int, int) { return itemPressed(1); }
    bool DisplayCtlsRect_MouseDown(int, int, int) { return itemPressed(2); }
    bool PluginRect_MouseDown(int, int, int) { return itemPressed(3); }
    void CheckBox1_Action(int index) { UpdateRect(index); }
    void HelpButton_Action() { WP_Help(); }
    void LearnCM_MouseEnter();
    void LearnCM_MouseExit();
    bool LearnCM_MouseDown(int, int, int);
    void Event_Open();
    // The two one-time text measurements; runs before the page's first paint.
    void Event_Paint();

    void UpdateRect(int index) const;

    bool fAdjustedItems = false;
    bool fAdjustedLabelSize = false;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool itemPressed(int item);
    bool checklistShown() const { return visibleFlag(CheckBox1(0)); }

    const ui::builder::BuildContext m_context;
    ui::DialogService* m_dialogs;
    ui::builder::ControlTable m_controls;
};

}  // namespace zentyr::pages
