#pragma once
// What the room-light, certification and reminder checks share: the tracker's display objects
// linked to their records, a record's value, a preference as a whole number and the records'
// date-time text.
#include "common/plugins/IGamma.h"
#include "zentyrtray/core/UtilityApp.h"
#include "zentyrtray/tasks/LongTimer.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace zentyr::tray {

// The display objects of Globals.gGammaTracker in its order, each linked to its record
// (DisplayInfo.UpdateGammaObjects); none when there is no tracker.
std::vector<std::unique_ptr<plugins::IGamma>> linkedDisplays(UtilityApp& app);
// The record's value of the key; empty when there are no records or the display has none.
QString recordValue(UtilityApp& app, const plugins::IGamma& gamma, const QString& key);
// The preference's leading number, truncated; 0 without a store or for text that is no number.
int64_t preferenceInteger(UtilityApp& app, const QString& key);
// The display is linked to a record and selected for calibration.
bool isSelectedDisplay(const plugins::IGamma& gamma);
// Arms a single-shot long timer whose period is the preference's hours (milliseconds -1) or the
// milliseconds given; stops it instead while the hours are below 1.
void startForHours(LongTimer& timer, int64_t hours, int64_t milliseconds);
// SQL date-time text (YYYY-MM-DD HH:MM:SS) in local time; nothing for any other text.
std::optional<QDateTime> sqlDateTime(const QString& text);

}  // namespace zentyr::tray
