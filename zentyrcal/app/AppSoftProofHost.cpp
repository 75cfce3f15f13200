/*
 * Lets the preview reach the application without knowing its class: nearly every call is passed on
 * to the one application object, with arguments trimmed or enum values translated on the way. For
 * a picture, the preview can ask for its kind and size and then open it through the matching
 * method. HEIC and RAW files take two steps, a decode job and then the opening of its result.
 * Placement, clock and web links come from the application's environment.
 */
#include "zentyrcal/app/AppSoftProofHost.h"

#include "common/ui/WindowPlacement.h"
#include "platform/system/Clock.h"
#include "platform/system/SystemServices.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/AppGamma.h"

namespace zentyr::app {

// The answer of the alert is dropped; the preview gets no result from it.
void AppSoftProofHost::DoAlert(const QString& message) { (void)m_app.DoAlert(message, false, false, true); }

void AppSoftProofHost::AllowEventsFor(int64_t ticks) { m_app.AllowEventsFor(ticks); }

void AppSoftProofHost::DoBeep() { m_app.DoBeep(); }

QPixmap AppSoftProofHost::GetZentyrIcon() { return App::GetZentyrIcon(); }

base::Folder AppSoftProofHost::vmFolder() { return m_app.fVMFolder; }

bool AppSoftProofHost::UseThisFile(const QString& file, proof::ImageCheckFlags& flags)
{
    // The flags go over one by one, so their order here has to match the parameters of the
    // application's method.
    return m_app.UseThisFile(file, flags.isTIFF, flags.isJPEG, flags.isPNG, flags.isHEIC, flags.isRAW, flags.isCMYK,
                             flags.isLab);
}

bool AppSoftProofHost::GetImagePixelSize(const QString& file, int64_t& width, int64_t& height)
{
    // Cleared first, so a file of no known kind gives false with a size of 0 by 0.
    width = height = 0;
    // The app:: is needed: inside this class the plain name finds the member imageKindOf, which
    // returns the preview's own enum.
    switch (app::imageKindOf(file)) {
    case ImageKind::Tiff: {
        // Required by the call but of no use for a size, so it is dropped; the JPEG colour model
        // below is treated the same way.
        bool fourSamples = false;
        return m_app.GetTIFFInfo(file, width, height, fourSamples);
    }
    case ImageKind::Jpeg: {
        int64_t colorModel = -1;
        return m_app.GetJPEGInfo(file, width, height, colorModel);
    }
    case ImageKind::Png: return m_app.GetPNGInfo(file, width, height);
    // Both kinds share one reader, as they do in the decode path.
    case ImageKind::Heic:
    case ImageKind::Raw: return m_app.GetCoreImageInfo(file, width, height);
    case ImageKind::None: break;
    }
    return false;
}

// Translates value by value instead of casting, so the two enums need not keep the same order or
// numbers. A kind added to the application's enum comes out as None until it gets a case here.
proof::PreviewImageKind AppSoftProofHost::imageKindOf(const QString& file)
{
    switch (app::imageKindOf(file)) {
    case ImageKind::Tiff: return proof::PreviewImageKind::Tiff;
    case ImageKind::Jpeg: return proof::PreviewImageKind::Jpeg;
    case ImageKind::Png: return proof::PreviewImageKind::Png;
    case ImageKind::Heic: return proof::PreviewImageKind::Heic;
    case ImageKind::Raw: return proof::PreviewImageKind::Raw;
    case ImageKind::None: break;
    }
    return proof::PreviewImageKind::None;
}

bool AppSoftProofHost::GetTIFFInfo(const QString& file, int64_t& width, int64_t& height)
{
    bool fourSamples = false;
    return m_app.GetTIFFInfo(file, width, height, fourSamples);
}

// Unlike in GetImagePixelSize, the colour model goes back to the caller, since OpenJPEG takes one
// as input.
bool AppSoftProofHost::GetJPEGInfo(const QString& file, int64_t& width, int64_t& height, int64_t& colorModel)
{
    return m_app.GetJPEGInfo(file, width, height, colorModel);
}

bool AppSoftProofHost::GetPNGInfo(const QString& file, int64_t& width, int64_t& height)
{
    return m_app.GetPNGInfo(file, width, height);
}

bool AppSoftProofHost::OpenTIFF(const QString& file, std::shared_ptr<proof::import::TiffReader>& reader,
                                std::unique_ptr<proof::import::LargeImage>& picture, QString& backingFile,
                                QByteArray& profile, bool& progressShown)
{
    // The 0 is fixed here and in the other openers; the preview's interface has no parameter for
    // it.
    return m_app.OpenTIFF(file, reader, picture, backingFile, profile, 0, progressShown);
}

bool AppSoftProofHost::OpenJPEG(const QString& file, std::unique_ptr<proof::import::JpegReader>& reader,
                                int64_t colorModel, std::unique_ptr<proof::import::LargeImage>& picture,
                                QString& backingFile, QByteArray& profile, bool& progressShown)
{
    return m_app.OpenJPEG(file, reader, colorModel, picture, backingFile, profile, 0, progressShown);
}

bool AppSoftProofHost::OpenPNG(const QString& file, std::unique_ptr<proof::import::PngReader>& reader,
                               std::unique_ptr<proof::import::LargeImage>& picture, QString& backingFile,
                               QByteArray& profile, bool& progressShown)
{
    return m_app.OpenPNG(file, reader, picture, backingFile, profile, 0, progressShown);
}

// First of two steps: this only returns the job, and the SystemDecode that OpenDecodedCoreImage
// takes is a separate value. No picture or backing file is involved yet.
proof::import::SystemDecodeJob AppSoftProofHost::CoreImageDecode(const QString& file)
{
    return m_app.CoreImageDecode(file);
}

bool AppSoftProofHost::OpenDecodedCoreImage(const proof::import::SystemDecode& decoded, const QString& file,
                                            std::unique_ptr<proof::import::LargeImage>& picture, QString& backingFile,
                                            QByteArray& profile, bool& progressShown)
{
    return m_app.OpenDecodedCoreImage(decoded, file, picture, backingFile, profile, 0, progressShown);
}

system::Clock& AppSoftProofHost::clock() { return m_app.environment().clock; }

void AppSoftProofHost::PositionWindowOnCurrentDisplay(QWidget& window, int mode)
{
    const AppEnvironment& env = m_app.environment();
    // With no placement the window stays where it is.
    if (!env.placement)
        return;
    // The display is looked up at each call, so a window opened later follows a change of the
    // current display; 0 is passed when there is none.
    const display::DisplayId display = env.gamma && env.gamma->exists() ? env.gamma->GetMonitorHandle() : 0;
    env.placement->PositionWindowOnThisDevice(&window, display, mode);
}

// False when the program has no desktop services, as well as when the opener reports a failure.
bool AppSoftProofHost::openWebLink(const QString& link)
{
    // The opener itself refuses anything but http and https.
    return m_app.environment().system && m_app.environment().system->openWebLink(link).ok();
}

// DoViewSoftProof sets this before the preview's first load and clears it after the modal run, so
// callers have to expect null and should ask again instead of keeping the pointer.
QWidget* AppSoftProofHost::openSoftProofDialog() { return m_app.fSoftProofDialog.data(); }

}  // namespace zentyr::app
