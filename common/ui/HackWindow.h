#pragma once
// The dark base of the dialogs and tool windows. Once the builder has made the controls, the
// window's own background is switched off and onOpen runs, before a window shown at its
// creation shows; every paint fills the whole window and one pixel more with the dialog
// colour before onPaint; after the window has lost and regained the focus it repaints itself
// and, only when the main window exists, the main window too. No subclass hears of a
// deactivation.
#include "common/ui/DialogContext.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QDialog>

namespace zentyr::ui {

inline constexpr uint32_t kDialogBackColour = 0x2F2F2F;  // App.GetCustomBackColor

// The dark dialog look, painted by the window itself (also by the alert and the prompt).
void paintDialogBackground(const QWidget& window, QPainter& painter);

// The alert and the prompt derive from the framework's window, not from HackWindow, and
// paint the same background themselves, again on every activation.
class PaintedDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

class HackWindow : public QDialog {
    Q_OBJECT
public:
    explicit HackWindow(const DialogContext& context, QWidget* parent = nullptr);

    bool lostFocus() const { return m_lostFocus; }
    int redrawsOnReactivation() const { return m_reactivationRedraws; }
    const builder::ControlTable& controls() const { return m_controls; }

protected:
    // Builds the window from its tables, opens it, then shows it when its record says so: a
    // place set on opening is then the frame's, as the window manager frames a new window
    // (once shown, a move before the frame is known places the content there).
    template <class W, class... Bindings>
    void buildFrom(W& self, const builder::WindowSpec& spec, builder::ControlTables tables, const Bindings&... bindings)
    {
        builder::WindowSpec unshown = spec;
        unshown.visibleAtCreation = false;
        m_controls = builder::build(self, m_context.build, unshown, tables, bindings...);
        openFromTables();
        if (spec.visibleAtCreation)
            self.show();
    }

    virtual void onOpen() {}
    virtual void onPaint(QPainter&) {}
    virtual void onActivate() {}

    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

    const DialogContext& m_context;
    builder::ControlTable m_controls;

private:
    void openFromTables();  // not QDialog::open, which shows the window
    bool m_lostFocus = false;
    int m_reactivationRedraws = 0;
};

}  // namespace zentyr::ui
