#pragma once
// The program's side of the before/after page: the application's folders and image prompt,
// the displays' current profiles from the colour-device service.
#include "zentyrcal/pages/BeforeAfterWorld.h"

namespace zentyr::app {
class App;
}

namespace zentyr::pages {

class HostBeforeAfterWorld : public BeforeAfterWorld {
public:
    explicit HostBeforeAfterWorld(app::App& application) : m_app(application) {}
    proof::ProofViewerServices viewerServices() override;

private:
    app::App& m_app;
};

}  // namespace zentyr::pages
