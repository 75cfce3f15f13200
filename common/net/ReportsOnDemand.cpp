#include "common/net/ReportsOnDemand.h"

#include "common/net/NetSettings.h"
#include "common/store/prefs/Preferences.h"

namespace zentyr::net {

ReportsOnDemand::ReportsOnDemand(QNetworkAccessManager& network, std::function<store::Preferences*()> preferences,
                                 ReportSettings settings, ShareInfoLocal* local)
    : m_network(network), m_preferences(std::move(preferences)), m_settings(std::move(settings)), m_local(local)
{
}

ShareInfoReports& ReportsOnDemand::reports()
{
    if (!m_reports) {
        ReportSettings settings = m_settings;
        settings.consent = [this] {
            store::Preferences* prefs = m_preferences ? m_preferences() : nullptr;
            return prefs && prefs->GetValueBoolean(QStringLiteral("shareInformation"));
        };
        if (store::Preferences* prefs = m_preferences ? m_preferences() : nullptr) {
            const NetSettings hosts = NetSettings::fromPreferences(*prefs);
            settings.reportHost = hosts.reportServer;
            settings.extraCaCertificates = hosts.extraCaCertificates;
        }
        m_reports = std::make_unique<ShareInfoReports>(m_network, settings);
        m_reports->setLocal(m_local);
    }
    return *m_reports;
}

void ReportsOnDemand::SetError(int64_t code, const QString& message, const QString& where, const QString& exceptionType,
                               const QStringList& stack, const QStringList& rawStack)
{
    reports().SetError(code, message, where, exceptionType, stack, rawStack);
}
bool ReportsOnDemand::ShareInformation() { return reports().ShareInformation(); }
void ReportsOnDemand::WriteFile(const QString& reportName) { reports().WriteFile(reportName); }
void ReportsOnDemand::WriteFileOnRequest(const QString& reportName) { reports().WriteFileOnRequest(reportName); }
void ReportsOnDemand::WriteFile(const store::RecordGamma* gamma, const QString& reportName,
                                const QDomDocument* analysisReport)
{
    reports().WriteFile(gamma, reportName, analysisReport);
}
std::optional<QString> ReportsOnDemand::FindXML() { return reports().FindXML(); }
QString ReportsOnDemand::SendXML(const std::optional<QString>& file, bool forHelp)
{
    return reports().SendXML(file, forHelp);
}
void ReportsOnDemand::CleanUpThreads()
{
    if (m_reports)
        m_reports->CleanUpThreads();
}

}  // namespace zentyr::net
