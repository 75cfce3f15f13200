#include "zentyrcal/app/HostProfileSaveWorld.h"

#include "common/store/device/ICCSupport.h"
#include "common/store/device/VideoCardGamma.h"
#include "common/store/device/VideoLut.h"
#include "common/store/records/CMSSupport.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/app/HostCallback.h"
#include "zentyrcal/pagekit/ZentyrTune.h"
#include "zentyrcal/app/HostWorldParts.h"

namespace zentyr::pages {
namespace {

constexpr store::OSType kVcgt = store::tagSignature("vcgt");
constexpr store::OSType kQV00 = store::tagSignature("QV00");

class TuneCarryOver : public ProfileTuning {
public:
    TuneCarryOver(display::DisplayServices& displays, colordevice::ColorDevice& device, plugins::IGamma& gamma)
        : m_tune(displays, device), m_displays(displays), m_device(device), m_gamma(gamma)
    {
    }
    void InitFromVideo() override
    {
        m_tune.InitFromVideo(m_gamma);
        m_calibration = calibrationBehindShownTuning();
    }
    void TuneValuesLoad(SliderPositions& sliders, Adjustments& adjustments) override
    {
        m_tune.TuneValuesLoad(m_gamma, sliders, adjustments);
    }
    void InitFromProfile() override
    {
        keepCalibration();
        m_tune.InitFromProfile(m_gamma);
    }
    void AdjustLUT(const Adjustments& adjustments) override { m_tune.AdjustLUT(m_gamma, adjustments); }
    // The carry-over reports no failure of its own (the tuning's steps report theirs).
    void UpdateMonitorProfileVCGT() override { (void)m_tune.UpdateMonitorProfileVCGT(m_gamma); }
    void TuneValuesSave(const SliderPositions& sliders, const Adjustments& adjustments) override
    {
        (void)m_tune.TuneValuesSave(m_gamma, sliders, adjustments);
    }

private:
    // While the display shows the current profile's own tuned LUT (its vcgt as the tuning wrote
    // it: a second save, say), the library keeps that tuned LUT as the new profile's calibration
    // copy (QV00) and the carry-over would tune it twice. The current profile's QV00 is then the
    // calibration; empty when the display shows anything else. What it shows is what this process
    // loaded, as the library saves it, not a night light over it.
    QByteArray calibrationBehindShownTuning() const
    {
        const display::DisplayId id = m_gamma.GetMonitorHandle();
        store::ChannelArray red, green, blue;
        int64_t count = 0;
        if (store::DeviceSupport::GetLoadedLUT(m_displays, id, red, green, blue, count) != 0 ||
            (count != 256 && count != 1024))
            return {};
        store::ICCProfile profile;
        if (store::ICCSupport::ICC_OpenMonitorProfile(m_device, id, profile) != 0 ||
            !store::ICCSupport::ICC_TagExists(profile, kQV00))
            return {};
        int64_t status = 0;
        const QByteArray vcgt = store::ICCSupport::readWholeTag(profile, kVcgt, status);
        const QByteArray shown = count == 256 ? store::ICCSupport::VCGTFromArrays(red, green, blue)
                                              : store::ICCSupport::VCGTFromArrays16(red, green, blue);
        if (status != 0 || vcgt != shown)
            return {};
        const QByteArray calibration = store::ICCSupport::readWholeTag(profile, kQV00, status);
        return status == 0 ? calibration : QByteArray();
    }
    // The calibration found before the save becomes the new profile's QV00.
    void keepCalibration() const
    {
        if (m_calibration.isEmpty())
            return;
        store::ICCProfile profile;
        if (store::ICCSupport::ICC_OpenMonitorProfile(m_device, m_gamma.GetMonitorHandle(), profile) != 0)
            return;
        if (store::ICCSupport::ICC_SetTagData(profile, kQV00, static_cast<uint32_t>(m_calibration.size()),
                                              m_calibration.constData()) == 0)
            (void)store::ICCSupport::ICC_UpdateProfile(profile);
    }

    ZentyrTune m_tune;
    display::DisplayServices& m_displays;
    colordevice::ColorDevice& m_device;
    plugins::IGamma& m_gamma;
    QByteArray m_calibration;
};

}  // namespace

plugins::IGamma* HostProfileSaveWorld::gamma() { return host::currentGamma(m_app, m_gamma); }

net::ShareInfo& HostProfileSaveWorld::shareInfo() { return host::reports(m_app); }

void HostProfileSaveWorld::DoAlert(const QString& message) { (void)m_app.DoAlert(message, false, false, true); }
void HostProfileSaveWorld::AllowEventsFor(int64_t ticks) { m_app.AllowEventsFor(ticks); }
void HostProfileSaveWorld::DoUpdateUtilityInfoFile() { m_app.DoUpdateUtilityInfoFile(); }

int32_t HostProfileSaveWorld::saveTakingLibraryReports(const std::function<int32_t()>& save, QStringList& reports)
{
    return app::takingLibraryReports(save, reports);
}

QString HostProfileSaveWorld::profilePath()
{
    QString path;
    if (plugins::IGamma* display = gamma())
        store::CMSSupport::GetProfilePath(*display, path);
    return path;
}

bool HostProfileSaveWorld::tuningActive(plugins::IGamma& gamma)
{
    colordevice::ColorDevice* device = m_app.environment().colorDevice;
    return device && m_app.environment().displays && ZentyrTune::Active(*device, gamma);
}

std::unique_ptr<ProfileTuning> HostProfileSaveWorld::newTuning(plugins::IGamma& gamma)
{
    return std::make_unique<TuneCarryOver>(*m_app.environment().displays, *m_app.environment().colorDevice, gamma);
}

}  // namespace zentyr::pages
