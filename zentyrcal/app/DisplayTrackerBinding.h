#pragma once
// The display tracker of the globals through the calibration library, as the measuring windows
// reach it when they open: LutorixTracker.ReplaceCurrent on gGammaTracker, then
// Globals.RefreshGammaObject, and a proxy of the new current display object.
#include "common/base/Result.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/engine/DisplayTracker.h"

namespace zentyr::app {

class HostDisplayTracker : public engine::IDisplayTracker {
public:
    HostDisplayTracker(Globals& globals, const plugin::PluginHost& host) : m_globals(globals), m_host(host) {}

    // The library's replacement and the refresh of gGamma.
    base::Status replace(int kind);
    std::unique_ptr<plugins::IGamma> ReplaceCurrent(int kind) override;

private:
    Globals& m_globals;
    const plugin::PluginHost& m_host;
};

}  // namespace zentyr::app
