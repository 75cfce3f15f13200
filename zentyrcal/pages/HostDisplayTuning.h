#pragma once
// The display tuning of the program: ZentyrTune over the application's colour-device service,
// the LUT reload through the calibration library's global operation.
#include "zentyrcal/pages/DisplayTuning.h"

namespace zentyr::app {
class App;
}

namespace zentyr::pages {

class HostDisplayTuning : public DisplayTuning {
public:
    explicit HostDisplayTuning(app::App& application) : m_app(application) {}
    bool Active(const plugins::GammaObject& gamma) override;
    int64_t Remove(const plugins::GammaObject& gamma) override;
    void LoadLUTFromProfile(const plugins::GammaObject& gamma) override;

private:
    app::App& m_app;
};

}  // namespace zentyr::pages
