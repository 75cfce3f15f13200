#pragma once
// The sample output profiles shipped beside the program (the "Sample Profiles" folder): those
// the user's profile folder lacks are copied there, after asking, so that the device
// preview's device-simulation popup lists them. A copy never replaces a file of the user's.
#include "zentyrcal/app/AppEnvironment.h"
#include "zentyrcal/app/AppState.h"

namespace zentyr::app {

class AppSoftProof {
public:
    AppSoftProof(const AppEnvironment& environment, AppState& state) : m_env(environment), m_state(state) {}

    void DoTestAndInstallDefaultSoftProofProfiles();

    static constexpr char kDontShowKey[] = "dontShowAgain_Softproof_InstallSampleProfiles";

private:
    const AppEnvironment& m_env;
    AppState& m_state;
};

}  // namespace zentyr::app
