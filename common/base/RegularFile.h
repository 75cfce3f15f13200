#pragma once
// Reading a file that outside input names (a profile path, a settings file): only a regular
// file is read, after following links, and only up to a size limit. A pipe, a device or a
// socket under the name is refused at once instead of blocking the open or never ending.
#include "common/base/Result.h"

#include <QByteArray>
#include <QString>

class QFile;

#include <sys/types.h>

namespace zentyr::base {

enum class FileRefusal {
    Missing = 1,  ///< nothing under the name (or a dangling link)
    NotRegular,   ///< a folder, pipe, device or socket
    TooLarge,     ///< over the caller's limit
    Unreadable,   ///< it could not be opened or read
};

inline constexpr qint64 kNoSizeLimit = -1;
// ICC profiles beyond this are not display profiles anyone made (ours are a few kilobytes).
inline constexpr qint64 kMaxProfileBytes = 64 * 1024 * 1024;
// Settings, display records, the monitor database and the small JSON stores: ours hold at most
// a few hundred kilobytes, so anything far beyond is not one of them and is never read whole.
inline constexpr qint64 kMaxSettingsBytes = 16 * 1024 * 1024;
// A flags file a support person drops in is a few words; anything larger is no flags file.
inline constexpr qint64 kMaxFlagsFileBytes = 64 * 1024;

// The whole file; on failure the code is a FileRefusal and the message names the file. A Qt
// resource (":/...") is read as it is.
Result<QByteArray> readRegularFile(const QString& path, qint64 maxBytes = kNoSizeLimit);
// Whose files a reader of the program's own files takes: anyone's, or only the user's it runs as.
enum class FileOwner { Anyone, ThisUser };
// The same for a file the program keeps for its own use (a note of its own state): a link under
// the name is refused (NotRegular), never followed; so is, where asked, another user's file.
Result<QByteArray> readOwnRegularFile(const QString& path, qint64 maxBytes, FileOwner owner = FileOwner::Anyone);
// Whether the name holds a regular file within the limit, by the same refusals, without reading
// it: for readers that open the file themselves (QSettings).
Result<void> checkRegularFile(const QString& path, qint64 maxBytes);
// The file opened for reading under the same refusals, never waiting (a pipe is refused before
// its open could wait for a writer); the caller closes the descriptor.
Result<int> openRegularFile(const QString& path, qint64 maxBytes);
// The rest of an opened file, up to maxBytes more: read in chunks, so that a file grown since its
// size was asked is still held to the limit (TooLarge one byte past it), and a small one never
// costs a buffer of the limit's size. `sizeHint` is the size the caller saw.
Result<QByteArray> readRestOf(QFile& file, const QString& path, qint64 maxBytes, qint64 sizeHint = 0);
// At most the first bytes of the file (fewer when it is shorter), under the same refusals.
Result<QByteArray> readRegularFileStart(const QString& path, qint64 bytes);

// What stands under a name that is not a regular file, for messages: "a folder", "a pipe", ...
const char* fileKindName(mode_t mode);

}  // namespace zentyr::base
