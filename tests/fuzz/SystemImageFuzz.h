#pragma once
// The HEIC and RAW fuzzers: the system decoders' probe and then the loader core over any bytes,
// in memory under a 16 MP cap.
#include "tests/fuzz/ImageImportFuzz.h"
#include "zentyrcal/proof/import/SystemImageImport.h"

namespace zentyr::fuzz {

inline int fuzzSystemImage(const uint8_t* data, size_t size)
{
    using namespace zentyr::proof::import;
    // An exact-size copy, so that a read past the end is caught.
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    FuzzLoad load;
    {
        if (!probeSystemImageData(bytes, load.limits))
            return 0;
        LoadTarget target = load.target();
        const base::Status loaded = loadSystemImageData(bytes, target);
        if (loaded.ok() != static_cast<bool>(load.picture))
            std::abort();
        load.picture.reset();
    }
    return 0;
}

}  // namespace zentyr::fuzz
