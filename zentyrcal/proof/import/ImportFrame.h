#pragma once
// What the loaders share: the picture variable a caller owns, its release and allocation (in
// memory, or falling back to the backing file), and the caller's other outputs.
#include "common/base/Result.h"
#include "zentyrcal/proof/import/ImportProgress.h"
#include "zentyrcal/proof/import/LargeImage.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace zentyr::proof::import {

using Picture = std::unique_ptr<LargeImage>;

// In memory. Refused by the limits or the budget: `picture` ends empty and the status is fine.
// A failure of the allocation itself is the status (`picture` empty).
base::Status allocatePicture(int64_t width, int64_t height, int64_t format, Picture& picture,
                             const ImportLimits& limits);
// In memory when the budget allows and memory is there, else in `backingFile` (after memory
// refused, paged through at most half the picture's bytes at a time). Over the limits,
// or no backing file to be had (missing folder, full disk): `picture` ends empty, status fine.
// A failure of the in-memory try other than out-of-memory is the status.
base::Status allocatePicture(int64_t width, int64_t height, int64_t format, Picture& picture,
                             const QString& backingFile, const ImportLimits& limits);
// Closes the picture and empties the variable; an empty one is left alone.
void freePicture(Picture& picture);
// Empties the variable without closing; the backing file stays on disk, its name unchanged.
void freePicture(Picture& picture, const QString& backingFile);

// The caller's variables a load writes, and how it may allocate and report.
struct LoadTarget {
    Picture& picture;
    QString& backingFile;
    QByteArray& profileData;
    bool& progressShown;
    int64_t memoryOnly = 0;  ///< 1: in memory, no progress; anything else: file-backed and progress allowed
    ImportLimits limits{};
    const system::Clock* clock = nullptr;  ///< none: no progress
    ProgressWindow window{};

    bool inMemoryOnly() const { return memoryOnly == 1; }
};

// Frees and allocates the target's picture as the load's memoryOnly says. TooLarge when the
// picture could not be had (the caller's alert); another failure as the allocation raised it.
base::Status replacePicture(LoadTarget& target, int64_t width, int64_t height);
// A load that failed after allocating: its picture goes, the variable ends empty, and a backing
// file the picture was in is removed.
void releaseAfterFailure(LoadTarget& target);
// The row loop of both loaders, after the picture was made: `readRow` fills row i (false: no
// row came, and the index is passed over without a progress step), then the progress step; at the end `finishReader`
// runs and a bar shown is hidden. A failure ends it with the reader finished, the bar hidden and the picture released.
base::Status fillRows(LoadTarget& target, SliceProgress& progress, int64_t height,
                      const std::function<base::Result<bool>(int64_t)>& readRow,
                      const std::function<void()>& finishReader);

}  // namespace zentyr::proof::import
