#pragma once
// The two name dialogs: ProfileName (the name of a profile, asked for by the calibration
// library) and RenameDisplay (the name the user gives a display). Both are fixed 500 x 240
// movable modal windows without title-bar buttons, centred on the screen of the window in
// front, one field, Cancel and OK; neither button is a default or cancel button, so Return,
// Enter and Escape push nothing. OK and Cancel hide the window so that the field can still be
// read. The class-level DoModal goes through the dialog service and replaces the caller's name
// with the field's text whichever button ended the dialog.
#include "common/ui/CopyPasteTextField.h"
#include "common/ui/DialogService.h"
#include "common/ui/HackWindow.h"
#include "common/ui/builder/ControlAccess.h"

#include <QLabel>
#include <QPushButton>

namespace zentyr::ui {

namespace builder {
class Canvas;
}

// What both share: the button code, the buttons, the title and the centring.
class NameDialog : public HackWindow {
    Q_OBJECT
public:
    static constexpr int kOK = NameAnswer::kOk, kCancel = NameAnswer::kCancel;

    int m_Msg = 0;  // 0 until a button is pressed, then 1 OK or 2 Cancel

    ZENTYR_CONTROL(QPushButton, m_OK)
    ZENTYR_CONTROL(QPushButton, m_Cancel)
    // The field being edited.
    virtual CopyPasteTextField* field() const = 0;
    // The caller's name in the dialog before it is shown.
    virtual void start(const QString& name) = 0;

    void m_OK_Action();
    void m_Cancel_Action();

    // Shows the window modally until a button hides it; the answer as the field was left.
    NameAnswer runModal();

protected:
    using HackWindow::HackWindow;
    void onOpen() override;
};

class ProfileName : public NameDialog {
    Q_OBJECT
public:
    // The picture is the dialogs' colorimeter icon.
    ProfileName(const DialogContext& context, const QPixmap& icon, QWidget* parent = nullptr);

    /// Edits name in the dialog; name then holds the field. 1 OK, 2 Cancel.
    static int DoModal(DialogService& dialogs, QString& name);

    ZENTYR_CONTROL(QLabel, m_Message)
    builder::Canvas* Canvas1() const;
    ZENTYR_CONTROL(CopyPasteTextField, m_Name)
    CopyPasteTextField* field() const override { return m_Name(); }
    void start(const QString& name) override;
};

class RenameDisplay : public NameDialog {
    Q_OBJECT
public:
    explicit RenameDisplay(const DialogContext& context, QWidget* parent = nullptr);

    /// Edits a display's name; name then holds the field. 1 OK, 2 Cancel.
    static int DoModal(DialogService& dialogs, QString& name);

    ZENTYR_CONTROL(QWidget, GroupBox1)
    ZENTYR_CONTROL(QLabel, m_Title1)
    ZENTYR_CONTROL(QLabel, m_Title2)
    ZENTYR_CONTROL(QLabel, m_OldName)
    ZENTYR_CONTROL(CopyPasteTextField, m_NewName)
    ZENTYR_CONTROL(QLabel, ScreenTitle)
    CopyPasteTextField* field() const override { return m_NewName(); }

    // The old name and the field both start with the caller's name; the focus is in the field.
    void start(const QString& name) override;

protected:
    void onOpen() override;
};

}  // namespace zentyr::ui
