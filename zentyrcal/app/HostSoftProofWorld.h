#pragma once
// The program's side of the soft-proof start page: the application object's soft-proof
// entries and alert.
#include "zentyrcal/wizard/SoftProofWorld.h"

namespace zentyr::app {
class App;
}

namespace zentyr::pages {

class HostSoftProofWorld : public SoftProofWorld {
public:
    explicit HostSoftProofWorld(app::App& application) : m_app(application) {}

    void DoTestAndInstallDefaultSoftProofProfiles() override;
    void DoViewSoftProof(bool unused) override;
    bool DoAlert(const QString& message, bool withDontShowAgain, bool showCancel, bool keepPlacement) override;

private:
    app::App& m_app;
};

}  // namespace zentyr::pages
