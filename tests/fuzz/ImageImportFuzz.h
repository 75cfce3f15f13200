#pragma once
// What the two image fuzzers share: the limits they load under (a 16 MP cap, a counting
// memory) and the check that no input drove that memory past the cap's bytes plus 64 MiB.
#include "zentyrcal/proof/import/ImportFrame.h"

#include <cstdlib>

namespace zentyr::fuzz {

inline constexpr int64_t kFuzzMaxPixels = 16'000'000;
inline constexpr size_t kFuzzSlack = 64u * 1024 * 1024;

struct FuzzLoad {
    FuzzLoad()
    {
        limits.memory = &memory;
        limits.maxPixels = kFuzzMaxPixels;
    }
    ~FuzzLoad()
    {
        if (memory.peak() > static_cast<size_t>(kFuzzMaxPixels) * 3 + kFuzzSlack || memory.live() != 0)
            std::abort();
    }
    proof::import::CountingImageMemory memory;
    proof::import::ImportLimits limits;
    proof::import::Picture picture;
    QString backingFile;
    QByteArray profileData;
    bool progressShown = false;
    // In memory only: no backing file, no window.
    proof::import::LoadTarget target() { return {picture, backingFile, profileData, progressShown, 1, limits}; }
};

}  // namespace zentyr::fuzz
