/*
 * Switches displays to the sibling profile that DoEvalRoomLightSwitching names for the current
 * one. Each display is handled by itself: one without a new name or without the sibling file is
 * passed over silently, and a failed switch is logged before the loop goes on. The display poller
 * and this refresh can call each other, and the checkMonitors flag keeps that from looping.
 */
#include "zentyrtray/tasks/RoomLightRefresh.h"

#include "zentyrtray/core/ColorDeviceBinding.h"
#include "zentyrtray/core/DisplayNames.h"
#include "zentyrtray/core/RoomLightSwitching.h"
#include "zentyrtray/tasks/DisplayChecks.h"
#include "zentyrtray/tasks/MonitorMonitors.h"
#include "zentyrtray/tasks/TimerGate.h"

#include <QDir>
#include <QFileInfo>

namespace zentyr::tray {

void DoRefreshRLSDisplays(UtilityApp& app, bool checkMonitors)
{
    UtilityState& state = app.state();
    if (anotherProgramRuns(app) || state.fDoingProfileManagement)
        return;
    // A handled change makes the poller request a refresh of its own with false, which ends there;
    // this pass then continues. The poller may also swap the tracker, so it runs before the
    // tracker is tested.
    if (checkMonitors && state.fMonitorMonitors)
        state.fMonitorMonitors->MonitorMonitorsEvent();
    if (!app.globals().gGammaTracker)
        return;
    // Cleared once per pass, before the state goes to the evaluation of each display; the early
    // returns above leave the old value.
    state.fIsInRLSSet = false;
    // Linked to their records, so that a log line names the display as the user named it.
    for (const auto& display : linkedDisplays(app)) {
        QString name, extension;
        display->GetProfileName(name, extension);
        const QString path = display->GetProfilePath();
        // Gives the extension its dot, so "icc" and ".icc" both end as ".icc"; an empty one stays
        // empty and adds nothing to the new name.
        if (!extension.isEmpty() && !extension.startsWith(QLatin1Char('.')))
            extension.prepend(QLatin1Char('.'));
        QString newName;
        if (!DoEvalRoomLightSwitching(state, name, newName))
            continue;
        // The sibling is a regular file of the current profile's own folder.
        const QFileInfo current(path);
        if (!current.isFile())
            continue;
        newName += extension;
        const QFileInfo sibling(current.dir(), newName);
        if (!sibling.isFile())
            continue;
        QString displayName, userName;
        uint32_t displayId = 0;
        GetDisplayNameAndIDConvoluted(app, display.get(), displayName, userName, displayId);
        const QString prefix = QLatin1Char('(') + userName + QStringLiteral("): ");
        const QString target = QDir::toNativeSeparators(sibling.absolutePath()) + QLatin1Char('/') + sibling.fileName();
        const auto& setProfile = app.services().setDisplayProfile;
        const DisplayProfileSet set = setProfile ? setProfile(displayId, target) : DisplayProfileSet();
        // Only 0 or -1 is possible, so a failure is logged with err = -1 whatever its cause.
        const int64_t error = set.set ? 0 : -1;
        if (error == 0) {
            app.StatusLogAdd(prefix + QStringLiteral("Switched to profile ") + newName +
                             QStringLiteral(" for Room Light Switching."));
            // As the profile's save says it: the display uses it, the desktop's settings do not.
            if (!set.desktopUntold.isEmpty())
                (void)app.DoAlert(desktopNotToldText(set.desktopUntold), false, false, true);
        } else {
            app.StatusLogAdd(prefix + QStringLiteral("Failed to switch to profile ") + newName +
                             QStringLiteral(" for Room Light Switching, err = ") + QString::number(error));
        }
    }
}

void installRoomLightSwitching(UtilityApp& app)
{
    // The callback holds app by reference and must not outlive it.
    app.setRoomLightRefresh([&app](bool checkMonitors) { DoRefreshRLSDisplays(app, checkMonitors); });
}

}  // namespace zentyr::tray
