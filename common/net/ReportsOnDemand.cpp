#include "common/net/ReportsOnDemand.h"

#include "common/net/NetSettings.h"

namespace zentyr::net {

ReportsOnDemand::ReportsOnDemand(QNetworkAccessManager& network, std::function<store::Preferences*()> preferences,
                                 QString preferencesFolder, ShareInfoLocal* local)
    : m_network(network), m_preferences(std::move(preferences)), m_folder(std::move(preferencesFolder)), m_local(local)
{
}

ShareInfoReports& ReportsOnDemand::reports()
{
    if (!m_reports) {
        ReportSettings settings;
        settings.preferencesFolder = m_folder;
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
void ReportsOnDemand::WriteFile(const QString& reportName) { reports().WriteFile(reportName); }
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
