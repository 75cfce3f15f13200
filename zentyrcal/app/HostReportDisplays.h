#pragma once
// The calibration program's displays as its usage reports read them: the library's display
// objects through their proxies, the run's display records, the monitor database as the
// preferences name it, and the display tuning in each display's profile.
#include "common/net/CalibrationShareInfo.h"
#include "common/plugins/GammaObject.h"
#include "common/store/monitordb/MonitorDatabase.h"

#include <functional>
#include <optional>
#include <vector>

namespace zentyr::app {
class App;
}

namespace zentyr::pages {

class HostReportDisplays : public net::calibration::ReportDisplays {
public:
    // The application object once it exists (none before: every answer throws).
    explicit HostReportDisplays(std::function<app::App*()> application) : m_application(std::move(application)) {}

    std::vector<const store::RecordGamma*> trackerDisplays() override;
    int64_t GetCount() override;
    const store::RecordGamma* currentDisplay() override;
    QString GetValue(const store::RecordGamma& display, const QString& key) override;
    int64_t SensorMode(const store::RecordGamma& display) override;
    colour::XYZColor reading(const store::RecordGamma& display, net::calibration::Reading which) override;
    double GetTargetGamma(const store::RecordGamma& display) override;
    double GetTargetWhiteLuminance(const store::RecordGamma& display) override;
    double fittedGamma(const store::RecordGamma& display, net::calibration::GammaFit ramp) override;
    void GetRamp(const store::RecordGamma& display, int selector, int32_t& count, int32_t& time,
                 std::byte* buffer) override;
    QString GetProfileSensorSN(const store::RecordGamma& display) override;
    int64_t mGrayBalanced(const store::RecordGamma& display) override;
    int64_t mAmbientLight(const store::RecordGamma& display) override;
    bool ZentyrTuneActive(const store::RecordGamma& display) override;
    QString ZentyrTuneGetXML(const store::RecordGamma& display) override;

private:
    app::App& application();
    // The display as the library's object; a display of another kind reads as one without data.
    static const plugins::GammaObject* libraryObject(const store::RecordGamma& display);

    std::function<app::App*()> m_application;
    std::vector<plugins::GammaObject> m_objects;    // kept while a report is built
    std::optional<plugins::GammaObject> m_current;  // the same
    std::optional<store::MonitorList> m_monitors;
};

}  // namespace zentyr::pages
