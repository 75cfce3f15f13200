#pragma once
// How the device preview walks what the user adds: a file is offered as it is, a folder offers
// its items in the order the folder listing gives them (not sorted, hidden ones too), its
// subfolders depth first when asked. A link to a folder met on the walk is not followed, and
// the walk never enters a folder that is already on its path, so a link loop ends.
#include <QString>
#include <QStringList>

#include <functional>

namespace zentyr::proof {

// A regular file, a link counting as what it points to: nothing else may reach an image
// probe, which would block on a pipe or a device.
bool isRegularFile(const QString& path);

// A listed name that holds bytes that are no UTF-8 text: the program cannot open what it names.
bool isUnnamable(const QString& path);

// The items of a folder as the listing gives them, then the unnamable ones; empty for no folder.
QStringList folderListing(const QString& folder);

using FileStep = std::function<void(const QString& file)>;

// Offers `item` (a file) or the files of `item` (a folder) to `fileStep`; an item that no
// longer exists when its turn comes is passed over, except an unnamable one (see above).
void walkImageItem(const QString& item, bool includeSubfolders, const FileStep& fileStep);

}  // namespace zentyr::proof
