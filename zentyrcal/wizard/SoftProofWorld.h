#pragma once
// What the soft-proof start page reaches outside the wizard: the sample-profile offer, the
// device preview, and the application's alert.
// HostSoftProofWorld answers it from App; tests use a double.
#include <QString>

namespace zentyr::pages {

class SoftProofWorld {
public:
    virtual ~SoftProofWorld() = default;

    // App.DoTestAndInstallDefaultSoftProofProfiles.
    virtual void DoTestAndInstallDefaultSoftProofProfiles() = 0;
    // App.DoViewSoftProof: the device preview, modal; closing it steps the wizard back from page 55.
    virtual void DoViewSoftProof(bool unused) = 0;
    // App.DoAlert; true when closed with Cancel.
    virtual bool DoAlert(const QString& message, bool withDontShowAgain, bool showCancel, bool keepPlacement) = 0;
};

}  // namespace zentyr::pages
