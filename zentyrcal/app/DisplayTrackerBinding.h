#pragma once
// The display tracker of the globals through the calibration library, as the measuring windows
// reach it when they open: LutorixTracker.ReplaceCurrent on gGammaTracker, then
// Globals.RefreshGammaObject, and the run's proxy rebound to the new current display object.
#include "common/base/Result.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/engine/EngineServices.h"

namespace zentyr::app {

// The library's replacement and the refresh of gGamma.
base::Status replaceCurrentKind(Globals& globals, const plugin::PluginHost& host, int64_t kind);

class HostGammaTracker : public engine::IGammaTracker {
public:
    HostGammaTracker(Globals& globals, const plugin::PluginHost& host, plugins::GammaObject& runGamma)
        : m_globals(globals), m_host(host), m_runGamma(runGamma)
    {
    }
    // Without a tracker or a current object the window cannot open: NilObjectError.
    void ReplaceCurrent(int64_t kind) override;

private:
    Globals& m_globals;
    const plugin::PluginHost& m_host;
    plugins::GammaObject& m_runGamma;
};

}  // namespace zentyr::app
