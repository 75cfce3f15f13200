// The JPEG probe and then the loader core over any bytes, in memory under a 16 MP cap.
#include "tests/fuzz/ImageImportFuzz.h"
#include "zentyrcal/proof/import/JpegImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zentyr::proof::import;
    // An exact-size copy, so that a read past the end is caught.
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    zentyr::fuzz::FuzzLoad load;
    {
        JpegReader probe;
        probe.setData(bytes);
        JpegInfo info;
        if (!probeJpeg(probe, info))
            return 0;
        JpegReader reader;
        reader.setData(bytes);
        LoadTarget target = load.target();
        const zentyr::base::Status loaded = loadJpeg(reader, info.colorModel, target);
        if (loaded.ok() != static_cast<bool>(load.picture))
            std::abort();
        load.picture.reset();
    }
    return 0;
}
