/*
 * Loads HEIC and camera RAW images in two halves: a decode job that carries its own copies of what
 * it needs, and a step that makes the picture from the job's result. The one-call route passes the
 * job to decodeWhileTurning and hands the result straight on. A caller that does its own waiting
 * takes the job from CoreImageDecode and calls OpenDecodedCoreImage later, so both routes end in
 * the same finishLoad.
 */
#include "common/texts/ZentyrStrings.h"
#include "zentyrcal/app/AppImageImport.h"
#include "zentyrcal/proof/import/ImageSource.h"
#include "zentyrcal/proof/import/SystemImageImport.h"

#include <exception>

namespace zentyr::app {

namespace import = proof::import;

bool AppImageImport::GetCoreImageInfo(const QString& file, int64_t& width, int64_t& height)
{
    // Cleared before the first check, so a false return leaves 0 by 0 and not the caller's earlier
    // size.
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
    return OpenDecodedCoreImage(import::decodeWhileTurning(CoreImageDecode(file)), file, picture, backingFile,
                                profileData, memoryOnly, progressShown);
}

import::SystemDecodeJob AppImageImport::CoreImageDecode(const QString& file)
{
    // Path and limits are captured by value: the limits are read here, when the job is made, so a
    // later change of settings does not reach a running decode, and the job does not need this
    // object.
    return [file, limits = imageImportLimits()](const import::DecodeStop& stop) {
        return import::decodeSystemImage(file, limits, stop);
    };
}

bool AppImageImport::OpenDecodedCoreImage(const import::SystemDecode& decoded, const QString& file, Picture& picture,
                                          QString& backingFile, QByteArray& profileData, int64_t memoryOnly,
                                          bool& progressShown)
{
    import::LoadTarget target = loadTarget(picture, backingFile, profileData, memoryOnly, progressShown);
    // An exception becomes a failed status carrying its message, so it reaches finishLoad like any
    // other failure instead of leaving this method.
    const base::Status loaded = [&]() -> base::Status {
        try {
            return import::loadDecodedSystemImage(decoded, target);
        } catch (const std::exception& failure) {
            // The picture stays as the failure left it.
            return base::Status::failure(0, failure.what());
        }
    }();
    return finishLoad(loaded, texts::ZentyrStrings::IDS_ErrAllocatingSystemImage(), file);
}

}  // namespace zentyr::app
