/*
 * Answers dialog requests from a queue of prepared answers without opening a window. The method
 * for each kind of dialog converts its request to a DialogRequest, passes it to run and turns the
 * outcome back into its own answer type. run takes the front answer and lets
 * ScriptedAnswer::resolve match it to the dialog's buttons and fields. Answers are used strictly
 * in the order they were enqueued, so a script has to follow the order in which the program opens
 * its dialogs.
 */
#include "common/ui/ScriptedDialogService.h"

#include "common/ui/MyOpenDialogMBS.h"

#include <QPrinter>

namespace zentyr::ui {

ScriptedAnswer ScriptedAnswer::press(const QString& caption)
{
    ScriptedAnswer answer;
    answer.m_pick = Pick::Caption;
    answer.m_caption = caption;
    return answer;
}

ScriptedAnswer ScriptedAnswer::pressIndex(int index)
{
    ScriptedAnswer answer;
    answer.m_pick = Pick::Index;
    answer.m_index = index;
    return answer;
}

ScriptedAnswer ScriptedAnswer::pressDefault()
{
    ScriptedAnswer answer;
    answer.m_pick = Pick::Default;
    return answer;
}

ScriptedAnswer ScriptedAnswer::pressCancel()
{
    ScriptedAnswer answer;
    answer.m_pick = Pick::Cancel;
    return answer;
}

ScriptedAnswer ScriptedAnswer::closeWithoutButton() { return {}; }

// An empty text counts as typed and replaces the default; without this call the request's default
// text stands.
ScriptedAnswer& ScriptedAnswer::typing(const QString& text)
{
    m_text = text;
    return *this;
}

ScriptedAnswer& ScriptedAnswer::ticking(bool checked)
{
    m_checked = checked;
    return *this;
}

// problem must not be null and should come in empty, since it is written only on a mismatch. A
// later mismatch overwrites an earlier one, and the outcome is returned either way, so the caller
// has to look at problem first.
DialogOutcome ScriptedAnswer::resolve(const DialogRequest& request, QString* problem) const
{
    DialogOutcome outcome;
    outcome.text = m_text.value_or(request.defaultText);
    outcome.checked = m_checked.value_or(request.checkBoxChecked);
    const int count = static_cast<int>(request.buttons.size());
    // Sets the button only for an index the dialog has. A caption that is not found arrives as -1
    // and so ends as a problem, as does a default or cancel role outside the list.
    const auto pick = [&](int index, const QString& what) {
        if (index >= 0 && index < count)
            outcome.button = index;
        else
            *problem = "the dialog has no " + what;
    };
    switch (m_pick) {
    case Pick::Caption:
        // The caption has to match exactly, case included; of two equal captions the first is
        // pressed.
        pick(static_cast<int>(request.buttons.indexOf(m_caption)), "button \"" + m_caption + '"');
        break;
    case Pick::Index: pick(m_index, "button " + QString::number(m_index)); break;
    case Pick::Default: pick(request.defaultButton, "default button"); break;
    case Pick::Cancel: pick(request.cancelButton, "cancel button"); break;
    case Pick::None: break;
    }
    // Checked apart from the button, so an answer that presses a valid button still fails when it
    // types or ticks something the dialog lacks.
    if (m_text && !request.textField)
        *problem = "the dialog has no text field";
    if (m_checked && request.checkBoxText.isEmpty())
        *problem = "the dialog has no check box";
    return outcome;
}

DialogOutcome ScriptedDialogService::run(const DialogRequest& request)
{
    m_shown.push_back(request);
    // Each return of run goes through this, so unanswered and mismatched dialogs are recorded too,
    // and m_records keeps step with m_shown.
    const auto answered = [this, &request](const DialogOutcome& outcome) {
        m_records.push_back({request, outcome, std::chrono::steady_clock::now()});
        return outcome;
    };
    const QString which = QString("%1 \"%2\": %3").arg(dialogKindName(request.kind), request.title, request.message);
    if (m_answers.empty()) {
        m_problems << "unanswered " + which;
        return answered({});
    }
    const ScriptedAnswer answer = std::move(m_answers.front());
    // Removed before it is resolved: an answer that does not fit is used up, and the next dialog
    // takes the one after it.
    m_answers.pop_front();
    QString problem;
    DialogOutcome outcome = answer.resolve(request, &problem);
    if (!problem.isEmpty()) {
        m_problems << which + " - " + problem;
        // The whole outcome is dropped, typed text and tick included, not just the part that did
        // not fit.
        return answered({});
    }
    return answered(outcome);
}

ConfirmAnswer ScriptedDialogService::confirm(const ConfirmRequest& request)
{
    return confirmAnswer(request, run(toRequest(request)));
}

AlertAnswer ScriptedDialogService::alert(const AlertRequest& request)
{
    return alertAnswer(request, run(toRequest(request)));
}

ErrorAnswer ScriptedDialogService::error(const ErrorRequest& request)
{
    return errorAnswer(request, run(toRequest(request)));
}

TextPromptAnswer ScriptedDialogService::textPrompt(const TextPromptRequest& request)
{
    return textPromptAnswer(request, run(toRequest(request)));
}

void ScriptedDialogService::message(const MessageRequest& request) { run(toRequest(request)); }

NameAnswer ScriptedDialogService::editName(const NameRequest& request) { return nameAnswer(run(toRequest(request))); }

PromptAnswer ScriptedDialogService::prompt(const PromptRequest& request)
{
    // Kept in a variable because promptAnswer reads the converted request as well.
    const DialogRequest record = toRequest(request);
    return promptAnswer(record, run(record));
}

PromptAnswer ScriptedDialogService::whatsNew(const WhatsNewRequest& request)
{
    const DialogRequest record = toRequest(request);
    return promptAnswer(record, run(record));
}

OpenFileAnswer ScriptedDialogService::openFile(const OpenFileRequest& request)
{
    OpenFileAnswer answer = openFileAnswer(request, run(toRequest(request)));
    // As the real dialog: a path of another kind never reaches the caller.
    const qsizetype before = answer.files.size();
    answer.files.removeIf([&](const QString& path) { return !offerItem(QFileInfo(path), request.kind); });
    // One problem is noted however many paths were removed; the paths that fit still reach the
    // caller.
    if (answer.files.size() != before)
        m_problems << QStringLiteral("open file - a scripted path is not of kind %1").arg(request.kind);
    return answer;
}

ColorAnswer ScriptedDialogService::pickColor(const ColorRequest& request)
{
    return colorAnswer(run(toRequest(request)));
}

FolderAnswer ScriptedDialogService::chooseFolder(const FolderRequest& request)
{
    FolderAnswer answer = folderAnswer(run(toRequest(request)));
    // An empty folder is passed on without a problem, so a scripted cancel is not reported as a
    // bad path.
    if (!answer.folder.isEmpty() && !QFileInfo(answer.folder).isDir()) {
        m_problems << QStringLiteral("choose folder - the scripted path is not a folder");
        return {};
    }
    return answer;
}

SaveFileAnswer ScriptedDialogService::saveFile(const SaveFileRequest& request)
{
    return saveFileAnswer(run(toRequest(request)));
}

bool ScriptedDialogService::print(const PrintRequest& request)
{
    const DialogOutcome outcome = run(toRequest(request));
    // Button 1 is the one that accepts. Any other outcome, or a request without a printer, returns
    // false and leaves the printer's settings alone.
    if (outcome.button != 1 || !request.printer)
        return false;
    if (!outcome.text.isEmpty()) {
        request.printer->setOutputFormat(QPrinter::PdfFormat);
        request.printer->setOutputFileName(outcome.text);
    }
    return true;
}

PageSetupAnswer ScriptedDialogService::pageSetup(const PageSetupRequest& request)
{
    const DialogOutcome outcome = run(toRequest(request));
    // The refusal that the early returns below hand back, with the caller's own layout unchanged.
    PageSetupAnswer answer{false, request.layout, 72};
    if (outcome.button != 1)
        return answer;
    const QStringList sides = outcome.text.split(QLatin1Char('x'));
    bool wideOk = false, highOk = false;
    // value() gives an empty string past the end, so "612" fails on its missing height instead of
    // reading out of range. "612x792x1" parses both sides and is turned away by the count.
    const double width = sides.value(0).toDouble(&wideOk), height = sides.value(1).toDouble(&highOk);
    if (sides.size() != 2 || !wideOk || !highOk || width <= 0 || height <= 0) {
        m_problems << QStringLiteral("page setup - \"%1\" is no paper size").arg(outcome.text);
        return answer;
    }
    answer.accepted = true;
    answer.layout.setPageSize(QPageSize(QSizeF(width, height), QPageSize::Point), QMarginsF());
    // Keeps the typed sides in their order: a landscape orientation carried over from the request
    // would turn "612x792" into a page 792 points wide.
    answer.layout.setOrientation(QPageLayout::Portrait);
    return answer;
}

}  // namespace zentyr::ui
