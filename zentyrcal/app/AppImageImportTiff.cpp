/*
 * Probes and loads TIFF files through the import core, then turns the load's status into a result
 * and at most one alert. OpenTIFF opens the file into a fresh reader, while OpenTIFFHuge goes on
 * with the reader its caller passes in. Both finish in finishTiffLoad, so the same failure is
 * reported alike on either route.
 */
#include "common/texts/DallowStrings.h"
#include "zentyrcal/app/AppAlerts.h"
#include "zentyrcal/app/AppImageImport.h"
#include "zentyrcal/proof/import/ImageSource.h"
#include "zentyrcal/proof/import/ImportResult.h"

namespace zentyr::app {

namespace import = proof::import;

bool AppImageImport::finishTiffLoad(const base::Status& loaded, const QString& file)
{
    // Damaged data, or a compression it has no decoder for, would leave an empty view and no word.
    if (import::isImportError(loaded, import::ImportError::Corrupt) ||
        import::isTiffError(loaded, import::TiffError::UnsupportedCompression)) {
        // This alert names the file and gives the reason; returning here keeps the fixed texts
        // below from adding a second one.
        alertUnreadable(loaded, file);
        return false;
    }
    QString alert;
    if (import::isTiffError(loaded, import::TiffError::UnsupportedBitDepth))
        alert = texts::DallowStrings::kErrTIFFBitDepth();
    else if (import::isTiffError(loaded, import::TiffError::NoBandRead))
        alert = texts::DallowStrings::kErrReadingTIFFBands();
    else if (import::isImportError(loaded, import::ImportError::TooLarge))
        alert = texts::DallowStrings::kErrAllocatingTIFF();
    // A failure matching none of the cases above shows nothing here, yet the method still returns
    // false for it.
    if (!alert.isEmpty())
        imageImportServices().alerts.DoAlert(alert, false, false, true);
    return loaded.ok();
}

bool AppImageImport::GetTIFFInfo(const QString& file, int64_t& width, int64_t& height, bool& fourSamples)
{
    width = height = 0;
    fourSamples = false;
    if (!import::fileExists(file))
        return false;
    import::TiffInfo info;
    const bool read = import::probeTiff([&file](TiffReader& reader) { return reader.OpenFile(file); }, info);
    // Copied whether or not the probe succeeded, so only the return value tells if the numbers can
    // be used.
    width = info.width;
    height = info.height;
    fourSamples = info.fourSamples;
    return read;
}

bool AppImageImport::OpenTIFF(const QString& file, std::shared_ptr<TiffReader>& reader, Picture& picture,
                              QString& backingFile, QByteArray& profileData, int64_t memoryOnly, bool& progressShown)
{
    // Dropped before the file check, so the caller holds no reader of an earlier image even when
    // the file is missing. Other owners of the shared reader keep it alive.
    reader.reset();
    if (!import::fileExists(file))
        return false;
    import::LoadTarget target = loadTarget(picture, backingFile, profileData, memoryOnly, progressShown);
    return finishTiffLoad(import::loadTiff(
                              reader, [&file](TiffReader& opening) { return opening.OpenFile(file); }, target),
                          file);
}

bool AppImageImport::OpenTIFFHuge(std::shared_ptr<TiffReader>& reader, Picture& picture, QString& backingFile,
                                  const QString& file, int64_t memoryOnly, bool& progressShown)
{
    // This entry has no profile output, but the target needs an array to refer to; it is discarded
    // on return.
    QByteArray unusedProfile;
    import::LoadTarget target = loadTarget(picture, backingFile, unusedProfile, memoryOnly, progressShown);
    // The path plays no part in the reading here; it only names the file in an alert.
    return finishTiffLoad(import::loadTiffBands(reader, target), file);
}

}  // namespace zentyr::app
