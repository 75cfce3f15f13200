#pragma once
// Wizard page 43, on the display-matching track only: the common target is named and saved as
// a target file with the embedded save pane before the matched displays are calibrated. Next
// stays disabled until a target has been saved here while the current display was current;
// the save shows the created pane with the file's path. The page writes no file itself.
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/pages/TargetCreatedControl.h"
#include "zentyrcal/pages/TargetSaveControl.h"
#include "zentyrcal/wizard/TargetSaveWorld.h"

#include "common/ui/DialogService.h"
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/ControlTable.h"

#include <QHash>
#include <QLabel>

namespace zentyr::pages {

class CAL_SaveTarget : public app::WizardPage {
    Q_OBJECT
public:
    static constexpr int kNumber = 43;

    CAL_SaveTarget(const ui::builder::BuildContext& context, ui::DialogService& dialogs, TargetSaveWorld& world,
                   QWidget* parent = nullptr);

    static bool IsEventImplemented(QStringView event);
    // Shared by the class (WizardState::isTargetSaved): by display id, true once a target was
    // saved here while that display was current; made afresh when a page of the class opens.
    QHash<uint32_t, bool>& isProfileSaved() const;

    void OnSetActive() override;
    bool OnKillActive() override;
    void OnButtonClick(bool& cancel, int type) override;

    // Accessors, in the order of the table.
    ZENTYR_CONTROL(QLabel, ScreenTitle)
    ZENTYR_CONTROL(QLabel, StaticText2)
    ZENTYR_CONTROL(ui::builder::RectangleShape, Rectangle3)
    ZENTYR_CONTROL(ui::builder::RectangleShape, CongratulationsRectangle)
    ZENTYR_CONTROL(TargetCreatedControl, TargetCreatedControl1)
    ZENTYR_CONTROL(ui::builder::RectangleShape, Rectangle4)
    ZENTYR_CONTROL(TargetSaveControl, TargetSaveControl1)
    const ui::builder::ControlTable& controls() const { return m_controls; }

    // Handlers.
    void TargetSaveControl1_OnSave();
    void Event_Open();

private:
    void setNextEnabled(bool enabled) const;
    // Lutorix.GetMonitorHandle of Globals.gGamma; 0 without one.
    uint32_t currentDisplay() const;
    QString otherTarget() const;

    ui::builder::ControlTable m_controls;
};

}  // namespace zentyr::pages
