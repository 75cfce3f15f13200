#pragma once
// The calibration application's texts used by its globals, in one place until the text
// catalogue's accessors replace them (same texts, character for character).
#include <QString>

namespace zentyr::app::texts {

inline QString noMonitorsFound() { return QStringLiteral("No monitors found -- exiting application"); }
inline QString ok() { return QStringLiteral("OK"); }

}  // namespace zentyr::app::texts
