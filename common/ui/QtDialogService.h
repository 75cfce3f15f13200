#pragma once
// The programs' dialog service: the real dialogs (OKCancelDialog, AlertDialog,
// DisplayErrorDial, TextPromptWindowModal, TextPromptWindow, MyOpenDialogMBS), the framework's plain message box,
// save, print, page set-up and colour dialogs,
// modal and parented to the active window: a modal dialog if one is up, else a full-screen window (the measurement
// window), so that no dialog opens behind it, else the main window while no window of the program is active. The
// OK/Cancel box, the error dialog and the message box are placed by the placer as their callers ask; the error dialog
// then goes over the middle of its window where that stands on the display asked for. The alert and the prompt place
// themselves. Keys follow each dialog's roles, never QDialog's own.
#include "common/ui/DialogContext.h"
#include "common/ui/DialogService.h"
#include "common/ui/DisplayErrorDial.h"

#include <functional>

class QDialog;
class QWidget;

namespace zentyr::ui {

class QtDialogService : public DialogService {
public:
    /// Moves a dialog onto a display by the caller's placement mode, before it is shown.
    using Placer = std::function<void(QWidget& dialog, uint32_t display, int placement)>;

    explicit QtDialogService(const DialogContext& context, Placer placer = {}, ErrorReporting reporting = {});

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
    bool print(const PrintRequest& request) override;
    PageSetupAnswer pageSetup(const PageSetupRequest& request) override;
    ColorAnswer pickColor(const ColorRequest& request) override;
    FolderAnswer chooseFolder(const FolderRequest& request) override;

    // The window a dialog opening now is parented to.
    QWidget* dialogParent() const;

protected:
    // Shows the dialog modally; the observer hears of it once it is up.
    void run(QDialog& dialog, DialogKind kind);
    // The program's icon the alert, the prompts and the naming dialogs show.
    virtual QPixmap icon() const;

private:

    const DialogContext& m_context;
    Placer m_placer;
    ErrorReporting m_reporting;
};

}  // namespace zentyr::ui
