#pragma once
// The rename-display dialog: the display's name shown as the old name and offered in the
// field for the new one, OK and Cancel, through the dialog service. The name comes back as the
// field was left.
#include <QString>

namespace zentyr::ui {
class DialogService;
}

namespace zentyr::pages {

class RenameDisplay {
public:
    static constexpr int kOK = 1, kCancel = 2;
    static constexpr int kMaxLength = 255;

    /// 1 for OK, 2 otherwise; name then holds the field.
    static int DoModal(ui::DialogService& dialogs, QString& name);
};

}  // namespace zentyr::pages
