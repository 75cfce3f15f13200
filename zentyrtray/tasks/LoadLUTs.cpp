#include "zentyrtray/tasks/LoadLUTs.h"

#include "common/texts/UtilityStrings.h"
#include "common/texts/UtilityStringsCHANGED.h"
#include "zentyrtray/core/TrayPlugins.h"

#include <utility>
#include <vector>

namespace zentyr::tray {

void LoadLUTs::MyLoadAllLUTs(bool announce)
{
    Globals& globals = m_app.globals();
    TrayPlugins* plugins = m_app.services().plugins;
    if (!globals.gGammaTracker || !plugins)
        return;
    const std::vector<std::unique_ptr<plugins::IGamma>> objects = plugins->gammaObjects(globals.gGammaTracker.get());
    std::vector<store::RecordGamma*> linked;
    for (const auto& object : objects)
        linked.push_back(object.get());
    m_app.UpdateGammaObjects(linked);
    const QString dialogs = globals.gPrefs ? globals.gPrefs->GetValue(QStringLiteral("StartupDialogs")) : QString();
    // The displays' lines between two empty entries; no display loaded, no empty entries.
    bool framed = false;
    for (const auto& gamma : objects) {
        if (gamma->mDI_Index() == -1 || gamma->field(store::RecordGamma::Field::mCalibrateThisDisplay) != 1)
            continue;
        if (!std::exchange(framed, true))
            m_app.StatusLogAdd({});
        QString message;
        const int64_t result = LoadOneLUT(*gamma, message, announce);
        if (dialogs.compare(QLatin1String("Always"), Qt::CaseInsensitive) == 0 ||
            (dialogs.compare(QLatin1String("OnlyOnError"), Qt::CaseInsensitive) == 0 && result != 0))
            DisplayStartupDialog(*gamma, message, result);
    }
    if (framed)
        m_app.StatusLogAdd({});
}

int64_t LoadLUTs::LoadOneLUT(plugins::IGamma& gamma, QString&, bool)
{
    const store::DisplayInfo* records = m_app.displayRecords();
    const QString name = records ? records->GetValue(gamma, QStringLiteral("DisplayNameUser"), {}) : QString();
    const UtilityState& state = m_app.state();
    const QString reason = state.fWakingFromSleep ? texts::UtilityStringsCHANGED::IDS_WakeFromSleep()
        : state.fChangedScreenParameters          ? texts::UtilityStringsCHANGED::IDS_ScreenConfigurationChange()
                                                  : texts::UtilityStringsCHANGED::IDS_ZentyrTrayStartup();
    // The library answers 0 whatever happened and reports a failure only through the callback
    // object, so a report during the call counts as a failure too.
    const int64_t reportsBefore = m_app.errors().errorReports();
    // The library's load follows the colour device's one decision: where the desktop's colour
    // daemon keeps the display it keeps its ramp, and gets back one a calibration of ours left.
    const int64_t result = m_app.services().plugins->LoadLUTFromProfile(gamma);
    // It says a refusal once per process: a refusal said before is known by its record alone.
    const auto& loadFailed = m_app.services().calibrationLoadFailed;
    const bool refusedAgain = loadFailed && loadFailed(gamma.GetDeviceUUIDString());
    const bool loaded = result == 0 && m_app.errors().errorReports() == reportsBefore && !refusedAgain;
    m_app.StatusLogAdd(reason + QLatin1Char(' ') + name + QLatin1Char(' ') +
                       texts::UtilityStringsCHANGED::IDS_FromProfile());
    m_app.StatusLogAdd(loaded ? texts::UtilityStrings::IDS_ProfileLoaded()
                              : texts::UtilityStrings::IDS_ProfileNotLoaded());
    return result;
}

void LoadLUTs::DisplayStartupDialog(plugins::IGamma&, const QString&, int64_t) {}

}  // namespace zentyr::tray
