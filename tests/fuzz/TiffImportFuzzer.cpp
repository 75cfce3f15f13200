// The TIFF probe and then the band loader core over any bytes, in memory under a 16 MP cap.
#include "tests/fuzz/ImageImportFuzz.h"
#include "zentyrcal/proof/import/TiffImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zentyr::proof::import;
    // An exact-size copy, so that a read past the end is caught.
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    auto open = [&bytes](TiffReader& opening) { return opening.OpenData(bytes); };
    zentyr::fuzz::FuzzLoad load;
    {
        TiffInfo info;
        if (!probeTiff(open, info))
            return 0;
        std::shared_ptr<TiffReader> reader;
        LoadTarget target = load.target();
        const zentyr::base::Status loaded = loadTiff(reader, open, target);
        if (loaded.ok() != static_cast<bool>(load.picture))
            std::abort();
        load.picture.reset();
    }
    return 0;
}
