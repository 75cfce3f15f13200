#pragma once
// The modal prompt for one line of text: an icon, a prompt, a borderless field with a
// character limit (and an optional input mask), OK (Return) and Cancel (no key), centred on
// the current display object's display, or on the main screen without one. Built, placed and
// shown by its constructor; OK and Cancel record the outcome and hide it.
#include "common/ui/DialogContext.h"
#include "common/ui/DialogService.h"
#include "common/ui/builder/ControlTable.h"

#include "common/ui/HackWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zentyr::ui {

class TextPromptWindowModal : public PaintedDialog {
    Q_OBJECT
public:
    TextPromptWindowModal(const DialogContext& context, const TextPromptRequest& request, const QPixmap& icon,
                          QWidget* parent = nullptr);

    bool DidCancel() const { return m_cancelled; }
    QString Reply() const { return m_reply; }
    bool answered() const { return m_answered; }  // OK or Cancel ended it
    void DoHideMenuItems() {}

    QLabel* PromptText() const;
    QLineEdit* ProfileNameText() const;
    QPushButton* OKButton() const;
    QPushButton* CancelButton() const;
    const builder::ControlTable& controls() const { return m_controls; }

    void ProfileNameText_TextChange();
    void OKButton_Action();
    void CancelButton_Action();

private:
    const DialogContext& m_context;
    builder::ControlTable m_controls;
    bool m_cancelled = false;
    bool m_answered = false;
    QString m_reply;
    int m_maxTextEntryLength = 0;
};

}  // namespace zentyr::ui
