/*
 * Declares one probe and one opener for each kind of picture file, with a bool as the answer and
 * the results in reference parameters. A probe yields the picture's size, in two cases with a
 * detail of its format; an opener yields the picture, its backing file name and its profile data.
 * The JPEG, PNG and TIFF openers also hand out a reader object, which the Core Image one does not
 * have.
 */
#pragma once
// The probes and loaders the wizard's image viewer reads its pictures with (App.GetTIFFInfo,
// App.OpenTIFF ...); the application's image import answers them.
#include "zentyrcal/proof/import/ImportFrame.h"
#include "zentyrcal/proof/import/JpegImport.h"
#include "zentyrcal/proof/import/PngImport.h"
#include "zentyrcal/proof/import/TiffImport.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

namespace zentyr::app {

class ImageReading {
public:
    virtual bool GetJPEGInfo(const QString& file, int64_t& width, int64_t& height, int64_t& colorModel) = 0;
    // Takes by value the colorModel that GetJPEGInfo gives out, so a caller probes the file first
    // to have one to pass.
    virtual bool OpenJPEG(const QString& file, std::unique_ptr<proof::import::JpegReader>& reader, int64_t colorModel,
                          proof::import::Picture& picture, QString& backingFile, QByteArray& profileData,
                          int64_t memoryOnly, bool& progressShown) = 0;
    virtual bool GetPNGInfo(const QString& file, int64_t& width, int64_t& height) = 0;
    virtual bool OpenPNG(const QString& file, std::unique_ptr<proof::import::PngReader>& reader,
                         proof::import::Picture& picture, QString& backingFile, QByteArray& profileData,
                         int64_t memoryOnly, bool& progressShown) = 0;
    virtual bool GetTIFFInfo(const QString& file, int64_t& width, int64_t& height, bool& fourSamples) = 0;
    // The reader is shared here, unlike the unique ones for JPEG and PNG, so other holders can
    // keep it alive beside the caller.
    virtual bool OpenTIFF(const QString& file, std::shared_ptr<proof::import::TiffReader>& reader,
                          proof::import::Picture& picture, QString& backingFile, QByteArray& profileData,
                          int64_t memoryOnly, bool& progressShown) = 0;
    virtual bool GetCoreImageInfo(const QString& file, int64_t& width, int64_t& height) = 0;
    virtual bool OpenCoreImage(const QString& file, proof::import::Picture& picture, QString& backingFile,
                               QByteArray& profileData, int64_t memoryOnly, bool& progressShown) = 0;

protected:
    // Protected and not virtual: nobody can delete an implementation through an ImageReading
    // pointer, so its owner must hold it by another type.
    ~ImageReading() = default;
};

}  // namespace zentyr::app
