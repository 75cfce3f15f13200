#pragma once
// Wizard page 51: who made the current display and which model it is. Entering proposes them
// from the record, the monitor database, the display's name and its vendor id; Next checks
// that both are given, and leaving stores them in the record. Incomplete values are never
// stored, so "Please Make Selection" never becomes a manufacturer. Back stores nothing.
#include "zentyrcal/wizard/WizardPage.h"

#include "common/ui/CopyPasteTextField.h"
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/ControlTable.h"
#include "common/ui/builder/PopupMenu.h"

#include <QLabel>

namespace zentyr::ui {
class DialogService;
}

namespace zentyr::pages {

class TGT_MakeModel : public app::WizardPage {
    Q_OBJECT
public:
    static constexpr int kNumber = 51;
    static constexpr int kAppleRow = 3;

    TGT_MakeModel(const ui::builder::BuildContext& context, ui::DialogService* dialogs, QWidget* parent = nullptr);

    void OnSetActive() override;
    bool OnKillActive() override;
    void OnButtonClick(bool& cancel, int type) override;

    ZENTYR_CONTROL(QLabel, ScreenTitle)
    ZENTYR_CONTROL(QLabel, MakeModel_)
    ZENTYR_CONTROL(QLabel, Make_)
    ZENTYR_CONTROL(QLabel, Model_)
    ZENTYR_CONTROL(ui::builder::PopupMenu, ManufPopup)
    ZENTYR_CONTROL(ui::CopyPasteTextField, ModelField)
    const ui::builder::ControlTable& controls() const { return m_controls; }

    void Event_Open();
    void ManufPopup_Change();
    void SetManufacturerPopup(const QString& make);
    void SetModelPopup(const QString& model) { ModelField()->setText(model); }

    bool mNext = true;
    int mCount = 0;
    int mOldManufIndex = 0;

private:
    // The popup shows a manufacturer and the field is not empty.
    bool complete() const;

    ui::builder::ControlTable m_controls;
    ui::DialogService* m_dialogs;
};

}  // namespace zentyr::pages
