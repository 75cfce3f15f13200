#include "common/store/prefs/Kwx_Prefs.h"

namespace zentyr::store {
namespace {

constexpr PreferenceDefault kDefaults[] = {
    {"RecalDays", "30"},
    {"AmbientLevel", "0"},
    {"ActivityIndicator", "1"},
    {"StartupDialogs", "Always"},
    {"DismissDialogs", "30"},
    {"MeasureAmbient", "10"},
    {"CheckCertification", "1"},
    {"CheckRecalibration", "1"},
    {"LoadLookUpTables", "1"},
    {"CertifyCheckCAL", "7"},
    {"CertifyFullCAL", "180"},
    {"CalibrationOn", "True"},
    {"NotificationsOnStartup", "True"},
    {"AllowWhatsNewChecking", "True"},
    {"WhatsNewVersionLastSeen", "0.0"},
    {"WhatsNewVersionCurrent", "0.0"},
    {"WhatsNewExpiration", "0.0"},
    {"WhatsNewURL", ""},
    {"WhatsNewReason", ""},
};

}  // namespace

Kwx_Prefs::Kwx_Prefs(const QString& company, const QString& application, const QString& fileName)
    : Preferences(company, application, fileName, DeferOpen{})
{
    open();
}

std::span<const PreferenceDefault> Kwx_Prefs::defaults() { return kDefaults; }

void Kwx_Prefs::SetDefaultValues()
{
    for (const auto& entry : kDefaults)
        SetValue(QString::fromLatin1(entry.key), QString::fromUtf8(entry.value), false);
}

}  // namespace zentyr::store
