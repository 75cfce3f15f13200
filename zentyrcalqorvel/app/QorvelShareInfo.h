#pragma once
// The analysis program's own steps of a usage or error report: its report types
// ("ShareInfoQorvel", "ErrorReportQorvel"), one "Information" per display (the display's
// identity, no calibration data), "Hardware", and a deep copy of the analysis report as the
// root's last child.
#include "common/net/ShareInfoRecord.h"
#include "common/plugins/GammaObject.h"

#include <vector>

namespace zentyr::qorvel {

class Globals;

// What the record reads of the displays and the sensor.
class ReportDisplays {
public:
    virtual ~ReportDisplays() = default;
    // Relinks every display to its record, then the displays in the tracker's order.
    virtual std::vector<const store::RecordGamma*> trackerDisplays() = 0;
    virtual store::Fields record(const store::RecordGamma& display) = 0;
    // The display's sensor mode from the monitor list; -1 when the list has none.
    virtual int64_t monitorListMode(const store::RecordGamma& display) = 0;
    virtual net::HardwareFacts hardware() = 0;
};

class ShareInfoLocal : public net::ShareInfoLocal {
public:
    explicit ShareInfoLocal(ReportDisplays& displays) : m_displays(displays) {}

    void WriteType(QDomDocument& document, QDomElement& root, bool wasError) override;
    void CreateRecord(QDomDocument& document, QDomElement& root, const store::RecordGamma* gamma,
                      const QDomDocument* analysisReport) override;
    void AddInformation(QDomDocument& document, QDomNode parent, const store::RecordGamma& gamma);

private:
    ReportDisplays& m_displays;
};

}  // namespace zentyr::qorvel

namespace zentyr::store {
class MonitorList;
}

namespace zentyr::qorvel {

// The displays of the program's tracker and their records; the monitor list when there is one.
class GlobalsReportDisplays : public ReportDisplays {
public:
    GlobalsReportDisplays(Globals& globals, const store::MonitorList* monitorList)
        : m_globals(globals), m_monitorList(monitorList)
    {
    }
    std::vector<const store::RecordGamma*> trackerDisplays() override;
    store::Fields record(const store::RecordGamma& display) override;
    int64_t monitorListMode(const store::RecordGamma& display) override;
    net::HardwareFacts hardware() override;

private:
    Globals& m_globals;
    const store::MonitorList* m_monitorList;
    std::vector<plugins::GammaObject> m_objects;  // kept while a record is built
};

}  // namespace zentyr::qorvel
