#pragma once
// The one-line dialogs of the pages (a profile name, a display name): the text in the field,
// OK and Cancel, through the dialog service; the text comes back as the field was left, after
// Cancel too.
#include <QString>

namespace zentyr::ui {
class DialogService;
}

namespace zentyr::pages {

inline constexpr int kPromptOK = 1, kPromptCancel = 2;

/// 1 for OK, 2 otherwise.
int oneLinePrompt(ui::DialogService& dialogs, const QString& title, const QString& prompt, QString& text,
                  int maxLength);

}  // namespace zentyr::pages
