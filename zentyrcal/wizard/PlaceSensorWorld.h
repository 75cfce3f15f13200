#pragma once
// What the place-the-sensor page reaches outside the wizard: the current display object, the
// sensor and the keep-awake timer (the run entries' RunWorld), the run entries themselves,
// the opt-in report, the clock its blinking and dates follow, and the capture of the libraries'
// reports for the one-click save's one box.
// HostPlaceSensorWorld answers it from the application object; tests use a double.
#include "common/plugins/IGamma.h"
#include "zentyrcal/wizard/AppRunWorld.h"
#include "zentyrcal/wizard/LibraryReportsWorld.h"

#include <QDateTime>

#include <cstdint>

namespace zentyr::net {
class ShareInfo;
}
namespace zentyr::system {
class Clock;
}

namespace zentyr::pages {

class PlaceSensorWorld : public LibraryReportsWorld {
public:
    virtual ~PlaceSensorWorld() = default;

    // Globals.gGamma as it is now; nullptr when there is none.
    virtual plugins::IGamma* gamma() = 0;
    // Photrix.SetAttached, StayAwake and GoBackToSleep.
    virtual app::RunWorld& runWorld() = 0;

    // The run entries of the application object: 1 completed, anything else not.
    virtual int64_t Validate(int64_t listKind, bool showResults) = 0;
    virtual int64_t Profile() = 0;
    virtual int64_t PreCalibrate() = 0;
    virtual int64_t CalibrateAndProfile(int64_t unused, int64_t quiet) = 0;
    virtual int64_t CalibrateOnly(int64_t quiet, int64_t taskList) = 0;
    virtual void DoUpdateUtilityInfoFile() = 0;

    virtual net::ShareInfo& shareInfo() = 0;
    virtual system::Clock& clock() = 0;
    // The local date and time.
    virtual QDateTime now() const = 0;
};

}  // namespace zentyr::pages
