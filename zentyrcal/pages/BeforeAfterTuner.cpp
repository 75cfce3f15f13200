/*
 * Lets the before/after page tune a display through the BeforeAfterTuner interface while
 * ZentyrTune does the work. Calls are forwarded to one ZentyrTune object, whose kept curves are
 * the state shared between them: InitFromProfile has to come before AdjustLUT, which writes
 * nothing without curves. Removing a tuning and showing the profile's own table again go to the
 * colour device without using those curves.
 */
#include "zentyrcal/pages/BeforeAfterTuner.h"

#include "platform/colordevice/ColorDevice.h"
#include "platform/display/DisplayServices.h"
#include "zentyrcal/pagekit/ZentyrTune.h"

#include <QDebug>

namespace zentyr::pages {
namespace {

class ZentyrTuner : public BeforeAfterTuner {
public:
    // Both references are kept here and in m_tune, so the displays and the device must outlive the
    // tuner.
    ZentyrTuner(display::DisplayServices& displays, colordevice::ColorDevice& device)
        : m_displays(displays), m_device(device), m_tune(displays, device)
    {
    }
    void InitFromProfile(const store::RecordGamma& gamma) override { m_tune.InitFromProfile(gamma); }
    double GetGammaMin() const override { return m_tune.GetGammaMin(); }
    double GetGammaMax() const override { return m_tune.GetGammaMax(); }
    void AdjustLUT(const store::RecordGamma& gamma, const Adjustments& adjustments) override
    {
        m_tune.AdjustLUT(gamma, adjustments);
    }
    void TuneValuesLoad(const store::RecordGamma& gamma, SliderPositions& sliders, Adjustments& adjustments) override
    {
        m_tune.TuneValuesLoad(gamma, sliders, adjustments);
    }
    int64_t TuneValuesSave(const store::RecordGamma& gamma, const SliderPositions& sliders,
                           const Adjustments& adjustments) override
    {
        return m_tune.TuneValuesSave(gamma, sliders, adjustments);
    }
    int64_t UpdateMonitorProfileVCGT(const store::RecordGamma& gamma) override
    {
        return m_tune.UpdateMonitorProfileVCGT(gamma);
    }
    // Works on the profile alone: the curves kept in m_tune stay as they were sampled.
    int64_t Remove(const store::RecordGamma& gamma) override { return ZentyrTune::Remove(m_device, gamma); }
    // Finds the display's uuid from its monitor handle and has the device show that profile's
    // calibration. A display that can't be found ends the call silently; a failed load is just
    // logged, as the caller gets no status.
    void LoadProfileLUT(const store::RecordGamma& gamma) override
    {
        const base::Result<display::DisplayInfo> info = m_displays.display(gamma.GetMonitorHandle());
        if (!info)
            return;
        if (const colordevice::CalibrationShown shown = m_device.showCalibration(info.value().uuid); !shown.status)
            qWarning().noquote() << "ZentyrTune: the profile's table could not be loaded again:"
                                 << QString::fromStdString(shown.status.error().message);
    }

private:
    display::DisplayServices& m_displays;
    colordevice::ColorDevice& m_device;
    ZentyrTune m_tune;
};

}  // namespace

std::unique_ptr<BeforeAfterTuner> zentyrTuner(display::DisplayServices& displays, colordevice::ColorDevice& device)
{
    return std::make_unique<ZentyrTuner>(displays, device);
}

}  // namespace zentyr::pages
