#pragma once
// The user-visible texts of the shared utilities, kept in one place until the text catalogue's
// accessors replace them (same texts, character for character).
#include <QString>

namespace zentyr::colour::texts {

// Kzm_21_Strings.kLanguage: the language folder of the help files.
inline QString kLanguage() { return QStringLiteral("ENU"); }
// The start of the message for a help page that is missing.
inline QString helpFileMissing() { return QStringLiteral("Couldn't locate Help file named "); }

}  // namespace zentyr::colour::texts
