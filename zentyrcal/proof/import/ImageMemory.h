#pragma once
// Where the import's big buffers come from: the in-memory picture, the row buffers and the PNG
// decoder's own memory. The heap is the default; tests and fuzz drivers hand in a counting one
// to see the peak a hostile file can reach.
#include "common/base/Result.h"

#include <cstddef>
#include <cstdint>

namespace zentyr::proof::import {

// The error code of an allocation the system could not satisfy; other codes are other failures.
inline constexpr int kOutOfMemory = 1000;

class ImageMemory {
public:
    virtual ~ImageMemory() = default;
    virtual base::Result<uint8_t*> allocate(size_t bytes) = 0;  ///< zero-filled
    virtual void release(uint8_t* block) = 0;                   ///< nullptr is ignored

    static ImageMemory& heap();
};

// Counts live bytes and their peak; can be told to fail every allocation above a size.
class CountingImageMemory : public ImageMemory {
public:
    base::Result<uint8_t*> allocate(size_t bytes) override;
    void release(uint8_t* block) override;

    size_t live() const { return m_live; }
    size_t peak() const { return m_peak; }
    void resetPeak() { m_peak = m_live; }

    size_t failAbove = SIZE_MAX;  ///< larger requests fail with failCode
    int failCode = kOutOfMemory;

private:
    size_t m_live = 0;
    size_t m_peak = 0;
};

}  // namespace zentyr::proof::import
