// The list's drawing, hover and selection, the information panel and the actions on the
// selected profile.
#include "zentyrtray/profiles/ProfileManagement.h"

namespace zentyr::tray {

// Supplies the bodies behind the list, button and panel calls that the event table binds and that
// opening the window makes. All of them are empty: a call returns at once and leaves the window's
// fields and controls as they were, so no caller can rely on an effect from it.
void ProfileManagement::ProfilesListBox_Change() {}
void ProfileManagement::ProfilesListBox_MouseEnter() {}
void ProfileManagement::ProfilesListBox_MouseExit() {}
void ProfileManagement::ProfilesListBox_MouseMove(int, int) {}
void ProfileManagement::RenameButton_Action() {}
void ProfileManagement::DeleteButton_Action() {}
void ProfileManagement::SetButton_Action() {}
void ProfileManagement::ShowOnDiskButton_Action() {}
void ProfileManagement::DuplicateButton_Action() {}
void ProfileManagement::ExportButton_Action() {}
void ProfileManagement::DeSelect() {}
void ProfileManagement::SetButtonsVisible(bool) {}
void ProfileManagement::SetButtonsEnabled(bool) {}
void ProfileManagement::ShowNumProfiles() {}
void ProfileManagement::DoClearMouseListTracking() {}
void ProfileManagement::RefreshUIFromSelection() {}
void ProfileManagement::RescrollToDisplayProfile(bool) {}

}  // namespace zentyr::tray
