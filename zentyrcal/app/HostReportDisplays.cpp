/*
 * Supplies the usage reports with display data from the library's display objects, the run's
 * display records and the tuning in the displays' profiles. trackerDisplays and currentDisplay
 * hand out pointers into members of this object, and the other methods take such a display back
 * and cast it to the library's object again. Those pointers therefore last only until the same
 * method is called again. The application object is looked up on each use rather than kept.
 */
#include "zentyrcal/app/HostReportDisplays.h"

#include "common/store/device/SensorMode.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/app/RuntimeExceptions.h"
#include "zentyrcal/pagekit/ZentyrTune.h"
#include "zentyrcal/app/HostWorldParts.h"

namespace zentyr::pages {

using net::calibration::Reading;

app::App& HostReportDisplays::application()
{
    // An unset function and one that returns null end in the same exception, so callers can use
    // the reference without a test.
    app::App* application = m_application ? m_application() : nullptr;
    if (!application)
        throw app::RuntimeException(app::ExceptionKind::NilObject, "the report has no application object");
    return *application;
}

const plugins::GammaObject* HostReportDisplays::libraryObject(const store::RecordGamma& display)
{
    // The pointer form of the cast gives null for another kind of display instead of throwing, and
    // each reader then returns its own default.
    return dynamic_cast<const plugins::GammaObject*>(&display);
}

std::vector<const store::RecordGamma*> HostReportDisplays::trackerDisplays()
{
    app::Globals& globals = application().environment().globals;
    // Replacing the list destroys the earlier proxies, so pointers from a previous call must no
    // longer be used.
    m_objects = globals.host() ? plugins::GammaObject::trackerObjects(*globals.host(), globals.gGammaTracker.get())
                               : std::vector<plugins::GammaObject>{};
    std::vector<store::RecordGamma*> linked;
    // The addresses are taken once the vector is complete. Adding to m_objects after this could
    // move its elements and leave the pointers dangling.
    for (plugins::GammaObject& object : m_objects)
        linked.push_back(&object);
    // The records are required even when the list is empty: without them this throws. The update
    // takes mutable pointers, which is why the const list is made only on return.
    host::records(application()).UpdateGammaObjects(linked);
    return {linked.begin(), linked.end()};
}

int64_t HostReportDisplays::GetCount()
{
    app::Globals& globals = application().environment().globals;
    if (!globals.host())
        return 0;
    // Counts a temporary list, so m_objects and the pointers already handed out stay valid.
    return int64_t(plugins::GammaObject::trackerObjects(*globals.host(), globals.gGammaTracker.get()).size());
}

const store::RecordGamma* HostReportDisplays::currentDisplay() { return host::currentGamma(application(), m_current); }

QString HostReportDisplays::GetValue(const store::RecordGamma& display, const QString& key)
{
    return host::records(application()).GetValue(display, key, QString());
}

int64_t HostReportDisplays::SensorMode(const store::RecordGamma& display)
{
    app::Globals& globals = application().environment().globals;
    // Built on the first request and kept for the life of this object, so preferences changed
    // later do not alter the list.
    if (!m_monitors)
        m_monitors.emplace(globals.gNewPrefs ? store::MonitorDatabaseSettings::fromPreferences(*globals.gNewPrefs)
                                             : store::MonitorDatabaseSettings{});
    return store::MonitorListTechnology::SensorMode(*m_monitors, host::records(application()), display);
}

colour::XYZColor HostReportDisplays::reading(const store::RecordGamma& display, Reading which)
{
    const plugins::GammaObject* object = libraryObject(display);
    if (!object)
        return {};
    // Without a default label a compiler can warn when a new Reading has no case; the return below
    // covers values outside the enumeration.
    switch (which) {
    case Reading::UncorrectedBlack: return object->GetUncorrectedBlack();
    case Reading::UncorrectedWhite: return object->GetUncorrectedWhite();
    case Reading::UncorrectedGray: return object->GetUncorrectedGray();
    case Reading::CorrectedBlack: return object->GetCorrectedBlack();
    case Reading::CorrectedWhite: return object->GetCorrectedWhite();
    case Reading::CorrectedRed: return object->GetCorrectedRed();
    case Reading::CorrectedGreen: return object->GetCorrectedGreen();
    case Reading::CorrectedBlue: return object->GetCorrectedBlue();
    case Reading::TargetWhitePoint: return object->GetTargetWhitePoint();
    }
    return {};
}

double HostReportDisplays::GetTargetGamma(const store::RecordGamma& display)
{
    const plugins::GammaObject* object = libraryObject(display);
    return object ? object->GetTargetGamma() : 0.0;
}

double HostReportDisplays::GetTargetWhiteLuminance(const store::RecordGamma& display)
{
    const plugins::GammaObject* object = libraryObject(display);
    // A display without library data gives -1.0 here, where the target gamma gives 0.0.
    return object ? object->GetTargetWhiteLuminance() : -1.0;
}

double HostReportDisplays::fittedGamma(const store::RecordGamma& display, net::calibration::GammaFit ramp)
{
    // Preset because the status of the fit is dropped: a display of another kind reports a gamma
    // of 0. The fit figure is not passed on.
    double gamma = 0, fit = 0;
    if (const plugins::GammaObject* object = libraryObject(display))
        (void)(ramp == net::calibration::GammaFit::Calibrated ? object->GammaCalibrated(gamma, fit)
                                                              : object->GammaUncalibrated(gamma, fit));
    return gamma;
}

void HostReportDisplays::GetRamp(const store::RecordGamma& display, int selector, int32_t& count, int32_t& time,
                                 std::byte* buffer)
{
    // Set before the cast, so a display of another kind yields a count of -1 and a time of 0 with
    // the buffer untouched.
    count = -1;
    time = 0;
    if (const plugins::GammaObject* object = libraryObject(display))
        object->GetRamp(static_cast<plugins::GammaObject::StoredRamp>(selector), count, time, buffer);
}

QString HostReportDisplays::GetProfileSensorSN(const store::RecordGamma& display)
{
    const plugins::GammaObject* object = libraryObject(display);
    return object ? object->GetProfileSensorSN() : QString();
}

int64_t HostReportDisplays::mGrayBalanced(const store::RecordGamma& display)
{
    const plugins::GammaObject* object = libraryObject(display);
    return object ? object->mGrayBalanced() : 0;
}

int64_t HostReportDisplays::mAmbientLight(const store::RecordGamma& display)
{
    const plugins::GammaObject* object = libraryObject(display);
    return object ? object->mAmbientLight() : 0;
}

bool HostReportDisplays::ZentyrTuneActive(const store::RecordGamma& display)
{
    colordevice::ColorDevice* device = application().environment().colorDevice;
    return device && ZentyrTune::Active(*device, display);
}

QString HostReportDisplays::ZentyrTuneGetXML(const store::RecordGamma& display)
{
    colordevice::ColorDevice* device = application().environment().colorDevice;
    return device ? ZentyrTune::GetXML(*device, display) : QString();
}

}  // namespace zentyr::pages
