#pragma once
// The calibration application's texts used by its globals, in one place until the text
// catalogue's accessors replace them (same texts, character for character).
#include <QString>

namespace zentyr::app::texts {

inline QString noMonitorsFound() { return QStringLiteral("No monitors found -- exiting application"); }
// STRs.IDS_PrefsFileName.
inline QString IDS_PrefsFileName() { return QStringLiteral("Preferences.xml"); }

}  // namespace zentyr::app::texts
