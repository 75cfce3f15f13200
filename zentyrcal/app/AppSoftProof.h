#pragma once
// The sample output profiles shipped beside the program (the "Sample Profiles" folder): those
// the user's profile folder lacks are copied there, after asking, so that the device
// preview's device-simulation popup lists them. A copy never replaces a file of the user's.
// And the device preview itself, shown modally where the interface level offers it.
#include "zentyrcal/app/AppEnvironment.h"
#include "zentyrcal/app/AppState.h"

namespace zentyr::proof {
class SoftProofHost;
}

namespace zentyr::app {

class AppGates;

class AppSoftProof {
public:
    AppSoftProof(const AppEnvironment& environment, AppState& state, const AppGates& gates)
        : m_env(environment), m_state(state), m_gates(gates)
    {
    }

    void DoTestAndInstallDefaultSoftProofProfiles();
    // Held in fSoftProofDialog while it is up; afterwards, from the soft-proof start page, the
    // wizard steps back to the page before it.
    void DoViewSoftProof(bool unused, proof::SoftProofHost& host);

    static constexpr int kSoftProofStartPage = 55;

    static constexpr char kDontShowKey[] = "dontShowAgain_Softproof_InstallSampleProfiles";

private:
    const AppEnvironment& m_env;
    AppState& m_state;
    const AppGates& m_gates;
};

// Shows the window application-modal and returns once it is closed or hidden.
void runUntilClosed(QWidget& window);

}  // namespace zentyr::app
