#pragma once
// The one way the programs show a dialog: one entry per kind. QtDialogService shows the real
// dialogs (OKCancelDialog, AlertDialog, DisplayErrorDial, TextPromptWindowModal and the
// framework's plain message box); ScriptedDialogService answers tests from a queue.
//
// Every request also has one common record, DialogRequest (kind, texts, buttons with the
// default and cancel roles), which the scripted service answers and keeps. A dialog's own
// captions are named by catalogue key ("AlertDialog.kOK") and resolved through the service's
// text resolver; without one the record shows the key.
// Remembering a don't-show-again answer is OKCancelDialog's business (its preferences store):
// the service only shows the box and reports how it was left.
#include <QColor>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace zentyr::ui {

enum class DialogKind {
    Alert,
    TextPrompt,
    Confirm,
    Error,
    Message,
    Prompt,
    OpenFile,
    NameEdit,
    SaveFile,
    Print,
    PageSetup,
    ColorPicker,
    ChooseFolder,
    Window  ///< a program's own modal window, not one of the service's dialogs
};
const char* dialogKindName(DialogKind kind);

struct DialogRequest {
    DialogKind kind = DialogKind::Alert;
    QString title;
    QString message;
    QStringList details;     ///< further lines under the message (an error's place and code)
    QStringList buttons;     ///< captions, left to right
    int defaultButton = -1;  ///< pressed by Return or Enter; -1: none
    int cancelButton = -1;   ///< pressed by Escape; -1: none
    QString checkBoxText;    ///< empty: no check box
    bool checkBoxChecked = false;
    bool textField = false;
    QString defaultText;
    int maxTextLength = 0;   ///< 0: no limit
    QString suppressionKey;  ///< the don't-show-again preference key, for the record
    QString directory;       ///< a file dialog's folder
    QStringList fileTypes;   ///< a file dialog's filters, as "Curve File (*.crv)"
    uint32_t display = 0;    ///< display to show on; 0: the main display
    int placement = 0;       ///< the caller's placement mode on that display
    int dismissAfterMs = 0;  ///< an alert ends as with OK after this long; 0: never
};

struct DialogOutcome {
    int button = -1;       ///< index into buttons; -1 when it closed without a button
    QString text;          ///< the text field as left
    bool checked = false;  ///< the check box as left
};

// The alert box (AlertDialog) in its three forms: plain; with the don't-show box; with the
// box on a given display. Unless onMainScreen, it is centred on display, the display object's
// display; without a display object it is centred on the main screen.
struct AlertRequest {
    QString message{};
    bool showCancel = false;
    bool offerDontShow = false;
    bool dontShowTicked = false;
    bool onMainScreen = true;
    int enlarge = 0;  ///< points the box grows by
    std::optional<uint32_t> display{};
    int dismissAfterMs = 0;  ///< ends as with OK after this long, Cancel shown or not; 0: never
};
struct AlertAnswer {
    bool cancelled = false;
    bool dontShow = false;  ///< the box as left; as passed when no button ended the alert
};

// One line of text asked for (TextPromptWindowModal): OK (Return) and Cancel (no key).
struct TextPromptRequest {
    QString title{};
    QString prompt{};
    QString defaultText{};
    int maxLength = 64;
    QString mask{};                     ///< empty: no input mask
    std::optional<uint32_t> display{};  ///< the display object's display; none: the main screen
};
struct TextPromptAnswer {
    bool cancelled = true;  ///< true also when it closed without a button
    QString reply{};        ///< empty unless OK was pressed
    QString field{};        ///< the field as left, after Cancel too
};

// The prompt window's captions by catalogue key: the calibration program's; the utility
// passes its own.
struct PromptCaptions {
    const char* ok = "Kzm_21_Strings.kOK";
    const char* cancel = "Kzm_21_Strings.kCancel";
    const char* learnMore = "DallowStrings.kLearnMore";
    const char* whatsNewTitle = "DallowStrings.kWhatsNewTitlePrompt";
};

// The general prompt (TextPromptWindow): a reply field only with a default text; OK (Return,
// and Escape where it stands alone) and on request Cancel (no key); centred on the screen by
// index, a negative index leaves it.
struct PromptRequest {
    QString prompt{};
    QString defaultText{};
    bool showCancel = false;
    int64_t screenIndex = 0;
    PromptCaptions captions{};
};
// The what's-new notice (TextPromptWindow): OK alone, or Learn More (Return) and Cancel.
struct WhatsNewRequest {
    QString prompt{};
    bool learnMore = false;
    PromptCaptions captions{};
};
struct PromptAnswer {
    bool cancelled = false;  ///< true by Cancel, and when it closed without a button
    QString reply{};         ///< the field as OK left it; empty otherwise
};

// The open dialog filtered by kind (MyOpenDialogMBS): 0 profiles, 1 images, else everything.
struct OpenFileRequest {
    int64_t kind = 0;
    bool multipleSelection = false;
    bool allowFolderSelection = false;
    bool showHiddenFiles = false;
    QString title{};
    QString directory{};      ///< empty: the dialog's own choice
    QStringList fileTypes{};  ///< filters as "Target File (*.tgt)"; empty: by kind alone
    const char* actionCaption = "Vosk3_10_Strings.IDS_Continue";
    const char* cancelCaption = "Kzm_21_Strings.kCancel";
};
struct OpenFileAnswer {
    QStringList files{};  ///< the chosen items; empty after Cancel
};

// The name dialogs (ProfileName, RenameDisplay): one field that starts with the caller's name,
// Cancel and OK; no key pushes a button. The name comes back as the field was left, after
// Cancel too: the caller tests the code. The manufacturer dialog (ManufDialog) starts empty and
// answers OK with an empty field as Cancel.
enum class NameForm { ProfileName, RenameDisplay, Manufacturer };
struct NameRequest {
    NameForm form = NameForm::ProfileName;
    QString name{};
};
// Their title: the application's name, a blank and its short version.
QString nameDialogTitle();
struct NameAnswer {
    static constexpr int kOk = 1, kCancel = 2;
    int code = kCancel;
    QString name{};
};

// The framework's save dialog: a title, the folder it starts in, the suggested name and the
// filters; it asks before an existing file is replaced.
struct SaveFileRequest {
    QString title{};
    QString directory{};
    QString suggestedName{};
    QStringList fileTypes{};  ///< as "Curve File (*.crv)"
};
struct SaveFileAnswer {
    QString file{};  ///< the chosen path; empty after Cancel
};

// The system's print dialog over a printer the caller owns (its default page set-up); Print
// leaves the printer as the user set it up, a file name among it.
struct PrintRequest {
    QPrinter* printer = nullptr;
};
// The system's page set-up dialog, starting from a page layout.
struct PageSetupRequest {
    QPageLayout layout{};
};
struct PageSetupAnswer {
    bool accepted = false;
    QPageLayout layout{};  ///< as left by OK; the request's otherwise
    int resolution = 0;    ///< dots per inch of the page set-up
};

// The platform's colour picker, preset to a colour, the prompt as its title, parented to the
// window that asks (the active window when none is given).
struct ColorRequest {
    QColor preset{};
    QString prompt{};
    QWidget* parent = nullptr;
};
struct ColorAnswer {
    std::optional<QColor> colour{};  ///< none after Cancel
};

// The framework's folder chooser: one existing folder, its action button by catalogue key and
// its own Cancel; the prompt stands in for the title when there is none.
struct FolderRequest {
    QString title{};
    QString prompt{};
    QString directory{};  ///< empty: the dialog's own choice
    bool showHiddenFiles = false;
    const char* actionCaption = "DallowStrings.kChoose";
};
struct FolderAnswer {
    QString folder{};  ///< empty after Cancel
};

// The OK/Cancel box (OKCancelDialog.DoModal), shown without its remembered-answer check.
struct ConfirmRequest {
    QString title{};
    QString message{};
    bool showCancel = true;
    QString cancelCaption{};
    QString okCaption{};
    bool useDontShowAgain = false;
    QString dontShowAgainText{};
    QString suppressionKey{};
    int defaultButton = 1;  ///< 2 makes Cancel the default (and the cancel) button
    uint32_t display = 0;
    int placement = 1;
};
struct ConfirmAnswer {
    static constexpr int kClosed = 0, kOk = 1, kCancel = 2;
    int code = kClosed;
    bool dontShowAgain = false;  ///< the box as left (false when not shown)
};

// An error with its place and code (DisplayErrorDial): OK and, for a code, online help.
struct ErrorRequest {
    QString title{};
    QString message{};
    QString where{};
    QString what{};
    int64_t code = 0;
    bool showHelp = true;
    uint32_t display = 0;
    int placement = 0;
    bool okTakesKeys = false;  ///< Return, Enter and Escape press OK
};
enum class ErrorAnswer { Closed, Ok, Help };

// The framework's plain message box (diagnostics, quit messages): one OK button.
struct MessageRequest {
    QString title{};
    QString message{};
    QString okCaption{};
    uint32_t display = 0;
};

// The catalogue keys of the dialogs' own captions.
namespace captions {
inline constexpr const char* kConfirmOk = "DialogStrings.IDS_OK";
inline constexpr const char* kConfirmCancel = "DialogStrings.IDS_Cancel";
inline constexpr const char* kDontShowAgain = "Vosk3_10_Strings.IDS_DontShowAgain";
inline constexpr const char* kAlertOk = "AlertDialog.kOK";
inline constexpr const char* kAlertCancel = "AlertDialog.kCancel";
inline constexpr const char* kAlertDontShow = "AlertDialog.kDontShowThisAgain";
inline constexpr const char* kPromptOk = "TextPromptWindowModal.kOK";
inline constexpr const char* kPromptCancel = "TextPromptWindowModal.kCancel";
inline constexpr const char* kErrorOk = "DialogStrings.IDS_OK";
inline constexpr const char* kErrorHelp = "Vosk3_10_Strings.IDS_GetHelp";
}  // namespace captions

class DialogService {
public:
    using TextResolver = std::function<std::optional<QString>(QStringView moduleDotKey)>;
    /// Told when a real dialog has opened (end-to-end drivers answer the real window).
    using Observer = std::function<void(QWidget& dialog, DialogKind kind)>;

    virtual ~DialogService() = default;

    virtual ConfirmAnswer confirm(const ConfirmRequest& request) = 0;
    virtual AlertAnswer alert(const AlertRequest& request) = 0;
    virtual ErrorAnswer error(const ErrorRequest& request) = 0;
    virtual TextPromptAnswer textPrompt(const TextPromptRequest& request) = 0;
    virtual void message(const MessageRequest& request) = 0;
    virtual PromptAnswer prompt(const PromptRequest& request) = 0;
    virtual PromptAnswer whatsNew(const WhatsNewRequest& request) = 0;
    virtual OpenFileAnswer openFile(const OpenFileRequest& request) = 0;
    virtual NameAnswer editName(const NameRequest& request) = 0;
    virtual SaveFileAnswer saveFile(const SaveFileRequest& request) = 0;
    /// True when the user chose Print.
    virtual bool print(const PrintRequest& request) = 0;
    virtual PageSetupAnswer pageSetup(const PageSetupRequest& request) = 0;
    virtual ColorAnswer pickColor(const ColorRequest& request) = 0;
    virtual FolderAnswer chooseFolder(const FolderRequest& request) = 0;

    void setTextResolver(TextResolver resolver) { m_texts = std::move(resolver); }
    void setObserver(Observer observer) { m_observer = std::move(observer); }
    /// A program's own modal window is up: the observer hears of it as of a dialog.
    void modalWindowUp(QWidget& window) const { opened(window, DialogKind::Window); }

    // The caption of a key, or the key itself when the resolver lacks it.
    QString caption(const char* key) const;

    DialogRequest toRequest(const ConfirmRequest& request) const;
    DialogRequest toRequest(const AlertRequest& request) const;
    DialogRequest toRequest(const ErrorRequest& request) const;
    DialogRequest toRequest(const TextPromptRequest& request) const;
    DialogRequest toRequest(const MessageRequest& request) const;
    DialogRequest toRequest(const PromptRequest& request) const;
    DialogRequest toRequest(const WhatsNewRequest& request) const;
    DialogRequest toRequest(const OpenFileRequest& request) const;
    DialogRequest toRequest(const NameRequest& request) const;
    DialogRequest toRequest(const SaveFileRequest& request) const;
    DialogRequest toRequest(const PrintRequest& request) const;
    DialogRequest toRequest(const PageSetupRequest& request) const;
    DialogRequest toRequest(const ColorRequest& request) const;
    DialogRequest toRequest(const FolderRequest& request) const;

    // Each kind's answer from how its record was left.
    static ConfirmAnswer confirmAnswer(const ConfirmRequest& request, const DialogOutcome& outcome);
    static AlertAnswer alertAnswer(const AlertRequest& request, const DialogOutcome& outcome);
    static ErrorAnswer errorAnswer(const ErrorRequest& request, const DialogOutcome& outcome);
    static TextPromptAnswer textPromptAnswer(const TextPromptRequest& request, const DialogOutcome& outcome);
    static PromptAnswer promptAnswer(const DialogRequest& record, const DialogOutcome& outcome);
    static OpenFileAnswer openFileAnswer(const OpenFileRequest& request, const DialogOutcome& outcome);
    static NameAnswer nameAnswer(const DialogOutcome& outcome);
    static SaveFileAnswer saveFileAnswer(const DialogOutcome& outcome);
    static ColorAnswer colorAnswer(const DialogOutcome& outcome);
    static FolderAnswer folderAnswer(const DialogOutcome& outcome);

protected:
    void opened(QWidget& dialog, DialogKind kind) const
    {
        if (m_observer)
            m_observer(dialog, kind);
    }

private:
    TextResolver m_texts;
    Observer m_observer;
};

}  // namespace zentyr::ui
