#pragma once
// The two questions of a program's first start, each a box with "Yes" and "No" through the
// dialog service: whether to check for software updates automatically ("SU_Check") and whether
// to share calibration data and error messages ("shareInformation"). Yes stores true, No false;
// a box closed without either button stores nothing.
namespace zentyr::store {
class Preferences;
}
namespace zentyr::ui {
class DialogService;
}

namespace zentyr::net {

void SoftwareUpdatePrompt(ui::DialogService& dialogs, store::Preferences& preferences);
void ShareInformationPrompt(ui::DialogService& dialogs, store::Preferences& preferences);

}  // namespace zentyr::net
