#pragma once
// The programs' dialog service for now: one plain Qt dialog per request, modal, parented to
// the active window. Return and Enter press the request's default button and Escape its
// cancel button; a role left at -1 makes the key do nothing (not QDialog's reject).
#include "common/ui/DialogService.h"

#include <functional>

class QWidget;

namespace zentyr::ui {

class QtDialogService : public DialogService {
public:
    /// Moves a dialog onto a display by the caller's placement mode, before it is shown.
    using Placer = std::function<void(QWidget& dialog, uint32_t display, int placement)>;

    explicit QtDialogService(Placer placer = {});

    ConfirmAnswer confirm(const ConfirmRequest& request) override;
    AlertAnswer alert(const AlertRequest& request) override;
    ErrorAnswer error(const ErrorRequest& request) override;
    TextPromptAnswer textPrompt(const TextPromptRequest& request) override;
    void message(const MessageRequest& request) override;

private:
    DialogOutcome showPlain(const DialogRequest& request);

    Placer m_placer;
};

}  // namespace zentyr::ui
