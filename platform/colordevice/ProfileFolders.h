#pragma once
// The profile folders of a Linux colour manager, the profiles installed in them, and the folder a
// domain code of the programs names.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace zentyr::colordevice {

struct ProfileFolders {
    QString user;    ///< ~/.local/share/icc (written)
    QString local;   ///< /usr/local/share/color/icc (read), below ZENTYR_SYSTEM_ROOT when set
    QString system;  ///< /usr/share/color/icc (read), below ZENTYR_SYSTEM_ROOT when set
    QStringList all() const { return {user, local, system}; }
};
ProfileFolders profileFolders();
// The .icc and .icm files (any letter case) of the given folders, user, local, system, and
// their subfolders: regular files only, per folder its own files by name, then each
// subfolder's; a link to a folder is not entered.
QStringList installedProfilesIn(const ProfileFolders& folders);
// The profile folder of a domain code as the programs pass it (its low 16 bits: -32763 or 0 the
// user's, -32765 local, -32766 system); none for another code.
std::optional<QString> profileFolderOfDomain(int64_t domain);

}  // namespace zentyr::colordevice
