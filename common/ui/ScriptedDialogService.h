#pragma once
// The dialog service of tests: nothing is shown. Each dialog takes the next scripted answer
// and is recorded as it was asked for (kind, title, message, buttons, roles, ...), with the
// outcome and the time. A dialog with no answer left, or whose answer names a button it
// lacks, closes without a button and is noted in problems(), so a test sees an unexpected
// dialog instead of hanging on it; a test fails on any entry there.
#include "common/ui/DialogService.h"

#include <chrono>
#include <deque>
#include <optional>
#include <vector>

namespace zentyr::ui {

class ScriptedAnswer {
public:
    static ScriptedAnswer press(const QString& caption);
    static ScriptedAnswer pressIndex(int index);
    static ScriptedAnswer pressDefault();  ///< what Return does
    static ScriptedAnswer pressCancel();   ///< what Escape does
    static ScriptedAnswer closeWithoutButton();

    ScriptedAnswer& typing(const QString& text);   ///< the text field's text instead of its default
    ScriptedAnswer& ticking(bool checked = true);  ///< the check box's state instead of its start

    /// The outcome for this request, or an explanation why the answer does not fit it.
    DialogOutcome resolve(const DialogRequest& request, QString* problem) const;

private:
    enum class Pick { Caption, Index, Default, Cancel, None };
    Pick m_pick = Pick::None;
    QString m_caption;
    int m_index = -1;
    std::optional<QString> m_text;
    std::optional<bool> m_checked;
};

class ScriptedDialogService : public DialogService {
public:
    struct Record {
        DialogRequest request;
        DialogOutcome outcome;
        std::chrono::steady_clock::time_point at;
    };

    explicit ScriptedDialogService(TextResolver texts = {}) { setTextResolver(std::move(texts)); }

    void enqueue(ScriptedAnswer answer) { m_answers.push_back(std::move(answer)); }

    ConfirmAnswer confirm(const ConfirmRequest& request) override;
    AlertAnswer alert(const AlertRequest& request) override;
    ErrorAnswer error(const ErrorRequest& request) override;
    TextPromptAnswer textPrompt(const TextPromptRequest& request) override;
    void message(const MessageRequest& request) override;
    PromptAnswer prompt(const PromptRequest& request) override;
    PromptAnswer whatsNew(const WhatsNewRequest& request) override;
    OpenFileAnswer openFile(const OpenFileRequest& request) override;
    NameAnswer editName(const NameRequest& request) override;
    SaveFileAnswer saveFile(const SaveFileRequest& request) override;
    // Print puts the page into the typed file as PDF; an empty field leaves the printer as it is.
    bool print(const PrintRequest& request) override;
    // OK takes the typed paper ("612x792", in points) at 72 dots per inch.
    PageSetupAnswer pageSetup(const PageSetupRequest& request) override;
    // OK takes the typed colour ("#ff0000"); one that does not parse answers as Cancel.
    ColorAnswer pickColor(const ColorRequest& request) override;
    // OK takes the typed folder; a path that is no folder answers as Cancel and is a problem.
    FolderAnswer chooseFolder(const FolderRequest& request) override;

    /// The common path of every kind: answers the record and keeps it.
    DialogOutcome run(const DialogRequest& request);

    const std::vector<DialogRequest>& shown() const { return m_shown; }
    const std::vector<Record>& records() const { return m_records; }
    const QStringList& problems() const { return m_problems; }
    int pendingAnswers() const { return static_cast<int>(m_answers.size()); }

private:
    std::deque<ScriptedAnswer> m_answers;
    std::vector<DialogRequest> m_shown;
    std::vector<Record> m_records;
    QStringList m_problems;
};

}  // namespace zentyr::ui
