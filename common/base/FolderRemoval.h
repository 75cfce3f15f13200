#pragma once
// App.DeleteEntireFolder of both programs: a folder with everything in it, links removed and
// never followed.
#include "common/base/AppFolders.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace zentyr::base {

// Removes one item (a file, a link or an empty folder); 0 or the failure's code.
using ItemRemover = std::function<int64_t(const QString& path)>;
// The file system's own: unlink for files and links, rmdir for empty folders.
int64_t removeFromDisk(const QString& path);

// 0 when all of it went (or nothing was there), else the first failure's code; continueOnError
// goes on past a failure. remover: none takes removeFromDisk.
int64_t DeleteEntireFolder(const Folder& folder, bool continueOnError, const ItemRemover& remover = {});

}  // namespace zentyr::base
