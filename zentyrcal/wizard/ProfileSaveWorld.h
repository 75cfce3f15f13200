#pragma once
// What the profile save and created panes reach outside the wizard: the current display
// object, the opt-in report, the application's alert, pause, menu-bar utility
// file and one-click hand-off, the profile the system assigns, and the display tuning carried
// over a save. HostProfileSaveWorld answers it from the application object; tests use a double.
#include "common/plugins/IGamma.h"
#include "zentyrcal/pagekit/TuneValuesTag.h"
#include "zentyrcal/wizard/LibraryReportsWorld.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

namespace zentyr::net {
class ShareInfo;
}

namespace zentyr::pages {

// The calls of a save's tuning carry-over (ZentyrTune over the current display), one object
// per press of Save.
class ProfileTuning {
public:
    virtual ~ProfileTuning() = default;
    virtual void InitFromVideo() = 0;
    virtual void TuneValuesLoad(SliderPositions& sliders, Adjustments& adjustments) = 0;
    virtual void InitFromProfile() = 0;
    virtual void AdjustLUT(const Adjustments& adjustments) = 0;
    virtual void UpdateMonitorProfileVCGT() = 0;
    virtual void TuneValuesSave(const SliderPositions& sliders, const Adjustments& adjustments) = 0;
};

class ProfileSaveWorld : public LibraryReportsWorld {
public:
    virtual ~ProfileSaveWorld() = default;

    // Globals.gGamma as it is now; nullptr when there is none.
    virtual plugins::IGamma* gamma() = 0;
    virtual net::ShareInfo& shareInfo() = 0;
    // The local date and time.
    virtual QDateTime now() const = 0;

    // App.DoAlert with no box to suppress it, OK only, at its default place.
    virtual void DoAlert(const QString& message) = 0;
    virtual void AllowEventsFor(int64_t ticks) = 0;
    virtual void DoUpdateUtilityInfoFile() = 0;

    // CMSSupport.GetProfilePath of the current display ("unknown" when it cannot be located).
    virtual QString profilePath() = 0;

    // ZentyrTune.Active: the display's current profile carries tuning values.
    virtual bool tuningActive(plugins::IGamma& gamma) = 0;
    virtual std::unique_ptr<ProfileTuning> newTuning(plugins::IGamma& gamma) = 0;
};

}  // namespace zentyr::pages
