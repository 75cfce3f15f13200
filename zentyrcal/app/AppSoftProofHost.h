/*
 * Lets the preview code reach the application through the proof::SoftProofHost interface, so that
 * code depends on the interface and not on App. Each call arrives through a virtual override, and
 * the one thing the object holds is a reference to the App it was built with. App is only forward
 * declared here, which keeps its full header away from whoever includes this one.
 */
#pragma once
// The application object's answers to the device preview (proof::SoftProofHost): its alert,
// waits, sound, backing-file folder, icon, image check and header reads, clock, placement, web
// links and its reference to the open device preview.
#include "zentyrcal/proof/SoftProofHost.h"

namespace zentyr::app {

class App;

class AppSoftProofHost : public proof::SoftProofHost {
public:
    // The App is borrowed, not owned, so it has to outlive this host.
    explicit AppSoftProofHost(App& application) : m_app(application) {}

    void DoAlert(const QString& message) override;
    void AllowEventsFor(int64_t ticks) override;
    void DoBeep() override;
    QPixmap GetZentyrIcon() override;
    base::Folder vmFolder() override;
    bool UseThisFile(const QString& file, proof::ImageCheckFlags& flags) override;
    // The size comes back through the two reference parameters and success through the return
    // value, so test the return before using the numbers.
    bool GetImagePixelSize(const QString& file, int64_t& width, int64_t& height) override;
    proof::PreviewImageKind imageKindOf(const QString& file) override;
    bool GetTIFFInfo(const QString& file, int64_t& width, int64_t& height) override;
    bool GetJPEGInfo(const QString& file, int64_t& width, int64_t& height, int64_t& colorModel) override;
    bool GetPNGInfo(const QString& file, int64_t& width, int64_t& height) override;
    // The TIFF reader is handed out as a shared_ptr, while the JPEG and PNG readers have a single
    // owner; the signatures must keep this difference to go on overriding the base.
    bool OpenTIFF(const QString& file, std::shared_ptr<proof::import::TiffReader>& reader,
                  std::unique_ptr<proof::import::LargeImage>& picture, QString& backingFile, QByteArray& profile,
                  bool& progressShown) override;
    bool OpenJPEG(const QString& file, std::unique_ptr<proof::import::JpegReader>& reader, int64_t colorModel,
                  std::unique_ptr<proof::import::LargeImage>& picture, QString& backingFile, QByteArray& profile,
                  bool& progressShown) override;
    bool OpenPNG(const QString& file, std::unique_ptr<proof::import::PngReader>& reader,
                 std::unique_ptr<proof::import::LargeImage>& picture, QString& backingFile, QByteArray& profile,
                 bool& progressShown) override;
    // System decoding is split in two: this returns a job for the file, and OpenDecodedCoreImage
    // later turns the finished decode into the same outputs as the other Open methods.
    proof::import::SystemDecodeJob CoreImageDecode(const QString& file) override;
    bool OpenDecodedCoreImage(const proof::import::SystemDecode& decoded, const QString& file,
                              std::unique_ptr<proof::import::LargeImage>& picture, QString& backingFile,
                              QByteArray& profile, bool& progressShown) override;
    system::Clock& clock() override;
    void PositionWindowOnCurrentDisplay(QWidget& window, int mode) override;
    bool openWebLink(const QString& link) override;
    QWidget* openSoftProofDialog() override;

private:
    App& m_app;
};

}  // namespace zentyr::app
