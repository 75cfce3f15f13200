#pragma once
// What each popup of the preferences dialog stores: its key and the value of each row. The
// value belongs to the row's position, not its text, so every translation keeps the rows.
// Three popups set a background task's period: after storing, the task's timer is started
// with its first delay (or stopped for 0), its status text cleared and its icon state reset.
#include "zentyrtray/prefs/PreferencesServices.h"

#include <array>
#include <optional>
#include <span>

namespace zentyr::tray {

struct TaskSteps {
    TrayTask task;
    int64_t firstDelayMs;
    std::array<int, 4> menuIcon;  // DoSetMenuIcon's arguments: 0 in the task's place
};

struct PopupSetting {
    const char* control;
    const char* key;
    std::span<const int64_t> values;  // by row
    const TaskSteps* task = nullptr;
};

// The eight popups, in the order of their pages.
std::span<const PopupSetting> popupSettings();
const PopupSetting* popupSetting(const char* control);

// The row shown for a stored text: the first row whose value is at least its leading number
// (truncated); 0 or less is row 0; past the second-last value the last row.
int rowForStoredText(const PopupSetting& setting, const QString& stored);
// The value stored for a row; a row outside the table (none selected) takes the last row's.
int64_t valueForRow(const PopupSetting& setting, int row);

// The start-up group: "Never" member 0, "Always" member 1, anything else member 2.
int startupMemberFor(const QString& stored);
QString startupTextFor(int member);

}  // namespace zentyr::tray
