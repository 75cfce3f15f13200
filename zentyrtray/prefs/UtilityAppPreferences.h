#pragma once
// The preferences dialog bound to the utility's application object: its store, status texts
// and status icon. The room-light, certification and reminder timers do not exist yet: until
// they come, the three handles only record what the dialog asked of them.
#include "zentyrtray/prefs/PreferencesServices.h"

#include "zentyrtray/core/UtilityApp.h"

#include <array>

namespace zentyr::tray {

class UtilityAppPreferences : public PreferencesServices {
public:
    explicit UtilityAppPreferences(UtilityApp& app) : m_app(app) {}

    store::Preferences& gPrefs() override;
    TaskTimerHandle& taskTimer(TrayTask task) override { return m_timers[static_cast<size_t>(task)]; }
    void setStatusText(TrayTask task, const QString& text) override;
    void DoSetMenuIcon(int roomLight, int lut, int recalibration, int certification) override
    {
        m_app.DoSetMenuIcon(roomLight, lut, recalibration, certification);
    }

private:
    UtilityApp& m_app;
    std::array<RecordingTaskTimer, 3> m_timers;
};

}  // namespace zentyr::tray
