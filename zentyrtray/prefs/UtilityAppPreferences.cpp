/*
 * Gives the preferences dialog access to the application object's store and status texts.
 */
#include "zentyrtray/prefs/UtilityAppPreferences.h"

#include <stdexcept>

namespace zentyr::tray {

store::Preferences& UtilityAppPreferences::gPrefs()
{
    // The dialog's Open handlers read the store while the window is being built, so the store must
    // exist before the dialog is constructed.
    if (!m_app.globals().gPrefs)
        throw std::runtime_error("the utility's preferences store is not made yet");
    return *m_app.globals().gPrefs;
}

void UtilityAppPreferences::setStatusText(TrayTask task, const QString& text)
{
    UtilityState& state = m_app.state();
    switch (task) {
    case TrayTask::RoomLight: state.fStatusAmbient = text; break;
    case TrayTask::Certification: state.fStatusCertified = text; break;
    case TrayTask::Recalibration: state.fStatusCalibration = text; break;
    }
}

}  // namespace zentyr::tray
