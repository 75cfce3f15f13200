#pragma once
// The profile a colour manager gives a display that has none assigned: a matrix/TRC display
// profile with sRGB primaries, a D65 white and a gamma of 2.2 (the EDID parser reads no
// chromaticities, so there is nothing better to build it from), without a vcgt, so that
// loading it leaves a linear LUT. One file per display UUID under our own data folder.
#include "common/base/Result.h"

#include <QString>

namespace zentyr::colordevice {

/// GenericDataLocation + "/Orvanta/DefaultProfiles".
QString defaultProfileFolder();

/// "<UUID>.icc" for a plain UUID; any other text is reduced to letters, digits and '-' and
/// gets a digest of the original, so that it stays one file name inside the folder.
QString defaultProfileFileName(const QString& displayUuid);

/// A display that gives its name has its profile named by it, as a colour manager names a
/// display's own profile, with a short digest of its UUID (two displays of one model are two
/// displays): "Simulated LCD 1A2B3C4D.icc". One without a name keeps the UUID's file name.
QString defaultProfileFileName(const QString& displayUuid, const QString& productName);

/// Writes the default display profile with the description atomically to the path.
base::Status writeDefaultProfile(const QString& path, const QString& description);

}  // namespace zentyr::colordevice
