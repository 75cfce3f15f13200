/*
 * Answers the wizard's questions about the displays and carries out its steps through the globals,
 * the plugin host and the functions in the wiring. The display list is read once and serves the
 * count, the access by index and the brightness check. The current display is instead fetched on
 * each request, because it changes during the run.
 */
#include "zentyrcal/app/HostWizardWorld.h"

#include "common/plugins/PluginDeclarations.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/AppGamma.h"
#include "zentyrcal/app/AppUtils.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/wizard/WizardAppAnswers.h"

#include <stdexcept>

namespace zentyr::app {
namespace d = plugins::declarations;

Globals& HostWizardWorld::globals() const { return m_wiring.app.environment().globals; }

std::vector<plugins::GammaObject>& HostWizardWorld::objects() const
{
    // Filled on first use from const methods, hence mutable. As the vector is not changed
    // afterwards, pointers from display() hold as long as this object.
    if (!m_objects)
        m_objects = plugins::GammaObject::trackerObjects(m_wiring.host, globals().gGammaTracker.get());
    return *m_objects;
}

int HostWizardWorld::displayCount() const { return static_cast<int>(objects().size()); }

store::RecordGamma* HostWizardWorld::display(int index)
{
    if (index < 0 || index >= displayCount())
        return nullptr;
    return &objects()[static_cast<size_t>(index)];
}

int HostWizardWorld::currentDisplayIndex() const
{
    const plugin::Member<int32_t()> current(m_wiring.host, d::kTrackerClass, d::kGetCurrentGammaIndex);
    // Needs both the library's member and a tracker object; lacking either, the first display
    // counts as current.
    return current && globals().gGammaTracker ? current(globals().gGammaTracker.get()) : 0;
}

store::RecordGamma* HostWizardWorld::currentDisplay()
{
    // gGamma is replaced whenever another display becomes current: ask it anew.
    if (!globals().gGamma)
        return nullptr;
    // This destroys the previous proxy, so a pointer from an earlier call must not be kept.
    m_current.emplace(m_wiring.host, globals().gGamma);
    return &*m_current;
}

void HostWizardWorld::makeDisplayCurrent(int index)
{
    // Must come first: a failed switch throws before the window is moved, and currentDisplayId()
    // below has to name the new display.
    requireDisplayMadeCurrent(globals().makeDisplayCurrent(index));
    QWidget* window = m_wiring.mainWindow ? m_wiring.mainWindow() : nullptr;
    if (window && m_wiring.app.environment().placement)
        m_wiring.app.environment().placement->PositionWindowOnThisDevice(window, globals().currentDisplayId(), 8);
}

int64_t HostWizardWorld::ambientLightMode() const { return HostAppGamma(globals(), m_wiring.host).mAmbientLight(); }

bool HostWizardWorld::brightnessMeasurementNecessary(const std::array<bool, 6>& matchMonitor)
{
    // One choice per display; a display past the sixth is never matched.
    std::vector<bool> chosen(static_cast<size_t>(displayCount()), false);
    // Stops at the shorter of the two: with two displays the last four choices are ignored, with
    // eight the last two displays stay false.
    for (size_t i = 0; i < chosen.size() && i < matchMonitor.size(); ++i)
        chosen[i] = matchMonitor[i];
    const base::Result<bool> necessary = Utils::isBrightnessMeasurementNecessary(globals(), m_wiring.host, chosen);
    // A plain bool has no room for an error, so the failure is thrown with its message.
    if (!necessary)
        throw std::runtime_error(necessary.error().message);
    return necessary.value();
}

void HostWizardWorld::DoRoomLightSwitch()
{
    if (m_wiring.roomLightSwitch)
        m_wiring.roomLightSwitch();
    else
        m_wiring.app.DoRoomLightSwitch();
}

bool HostWizardWorld::softproofAtStartup() const
{
    return globals().gNewPrefs && globals().gNewPrefs->GetValueBoolean(QStringLiteral("SoftproofAtStartup"));
}

int HostWizardWorld::lastProofImage() const { return m_wiring.lastProofImage ? m_wiring.lastProofImage() : -1; }

void HostWizardWorld::selectRecalibrationAction(int index)
{
    if (m_wiring.selectRecalibrationAction)
        m_wiring.selectRecalibrationAction(index);
}

void HostWizardWorld::AllowEventsFor(int ticks) { m_wiring.app.AllowEventsFor(ticks); }

}  // namespace zentyr::app
