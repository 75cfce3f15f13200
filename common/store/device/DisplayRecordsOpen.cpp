/*
 * Builds the display records for an application and, when display services are given, connects
 * their vendor and product id lookup.
 */
#include "common/store/device/DisplayRecordsOpen.h"

#include "common/store/monitordb/MonitorDatabase.h"
#include "common/store/prefs/PreferencesUtils.h"

namespace zentyr::store {

std::unique_ptr<DisplayInfo> openDisplayRecords(DisplayFacts& facts, display::DisplayServices* displays,
                                                const QString& application)
{
    auto records = std::make_unique<DisplayInfo>(facts, QString::fromLatin1(kCompanyFolder), application);
    // The lookup keeps the raw pointer, so the display services must outlive its use by the
    // records.
    if (displays)
        records->setVidPidLookup([displays](display::DisplayId id, QString& vid, QString& pid) {
            return MonitorList::GetMonitorVIDPID(*displays, id, vid, pid);
        });
    return records;
}

}  // namespace zentyr::store
