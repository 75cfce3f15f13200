#pragma once
// Telling one version of a file from the next without reading it: its identity, size and
// times. A replace by rename gives a new inode, a write in place a new change time (which no
// program can set back, unlike the modification time).
#include <QString>

#include <optional>

#include <sys/types.h>
#include <time.h>

namespace zentyr::base {

struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    timespec takenAt{};  // when the stamp was taken; not part of what is compared

    friend bool operator==(const FileStamp& a, const FileStamp& b);

    // Whether any later change is sure to give another stamp. A change within one tick of the
    // file system's clock keeps the times, so a stamp taken that close to the last change
    // proves nothing until a later look finds the same file settled.
    bool settled() const;
};

// The stamp of the file `path` leads to (links followed); none when nothing is there.
std::optional<FileStamp> fileStampOf(const QString& path);

}  // namespace zentyr::base
