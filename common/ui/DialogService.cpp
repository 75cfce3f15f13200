/*
 * Translates typed dialog requests into the common DialogRequest, and a DialogOutcome back into
 * the typed answer. The two halves are tied by button position alone: a toRequest overload fixes
 * the order of the captions, and the matching answer function reads outcome.button as an index
 * into that order, so both must change together. Captions named by key go through caption(), which
 * reads the text resolver, the one piece of state used here; it has to be set before a record is
 * made for its texts to appear. The answer functions are static and depend only on their
 * arguments.
 */
#include "common/ui/DialogService.h"

#include "common/base/Utils.h"
#include <QRectF>

#include <optional>
#include <utility>

namespace zentyr::ui {
namespace {

// The box's caption rule: "ok" and "cancel" in any letter case stand for the localised
// captions; any other text, an empty one too, is shown as given.
QString confirmCaption(const DialogService& service, const QString& given, const char* key, const char* word)
{
    // Only the given text is lowered, so word must be passed in lower case: "CANCEL" matches
    // "cancel" and gets the localised caption, while "Stop" stays "Stop".
    return given.toLower() == QLatin1String(word) ? service.caption(key) : given;
}

// Fields not set here keep DialogRequest's defaults: no buttons, no default or cancel role (-1),
// no check box, no text field, main display. The toRequest overloads set only what differs.
DialogRequest recordOf(DialogKind kind, const QString& title, const QString& message)
{
    DialogRequest request;
    request.kind = kind;
    request.title = title;
    request.message = message;
    return request;
}

}  // namespace

const char* dialogKindName(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Alert: return "alert";
    case DialogKind::TextPrompt: return "text prompt";
    case DialogKind::Confirm: return "confirmation";
    case DialogKind::Error: return "error";
    case DialogKind::Message: return "message";
    case DialogKind::Prompt: return "prompt";
    case DialogKind::OpenFile: return "open file";
    case DialogKind::NameEdit: return "name";
    case DialogKind::SaveFile: return "save file";
    case DialogKind::Print: return "print";
    case DialogKind::PageSetup: return "page setup";
    case DialogKind::ColorPicker: return "colour picker";
    case DialogKind::ChooseFolder: return "choose folder";
    case DialogKind::Window: return "window";
    }
    // Reached only by a value outside the enumerators. The switch has no default label, so that
    // compilers can warn when a new DialogKind lacks its name.
    return "dialog";
}

namespace {

// The dialogs' own captions in English, for a program whose catalogue does not hold them (the
// tray's holds none of DialogStrings): a button shows a word, never its key.
std::optional<QString> builtInCaption(QStringView key)
{
    // kErrorOk needs no row, as it is the same key as kConfirmOk. Keys outside this table, such as
    // those in PromptCaptions, have no built-in text.
    static const std::pair<const char*, const char*> kCaptions[] = {
        {captions::kConfirmOk, "OK"},
        {captions::kConfirmCancel, "Cancel"},
        {captions::kDontShowAgain, "Don't show again"},
        {captions::kAlertOk, "OK"},
        {captions::kAlertCancel, "Cancel"},
        {captions::kAlertDontShow, "Don't show this again"},
        {captions::kPromptOk, "OK"},
        {captions::kPromptCancel, "Cancel"},
        {captions::kErrorHelp, "Get Online Help"},
    };
    for (const auto& [name, text] : kCaptions)
        if (key == QLatin1String(name))
            return QString::fromLatin1(text);
    return std::nullopt;
}

}  // namespace

// Looks in three places in turn: the resolver, the built-in English captions, then the key itself.
// A resolver's empty string still counts as found; only nullopt moves on to the next place.
QString DialogService::caption(const char* key) const
{
    const QString name = QString::fromUtf8(key);
    if (m_texts)
        if (std::optional<QString> text = m_texts(name))
            return *text;
    return builtInCaption(name).value_or(name);
}

// The index of OK depends on showCancel, and confirmAnswer works it out again by the same rule.
DialogRequest DialogService::toRequest(const ConfirmRequest& confirm) const
{
    DialogRequest request = recordOf(DialogKind::Confirm, confirm.title, confirm.message);
    // Cancel left of OK; Cancel takes both roles when it is the default, and a box without
    // Cancel lets Escape press OK.
    const int cancel = confirm.showCancel ? 0 : -1;
    // With Cancel the buttons are {Cancel, OK}, so OK is 1; without it OK stands alone at 0.
    const int ok = confirm.showCancel ? 1 : 0;
    if (confirm.showCancel)
        request.buttons << confirmCaption(*this, confirm.cancelCaption, captions::kConfirmCancel, "cancel");
    request.buttons << confirmCaption(*this, confirm.okCaption, captions::kConfirmOk, "ok");
    // Cancel can be the default only where it is shown. A request with defaultButton 2 but no
    // Cancel falls to the else branch, and OK at index 0 takes both roles.
    if (confirm.defaultButton == ConfirmAnswer::kCancel && confirm.showCancel) {
        request.defaultButton = cancel;
        request.cancelButton = cancel;
    } else {
        request.defaultButton = ok;
        request.cancelButton = confirm.showCancel ? cancel : ok;
    }
    // An empty checkBoxText means no check box, so the text is set only on request, and an empty
    // custom text is replaced by the standard caption.
    if (confirm.useDontShowAgain)
        request.checkBoxText =
            confirm.dontShowAgainText.isEmpty() ? caption(captions::kDontShowAgain) : confirm.dontShowAgainText;
    request.suppressionKey = confirm.suppressionKey;
    request.display = confirm.display;
    request.placement = confirm.placement;
    return request;
}

DialogRequest DialogService::toRequest(const AlertRequest& alert) const
{
    DialogRequest request = recordOf(DialogKind::Alert, {}, alert.message);
    if (alert.showCancel)
        request.buttons << caption(captions::kAlertCancel);
    // OK is added last, so size - 1 finds it in both forms: 1 beside Cancel, 0 alone.
    request.buttons << caption(captions::kAlertOk);
    // Return presses OK; Cancel is no cancel button, so Escape presses nothing.
    request.defaultButton = static_cast<int>(request.buttons.size()) - 1;
    request.cancelButton = -1;
    // The initial tick goes into the record only together with the box; alertAnswer likewise
    // ignores dontShowTicked when the box was not offered.
    if (alert.offerDontShow) {
        request.checkBoxText = caption(captions::kAlertDontShow);
        request.checkBoxChecked = alert.dontShowTicked;
    }
    // onMainScreen wins over a given display: display 3 with onMainScreen set gives display 0,
    // placement 0. Otherwise it gives display 3, placement 1, and no display gives 0 with
    // placement 1.
    request.display = alert.onMainScreen ? 0 : alert.display.value_or(0);
    request.placement = alert.onMainScreen ? 0 : 1;
    request.dismissAfterMs = alert.dismissAfterMs;
    return request;
}

DialogRequest DialogService::toRequest(const ErrorRequest& error) const
{
    DialogRequest request = recordOf(DialogKind::Error, error.title, error.message);
    // Place and code go in as a pair when either is present, so details has no entries or exactly
    // two, one of which may be empty; the place is always first.
    if (!error.where.isEmpty() || !error.what.isEmpty())
        request.details = QStringList{error.where, error.what};
    // Help, when shown, takes index 0 and moves OK to 1; errorAnswer counts the same way.
    if (error.showHelp)
        request.buttons << caption(captions::kErrorHelp);
    request.buttons << caption(captions::kErrorOk);
    // Neither Return nor Escape presses a button of the error dialog, unless its caller asks.
    request.defaultButton = error.okTakesKeys ? static_cast<int>(request.buttons.size()) - 1 : -1;
    // Both roles go to the same button: OK when okTakesKeys is set, otherwise -1 for none.
    request.cancelButton = request.defaultButton;
    request.display = error.display;
    request.placement = error.placement;
    return request;
}

DialogRequest DialogService::toRequest(const TextPromptRequest& prompt) const
{
    DialogRequest request = recordOf(DialogKind::TextPrompt, prompt.title, prompt.prompt);
    request.textField = true;
    // The default text is cut to the limit that applies to the reply, so a limit of 5 turns
    // "Monitor" into "Monit". A limit of 0 leaves it whole.
    request.defaultText = prompt.maxLength > 0 ? prompt.defaultText.left(prompt.maxLength) : prompt.defaultText;
    request.maxTextLength = prompt.maxLength;
    // This order makes OK index 1, the one index textPromptAnswer accepts as a reply.
    request.buttons << caption(captions::kPromptCancel) << caption(captions::kPromptOk);
    request.defaultButton = 1;
    request.cancelButton = -1;  // Escape presses neither button
    request.display = prompt.display.value_or(0);
    request.placement = 1;
    return request;
}

DialogRequest DialogService::toRequest(const NameRequest& name) const
{
    const bool rename = name.form == NameForm::RenameDisplay;
    // The manufacturer form returns early with its own title and message. It leaves defaultText
    // unset, so name.name is not used and the field starts empty.
    if (name.form == NameForm::Manufacturer) {
        DialogRequest request = recordOf(DialogKind::NameEdit, caption("Vosk3_10_Strings.IDS_ManufDialog"),
                                         caption("Vosk3_10_Strings.IDS_ManufOther"));
        request.textField = true;
        request.buttons << caption(captions::kConfirmCancel) << caption(captions::kConfirmOk);
        request.defaultButton = -1;
        request.cancelButton = -1;
        return request;
    }
    DialogRequest request =
        recordOf(DialogKind::NameEdit, nameDialogTitle(),
                 caption(rename ? "Vosk3_10_Strings.IDS_NewName" : "Vosk3_10_WizardStrings.IDS_CAL_ProfileName"));
    // Only the rename form shows the old name as a line of its own, the label, a blank and the
    // name; the field below starts with the same name, ready to edit.
    if (rename)
        request.details << caption("Vosk3_10_Strings.IDS_OldName") + QLatin1Char(' ') + name.name;
    request.textField = true;
    request.defaultText = name.name;
    // All three forms put OK at index 1, which lets nameAnswer do without the request.
    request.buttons << caption(captions::kConfirmCancel) << caption(captions::kConfirmOk);
    request.defaultButton = -1;  // neither Return nor Escape pushes a button
    request.cancelButton = -1;
    return request;
}

// Differs from dialogTitle in having no "+" for the interface level, so it needs no DialogContext.
QString nameDialogTitle()
{
    return base::Utils::GetApplicationName(false) + QLatin1Char(' ') + base::Utils::GetApplicationVersion();
}

DialogRequest DialogService::toRequest(const MessageRequest& message) const
{
    DialogRequest request = recordOf(DialogKind::Message, message.title, message.message);
    request.buttons << (message.okCaption.isEmpty() ? caption(captions::kConfirmOk) : message.okCaption);
    // The only button takes both roles, so Return and Escape both close the box.
    request.defaultButton = 0;
    request.cancelButton = 0;
    request.display = message.display;
    return request;
}

// The prompt window's buttons: Cancel (when shown) left of OK; OK is the default. Escape
// presses OK where it stands alone (a message or an error box), nothing beside Cancel.
DialogRequest DialogService::toRequest(const PromptRequest& prompt) const
{
    DialogRequest request = recordOf(DialogKind::Prompt, {}, prompt.prompt);
    // The default text decides whether there is a field at all. promptAnswer reads this flag from
    // the record, so a prompt without a field yields an empty reply.
    request.textField = !prompt.defaultText.isEmpty();
    request.defaultText = prompt.defaultText;
    if (prompt.showCancel)
        request.buttons << caption(prompt.captions.cancel);
    request.buttons << caption(prompt.captions.ok);
    request.defaultButton = static_cast<int>(request.buttons.size()) - 1;
    // Beside Cancel the role stays at -1, as recordOf left it.
    if (!prompt.showCancel)
        request.cancelButton = request.defaultButton;
    // The sign is tested before the cast, because a negative index would turn into a huge unsigned
    // display number. Index 2 gives display 2, placement 1; index -1 gives display 0, placement 0.
    request.display = prompt.screenIndex >= 0 ? static_cast<uint32_t>(prompt.screenIndex) : 0;
    request.placement = prompt.screenIndex >= 0 ? 1 : 0;
    return request;
}

DialogRequest DialogService::toRequest(const WhatsNewRequest& notice) const
{
    // Recorded as a Prompt, so promptAnswer serves it too: Learn More at index 1, or OK alone at
    // 0, is the default and counts as not cancelled.
    DialogRequest request = recordOf(DialogKind::Prompt, caption(notice.captions.whatsNewTitle), notice.prompt);
    if (notice.learnMore)
        request.buttons << caption(notice.captions.cancel) << caption(notice.captions.learnMore);
    else
        request.buttons << caption(notice.captions.ok);
    request.defaultButton = static_cast<int>(request.buttons.size()) - 1;
    request.cancelButton = 0;  // Escape presses Cancel, or OK standing alone
    request.placement = 1;
    return request;
}

DialogRequest DialogService::toRequest(const OpenFileRequest& open) const
{
    DialogRequest request = recordOf(DialogKind::OpenFile, open.title, {});
    // multipleSelection has no place in the record; openFileAnswer applies it to the lines of this
    // field afterwards.
    request.textField = true;  // the path, one a line
    request.directory = open.directory;
    request.fileTypes = open.fileTypes;
    request.buttons << caption(open.cancelCaption) << caption(open.actionCaption);
    request.defaultButton = 1;
    request.cancelButton = 0;
    return request;
}

// The framework's own dialogs keep the framework's captions; the record names their roles.
namespace {

// Starts the records of the save, print, page set-up and colour dialogs. The action is fixed
// English text put in as it stands, not a key for caption(). Its index is 1, Cancel's is 0.
DialogRequest frameworkRecord(DialogKind kind, const QString& title, const char* action)
{
    DialogRequest request = recordOf(kind, title, {});
    request.buttons << QStringLiteral("Cancel") << QString::fromLatin1(action);
    request.defaultButton = 1;
    request.cancelButton = 0;
    return request;
}

}  // namespace

// The field is the chosen path, the suggested name in the start folder until typed over.
DialogRequest DialogService::toRequest(const SaveFileRequest& save) const
{
    DialogRequest request = frameworkRecord(DialogKind::SaveFile, save.title, "Save");
    request.textField = true;
    request.directory = save.directory;
    request.fileTypes = save.fileTypes;
    // Folder "/curves" and name "a.crv" give "/curves/a.crv". With no folder the name stands
    // alone, since a leading slash would make it a path at the root.
    request.defaultText =
        save.directory.isEmpty() ? save.suggestedName : save.directory + QLatin1Char('/') + save.suggestedName;
    return request;
}

// The field is the file the page goes into (the print dialog's print-to-file choice).
DialogRequest DialogService::toRequest(const PrintRequest&) const
{
    DialogRequest request = frameworkRecord(DialogKind::Print, {}, "Print");
    request.textField = true;
    return request;
}

// The field is the paper, "width x height" in points.
DialogRequest DialogService::toRequest(const PageSetupRequest& setup) const
{
    DialogRequest request = frameworkRecord(DialogKind::PageSetup, {}, "OK");
    request.textField = true;
    // fullRect gives the whole page, margins included, with the orientation applied: A4 upright
    // reads "595x842" and on its side "842x595". An invalid layout gives "0x0".
    const QSizeF size = setup.layout.fullRect(QPageLayout::Point).size();
    request.defaultText = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    return request;
}

// The field is the colour, "#rrggbb".
DialogRequest DialogService::toRequest(const ColorRequest& pick) const
{
    DialogRequest request = frameworkRecord(DialogKind::ColorPicker, pick.prompt, "OK");
    request.textField = true;
    // HexRgb drops the alpha channel, so a half-transparent red is recorded as "#ff0000".
    request.defaultText = pick.preset.name(QColor::HexRgb);
    return request;
}

// The field is the chosen folder; the framework's own Cancel beside the caller's action.
DialogRequest DialogService::toRequest(const FolderRequest& choose) const
{
    DialogRequest request = recordOf(DialogKind::ChooseFolder, choose.title, choose.prompt);
    request.textField = true;
    request.directory = choose.directory;
    // Cancel is fixed English text here, while the action's caption is looked up by its key.
    request.buttons << QStringLiteral("Cancel") << caption(choose.actionCaption);
    request.defaultButton = 1;
    request.cancelButton = 0;
    return request;
}

FolderAnswer DialogService::folderAnswer(const DialogOutcome& outcome)
{
    // Index 1 is the action button. Cancel (0) and closing without a button (-1) both give an
    // empty folder.
    if (outcome.button != 1)
        return {};
    // Only the first line counts, without the blanks around it: "/a/b" followed by a line "/c"
    // gives "/a/b".
    return {outcome.text.section(QLatin1Char('\n'), 0, 0).trimmed()};
}

ColorAnswer DialogService::colorAnswer(const DialogOutcome& outcome)
{
    // Text that names no colour, an empty one included, gives an invalid QColor, which the test
    // below turns into no colour even when OK was pressed.
    const QColor colour = QColor::fromString(outcome.text.trimmed());
    if (outcome.button != 1 || !colour.isValid())
        return {};
    return {colour};
}

SaveFileAnswer DialogService::saveFileAnswer(const DialogOutcome& outcome)
{
    // An empty path stands for Cancel, so pressing Save on a blank field gives the same answer as
    // cancelling.
    if (outcome.button != 1)
        return {};
    return {outcome.text.trimmed()};
}

ConfirmAnswer DialogService::confirmAnswer(const ConfirmRequest& request, const DialogOutcome& outcome)
{
    ConfirmAnswer answer;
    // The tick is reported however the box was left, after Cancel or a close too; it is false when
    // the check box was not asked for.
    answer.dontShowAgain = request.useDontShowAgain && outcome.checked;
    // The same rule as in toRequest: button 0 means Cancel when Cancel is shown and OK when it is
    // not. An outcome of -1 matches neither and leaves the code at kClosed.
    const int ok = request.showCancel ? 1 : 0;
    if (outcome.button == ok)
        answer.code = ConfirmAnswer::kOk;
    else if (request.showCancel && outcome.button == 0)
        answer.code = ConfirmAnswer::kCancel;
    return answer;
}

AlertAnswer DialogService::alertAnswer(const AlertRequest& request, const DialogOutcome& outcome)
{
    AlertAnswer answer;
    // Without Cancel, index 0 is OK, hence the test of showCancel. An alert that ended without a
    // button (-1) does not count as cancelled.
    answer.cancelled = request.showCancel && outcome.button == 0;
    // With no button pressed, the tick as left is ignored and the caller's own value comes back,
    // so an alert that ends by itself does not change the setting.
    if (outcome.button < 0)
        answer.dontShow = request.offerDontShow && request.dontShowTicked;
    else
        answer.dontShow = request.offerDontShow && outcome.checked;
    return answer;
}

ErrorAnswer DialogService::errorAnswer(const ErrorRequest& request, const DialogOutcome& outcome)
{
    // OK is 1 beside the help button and 0 alone. Index 0 therefore means Help only when help was
    // shown, and everything else, -1 included, is Closed.
    const int ok = request.showHelp ? 1 : 0;
    if (outcome.button == ok)
        return ErrorAnswer::Ok;
    if (request.showHelp && outcome.button == 0)
        return ErrorAnswer::Help;
    return ErrorAnswer::Closed;
}

TextPromptAnswer DialogService::textPromptAnswer(const TextPromptRequest& request, const DialogOutcome& outcome)
{
    QString field = outcome.text;
    // Cut before the button is looked at, so the limit holds for the field after Cancel as well as
    // for the reply. A text shorter than the limit is left as it is.
    if (request.maxLength > 0)
        field.truncate(request.maxLength);
    // Cancel and closing without a button are treated alike: the reply is empty, but the field
    // still carries what was typed.
    if (outcome.button != 1)
        return {true, {}, field};
    return {false, field, field};
}

NameAnswer DialogService::nameAnswer(const DialogOutcome& outcome)
{
    // Any index but 1, also -1, gives kCancel; the text goes back either way, so the caller has to
    // test the code before using the name.
    return {outcome.button == 1 ? NameAnswer::kOk : NameAnswer::kCancel, outcome.text};
}

PromptAnswer DialogService::promptAnswer(const DialogRequest& record, const DialogOutcome& outcome)
{
    // The test for a negative index is needed because a record's defaultButton may itself be -1:
    // without it, closing such a dialog would compare equal and pass for OK.
    if (outcome.button < 0 || outcome.button != record.defaultButton)
        return {true, {}};
    return {false, record.textField ? outcome.text : QString()};
}

OpenFileAnswer DialogService::openFileAnswer(const OpenFileRequest& request, const DialogOutcome& outcome)
{
    if (outcome.button != 1)
        return {};
    // One path a line; empty lines are skipped, so a trailing line break adds no empty file name.
    QStringList files = outcome.text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Where only one file was asked for, the first line wins: "a.tgt" and "b.tgt" give just
    // "a.tgt".
    if (!request.multipleSelection && files.size() > 1)
        files = files.mid(0, 1);
    return {files};
}

}  // namespace zentyr::ui
