#pragma once
// The manufacturer dialog: the name of a display maker missing from the make-and-model page's
// list. A fixed 350 x 175 movable modal window centred over the main window, the colorimeter
// picture, a prompt, one field that starts empty and focused, Cancel and OK; neither button is
// a default or cancel button, so Return, Enter and Escape push nothing. OK with an empty field
// answers as Cancel does; a name of blanks is a name. Buttons hide the window, so the field
// can still be read.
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

class ManufDialog : public HackWindow {
    Q_OBJECT
public:
    static constexpr int kOK = NameAnswer::kOk, kCancel = NameAnswer::kCancel;

    ManufDialog(const DialogContext& context, const QPixmap& icon, QWidget* parent = nullptr);

    /// Through the dialog service: 1 and the typed name, or 2.
    static NameAnswer Ask(DialogService& dialogs);

    int mMsg = kCancel;

    builder::Canvas* Canvas1() const;
    ZENTYR_CONTROL(QLabel, lblManuf)
    ZENTYR_CONTROL(CopyPasteTextField, m_Value)
    ZENTYR_CONTROL(QPushButton, PB_OK1)
    ZENTYR_CONTROL(QPushButton, PB_Cancel1)

    void PB_OK1_Action();
    void PB_Cancel1_Action();

    // The text never reaches the field: it always starts empty.
    int DoModal(const QString& text);
    QString GetValue() const { return m_Value()->text(); }
    void SetValue(const QString& text);

protected:
    void onOpen() override;
};

}  // namespace zentyr::ui
