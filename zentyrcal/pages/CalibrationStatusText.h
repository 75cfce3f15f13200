#pragma once
// The two status lines of the pages that show a display's calibration state (settings,
// recalibration, check summary): the last calibration date and the current profile's name.
#include "common/ui/builder/BuildContext.h"

#include <QString>

namespace zentyr::store {
class DisplayInfo;
class RecordGamma;
}  // namespace zentyr::store

namespace zentyr::pages {

// A stored SQL date-time ("yyyy-MM-dd HH:mm:ss") in the system's short date format; empty for
// any other text.
QString shortCalibrationDate(const QString& stored);

// "Last Calibration Date: #1" with the short date of the record's "LastCalibrated". A missing
// record, a missing value or a text that is no SQL date-time shows "na": the current date in
// its place would tell the user the display was calibrated today.
QString lastCalibrationLine(const ui::builder::BuildContext& context, const store::DisplayInfo* records,
                            const store::RecordGamma& display);

// "Profile Name: #1" with the name and the extension, which gets a leading "." when it lacks one.
QString profileNameLine(const ui::builder::BuildContext& context, const QString& name, QString extension);
// The same for the display's current profile (CMSSupport.GetProfileName).
QString profileNameLine(const ui::builder::BuildContext& context, const store::RecordGamma& display);

}  // namespace zentyr::pages
