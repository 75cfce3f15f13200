#pragma once
// A display profile opened by lcms2 (its file read as readDisplayProfile reads one) and the
// calibration its vcgt gives a display: the one way the store, the ramp owner and the face read
// a profile's calibration.
#include "common/base/Result.h"
#include "platform/display/DisplayServices.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace zentyr::colordevice {

struct DisplayProfile {
    QByteArray bytes;
    std::unique_ptr<void, int (*)(void*)> handle{nullptr, nullptr};
};

/// The file opened as a display profile; BadProfile naming what it lacks.
base::Result<DisplayProfile> openDisplayProfile(const QString& path);

/// The display's LUT from the profile's vcgt (linear without one); VcgtRefused for a tag that
/// fails the checks (Vcgt.h).
base::Result<display::TransferTables> calibrationTables(const display::DisplayInfo& display,
                                                        const DisplayProfile& profile, const QString& profilePath);

}  // namespace zentyr::colordevice
