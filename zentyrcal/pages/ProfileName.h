#pragma once
// The profile-name dialog: one line holding the name, OK and Cancel, through the dialog
// service. The name comes back as the field was left, after Cancel too.
#include <QString>

namespace zentyr::ui {
class DialogService;
}

namespace zentyr::pages {

class ProfileName {
public:
    static constexpr int kOK = 1, kCancel = 2;
    // Longest name the field takes: a profile file name.
    static constexpr int kMaxLength = 255;

    /// Shows the dialog with name in its field; name then holds the field. 1 OK, 2 Cancel.
    static int DoModal(ui::DialogService& dialogs, QString& name);
};

}  // namespace zentyr::pages
