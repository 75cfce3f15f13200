#pragma once
// Showing a file selected in the desktop's file manager through org.freedesktop.FileManager1
// (ShowItems with the file's URI) on the session bus, or on the bus at busAddress. The call
// runs the caller's events while it waits, so a file manager of the same process can answer.
#include "common/base/Result.h"

#include <QString>

namespace zentyr::system {

// NotSupported when no file manager answers on the bus.
base::Status showItemInFileManager(const QString& file, const QString& busAddress = {});

}  // namespace zentyr::system
