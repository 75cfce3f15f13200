#pragma once
// The display chooser: a pane with one popup row per display of the tracker, which the pages
// of several steps embed as m_selectMonitorControl. Picking a display row makes it the
// application's current display at once (the tracker and gGamma), refreshes the open tool
// windows and tells the host page; leaving the host commits the choice by moving the main
// window onto that display, after asking unless it is the tracker's first. On the
// identification track the popup also offers to rename the current display.
//
// The popup's own visible flag guards the change handling: selections the chooser makes
// while it has hidden the popup are not handled.
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/Pane.h"
#include "common/ui/builder/PopupMenu.h"
#include "zentyrcal/pages/MultimonitorWizardPage.h"

#include <QCheckBox>
#include <QPointer>

namespace zentyr::ui {
class DialogService;
class StaticTextEX;
}  // namespace zentyr::ui

namespace zentyr::app {
class WizardApp;
class WizardPage;
class WizardSheet;
}  // namespace zentyr::app

namespace zentyr::pages {

class SelectMonitorControl : public ui::builder::Pane {
    Q_OBJECT
public:
    static constexpr const char* kKind = "SelectMonitorControl";
    static constexpr int kWidth = 253, kHeight = 20;

    SelectMonitorControl(const ui::builder::BuildContext& context, QWidget* parent = nullptr);

    // Properties.
    int mSelectedMonitor = 0;  // row of the committed display
    int m_oldGammaIndex = 0;   // row of the display the latest handled change selected
    QString m_additionalText;  // the never-calibrated mark; empty: no mark, no identification check
    MultimonitorWizardPage* m_ownerPage = nullptr;  // the host page, whose child the pane is
    bool m_switchImmidiately = false;               // commit every change at once

    // The host's dialog service (rename and move questions); set with the owner.
    void setDialogs(ui::DialogService* dialogs) { m_dialogs = dialogs; }
    // What the host page gives the pane when it opens: itself as the owner, the
    // never-calibrated mark and its dialog service.
    void hostedBy(MultimonitorWizardPage* owner, const QString& additionalText, ui::DialogService* dialogs)
    {
        m_ownerPage = owner;
        m_additionalText = additionalText;
        setDialogs(dialogs);
    }

    // Accessors.
    ZENTYR_CONTROL(QCheckBox, m_CalibrateThisDisplay)
    ZENTYR_CONTROL(ui::builder::PopupMenu, m_Monitor)
    ui::StaticTextEX* StaticTextEX1() const;

    // Handlers.
    void m_CalibrateThisDisplay_Action();
    void m_Monitor_Change();

    bool IsMonitorChanged() const { return mSelectedMonitor != m_oldGammaIndex; }
    bool OnKillActive();
    void OnSetActive();
    void SetToCurrentDisplay();
    void SetupSelectedDisplayPopup();
    void SetWidth(int width);

private:
    // The wizard page the pane stands in; nullptr when it stands in none.
    app::WizardPage* hostPage() const;
    app::WizardApp* app() const;
    app::WizardSheet* wizardSheet() const;
    // The main window while the host page stands in it.
    QWidget* mainWindow() const;
    // The row of the last display named like the current one; 0 when none is.
    int currentDisplayRow() const;
    // Hidden, the row selected, shown again: a selection the change handling does not see.
    void selectQuietly(int row);
    void selectRow(int row) { m_Monitor()->setCurrentIndex(row); }
    // Back to m_oldGammaIndex after the rename or separator row, without a change event.
    void reselectEarlierRow();
    void refreshToolWindows();
    void tickFromCurrentDisplay();
    void rename();
    bool needsIdentification(int row) const;

    ui::DialogService* m_dialogs = nullptr;
};

}  // namespace zentyr::pages
