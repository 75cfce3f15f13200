/*
 * Gives the profile-saving step its access to the application and carries a display's tuning over
 * to another profile through ZentyrTune. Display, records and reports come from the shared host
 * helpers, while alerts, event handling and the utility file go to the application. For the
 * tuning, tuningActive is asked first, and newTuning then builds an object bound to one display.
 */
#include "zentyrcal/pages/HostProfileSaveWorld.h"

#include "common/store/records/CMSSupport.h"
#include "common/store/records/DisplayInfo.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/pages/HostWorldParts.h"
#include "zentyrcal/pages/ZentyrTune.h"

namespace zentyr::pages {
namespace {

// Adapts ZentyrTune to the ProfileTuning interface by fixing the display once, so that callers
// need not pass it to each step. One ZentyrTune serves all the steps. The display is held by
// reference and must outlive this object.
class TuneCarryOver : public ProfileTuning {
public:
    TuneCarryOver(display::DisplayServices& displays, colordevice::ColorDevice& device, plugins::IGamma& gamma)
        : m_tune(displays, device), m_gamma(gamma)
    {
    }
    void InitFromVideo() override { m_tune.InitFromVideo(m_gamma); }
    void TuneValuesLoad(SliderPositions& sliders, Adjustments& adjustments) override
    {
        m_tune.TuneValuesLoad(m_gamma, sliders, adjustments);
    }
    void InitFromProfile() override { m_tune.InitFromProfile(m_gamma); }
    void AdjustLUT(const Adjustments& adjustments) override { m_tune.AdjustLUT(m_gamma, adjustments); }
    // The carry-over reports no failure of its own (the tuning's steps report theirs).
    void UpdateMonitorProfileVCGT() override { (void)m_tune.UpdateMonitorProfileVCGT(m_gamma); }
    void TuneValuesSave(const SliderPositions& sliders, const Adjustments& adjustments) override
    {
        (void)m_tune.TuneValuesSave(m_gamma, sliders, adjustments);
    }

private:
    ZentyrTune m_tune;
    plugins::IGamma& m_gamma;
};

}  // namespace

plugins::IGamma* HostProfileSaveWorld::gamma() { return host::currentGamma(m_app, m_gamma); }

store::DisplayInfo& HostProfileSaveWorld::records() { return host::records(m_app); }

net::ShareInfo& HostProfileSaveWorld::shareInfo() { return host::reports(m_app); }

void HostProfileSaveWorld::DoAlert(const QString& message) { (void)m_app.DoAlert(message, false, false, true); }
void HostProfileSaveWorld::AllowEventsFor(int64_t ticks) { m_app.AllowEventsFor(ticks); }
void HostProfileSaveWorld::DoUpdateUtilityInfoFile() { m_app.DoUpdateUtilityInfoFile(); }
bool HostProfileSaveWorld::oneClickPromptForName() const { return m_app.fOneClickCalibrationPromptForName; }

// The path stays empty when there is no current display.
QString HostProfileSaveWorld::profilePath()
{
    QString path;
    if (plugins::IGamma* display = gamma())
        store::CMSSupport::GetProfilePath(*display, path);
    return path;
}

// True only if both services that newTuning dereferences are present, so a true answer here also
// covers its preconditions.
bool HostProfileSaveWorld::tuningActive(plugins::IGamma& gamma)
{
    colordevice::ColorDevice* device = m_app.environment().colorDevice;
    return device && m_app.environment().displays && ZentyrTune::Active(*device, gamma);
}

// Requires the display services and the colour device to be non-null, as neither is checked here.
// The caller owns the result and must release it before the gamma passed in goes away.
std::unique_ptr<ProfileTuning> HostProfileSaveWorld::newTuning(plugins::IGamma& gamma)
{
    return std::make_unique<TuneCarryOver>(*m_app.environment().displays, *m_app.environment().colorDevice, gamma);
}

}  // namespace zentyr::pages
