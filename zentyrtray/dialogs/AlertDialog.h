#pragma once
// The utility's own message box: a dark, resizable window floating above every application,
// with the icon, the message in a white scrolling text area, OK, an optional Cancel and an
// optional "Don't show this again" box. Ending it (a button, its keys, Dispose or the dismissal
// timer) records how it ended and hides it, which ends its modal show; the results stay
// readable while its owner holds it. Escape presses Cancel, or OK when OK is the only button.
#include "zentyrtray/dialogs/UtilityWindowServices.h"

#include "common/ui/HackWindow.h"
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/ControlTable.h"

class QCheckBox;
class QPushButton;
class QTextEdit;

namespace zentyr::ui::builder {
class Canvas;
}

namespace zentyr::tray {

class AlertDialog : public ui::PaintedDialog {
    Q_OBJECT
public:
    // Without the box.
    AlertDialog(const ui::builder::BuildContext& context, UtilityWindowServices& app, const QString& message,
                bool showCancel);
    // With the box, ticked as given.
    AlertDialog(const ui::builder::BuildContext& context, UtilityWindowServices& app, const QString& message,
                bool ticked, bool showCancel);

    bool DidCancel() const { return fCancelled; }
    bool DontShow() const { return fDontShowChecked; }
    // Records the outcome and the box's state, then hides the window.
    virtual void DisposeFromButton(bool cancelled);
    // Ends the alert as OK does.
    void Dispose() { DisposeFromButton(false); }

    ui::builder::Canvas* AlertCanvas() const;
    QPushButton* OKButton() const;
    QPushButton* CancelButton() const;
    QCheckBox* DontShowBox() const;
    QTextEdit* AlertText() const;
    const ui::builder::ControlTable& controls() const { return m_controls; }

    void OKButton_Action() { DisposeFromButton(false); }
    void CancelButton_Action() { DisposeFromButton(true); }
    void Event_Open();

private:
    // Among the children: the window's and its controls' Open handlers run inside the build,
    // before its table is handed back.
    ui::builder::ControlLookup controlLookup(const ui::builder::ControlTable&) const
    {
        return ui::builder::ControlLookup::amongChildren(*this);
    }
    AlertDialog(const ui::builder::BuildContext& context, UtilityWindowServices& app);
    void showCancel(bool shown);

    UtilityWindowServices& m_app;
    ui::builder::ControlTable m_controls;
    bool fCancelled = false;
    bool fDontShowChecked = false;
};

}  // namespace zentyr::tray
