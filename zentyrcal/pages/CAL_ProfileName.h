#pragma once
// Wizard page 2: naming and saving the new profile with the embedded save pane, and how often
// the menu-bar utility reminds the user to recalibrate. Next stays disabled until the current
// display's profile has been saved here; the save shows the created pane where the reminder
// group stood. The reminder is written to the utility's preferences as soon as it is chosen.
#include "zentyrcal/app/WizardPage.h"
#include "zentyrcal/pages/ProfileCreatedControl.h"
#include "zentyrcal/pages/ProfileSaveControl.h"
#include "zentyrcal/pages/ProfileSaveWorld.h"

#include "common/ui/DialogService.h"
#include "common/ui/builder/BuildContext.h"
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
    QLabel* ScreenTitle() const { return m_controls.get<QLabel>(u"ScreenTitle"); }
    QLabel* StaticText2() const { return m_controls.get<QLabel>(u"StaticText2"); }
    ui::builder::RectangleShape* Rectangle3() const { return rectangle(u"Rectangle3"); }
    ui::builder::RectangleShape* Rectangle4() const { return rectangle(u"Rectangle4"); }
    ProfileSaveControl* ProfileSaveControl1() const
    {
        return m_controls.get<ProfileSaveControl>(u"ProfileSaveControl1");
    }
    ui::builder::RectangleShape* RecalibrationRectangle() const { return rectangle(u"RecalibrationRectangle"); }
    ui::builder::PopupMenu* mRecalMenu() const { return m_controls.get<ui::builder::PopupMenu>(u"mRecalMenu"); }
    QLabel* TargetLumValuesGroupText() const { return m_controls.get<QLabel>(u"TargetLumValuesGroupText"); }
    ui::builder::RectangleShape* CongratulationsRectangle() const { return rectangle(u"CongratulationsRectangle"); }
    ProfileCreatedControl* ProfileCreatedControl1() const
    {
        return m_controls.get<ProfileCreatedControl>(u"ProfileCreatedControl1");
    }
    const ui::builder::ControlTable& controls() const { return m_controls; }

    // Handlers.
    void ProfileSaveControl1_OnSave(ProfileSaveControl* sender);
    void mRecalMenu_Change();
    void Event_Open();

private:
    ui::builder::RectangleShape* rectangle(QStringView name) const
    {
        return m_controls.get<ui::builder::RectangleShape>(name);
    }
    void setNextEnabled(bool enabled) const;

    ui::builder::ControlTable m_controls;
    ui::DialogService& m_dialogs;
    ProfileSaveWorld& m_world;
};

}  // namespace zentyr::pages
