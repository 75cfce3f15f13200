#pragma once
// The one way a test window is shown modally (ShowModal): application-modal, in a nested event
// loop that ends when the window is hidden or closed. Once the window is up the dialog
// service's observer hears of it, so tests and end-to-end drivers answer the real window with
// key and mouse events.
namespace zentyr::ui {
class DialogService;
}

namespace zentyr::qorvel {

class PromptWindow;

// Returns when the window has been hidden or closed. A closed window is gone then; a hidden one
// lives on for its next showing.
void showModal(PromptWindow& window, const ui::DialogService* dialogs);

}  // namespace zentyr::qorvel
