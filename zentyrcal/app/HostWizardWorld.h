#pragma once
// The wizard's view of the displays and the application (WizardWorld) over the globals, the
// calibration library and the application object. The steps that belong to windows and pages
// still to come (the room-light switch, the recalibration page's radio buttons, the
// before/after page's proof images) are handed in; without one they do nothing and there are
// no proof images.
#include "common/plugins/GammaObject.h"
#include "zentyrcal/wizard/WizardWorld.h"

#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

namespace zentyr::app {

class App;
class Globals;

class HostWizardWorld : public WizardWorld {
public:
    struct Wiring {
        App& app;
        plugin::PluginHost& host;
        std::function<QWidget*()> mainWindow{};   // centred on a display made current; none: not placed
        std::function<void()> roomLightSwitch{};  // none: the application's own (App.DoRoomLightSwitch)
        std::function<void(int index)> selectRecalibrationAction{};
        std::function<int()> lastProofImage{};
    };

    explicit HostWizardWorld(Wiring wiring) : m_wiring(std::move(wiring)) {}

    int displayCount() const override;
    store::RecordGamma* display(int index) override;
    int currentDisplayIndex() const override;
    store::RecordGamma* currentDisplay() override;
    // Fails with a runtime error when the tracker lacks the member or the display object.
    void makeDisplayCurrent(int index) override;
    int64_t ambientLightMode() const override;
    // Fails with a runtime error when a display object cannot be asked.
    bool brightnessMeasurementNecessary(const std::array<bool, 6>& matchMonitor) override;
    void DoRoomLightSwitch() override;
    bool softproofAtStartup() const override;
    int lastProofImage() const override;
    void selectRecalibrationAction(int index) override;
    void AllowEventsFor(int ticks) override;

private:
    Globals& globals() const;
    // The tracker's display objects, read once: the tracker keeps its displays for the run.
    std::vector<plugins::GammaObject>& objects() const;

    Wiring m_wiring;
    mutable std::optional<std::vector<plugins::GammaObject>> m_objects;
    std::optional<plugins::GammaObject> m_current;
};

}  // namespace zentyr::app
