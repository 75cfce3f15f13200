#include "common/texts/ZentyrStrings.h"
#include "zentyrcal/app/AppImageImport.h"
#include "zentyrcal/proof/import/ImageSource.h"
#include "zentyrcal/proof/import/SystemImageImport.h"

namespace zentyr::app {

namespace import = proof::import;

bool AppImageImport::GetCoreImageInfo(const QString& file, int64_t& width, int64_t& height)
{
    width = height = 0;
    if (!import::fileExists(file))
        return false;
    const std::optional<import::SystemImageSize> size = import::probeSystemImage(file, imageImportLimits());
    if (!size)
        return false;
    width = size->width;
    height = size->height;
    return true;
}

bool AppImageImport::OpenCoreImage(const QString& file, Picture& picture, QString& backingFile, QByteArray& profileData,
                                   int64_t memoryOnly, bool& progressShown)
{
    if (!import::fileExists(file))
        return false;
    return OpenCoreImageHuge(file, picture, backingFile, profileData, memoryOnly, progressShown);
}

bool AppImageImport::OpenCoreImageHuge(const QString& file, Picture& picture, QString& backingFile,
                                       QByteArray& profileData, int64_t memoryOnly, bool& progressShown)
{
    import::LoadTarget target = loadTarget(picture, backingFile, profileData, memoryOnly, progressShown);
    return finishLoad(import::loadSystemImage(file, target), texts::ZentyrStrings::IDS_ErrAllocatingSystemImage(), file);
}

}  // namespace zentyr::app
