#pragma once
// The application object's image import entries: the large picture's allocation and release,
// the pixel conversions and the JPEG and PNG probes and loaders. They forward to the import
// cores and add what only the application has: the limits from its settings, the allocation
// alerts and the open device preview's progress display.
#include "zentyrcal/proof/import/ImportFrame.h"
#include "zentyrcal/proof/import/JpegImport.h"
#include "zentyrcal/proof/import/PngImport.h"
#include "zentyrcal/proof/import/SystemDecodeWorker.h"
#include "zentyrcal/proof/import/TiffImport.h"
#include "zentyrcal/pagekit/FileTypes.h"
#include "zentyrcal/wizard/ImageReading.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <span>

namespace zentyr::app {

// The readers one caller keeps, one a kind.
struct ImageReaders {
    std::shared_ptr<proof::import::TiffReader> tiff;
    std::unique_ptr<proof::import::JpegReader> jpeg = std::make_unique<proof::import::JpegReader>();
    std::unique_ptr<proof::import::PngReader> png = std::make_unique<proof::import::PngReader>();
};

class AppAlerts;
struct AppEnvironment;
struct AppState;

struct ImageImportServices {
    const AppEnvironment& environment;
    AppState& state;
    AppAlerts& alerts;
};

// Settings for the import's limits; missing or not positive: the defaults.
inline constexpr const char* kImageImportMaxPixelsKey = "ImageImportMaxPixels";
inline constexpr const char* kImageImportMemoryLimitKey = "ImageImportMemoryLimit";

class AppImageImport : public ImageReading {
public:
    using Picture = proof::import::Picture;
    using JpegReader = proof::import::JpegReader;
    using PngReader = proof::import::PngReader;
    using TiffReader = proof::import::TiffReader;

    static void ExpandGrayPixelsToRGBPixels(std::span<const uint8_t> source, std::span<uint8_t> destination,
                                            int64_t count);
    static void ConvertCMYKPixelsToRGBPixels(std::span<const uint8_t> source, std::span<uint8_t> destination,
                                             int64_t count);
    static void ConvertYCCKPixelsToRGBPixels(std::span<const uint8_t> source, std::span<uint8_t> destination,
                                             int64_t count);

    // `format` is accepted and ignored: the picture is always format 1. Afterwards `picture`
    // holds the new picture or nothing; a failure the allocation raised is the status.
    base::Status OpenAllocatePictureMBS(int64_t width, int64_t height, int64_t format, Picture& picture);
    base::Status OpenAllocatePictureMBS(int64_t width, int64_t height, int64_t format, Picture& picture,
                                        QString& backingFile);
    static void FreePictureMBS(Picture& picture);
    static void FreePictureMBS(Picture& picture, QString& backingFile);

    bool GetJPEGInfo(const QString& file, int64_t& width, int64_t& height, int64_t& colorModel) override;
    bool OpenJPEG(const QString& file, std::unique_ptr<JpegReader>& reader, int64_t colorModel, Picture& picture,
                  QString& backingFile, QByteArray& profileData, int64_t memoryOnly, bool& progressShown) override;
    bool OpenJPEGHuge(std::unique_ptr<JpegReader>& reader, const QString& file, int64_t colorModel, Picture& picture,
                      QString& backingFile, QByteArray& profileData, int64_t memoryOnly, bool& progressShown);

    bool GetPNGInfo(const QString& file, int64_t& width, int64_t& height) override;
    bool OpenPNG(const QString& file, std::unique_ptr<PngReader>& reader, Picture& picture, QString& backingFile,
                 QByteArray& profileData, int64_t memoryOnly, bool& progressShown) override;
    bool OpenPNGHuge(std::unique_ptr<PngReader>& reader, const QString& file, Picture& picture, QString& backingFile,
                     QByteArray& profileData, int64_t memoryOnly, bool& progressShown);

    // TIFF (AppImageImportTiff.cpp). `fourSamples`: four colour samples (CMYK inks), alpha not
    // counted. The reader stays with the caller; a reader it held is dropped, not closed.
    bool GetTIFFInfo(const QString& file, int64_t& width, int64_t& height, bool& fourSamples) override;
    bool OpenTIFF(const QString& file, std::shared_ptr<TiffReader>& reader, Picture& picture, QString& backingFile,
                  QByteArray& profileData, int64_t memoryOnly, bool& progressShown) override;
    bool OpenTIFFHuge(std::shared_ptr<TiffReader>& reader, Picture& picture, QString& backingFile, const QString& file,
                      int64_t memoryOnly, bool& progressShown);

    // HEIC and camera RAW (AppImageImportSystem.cpp), rendered into our Adobe RGB (1998), whose
    // profile becomes `profileData`; no progress. A file that cannot be decoded: false, no alert.
    // The decode runs on a worker while the event loop turns (user input held back until the
    // picture is in).
    bool GetCoreImageInfo(const QString& file, int64_t& width, int64_t& height) override;
    bool OpenCoreImage(const QString& file, Picture& picture, QString& backingFile, QByteArray& profileData,
                       int64_t memoryOnly, bool& progressShown) override;
    bool OpenCoreImageHuge(const QString& file, Picture& picture, QString& backingFile, QByteArray& profileData,
                           int64_t memoryOnly, bool& progressShown);
    // The same load in its two halves, for a caller that waits for the decode without holding its
    // thread: the decode, with the limits in force now, touching nothing of the application; and
    // on the caller's thread the picture made from its result, with the loader's alert.
    proof::import::SystemDecodeJob CoreImageDecode(const QString& file);
    bool OpenDecodedCoreImage(const proof::import::SystemDecode& decoded, const QString& file, Picture& picture,
                              QString& backingFile, QByteArray& profileData, int64_t memoryOnly, bool& progressShown);

    // The image kinds (AppImageKinds.cpp): whether the device preview lists `file`, its kind's
    // flag and, for a file not listed, whether it is a CMYK or a Lab image. Every flag is written.
    bool UseThisFile(const QString& file, bool& isTIFF, bool& isJPEG, bool& isPNG, bool& isHEIC, bool& isRAW,
                     bool& isCMYK, bool& isLab);
    // The open dialog for one image file; empty when cancelled.
    QString DoPromptGetImageFile();
    // The probe and then the loader of the file's kind, from one table for the device preview
    // and the viewer alike (a JPEG loads with its probe's colour model). False, and
    // `knownKind` false, for a file of no kind that has a loader: the caller's
    // "Error: unknown image type.".
    bool ProbeAndOpenImage(const QString& file, ImageReaders& readers, Picture& picture, QString& backingFile,
                           QByteArray& profileData, int64_t memoryOnly, bool& progressShown, bool& knownKind);

    // The limits in force, from the settings.
    proof::import::ImportLimits imageImportLimits();

protected:
    AppImageImport() = default;
    ~AppImageImport() = default;

private:
    virtual ImageImportServices imageImportServices() = 0;
    proof::import::LoadTarget loadTarget(Picture& picture, QString& backingFile, QByteArray& profileData,
                                         int64_t memoryOnly, bool& progressShown);
    // The loaders' end, true only for success: the allocation alert for a picture too large, a
    // clear one naming the file for damaged data.
    bool finishLoad(const base::Status& loaded, const QString& alertText, const QString& file);
    bool finishTiffLoad(const base::Status& loaded, const QString& file);
    // The alert "The image "<file's name>" <fault>"; alertUnreadable's fault is that it could
    // not be read, and why (the status's message).
    void alertImageFault(const QString& file, const QString& fault);
    void alertUnreadable(const base::Status& loaded, const QString& file);
};

}  // namespace zentyr::app
