#pragma once
// The usage and error reports, made at their first use from the preferences read by then (the
// report host and trusted certificates are settings of the shared store); the consent is read
// from the store before every report ("shareInformation").
#include "common/net/ShareInfoReports.h"

#include <functional>
#include <memory>

namespace zentyr::store {
class Preferences;
}

namespace zentyr::net {

class ReportsOnDemand : public ShareInfo {
public:
    // settings: the preferences folder (the calibration program's, for both programs), the
    // application's version and language key; host, certificates and consent come from the
    // store. local: the program's own steps of a report (none: no sections of its own).
    ReportsOnDemand(QNetworkAccessManager& network, std::function<store::Preferences*()> preferences,
                    ReportSettings settings, ShareInfoLocal* local = nullptr);
    bool ShareInformation() override;
    void WriteFileOnRequest(const QString& reportName) override;
    void SetError(int64_t code, const QString& message, const QString& where, const QString& exceptionType,
                  const QStringList& stack, const QStringList& rawStack) override;
    void WriteFile(const QString& reportName) override;
    void WriteFile(const store::RecordGamma* gamma, const QString& reportName,
                   const QDomDocument* analysisReport) override;
    std::optional<QString> FindXML() override;
    QString SendXML(const std::optional<QString>& file, bool forHelp) override;
    void CleanUpThreads() override;

    ShareInfoReports& reports();

private:
    QNetworkAccessManager& m_network;
    std::function<store::Preferences*()> m_preferences;
    ReportSettings m_settings;
    ShareInfoLocal* m_local;
    std::unique_ptr<ShareInfoReports> m_reports;
};

}  // namespace zentyr::net
