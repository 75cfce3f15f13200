#pragma once
// Wizard page 2: naming and saving the new profile with the embedded save pane, and how often
// the menu-bar utility reminds the user to recalibrate. Next stays disabled until the current
// display's profile has been saved here; the save shows the created pane where the reminder
// group stood. The reminder is written to the utility's preferences as soon as it is chosen.
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/pages/ProfileCreatedControl.h"
#include "zentyrcal/pages/ProfileSaveControl.h"
#include "zentyrcal/wizard/ProfileSaveWorld.h"

#include "common/ui/DialogService.h"
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/ControlTable.h"
#include "common/ui/builder/PopupMenu.h"

#include <QLabel>

namespace zentyr::pages {

class CAL_ProfileName : public app::WizardPage {
    Q_OBJECT
public:
    static constexpr int kNumber = 2;
    static constexpr int kSavedGroupTop = 270;

    CAL_ProfileName(const ui::builder::BuildContext& context, ui::DialogService& dialogs, ProfileSaveWorld& world,
                    QWidget* parent = nullptr);

    static bool IsEventImplemented(QStringView event);
    // The reminder table: the row that shows stored days, and the days a row writes.
    static int rowOfDays(int64_t days);
    static int64_t daysOfRow(int row);

    void OnSetActive() override;
    bool OnKillActive() override;
    void OnButtonClick(bool& cancel, int type) override;

    // Accessors, in the order of the table.
    ZENTYR_CONTROL(QLabel, ScreenTitle)
    ZENTYR_CONTROL(QLabel, StaticText2)
    ZENTYR_CONTROL(ui::builder::RectangleShape, Rectangle3)
    ZENTYR_CONTROL(ui::builder::RectangleShape, Rectangle4)
    ZENTYR_CONTROL(ProfileSaveControl, ProfileSaveControl1)
    ZENTYR_CONTROL(ui::builder::RectangleShape, RecalibrationRectangle)
    ZENTYR_CONTROL(ui::builder::PopupMenu, mRecalMenu)
    ZENTYR_CONTROL(QLabel, TargetLumValuesGroupText)
    ZENTYR_CONTROL(ui::builder::RectangleShape, CongratulationsRectangle)
    ZENTYR_CONTROL(ProfileCreatedControl, ProfileCreatedControl1)
    const ui::builder::ControlTable& controls() const { return m_controls; }

    // Handlers.
    void ProfileSaveControl1_OnSave(ProfileSaveControl* sender);
    void mRecalMenu_Change();
    void Event_Open();

private:
    void setNextEnabled(bool enabled) const;

    ui::builder::ControlTable m_controls;
    ui::DialogService& m_dialogs;
    ProfileSaveWorld& m_world;
};

}  // namespace zentyr::pages
