#pragma once
// The modal message box: a picture, a message, OK (the default button), an optional Cancel
// (bound to no key) and an optional "Don't show this again" box. Unless asked to stay on the
// main screen it is centred on the given display; without a display object it is centred on
// the main screen. Its buttons only record the outcome and hide it; the creator reads
// DidCancel and DontShow afterwards.
#include "common/ui/DialogContext.h"
#include "common/ui/DialogService.h"
#include "common/ui/builder/ControlTable.h"

#include "common/ui/HackWindow.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace zentyr::ui {

class AlertDialog : public PaintedDialog {
    Q_OBJECT
public:
    // The three forms: request.offerDontShow chooses the box, request.display the display.
    AlertDialog(const DialogContext& context, const AlertRequest& request, const QPixmap& icon,
                QWidget* parent = nullptr);

    bool DidCancel() const { return m_cancelled; }
    bool DontShow() const { return m_dontShowChecked; }
    void DoEnlarge();

    QLabel* AlertText() const;
    QPushButton* OKButton() const;
    QPushButton* CancelButton() const;
    QCheckBox* DontShowBox() const;
    QLabel* DontShowText() const;
    const builder::ControlTable& controls() const { return m_controls; }

    void OKButton_Action();
    void CancelButton_Action();
    bool DontShowText_MouseDown(int index, int x, int y);

private:
    void ended(bool cancelled);

    const DialogContext& m_context;
    builder::ControlTable m_controls;
    bool m_cancelled = false;
    bool m_dontShowChecked = false;
    int m_enlargeAmount = 0;
};

}  // namespace zentyr::ui
