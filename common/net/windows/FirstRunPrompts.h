#pragma once
// The second question of a program's first start, a box with "Yes" and "No" through the
// dialog service: whether to share calibration data and error messages ("shareInformation").
// Yes stores true, No false; a box closed without either button stores nothing. The first
// question is the window SoftwareUpdatePrompt (FirstRunPrompt.h).
namespace zentyr::store {
class Preferences;
}
namespace zentyr::ui {
class DialogService;
}

namespace zentyr::net {

void ShareInformationPrompt(ui::DialogService& dialogs, store::Preferences& preferences);

}  // namespace zentyr::net
