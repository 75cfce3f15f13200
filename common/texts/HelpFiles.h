#pragma once
// Where help pages are found: "Support/Help Files/<language>/" beside the program, whole pages
// directly in it, interactive pages under "Interactive". No other language is tried.
#include "common/base/AppFolders.h"

namespace zentyr::base {

struct HelpLocation {
    Folder supportFolder;
    Folder helpFolder;
    QString language;  // kLanguage, "ENU" in English
};

// The name without its extension (the last "." and what follows).
QString withoutExtension(const QString& name);

namespace Utils {

// A whole page (DisplayHelpFile, DisplayWelcomeWagon): the language folder's child.
Folder helpPageFile(const HelpLocation& location, const QString& name);
// "Couldn't locate Help file named ENU/HLP_Preferences.htm."
QString helpFileMissingMessage(const HelpLocation& location, const QString& name);

Folder GetControlHelpFile(const HelpLocation& location, const QString& pageHelpFileName, const QString& controlName);
// The hint's path texts, Linux paths: <support>/Help Files/<language>/Interactive/...; the control's
// always names the page folder's file.
QString GetControlHelpPath(const HelpLocation& location, const QString& pageHelpFileName, const QString& controlName);
Folder GetWizardPageHelpFile(const HelpLocation& location, const QString& name);
QString GetWizardPageHelpPath(const HelpLocation& location, const QString& name);

}  // namespace Utils
}  // namespace zentyr::base
