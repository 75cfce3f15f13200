#include "zentyrcal/proof/import/ImageMemory.h"

#include <cstdlib>
#include <cstring>

namespace zentyr::proof::import {
namespace {

class HeapMemory : public ImageMemory {
public:
    base::Result<uint8_t*> allocate(size_t bytes) override
    {
        // calloc: a fresh mapping is zero already, so a large picture is not written twice.
        auto* block = static_cast<uint8_t*>(std::calloc(bytes == 0 ? 1 : bytes, 1));
        if (!block)
            return base::Error{kOutOfMemory, "no memory for " + std::to_string(bytes) + " bytes"};
        return block;
    }
    void release(uint8_t* block) override { std::free(block); }
};

// The size sits in front of each block, keeping the block aligned for any type.
constexpr size_t kHeader = alignof(std::max_align_t) > sizeof(size_t) ? alignof(std::max_align_t) : sizeof(size_t);

}  // namespace

ImageMemory& ImageMemory::heap()
{
    static HeapMemory memory;
    return memory;
}

base::Result<uint8_t*> CountingImageMemory::allocate(size_t bytes)
{
    if (bytes > failAbove)
        return base::Error{failCode, "refused " + std::to_string(bytes) + " bytes"};
    if (bytes > SIZE_MAX - kHeader)
        return base::Error{kOutOfMemory, "size overflow"};
    auto* raw = static_cast<uint8_t*>(std::calloc(bytes + kHeader, 1));
    if (!raw)
        return base::Error{kOutOfMemory, "no memory for " + std::to_string(bytes) + " bytes"};
    std::memcpy(raw, &bytes, sizeof bytes);
    m_live += bytes;
    if (m_live > m_peak)
        m_peak = m_live;
    return raw + kHeader;
}

void CountingImageMemory::release(uint8_t* block)
{
    if (!block)
        return;
    uint8_t* raw = block - kHeader;
    size_t bytes = 0;
    std::memcpy(&bytes, raw, sizeof bytes);
    m_live -= bytes;
    std::free(raw);
}

}  // namespace zentyr::proof::import
