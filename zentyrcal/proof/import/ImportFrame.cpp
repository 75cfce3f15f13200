/*
 * Gives a load its picture, runs the row loop that fills it, and takes the picture away again on
 * failure. replacePicture frees the old picture, then tries memory alone or, where the target
 * allows a file, memory first and the backing file second. An allocation that ends with an empty
 * picture and a fine status is a refusal, which replacePicture turns into TooLarge. fillRows
 * expects the picture to be in place and sends failed rows and progress steps through one cleanup
 * path.
 */
#include "zentyrcal/proof/import/ImportFrame.h"

#include "zentyrcal/proof/import/ImportResult.h"

#include <algorithm>

namespace zentyr::proof::import {

base::Status allocatePicture(int64_t width, int64_t height, int64_t, Picture& picture, const ImportLimits& limits)
{
    if (!LargeImage::CanAllocateImage(width, height, kImageFormatRGB, limits)) {
        picture.reset();
        return {};
    }
    auto made = LargeImage::inMemory(width, height, limits);
    if (!made) {
        picture.reset();
        return made.error();
    }
    picture = std::move(made.value());
    return {};
}

base::Status allocatePicture(int64_t width, int64_t height, int64_t, Picture& picture, const QString& backingFile,
                             const ImportLimits& limits)
{
    if (!pictureBytes(width, height, limits)) {
        picture.reset();
        return {};
    }
    // The full budget stands when the picture was over it from the start; only a failed try in
    // memory lowers it. A 4000 x 3000 picture takes 36,000,000 bytes, so after such a failure it
    // is paged through at most 18,000,000.
    ImportLimits paged = limits;
    if (LargeImage::CanAllocateImage(width, height, kImageFormatRGB, limits)) {
        auto made = LargeImage::inMemory(width, height, limits);
        if (made) {
            picture = std::move(made.value());
            return {};
        }
        if (made.error().code != kOutOfMemory) {
            picture.reset();
            return made.error();
        }
        // Memory refused what the budget allowed: mapping the whole file would ask the same of
        // the address space, so the file is paged through at most half the picture at a time.
        paged.memoryBudget = std::min(limits.memoryBudget, *pictureBytes(width, height, limits) / 2);
    }
    // A failure here is not passed on: the picture ends empty with a fine status, which
    // replacePicture reports as TooLarge.
    auto backed = LargeImage::fileBacked(width, height, kBackingBlockSize, backingFile, paged);
    if (backed)
        picture = std::move(backed.value());
    else
        picture.reset();
    return {};
}

void freePicture(Picture& picture)
{
    if (!picture)
        return;
    picture->Close();
    picture.reset();
}

// Dropping the object still runs its destructor, which unmaps the blocks and closes the
// descriptor, but nothing here unlinks the file.
void freePicture(Picture& picture, const QString&) { picture.reset(); }

base::Status replacePicture(LoadTarget& target, int64_t width, int64_t height)
{
    // The old picture is released before the new one is asked for, so its memory does not count
    // against the new allocation.
    base::Status allocated;
    if (target.inMemoryOnly()) {
        freePicture(target.picture);
        allocated = allocatePicture(width, height, kImageFormatRGB, target.picture, target.limits);
    } else {
        freePicture(target.picture, target.backingFile);
        allocated = allocatePicture(width, height, kImageFormatRGB, target.picture, target.backingFile, target.limits);
    }
    if (!allocated)
        return allocated;
    if (!target.picture)
        return importError(ImportError::TooLarge,
                           "no picture of " + std::to_string(width) + " x " + std::to_string(height) +
                               " pixels could be had");
    return {};
}

void releaseAfterFailure(LoadTarget& target)
{
    if (target.inMemoryOnly()) {
        freePicture(target.picture);
        return;
    }
    // A half-filled backing file is of no use to anyone: it goes now, not at the next start.
    if (target.picture && target.picture->isFileBacked())
        target.picture->CloseAndRemoveBackingFile();
    freePicture(target.picture, target.backingFile);
}

base::Status fillRows(LoadTarget& target, SliceProgress& progress, int64_t height,
                      const std::function<base::Result<bool>(int64_t)>& readRow,
                      const std::function<void()>& finishReader)
{
    // finishReader runs a second time when progress.finish() fails after the last row, so the
    // callback must bear being repeated.
    auto fail = [&](base::Status why) {
        finishReader();
        progress.abandon();
        releaseAfterFailure(target);
        return why;
    };
    progress.start();
    for (int64_t i = 0; i < height; ++i) {
        // Events handled during progress may have taken the caller's picture away.
        if (!target.picture)
            return fail(importError(ImportError::Aborted, "the picture went during the load"));
        const base::Result<bool> read = readRow(i);
        if (!read)
            return fail(read.error());
        if (!read.value())
            continue;
        if (base::Status stepped = progress.afterRow(i); !stepped)
            return fail(stepped);
    }
    finishReader();
    if (base::Status hidden = progress.finish(); !hidden)
        return fail(hidden);
    // The reader is finished and any bar dealt with by now, and an empty variable has nothing to
    // release, so this return skips the cleanup.
    if (!target.picture)
        return importError(ImportError::Aborted, "the picture went during the load");
    return {};
}

}  // namespace zentyr::proof::import
