#pragma once
// Which display uses a profile file, the names of the display of an id, and the ICC profile
// folders by domain: 0 and -32763 the user's folder, -32765 the machine's, -32766 the system's
// (colordevice::profileFolders()).
#include <QString>

#include <cstdint>
#include <optional>

namespace zentyr::tray {

class UtilityApp;

// Name, user name and identifier of the display whose current profile is the file (paths
// compared in canonical form, letter case ignored); the out-arguments change only as the
// lookup says: the "(-1)" texts without a tracker, the "(-2)" texts for a display whose profile
// can neither be opened nor named, a match's values.
void DoGetThisDisplayInfo(UtilityApp& app, const QString& profileFile, QString& name, QString& userName,
                          uint32_t& displayId);
// Name and user name of the display of that id: its display object's (the user name from its
// record; where that is only the name another display of the same model has too, the system's
// name with the display's place, "Name-2"), or, for a display the tracker holds no object for
// yet (one plugged in since), that numbered name and that name shortened. False, and
// nothing changed, for an id no active display has.
bool DoGetDisplayInfoForID(UtilityApp& app, uint32_t displayId, QString& name, QString& userName);
// The profile folder of the domain; nothing for another code.
std::optional<QString> DoGetSystemProfilesFolder(int64_t domain);
// The profile folder below a library folder; on Linux that folder itself. Nothing for no parent.
std::optional<QString> DoGetCSProfileFolderFromParent(const std::optional<QString>& parent);

}  // namespace zentyr::tray
