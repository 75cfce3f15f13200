#pragma once
// The one way the programs show an alert, a text prompt, an OK/Cancel confirmation or an
// error. Every kind becomes one DialogRequest (buttons with the default and cancel roles the
// caller gives) that an implementation runs: QtDialogService in the programs,
// ScriptedDialogService in tests, which answers from a queue and records each request.
// Remembering a don't-show-again answer is the caller's business (its preferences store):
// the service only shows the box and reports how it was left.
#include <QString>
#include <QStringList>

#include <cstdint>

namespace zentyr::ui {

enum class DialogKind { Alert, TextPrompt, Confirm, Error };
const char* dialogKindName(DialogKind kind);

struct DialogRequest {
    DialogKind kind = DialogKind::Alert;
    QString title;
    QString message;
    QStringList details;       ///< further lines under the message (an error's place and code)
    QStringList buttons;       ///< captions, left to right
    int defaultButton = -1;    ///< pressed by Return or Enter; -1: none
    int cancelButton = -1;     ///< pressed by Escape; -1: none
    QString checkBoxText;      ///< empty: no check box
    bool checkBoxChecked = false;
    bool textField = false;
    QString defaultText;
    int maxTextLength = 0;     ///< 0: no limit
    QString suppressionKey;    ///< the don't-show-again preference key, for the record
    uint32_t display = 0;      ///< display to show on; 0: the main display
    int placement = 0;         ///< the caller's placement mode on that display
};

struct DialogOutcome {
    int button = -1;           ///< index into buttons; -1 when it closed without a button
    QString text;              ///< the text field as left
    bool checked = false;      ///< the check box as left
};

// An alert with the caller's buttons (AlertDialog).
struct AlertRequest {
    QString title;
    QString message;
    QStringList buttons;
    int defaultButton = 0;
    int cancelButton = -1;
    QString dontShowAgainText;  ///< empty: no check box
    bool dontShowAgainChecked = false;
    uint32_t display = 0;
    int placement = 0;
};
struct AlertAnswer {
    int button = -1;
    bool dontShowAgain = false;
};

// One line of text asked for, with OK and an optional Cancel.
struct TextPromptRequest {
    QString title;
    QString prompt;
    QString defaultText;
    int maxLength = 0;
    QString okCaption;
    QString cancelCaption;
    bool showCancel = true;
    bool escapeCancels = true;  ///< some prompts' Cancel does not answer Escape
    uint32_t display = 0;
    int placement = 0;
};
struct TextPromptAnswer {
    bool cancelled = true;      ///< true also when it closed without a button
    QString reply;              ///< empty unless OK was pressed
};

// The OK/Cancel confirmation (OKCancelDialog.DoModal).
struct ConfirmRequest {
    QString title;
    QString message;
    bool showCancel = true;
    QString cancelCaption;
    QString okCaption;
    bool useDontShowAgain = false;
    QString dontShowAgainText;
    QString suppressionKey;
    int defaultButton = 1;      ///< 2 makes Cancel the default (and the cancel) button
    uint32_t display = 0;
    int placement = 1;
};
struct ConfirmAnswer {
    static constexpr int kClosed = 0, kOk = 1, kCancel = 2;
    int code = kClosed;
    bool dontShowAgain = false;  ///< the box as left (false when not shown)
};

// An error with its place and code, OK and an optional Help button (DisplayErrorDial).
struct ErrorRequest {
    QString title;
    QString message;
    QString where;
    QString what;
    QString okCaption;
    QString helpCaption;        ///< empty: no Help button
    uint32_t display = 0;
    int placement = 0;
};
enum class ErrorAnswer { Closed, Ok, Help };

class DialogService {
public:
    virtual ~DialogService() = default;

    /// Shows one dialog modally and answers how it was left.
    virtual DialogOutcome run(const DialogRequest& request) = 0;

    AlertAnswer alert(const AlertRequest& request);
    TextPromptAnswer textPrompt(const TextPromptRequest& request);
    ConfirmAnswer confirm(const ConfirmRequest& request);
    ErrorAnswer error(const ErrorRequest& request);

    static DialogRequest toRequest(const AlertRequest& request);
    static DialogRequest toRequest(const TextPromptRequest& request);
    static DialogRequest toRequest(const ConfirmRequest& request);
    static DialogRequest toRequest(const ErrorRequest& request);
};

}  // namespace zentyr::ui
