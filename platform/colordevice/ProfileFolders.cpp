#include "platform/colordevice/ProfileFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace zentyr::colordevice {

ProfileFolders profileFolders()
{
    // An absolute ZENTYR_SYSTEM_ROOT stands in front of the machine's folders, so that a test
    // world reads its own copy of them instead of whatever this machine has installed.
    QString root = qEnvironmentVariable("ZENTYR_SYSTEM_ROOT");
    if (!QDir::isAbsolutePath(root))
        root.clear();
    return {QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/icc",
            root + "/usr/local/share/color/icc", root + "/usr/share/color/icc"};
}

std::optional<QString> profileFolderOfDomain(int64_t domain)
{
    const ProfileFolders folders = profileFolders();
    switch (int16_t(uint16_t(domain & 0xFFFF))) {
    case 0:
    case -32763: return folders.user;
    case -32765: return folders.local;
    case -32766: return folders.system;
    default: return std::nullopt;
    }
}

namespace {

// A folder's own profiles by name, then each subfolder's the same way; linked folders are not
// entered, so a link cannot make the walk go round.
void addProfilesBelow(const QDir& dir, QStringList& out)
{
    // Files without QDir::System: no pipe, socket or device, whatever its name; any letter case.
    const QStringList names = dir.entryList({"*.icc", "*.icm"}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& name : names)
        out << dir.absoluteFilePath(name);
    const QStringList folders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QString& folder : folders)
        addProfilesBelow(QDir(dir.absoluteFilePath(folder)), out);
}

}  // namespace

QStringList installedProfilesIn(const ProfileFolders& folders)
{
    QStringList out;
    for (const QString& folder : folders.all())
        if (!folder.isEmpty())
            addProfilesBelow(QDir(folder), out);
    out.removeDuplicates();
    return out;
}

}  // namespace zentyr::colordevice
