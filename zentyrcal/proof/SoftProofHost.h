#pragma once
// What the device preview asks of the application object beyond its services' dialogs and
// preferences: its alert, waits and sound, its backing-file folder and icon, the image check,
// header reads and loaders of its import, the clock, the placement on the current gamma
// object's display, the web-link opener and which device preview is open. The program answers
// from App.
#include "common/base/AppFolders.h"
#include "zentyrcal/proof/import/SystemDecodeWorker.h"

#include <QByteArray>
#include <QPixmap>
#include <QString>

#include <cstdint>
#include <memory>

class QWidget;

namespace zentyr::system {
class Clock;
}

namespace zentyr::proof {

namespace import {
class JpegReader;
class LargeImage;
class PngReader;
class TiffReader;
}  // namespace import

// The image kinds by the program's file types.
enum class PreviewImageKind { None, Tiff, Jpeg, Png, Heic, Raw };

// The flags of the image check, in its order.
struct ImageCheckFlags {
    bool isTIFF = false, isJPEG = false, isPNG = false, isHEIC = false, isRAW = false;
    bool isCMYK = false, isLab = false;
};

class SoftProofHost {
public:
    virtual ~SoftProofHost() = default;

    // App.DoAlert without the don't-show box or Cancel, at the alert's default place.
    virtual void DoAlert(const QString& message) = 0;
    // Waits that many ticks while events keep running.
    virtual void AllowEventsFor(int64_t ticks) = 0;
    virtual void DoBeep() = 0;
    virtual QPixmap GetZentyrIcon() = 0;

    virtual base::Folder vmFolder() = 0;  // App.fVMFolder

    // App.UseThisFile: whether the list takes the file, with the check's flags.
    virtual bool UseThisFile(const QString& file, ImageCheckFlags& flags) = 0;
    // The pixel size by the header read of the file's kind (App.GetTIFFInfo, GetJPEGInfo,
    // GetPNGInfo, or GetCoreImageInfo for HEIC and camera RAW); false when it could not be read
    // or the file is of none of these kinds.
    virtual bool GetImagePixelSize(const QString& file, int64_t& width, int64_t& height) = 0;

    // The kind of the file by its image file type; None for any other.
    virtual PreviewImageKind imageKindOf(const QString&) { return PreviewImageKind::None; }
    // The header reads by kind (App.GetTIFFInfo, GetJPEGInfo with its colour model code,
    // GetPNGInfo): false when the file cannot be read.
    virtual bool GetTIFFInfo(const QString&, int64_t&, int64_t&) { return false; }
    virtual bool GetJPEGInfo(const QString&, int64_t&, int64_t&, int64_t&) { return false; }
    virtual bool GetPNGInfo(const QString&, int64_t&, int64_t&) { return false; }
    // The loaders (App.OpenTIFF, OpenJPEG, OpenPNG with memoryOnly 0): the picture and its
    // embedded profile; a failure was alerted by the loader itself.
    // progressShown: the loader hid the preview to show its progress.
    virtual bool OpenTIFF(const QString&, std::shared_ptr<import::TiffReader>&, std::unique_ptr<import::LargeImage>&,
                          QString&, QByteArray&, bool&)
    {
        return false;
    }
    virtual bool OpenJPEG(const QString&, std::unique_ptr<import::JpegReader>&, int64_t,
                          std::unique_ptr<import::LargeImage>&, QString&, QByteArray&, bool&)
    {
        return false;
    }
    virtual bool OpenPNG(const QString&, std::unique_ptr<import::PngReader>&, std::unique_ptr<import::LargeImage>&,
                         QString&, QByteArray&, bool&)
    {
        return false;
    }
    // HEIC and camera RAW (App.GetCoreImageInfo and OpenCoreImage with memoryOnly 0), whose decode
    // reads the size and may take long: the decode, run on a worker (the size it reports is the
    // header read's), and then on the window's thread the picture made from its result, a
    // failure alerted by the loader itself.
    virtual import::SystemDecodeJob CoreImageDecode(const QString&)
    {
        return [](const import::DecodeStop&) { return import::SystemDecode{}; };
    }
    virtual bool OpenDecodedCoreImage(const import::SystemDecode&, const QString&, std::unique_ptr<import::LargeImage>&,
                                      QString&, QByteArray&, bool&)
    {
        return false;
    }

    // The program's clock (the drop timer runs on it).
    virtual system::Clock& clock() = 0;
    // Utils.PositionWindowOnThisDevice with the display of Globals.gGamma.
    virtual void PositionWindowOnCurrentDisplay(QWidget& window, int mode) = 0;
    // An http or https address in the browser; false when refused.
    virtual bool openWebLink(const QString& link) = 0;
    // App.fSoftProofDialog: the device preview that is open, none otherwise.
    virtual QWidget* openSoftProofDialog() = 0;
};

}  // namespace zentyr::proof
