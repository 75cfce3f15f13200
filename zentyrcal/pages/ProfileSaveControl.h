#pragma once
// The profile save pane: a name field and Save, embedded by the profile-name page. On entry it
// proposes a name from the display's record; the field keeps out what file names may not hold
// as it comes; Save keeps the single-byte characters, has the display object write the profile
// and make it the display's, carries display tuning in force over to it, stamps the record,
// sends the opt-in report when sharing is on and raises OnSave last.
//
// The pane's Enabled belongs to the host, which sets it before each OnSetActive; the pane
// never disables itself after a save, so another press saves again. A double or triple click
// is one press, and a press while a save runs is that save's.
#include "common/ui/CopyPasteTextField.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/Pane.h"
#include "zentyrcal/wizard/ProfileSaveWorld.h"

#include <QPushButton>

namespace zentyr::ui {
class DialogService;
}
namespace zentyr::app {
class WizardPage;
}

namespace zentyr::pages {

class ProfileSaveControl : public ui::builder::Pane {
    Q_OBJECT
public:
    static constexpr const char* kKind = "ProfileSaveControl";
    static constexpr int kWidth = 503, kHeight = 60;
    // App.AllowEventsFor after the write: one second of 1/60 s ticks.
    static constexpr int64_t kPauseTicks = 60;
    static constexpr int kErrorPlacement = 6;  // DisplayStrError's

    ProfileSaveControl(const ui::builder::BuildContext& context, QWidget* parent = nullptr);

    // The host page (its sheet, main window and the application), the world and the dialogs;
    // set by the host before the first entry.
    void setHost(app::WizardPage& page, ProfileSaveWorld& world, ui::DialogService& dialogs);

    // Accessors.
    ZENTYR_CONTROL(QPushButton, SaveButton)
    ZENTYR_CONTROL(ui::CopyPasteTextField, m_ProfileName)

    // Handlers.
    void SaveButton_Action() { OnSaveButton(); }
    bool m_ProfileName_KeyDown(int index, const QString& key);
    void m_ProfileName_TextChange();
    void Event_Open() { update(); }

    bool OnKillActive();
    void OnSaveButton();
    void OnSetActive();

signals:
    void OnSave(ProfileSaveControl* sender);

protected:
    // Event_Activate: the window that holds the pane became active.
    bool event(QEvent* event) override;

private:
    int32_t SaveProfile(plugins::IGamma& gamma, const QString& name, QStringList& libraryReports);
    void showSaveFailure(plugins::IGamma& gamma, const QString& name, int32_t result, const QStringList& libraryReports);
    void beep() const;

    app::WizardPage* m_page = nullptr;
    ProfileSaveWorld* m_world = nullptr;
    ui::DialogService* m_dialogs = nullptr;
    bool m_saving = false;
};

}  // namespace zentyr::pages
