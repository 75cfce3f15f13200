#pragma once
// The before/after window on a further display: one more before/after page as its pane
// ProofPane, with the page's full layout, set up for that window's display. Declared as a
// window table; its overlay of texts and picture cache come later. It lives beside the page
// (not under zentyrcal/proof) because it holds the page class, which stands above the viewer.
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlTable.h"
#include "common/ui/builder/KindRegistry.h"

#include <QWidget>

class QMenuBar;

namespace zentyr::store {
class RecordGamma;
}
namespace zentyr::ui {
class DialogService;
}

namespace zentyr::pages {

class BeforeAfterWorld;
class CAL_BeforeAfter;

class ProofDialog : public QWidget {
    Q_OBJECT
public:
    ProofDialog(const ui::builder::BuildContext& context, ui::DialogService& dialogs, BeforeAfterWorld& world);
    ~ProofDialog() override;

    CAL_BeforeAfter* ProofPane() const;
    // The pane set up for the display (none: Globals.gGamma), its tab applied afresh.
    void Init(store::RecordGamma* gamma);
    void Show();
    void Close();
    void MenuBar(QMenuBar* bar);
    // The pane's unsaved-changes question; the window may always close.
    bool OnKillActive();

private:
    ui::builder::KindRegistry m_kinds;
    ui::builder::ControlTable m_controls;
    BeforeAfterWorld& m_world;
    QMenuBar* m_menuBar = nullptr;
};

}  // namespace zentyr::pages
