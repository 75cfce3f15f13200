#pragma once
// Wizard page 53: which of several attached displays the wizard works on. The embedded display
// chooser commits every pick at once (from the end of the first entry on), so the main window
// moves to a picked display straight away, after asking for any but the tracker's first.
// Leaving forward lets the chooser confirm the choice when there are several displays, stores
// "suctionCup" False unless the display is a CRT, and shows Back again (hidden on entry in
// program mode -1).
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/pages/MultimonitorWizardPage.h"
#include "zentyrcal/pages/SelectMonitorControl.h"

#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/ControlTable.h"

#include <QLabel>

namespace zentyr::ui {
class DialogService;
}

namespace zentyr::pages {

class TGT_Monitor : public app::WizardPage, public MultimonitorWizardPage {
    Q_OBJECT
public:
    static constexpr int kNumber = 53;

    TGT_Monitor(const ui::builder::BuildContext& context, ui::DialogService* dialogs, QWidget* parent = nullptr);

    static bool IsEventImplemented(QStringView event);

    // True when more than one display was attached at the latest entry.
    bool multipleMonitors = false;

    bool IsMonitorChanged() override { return m_selectMonitorControl()->IsMonitorChanged(); }
    bool OnKillActive() override;
    void OnSetActive() override;
    void OnButtonClick(bool& cancel, int type) override { Event_OnButtonClick(cancel, type); }
    void OnMonitorSelectPopupChange() override {}

    // Accessors.
    ZENTYR_CONTROL(QLabel, ScreenTitle)
    ZENTYR_CONTROL(QLabel, BeforeYouBegin)
    ZENTYR_CONTROL(ui::builder::RectangleShape, m_SelectDisplayRect)
    ZENTYR_CONTROL(SelectMonitorControl, m_selectMonitorControl)
    ZENTYR_CONTROL(QLabel, StaticText1)
    const ui::builder::ControlTable& controls() const { return m_controls; }

    // Handlers.
    void m_selectMonitorControl_Open();
    void Event_OnButtonClick(bool&, int) {}
    void Event_Open() {}

private:
    ui::builder::ControlTable m_controls;
    ui::DialogService* m_dialogs;
};

}  // namespace zentyr::pages
