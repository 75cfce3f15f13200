/*
 * Fills a HistorySources with callbacks that ask the globals again at each call, so a display or
 * sensor that changes between two records is picked up. The application name and version, by
 * contrast, are read once, while the sources are built.
 */
#include "zentyrcal/app/HistoryBinding.h"

#include "common/base/Utils.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/store/records/DeviceSupport.h"
#include "zentyrcal/app/AppIdentity.h"
#include "zentyrcal/app/Globals.h"

namespace zentyr::app {

tools::HistorySources historySources(Globals& globals, store::DisplayFacts& facts, ui::DialogService* dialogs)
{
    tools::HistorySources sources;
    // A null global gives no object; otherwise each call builds a new wrapper, which the caller
    // owns.
    sources.gamma = [&globals]() -> std::unique_ptr<plugins::IGamma> {
        if (!globals.gGamma)
            return nullptr;
        return std::make_unique<plugins::GammaObject>(globals.gammaObject());
    };
    sources.sensor = [&globals]() -> std::unique_ptr<plugins::ISensor> {
        if (!globals.gSensor)
            return nullptr;
        return std::make_unique<plugins::SensorObject>(globals.sensorObject());
    };
    // The display facts are held by reference too, so they must live as long as the sources.
    sources.displayName = [&facts](display::DisplayId id) {
        return store::DeviceSupport::GetMonitorNameNEW(facts, id);
    };
    sources.recordValue = [&globals](const plugins::IGamma& gamma, const QString& key) {
        const store::DisplayInfo* records = globals.displayInfo();
        // Without display records the value is the literal text DisplayInfo.GetValue, not an empty
        // string.
        return records ? records->GetValue(gamma, key, QString()) : QStringLiteral("DisplayInfo.GetValue");
    };
    sources.baseFolder = [] {
        const base::Result<QString> folder = store::PreferencesUtils::GetFolderItemForPreferencesFolder(
            QString::fromLatin1(kCompanyName), base::Utils::GetApplicationNameForPrefsFolder());
        return folder ? folder.value() : QString();
    };
    sources.computerName = [] { return base::Utils::GetComputerName(); };
    sources.applicationName = base::Utils::GetApplicationName(false);
    sources.applicationVersion = base::Utils::GetApplicationVersion();
    sources.dialogs = dialogs;
    return sources;
}

}  // namespace zentyr::app
