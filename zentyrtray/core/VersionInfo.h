#pragma once
// The texts that describe the running utility: its name (also its preferences folder's), its
// version text for the log and the about window, the stage words, its resources folder beside
// the binaries and the user's account name.
#include "platform/system/KeyState.h"
#include "zentyrtray/core/TrayIdentity.h"

#include <QString>

namespace zentyr::tray {

// The Control key's state at the moment it is asked: the process's key state.
using KeyState = system::KeyState;
inline bool controlDown(const KeyState* keys) { return keys && keys->isDown(system::Key::Control); }

namespace VersionInfo {

// The display name with the text from its last dot cut off and the other dots dropped
// ("Zentyr.Tray.app" gives "ZentyrTray"); the utility's own name by default, never its executable's.
QString GetApplicationName(const QString& displayName = QString::fromLatin1(kApplicationName));
QString GetApplicationNameForPrefsFolder();
QString GetApplicationVersion(const TrayVersion& version);
// "##" becomes major.minor (patch and, with Control, "-build" appended; "@@" removed); without
// "##" the numbers follow the prefix after a blank.
QString GetVersionString(const QString& prefix, const TrayVersion& version, bool controlDown);
// Leaves both words as they were for a code outside the table.
void GetStageStrings(int stage, QString& shortWord, QString& longWord);
// The tray's resources beside the binaries, which the build copies from resources/.
QString resourcesFolder(const QString& applicationFolder);
// The last part of the home path, at most 20 characters; empty for an empty home or one ending in "/".
QString GetOSUserName(const QString& home);

}  // namespace VersionInfo
}  // namespace zentyr::tray
