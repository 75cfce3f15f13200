#pragma once
// The wizard's steps on the current display's record: its make and model from the monitor
// database (asked without side effect, stored only when asked to), and marking a display
// identified when the identification track ends.
#include "common/store/records/DisplayInfo.h"

#include <functional>

namespace zentyr::app {

class DisplayRecordSteps {
public:
    // MonitorList.GetMonitorMakeModel: -1 when the database does not know the display.
    using MakeModelLookup = std::function<int64_t(display::DisplayId, QString& make, QString& model)>;

    DisplayRecordSteps(store::DisplayInfo& records, std::function<store::RecordGamma*()> currentGamma,
                       MakeModelLookup lookup)
        : m_records(records), m_currentGamma(std::move(currentGamma)), m_lookup(std::move(lookup))
    {
    }

    int64_t lookUpMakeAndModel(QString& make, QString& model) const;
    void storeMakeAndModel(const QString& make, const QString& model);
    // Fails, writing nothing, when the display's record cannot be refreshed.
    base::Status markDisplayIdentified();

private:
    store::DisplayInfo& m_records;
    std::function<store::RecordGamma*()> m_currentGamma;
    MakeModelLookup m_lookup;
};

}  // namespace zentyr::app
