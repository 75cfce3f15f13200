#pragma once
// What colord's calls come back with (Colord.h), and its text table: each kind with the words the
// log gives it, and the D-Bus error names that colord and the bus answer with, to their kind, so
// that no caller looks for a name in a message's text; and the log's one line per refusal.
#include "common/base/Result.h"

#include <QString>

namespace zentyr::colordevice {

enum class ColordError {
    None = 0,
    NotRunning = 1,     ///< no system bus, or no colord on it
    Refused = 2,        ///< colord said no (not authorised, or another of its errors)
    NotFound = 3,       ///< no device for the display, or it has no default profile
    Vanished = 4,       ///< the device or profile went away between two calls
    NoIdentity = 5,     ///< the display has no XRandR output to name a device by
    BadProfile = 6,     ///< the profile file cannot be read
    Unanswered = 7,     ///< colord, there on the bus, left a call unanswered within its bound
    AlreadyExists = 8,  ///< a device or profile of that id is there already
    AlreadyAdded = 9,   ///< the device holds that profile already
    OverBudget = 10,    ///< not asked: our look-ups of the last minute took their budget
    SweepOverBudget = 11,  ///< not asked further: our sweep of what stand-ins left took its bound
};

/// The kind's words, as the log says them ("did not answer in time").
const char* colordErrorText(ColordError error);
/// The kind of a D-Bus error name that colord or the bus answered with; Refused for one unknown.
ColordError colordErrorOfName(const QString& dbusErrorName);
/// Whether the name is the bus's own for a call that had no answer in its time.
bool isUnansweredName(const QString& dbusErrorName);

/// Logs a refusal once per process and consequence (`what`), as a warning that names colord, the
/// consequence and the first refusal that led to it; a colord not running is one line for all
/// consequences; NotFound and NoIdentity are no refusals and are not logged.
void noteColordRefusal(const base::Status& status, const char* what);

}  // namespace zentyr::colordevice
