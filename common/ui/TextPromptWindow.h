#pragma once
// The prompt window in its two forms: the general prompt (a message, or one line of reply
// with a default text, OK and optionally Cancel, centred on a screen by index) and the
// what's-new notice (larger, titled, OK alone or Learn More and Cancel, its text above the
// buttons, the window taller for a long one). Return presses OK; there is no close box, so only
// the buttons end it; Escape presses OK where it stands alone, and Cancel in the notice (the
// prompt's Cancel takes no key).
// Built and shown by its constructors; OK and Cancel record the outcome and hide it.
#include "common/ui/DialogContext.h"
#include "common/ui/DialogService.h"
#include "common/ui/HackWindow.h"
#include "common/ui/builder/ControlTable.h"

#include <QPixmap>
#include <QRect>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zentyr::ui {

// Where the window is centred on a screen's full rectangle: each half difference truncated
// toward zero.
QPoint centredTopLeft(const QRect& screen, QSize window);

class TextPromptWindow : public PaintedDialog {
    Q_OBJECT
public:
    /// The screen rectangle by index (0 the main screen); none for a screen not attached.
    using ScreenByIndex = std::function<std::optional<QRect>(int64_t index)>;
    /// The framework's list of screens.
    static std::optional<QRect> attachedScreen(int64_t index);

    // The captions and icon: the calibration program's by default, the utility's when it
    // passes its own.
    struct Look {
        PromptCaptions captions{};
        QPixmap icon{};
        ScreenByIndex screens = &TextPromptWindow::attachedScreen;
    };

    /// The general prompt.
    TextPromptWindow(const DialogContext& context, const PromptRequest& request, const Look& look,
                     QWidget* parent = nullptr);
    /// The what's-new notice.
    TextPromptWindow(const DialogContext& context, const WhatsNewRequest& request, const Look& look,
                     QWidget* parent = nullptr);

    bool DidCancel() const { return m_cancelled; }
    QString Reply() const { return m_reply; }
    bool answered() const { return m_answered; }  // OK or Cancel ended it

    /// Centres the window on the screen by index; a screen not attached leaves it where it is.
    void DoCenterOnScreen(int64_t screenIndex);

    QLabel* PromptText() const;
    QLineEdit* ReplyText() const;
    QPushButton* OKButton() const;
    QPushButton* CancelButton() const;
    const builder::ControlTable& controls() const { return m_controls; }

    void OKButton_Action();
    void CancelButton_Action();

private:
    void buildWindow(const Look& look);
    // The prompt's label and the window made large enough for the whole text, long words broken
    // where they must be: taller, then wider, within the screen by index; beyond it the text
    // scrolls.
    void fitPromptToText(int64_t screenIndex);
    QString caption(const QString& key) const;

    const DialogContext& m_context;
    ScreenByIndex m_screens;
    builder::ControlTable m_controls;
    bool m_cancelled = false;
    bool m_answered = false;
    QString m_reply;
};

}  // namespace zentyr::ui
