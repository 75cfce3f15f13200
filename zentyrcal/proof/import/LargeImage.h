#pragma once
// The large picture an imported image is held in: width x height pixels of three bytes (R, G,
// B; image format code 1), in memory or in a backing file mapped in blocks. A backing file keeps
// only as many blocks mapped as the memory budget holds (at least one), unmapping the least
// recently used, so a paged picture stays near the budget in memory; when the address space
// will not take another block, it makes do with fewer mapped at once. Its size comes from
// a file header, so every way of making one checks the limits before anything is allocated.
#include "common/base/Result.h"
#include "zentyrcal/proof/import/ImageMemory.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QImage;

namespace zentyr::proof::import {

inline constexpr int64_t kImageFormatRGB = 1;   ///< three bytes a pixel: R, G, B
inline constexpr int64_t kImageFormatRGBA = 2;  ///< four bytes a pixel: R, G, B, A (alpha dropped)
inline constexpr int64_t kBackingBlockSize = 104'857'600;
inline constexpr int64_t kDefaultMaxPixels = 400'000'000;
inline constexpr int64_t kDefaultMemoryBudget = int64_t{3} << 29;  // 1.5 GiB

struct ImportLimits {
    int64_t maxPixels = kDefaultMaxPixels;        ///< setting "ImageImportMaxPixels"
    int64_t memoryBudget = kDefaultMemoryBudget;  ///< bytes; setting "ImageImportMemoryLimit"
    ImageMemory* memory = nullptr;                ///< nullptr: the heap
    ImageMemory& memoryOrHeap() const { return memory ? *memory : ImageMemory::heap(); }
};

// Error codes of the picture's own making (beside kOutOfMemory from the memory).
enum class PictureError {
    OverLimit = 2000,  ///< zero, overflowing or over the pixel cap
    NoDiskSpace,       ///< the disk holding the backing file lacks the picture's size
    BackingFile,       ///< the backing file could not be opened, grown or mapped
};

// The picture's byte count (w x h x 3), or nothing when a side is not positive, the product
// overflows or the pixels pass the cap.
std::optional<int64_t> pictureBytes(int64_t width, int64_t height, const ImportLimits& limits);

class LargeImage {
public:
    ~LargeImage();
    LargeImage(const LargeImage&) = delete;
    LargeImage& operator=(const LargeImage&) = delete;

    // True when the picture is within the limits and its bytes within the memory budget.
    static bool CanAllocateImage(int64_t width, int64_t height, int64_t format, const ImportLimits& limits);
    // In memory; kOutOfMemory when the memory refuses it.
    static base::Result<std::unique_ptr<LargeImage>> inMemory(int64_t width, int64_t height,
                                                              const ImportLimits& limits);
    // In `path`, created or reused with mode 0600 and grown to the picture's size; a regular file
    // there is removed when the picture cannot be had in it.
    static base::Result<std::unique_ptr<LargeImage>> fileBacked(int64_t width, int64_t height, int64_t blockSize,
                                                                const QString& path, const ImportLimits& limits);

    int64_t width() const { return m_width; }
    int64_t height() const { return m_height; }
    bool isFileBacked() const { return m_fileBacked; }
    bool isClosed() const { return m_closed; }
    // Rows may be read from several threads at once: in memory (a backing file's window of
    // mapped blocks changes as rows are read).
    bool readsConcurrently() const { return !m_fileBacked; }

    // One row, top row 0: format 1 takes width x 3 bytes, format 2 width x 4 (alpha dropped).
    // Rows outside the picture, short data and other formats are refused.
    base::Status setRowInFormat(int64_t row, int64_t format, std::span<const uint8_t> data);
    // Row `row` as width x 3 bytes (empty outside the picture or once closed).
    std::vector<uint8_t> rowRGB(int64_t row) const;
    // Row `row`'s own width x 3 bytes, for a decoder to write in place; null for a picture in a
    // backing file (a row may lie across two blocks), outside the picture or once closed.
    uint8_t* rowInMemory(int64_t row);
    const uint8_t* rowInMemory(int64_t row) const { return const_cast<LargeImage*>(this)->rowInMemory(row); }
    // Copies a framework picture in at the top-left corner, clipped to both.
    void DrawPictureRGB(const QImage& picture);
    // Releases the pixels; a backing file stays on disk.
    void Close();
    // Closes the picture and removes its backing file, when the name still holds that very file
    // (a file put in its place is left alone). In memory: Close.
    void CloseAndRemoveBackingFile();

private:
    LargeImage(int64_t width, int64_t height) : m_width(width), m_height(height) {}
    // Calls `part` for each stretch of [offset, offset + length) within one block.
    template <typename Part>
    bool forEachStretch(int64_t offset, int64_t length, Part&& part) const;
    uint8_t* blockAt(int64_t index) const;
    void unmapBlock(int64_t index) const;

    int64_t m_width = 0, m_height = 0, m_bytes = 0;
    bool m_closed = false;
    bool m_fileBacked = false;
    ImageMemory* m_memory = nullptr;
    uint8_t* m_pixels = nullptr;  // in memory
    int m_fd = -1;                // file-backed
    QByteArray m_path;            // the backing file's name and identity
    uint64_t m_device = 0, m_inode = 0;
    int64_t m_blockSize = 0;
    mutable int64_t m_windowBlocks = 1;      // blocks mapped at most; fewer once the address space ran short
    mutable std::vector<uint8_t*> m_blocks;  // mapped on use
    mutable std::vector<int64_t> m_mapped;   // the mapped blocks, least recently used first
};

}  // namespace zentyr::proof::import
