#pragma once
// The program's side of the before/after page: the application's folders and image prompt,
// the displays' current profiles from the colour-device service, ZentyrTune over the program's
// displays, the display objects of the library's tracker and their correction switch.
#include "zentyrcal/wizard/BeforeAfterWorld.h"

#include "common/plugins/GammaObject.h"

#include <memory>
#include <vector>

namespace zentyr::app {
class App;
}

namespace zentyr::pages {

class HostBeforeAfterWorld : public BeforeAfterWorld {
public:
    explicit HostBeforeAfterWorld(app::App& application) : m_app(application) {}

    proof::ProofViewerServices viewerServices() override;
    std::unique_ptr<BeforeAfterTuner> newTuner() override;
    store::RecordGamma* currentGamma() override;
    std::vector<store::RecordGamma*> displayObjects() override;
    void GammaOn(store::RecordGamma& gamma) override;
    void GammaOff(store::RecordGamma& gamma) override;
    void SetLinear(store::RecordGamma& gamma) override;
    bool IsZentyrTuneableProfile(const store::RecordGamma& gamma) override;
    bool profileHasOurTag(const store::RecordGamma& gamma) override;
    int AppFlavor() override;
    QRect displayBounds(display::DisplayId display) override;
    store::Preferences* preferences() override;
    void DisplayHelpFile(const QString& name) override;
    void DoBeep() override;
    bool WindowIsOnThisDevice(const QWidget* window, display::DisplayId display) override;
    void WarnAllSkippedFiles() override;

private:
    // The proxy of a library object, made once and kept while the program runs, so that the
    // page and its windows compare display objects by address.
    plugins::GammaObject* proxyOf(ZPObject* object);
    QString profilePathOf(const store::RecordGamma& gamma);

    app::App& m_app;
    std::vector<std::unique_ptr<plugins::GammaObject>> m_proxies;
};

}  // namespace zentyr::pages
