// The PNG probe and then the loader core over any bytes, in memory under a 16 MP cap, with
// libpng's own memory counted too.
#include "tests/fuzz/ImageImportFuzz.h"
#include "zentyrcal/proof/import/PngImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zentyr::proof::import;
    // An exact-size copy, so that a read past the end is caught.
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    zentyr::fuzz::FuzzLoad load;
    {
        PngReader probe(&load.memory);
        int64_t width = 0, height = 0;
        if (!probe.OpenData(bytes) || !probePng(probe, width, height))
            return 0;
        auto reader = std::make_unique<PngReader>(&load.memory);
        LoadTarget target = load.target();
        const zentyr::base::Status loaded = loadPng(
            reader, [&bytes](PngReader& opening) { return opening.OpenData(bytes); }, target);
        if (loaded.ok() != static_cast<bool>(load.picture))
            std::abort();
        load.picture.reset();
    }
    return 0;
}
