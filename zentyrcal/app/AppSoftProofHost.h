#pragma once
// The application object's answers to the device preview (proof::SoftProofHost): its alert,
// waits, sound, backing-file folder, icon, image check and header reads, clock, placement, web
// links and its reference to the open device preview.
#include "zentyrcal/proof/SoftProofHost.h"

namespace zentyr::app {

class App;

class AppSoftProofHost : public proof::SoftProofHost {
public:
    explicit AppSoftProofHost(App& application) : m_app(application) {}

    void DoAlert(const QString& message) override;
    void AllowEventsFor(int64_t ticks) override;
    void DoBeep() override;
    QPixmap GetZentyrIcon() override;
    base::Folder vmFolder() override;
    bool UseThisFile(const QString& file, proof::ImageCheckFlags& flags) override;
    bool GetImagePixelSize(const QString& file, int64_t& width, int64_t& height) override;
    system::Clock& clock() override;
    void PositionWindowOnCurrentDisplay(QWidget& window, int mode) override;
    bool openWebLink(const QString& link) override;
    QWidget* openSoftProofDialog() override;

private:
    App& m_app;
};

}  // namespace zentyr::app
