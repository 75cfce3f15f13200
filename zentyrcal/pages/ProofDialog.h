#pragma once
// The before/after window on a further display: one more before/after page as its pane
// ProofPane, with the page's full layout, set up for that window's display. Declared as a
// window table. It lives beside the page (not under zentyrcal/proof) because it holds the page
// class, which stands above the viewer. Only the page opens and closes these windows: a close
// request of the window manager is refused, so the page's list never holds a window gone.
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlTable.h"
#include "common/ui/builder/KindRegistry.h"
#include "zentyrcal/pages/CAL_BeforeAfter.h"

#include <QPointer>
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

// The page as the pane of a window: it reaches its window without keeping it alive.
class ProofPaneControl : public CAL_BeforeAfter {
    Q_OBJECT
public:
    using CAL_BeforeAfter::CAL_BeforeAfter;

    void SetOwnerWindow(QWidget* window) { m_ownerWindow = window; }
    QWidget* OwnerWindow() const { return m_ownerWindow; }
    int64_t Index() const { return m_index; }
    void SetIndex(int64_t index) { m_index = index; }

private:
    QPointer<QWidget> m_ownerWindow;
    int64_t m_index = 0;
};

class ProofDialog : public QWidget {
    Q_OBJECT
public:
    ProofDialog(const ui::builder::BuildContext& context, ui::DialogService& dialogs, BeforeAfterWorld& world);
    ~ProofDialog() override;

    ProofPaneControl* ProofPane() const;
    // The pane set up for the display (none: Globals.gGamma), its tab applied afresh.
    void Init(store::RecordGamma* gamma);
    void Show();
    // The page's closing; the only one the window takes.
    void Close();
    void MenuBar(QMenuBar* bar);
    // The pane's unsaved-changes question; the window may always close.
    bool OnKillActive();
    void SetImageIndex(int64_t index);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Event_Open();

    ui::builder::KindRegistry m_kinds;
    ui::builder::ControlTable m_controls;
    BeforeAfterWorld& m_world;
    QMenuBar* m_menuBar = nullptr;
    bool m_closing = false;
};

}  // namespace zentyr::pages
