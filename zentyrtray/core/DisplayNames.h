#pragma once
// How the utility names a display: the library's name without a short last piece, the user's
// name from its record, and the system's identifier.
#include "common/plugins/IGamma.h"

#include <QString>

#include <cstdint>

namespace zentyr::tray {

class UtilityApp;

// Drops a last "-" piece of at most 3 characters, once ("Color LCD-1" is "Color LCD").
QString shortenedDisplayName(const QString& name);
// Name, user name (the record's "DisplayNameUser"; the name when the display has no record)
// and identifier; two empty texts and 0 for no display.
void GetDisplayNameAndIDConvoluted(UtilityApp& app, plugins::IGamma* display, QString& name, QString& userName,
                                   uint32_t& displayId);

}  // namespace zentyr::tray
