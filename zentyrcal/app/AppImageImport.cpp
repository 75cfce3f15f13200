/*
 * Opens JPEG and PNG files into pictures for the application, leaving the decoding and allocation
 * to the import functions. An open call checks that the file exists, gathers the caller's outputs,
 * the limits and the progress window in a LoadTarget, runs the loader and passes its status to
 * finishLoad, which picks the alert and the result. The GetJPEGInfo and GetPNGInfo probes report
 * sizes without a load and show no alert. The environment, state and alerts come from
 * imageImportServices().
 */
#include "zentyrcal/app/AppImageImport.h"

#include "common/texts/DallowStrings.h"
#include "zentyrcal/app/AppAlerts.h"
#include "zentyrcal/app/AppEnvironment.h"
#include "zentyrcal/app/AppState.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/proof/import/ImageSource.h"
#include "zentyrcal/proof/import/ImportResult.h"
#include "zentyrcal/proof/import/PixelConversion.h"

#include <QFileInfo>

namespace zentyr::app {

namespace import = proof::import;

// The import:: prefix in this and the next wrappers is needed: the bare name would find the member
// itself and call it without end.
void AppImageImport::ExpandGrayPixelsToRGBPixels(std::span<const uint8_t> source, std::span<uint8_t> destination,
                                                 int64_t count)
{
    import::ExpandGrayPixelsToRGBPixels(source, destination, count);
}

void AppImageImport::ConvertCMYKPixelsToRGBPixels(std::span<const uint8_t> source, std::span<uint8_t> destination,
                                                  int64_t count)
{
    import::ConvertCMYKPixelsToRGBPixels(source, destination, count);
}

void AppImageImport::ConvertYCCKPixelsToRGBPixels(std::span<const uint8_t> source, std::span<uint8_t> destination,
                                                  int64_t count)
{
    import::ConvertYCCKPixelsToRGBPixels(source, destination, count);
}

import::ImportLimits AppImageImport::imageImportLimits(){import::ImportLimits limits;
const auto& prefs = imageImportServices().environment.globals.gNewPrefs;
// Before the preferences exist the built-in limits apply.
if (!prefs)
    return limits;
// A value of 0 or below keeps the built-in limit, so a preference cannot switch the limit off. The
// two limits are replaced independently of each other.
if (const int64_t pixels = prefs->GetValueInteger(QString::fromLatin1(kImageImportMaxPixelsKey)); pixels > 0)
    limits.maxPixels = pixels;
if (const int64_t bytes = prefs->GetValueInteger(QString::fromLatin1(kImageImportMemoryLimitKey)); bytes > 0)
    limits.memoryBudget = bytes;
return limits;
}  // namespace zentyr::app

base::Status AppImageImport::OpenAllocatePictureMBS(int64_t width, int64_t height, int64_t format, Picture& picture)
{
    // The limits are read at every allocation, so a changed preference takes effect with the next
    // picture.
    return import::allocatePicture(width, height, format, picture, imageImportLimits());
}

base::Status AppImageImport::OpenAllocatePictureMBS(int64_t width, int64_t height, int64_t format, Picture& picture,
                                                    QString& backingFile)
{
    return import::allocatePicture(width, height, format, picture, backingFile, imageImportLimits());
}

void AppImageImport::FreePictureMBS(Picture& picture) { import::freePicture(picture); }

void AppImageImport::FreePictureMBS(Picture& picture, QString& backingFile)
{
    import::freePicture(picture, backingFile);
}

import::LoadTarget AppImageImport::loadTarget(Picture& picture, QString& backingFile, QByteArray& profileData,
                                              int64_t memoryOnly,
                                              bool& progressShown){ImageImportServices services = imageImportServices();
// The callback below holds this pointer and not the local services, which are gone once the target
// has been returned. The target refers to the caller's picture, backing file and profile data, so
// those must outlive it.
AppState* state = &services.state;
import::LoadTarget target{
    picture, backingFile, profileData, progressShown, memoryOnly, imageImportLimits(), &services.environment.clock, {}};
// The device preview while it is open; it may close during a load.
target.window = [state]() -> import::ImportProgress* {
    // Looked up at each call. The cast gives null when no dialog is open or when the open one is
    // not an ImportProgress, so the loader must accept null.
    return dynamic_cast<import::ImportProgress*>(state->fSoftProofDialog.data());
};
return target;
}

// Turns a load's status into the result and at most one alert. alertText is used only for an image
// over the limits; a failure of another kind than the two tested returns false without a message
// here.
bool AppImageImport::finishLoad(const base::Status& loaded, const QString& alertText, const QString& file)
{
    if (import::isImportError(loaded, import::ImportError::TooLarge))
        imageImportServices().alerts.DoAlert(alertText, false, false, true);
    // Damaged data (a file cut short) would otherwise leave an empty view and no word.
    else if (import::isImportError(loaded, import::ImportError::Corrupt))
        alertUnreadable(loaded, file);
    return loaded.ok();
}

void AppImageImport::alertImageFault(const QString& file, const QString& fault)
{
    // The fault continues the sentence, so it must begin with a verb. Both texts go in through one
    // arg call: a file named "50%2.png" keeps its "%2", where chained calls would replace it.
    imageImportServices().alerts.DoAlert(QStringLiteral("The image \"%1\" %2").arg(QFileInfo(file).fileName(), fault),
                                         false, false, true);
}

void AppImageImport::alertUnreadable(const base::Status& loaded, const QString& file)
{
    // Needs a failed status, since it reads the error; finishLoad calls it only for damaged data.
    alertImageFault(file, QStringLiteral("could not be read: %1.").arg(QString::fromStdString(loaded.error().message)));
}

bool AppImageImport::GetJPEGInfo(const QString& file, int64_t& width, int64_t& height, int64_t& colorModel)
{
    // The outputs are set before the first return, so a missing file gives 0 × 0 and color model
    // -1.
    width = height = 0;
    colorModel = -1;
    if (!import::fileExists(file))
        return false;
    JpegReader reader;
    reader.setFile(file);
    import::JpegInfo info;
    const bool read = import::probeJpeg(reader, info);
    // Copied even when the probe failed: the caller must go by the returned value, not by the
    // sizes.
    width = info.width;
    height = info.height;
    colorModel = info.colorModel;
    return read;
}

bool AppImageImport::OpenJPEG(const QString& file, std::unique_ptr<JpegReader>& reader, int64_t colorModel,
                              Picture& picture, QString& backingFile, QByteArray& profileData, int64_t memoryOnly,
                              bool& progressShown)
{
    // This return comes before the reader or any output is touched.
    if (!import::fileExists(file))
        return false;
    return OpenJPEGHuge(reader, file, colorModel, picture, backingFile, profileData, memoryOnly, progressShown);
}

bool AppImageImport::OpenJPEGHuge(std::unique_ptr<JpegReader>& reader, const QString& file, int64_t colorModel,
                                  Picture& picture, QString& backingFile, QByteArray& profileData, int64_t memoryOnly,
                                  bool& progressShown)
{
    // Cleared ahead of the reader check, so the flag is also defined when there is no reader and
    // the call fails.
    progressShown = false;
    if (!reader)
        return false;
    reader->setFile(file);
    import::LoadTarget target = loadTarget(picture, backingFile, profileData, memoryOnly, progressShown);
    const base::Status loaded = import::loadJpeg(*reader, colorModel, target);
    // The picture is shown as far as the file goes; what the decoder made up past that is not the image.
    if (loaded.ok() && reader->CutShort())
        alertImageFault(file, QStringLiteral("is cut short: the file ends before the image does, so part of the "
                                             "picture is missing."));
    // A cut-short file still counts as loaded: the user has seen the alert above, finishLoad adds
    // none, and the result is true.
    return finishLoad(loaded, texts::DallowStrings::kErrOpeningJPEG(), file);
}

bool AppImageImport::GetPNGInfo(const QString& file, int64_t& width, int64_t& height)
{
    width = height = 0;
    if (!import::fileExists(file))
        return false;
    PngReader reader;
    // Both early returns leave the size at 0 × 0.
    if (!reader.OpenFile(file))
        return false;
    return import::probePng(reader, width, height);
}

bool AppImageImport::OpenPNG(const QString& file, std::unique_ptr<PngReader>& reader, Picture& picture,
                             QString& backingFile, QByteArray& profileData, int64_t memoryOnly, bool& progressShown)
{
    if (!import::fileExists(file))
        return false;
    return OpenPNGHuge(reader, file, picture, backingFile, profileData, memoryOnly, progressShown);
}

bool AppImageImport::OpenPNGHuge(std::unique_ptr<PngReader>& reader, const QString& file, Picture& picture,
                                 QString& backingFile, QByteArray& profileData, int64_t memoryOnly, bool& progressShown)
{
    import::LoadTarget target = loadTarget(picture, backingFile, profileData, memoryOnly, progressShown);
    // The loader receives the owning pointer and a way to open the file, so the opening happens
    // inside it. The callback refers to file and must not be kept beyond this call.
    const base::Status loaded = import::loadPng(
        reader, [&file](PngReader& opening) { return opening.OpenFile(file); }, target);
    // PNG has no separate cut-short notice; a status of Corrupt is reported as unreadable, with
    // the loader's message.
    return finishLoad(loaded, texts::DallowStrings::kErrOpeningPNG(), file);
}

}  // namespace zentyr::app
