#pragma once
// Where a program keeps its files: its own read-only folder beside the binary ("Support",
// "Help Files") and the user's folders under the company folder "Orvanta".
#include <QString>

#include <optional>

namespace zentyr::base {

using Folder = std::optional<QString>;  // nothing stands for "none"

// A child by name of an existing folder: nothing when the folder is none or not a folder on
// disk, or when the name is not a single file name. The child itself need not exist.
Folder childOf(const Folder& folder, const QString& name);

struct AppFolders {
    Folder appFolder;      // the folder that holds the program
    Folder supportFolder;  // its "Support", when present
    Folder helpFolder;     // "Support/Help Files", when present

    static AppFolders locate(const QString& applicationDir);
    static AppFolders locate();  // beside the running program
};

// Makes the folder and every missing folder above it, each with mode 0700 (the user's own, as
// the XDG base folders are made); folders that stand are left as they are. What could not be
// made and why; none when the whole path stands as folders.
struct FolderFailure {
    QString folder;
    QString reason;
};
std::optional<FolderFailure> makeUserFolder(const QString& path);
// As makeUserFolder, and then the folder itself is taken only when it is a folder of the
// user's own that nobody else may enter: no link (a link to another folder would take what is
// written there), owned by the user, mode 0700. Why not, otherwise.
std::optional<FolderFailure> makePrivateFolder(const QString& path);
// Whether `path` is `folder` or lies in it, where their links lead (the part of `path` that does
// not stand yet taken as it is written): a profile store watches a folder and all below it.
bool liesInFolder(const QString& path, const QString& folder);

// ~/.config/Orvanta/<applicationName>/ and its sibling "Common".
QString preferencesFolder(const QString& applicationName);
QString commonFolder();
// ~/.local/share/Orvanta/<applicationName>/: what the program writes that is not a preference.
QString dataFolder(const QString& applicationName);

}  // namespace zentyr::base
