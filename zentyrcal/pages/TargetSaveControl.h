#pragma once
// The target save pane of the display-matching track: a name field and Save, embedded by the
// save-target page. On entry it proposes "UnisyncTarget" to an empty field; the field keeps
// out what file names may not hold as it comes (tabs stay). Save has the current display
// object write its target as <name>.tgt into the "Targets" folder of the preferences folder,
// keeps that file's path in "otherTarget" and raises OnSave. A write that failed is shown and
// raises nothing: the user can save again.
//
// The pane's Enabled belongs to the host, which sets it before each OnSetActive.
#include "common/ui/CopyPasteTextField.h"
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/Pane.h"
#include "zentyrcal/wizard/TargetSaveWorld.h"

#include <QPushButton>

namespace zentyr::ui {
class DialogService;
}
namespace zentyr::app {
class WizardPage;
}

namespace zentyr::pages {

class TargetSaveControl : public ui::builder::Pane {
    Q_OBJECT
public:
    static constexpr const char* kKind = "TargetSaveControl";
    static constexpr int kWidth = 503, kHeight = 60;

    TargetSaveControl(const ui::builder::BuildContext& context, QWidget* parent = nullptr);

    // The host page (its sheet, main window and the application), the world and the dialogs;
    // set by the host before the first entry.
    void setHost(app::WizardPage& page, TargetSaveWorld& world, ui::DialogService& dialogs);

    // Accessors.
    ZENTYR_CONTROL(QPushButton, SaveButton)
    ZENTYR_CONTROL(ui::CopyPasteTextField, m_ProfileName)

    // Handlers.
    void SaveButton_Action();
    bool m_ProfileName_KeyDown(int index, const QString& key);
    void m_ProfileName_TextChange();
    void Event_Open() { update(); }

    bool OnKillActive();
    void OnSetActive();

signals:
    void OnSave();

protected:
    // Event_Activate: the window that holds the pane became active.
    bool event(QEvent* event) override;

private:
    void beep() const;
    // The box of a write that failed; the page and its sheet are there.
    ui::FailureBox writeErrorBox() const;

    ui::builder::BuildContext m_context;
    app::WizardPage* m_page = nullptr;
    TargetSaveWorld* m_world = nullptr;
    ui::DialogService* m_dialogs = nullptr;
};

// A target's name cleaned for its file: the refused characters gone, then a final ".tgt" or
// ".crv" (any letter case) cut off (Utils.ValidateFileName, Popups.RemoveSuffix).
QString cleanTargetName(QString name);

}  // namespace zentyr::pages
