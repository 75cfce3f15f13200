#pragma once
// The analysis program's report displays with one display in the tracker and its record.
#include "tests/support/RecordGammaDouble.h"
#include "zentyrcalqorvel/app/QorvelShareInfo.h"

namespace zentyr::test {

class OneReportDisplay : public qorvel::ReportDisplays {
public:
    explicit OneReportDisplay(QString name) : m_name(std::move(name)) {}
    std::vector<const store::RecordGamma*> trackerDisplays() override { return {&m_display}; }
    store::Fields record(const store::RecordGamma&) override { return {{"DisplayName", m_name}}; }
    int64_t monitorListMode(const store::RecordGamma&) override { return 5; }
    net::HardwareFacts hardware() override { return {1, "ZC-1", "", "2", "5"}; }

private:
    QString m_name;
    RecordGammaDouble m_display;
};

}  // namespace zentyr::test
