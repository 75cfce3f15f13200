#include "common/net/ShareInfoReports.h"

#include "common/base/Utils.h"
#include "common/base/WholeFile.h"
#include "common/texts/TextLookup.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <exception>
#include <stdexcept>
#include <utility>

namespace zentyr::net {
namespace {

Q_LOGGING_CATEGORY(lcReports, "zentyr.net.reports")

QString joinedOr(const QStringList& lines, const char* none)
{
    return lines.isEmpty() ? QString::fromLatin1(none) : lines.join(QLatin1Char('\n'));
}

}  // namespace

ShareInfoReports::ShareInfoReports(QNetworkAccessManager& network, ReportSettings settings)
    : m_network(network), m_settings(std::move(settings))
{
}

ShareInfoReports::~ShareInfoReports() = default;

bool ShareInfoReports::ShareInformation() { return m_settings.consent && m_settings.consent(); }

QDateTime ShareInfoReports::now() const
{
    return (m_settings.now ? m_settings.now() : QDateTime::currentDateTime()).toLocalTime();
}

void ShareInfoReports::SetError(int64_t code, const QString& message, const QString& where,
                                const QString& exceptionType, const QStringList& stack, const QStringList& rawStack)
{
    std::lock_guard lock(m_lock);
    try {
        m_wasError = true;
        m_errorWhere = where;
        m_exceptionType = exceptionType;
        m_errorMessage = withoutHomeFolder(message, m_settings.system);
        m_errorCode = code;
        m_errorStack = withoutHomeFolder(joinedOr(stack, "-NoStackDump-"), m_settings.system);
        m_errorRawStack = withoutHomeFolder(joinedOr(rawStack, "-NoRawStackDump-"), m_settings.system);
    } catch (...) {
        base::Utils::DebugMsgBox(QStringLiteral("DebugBuild: ShareInfo.SetError-UnhandledException"));
    }
}

QString ShareInfoReports::reportFolder() const
{
    return QDir(m_settings.preferencesFolder).filePath(QStringLiteral("ShareInfo"));
}

bool ShareInfoReports::mWasError() const
{
    std::lock_guard lock(m_lock);
    return m_wasError;
}

QDomDocument ShareInfoReports::CreateRecord(const store::RecordGamma* gamma, const QDomDocument* analysisReport)
{
    std::lock_guard lock(m_lock);
    return createRecord(gamma, analysisReport);
}

QDomDocument ShareInfoReports::createRecord(const store::RecordGamma* gamma, const QDomDocument* analysisReport)
{
    const QDateTime moment = now();
    QDomDocument document;
    document.appendChild(document.createProcessingInstruction(QStringLiteral("xml"),
                                                              QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement root = document.createElement(QStringLiteral("Report"));
    document.appendChild(root);
    if (m_local)
        m_local->WriteType(document, root, m_wasError);
    else
        AddTextElement(document, root, QStringLiteral("ReportType"),
                       m_wasError ? QStringLiteral("ErrorReport") : QStringLiteral("ShareInfo"));
    AddTextElement(document, root, QStringLiteral("Version"), QStringLiteral("1.0"));
    AddTextElement(document, root, QStringLiteral("DateUnix"), QString::number(moment.toSecsSinceEpoch()));
    AddTextElement(document, root, QStringLiteral("DateText"), moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    AddApplication(document, root);
    AddOS(document, root, gamma);
    if (m_local)
        m_local->CreateRecord(document, root, gamma, analysisReport);
    if (m_wasError) {
        AddError(document, root);
        m_wasError = false;
    }
    return document;
}

void ShareInfoReports::AddApplication(QDomDocument& document, QDomElement& parent)
{
    QDomElement application = AddElement(document, parent, QStringLiteral("Application"));
    AddTextElement(document, application, QStringLiteral("Name"), base::Utils::GetApplicationName(false));
    AddTextElement(document, application, QStringLiteral("Version"),
                   m_settings.applicationVersion.isEmpty() ? base::Utils::GetApplicationVersion()
                                                           : m_settings.applicationVersion);
    AddTextElement(document, application, QStringLiteral("Language"), texts::catalogueText(m_settings.languageKey));
}

void ShareInfoReports::AddOS(QDomDocument& document, QDomElement& parent, const store::RecordGamma* gamma)
{
    const ReportSystem& system = m_settings.system;
    QDomElement os = AddElement(document, parent, QStringLiteral("OperatingSystem"));
    AddTextElement(document, os, QStringLiteral("Platform"), QStringLiteral("Mac"));
    AddTextElement(document, os, QStringLiteral("Version"), GetOSVersion(system));
    AddTextElement(document, os, QStringLiteral("IsAdministrator"),
                   GetAdministratorStatus(system) ? QStringLiteral("True") : QStringLiteral("False"));
    // The share prompt promises no personal information: written as for a machine without a
    // network interface.
    AddTextElement(document, os, QStringLiteral("MAC"), QString());
    AddTextElement(document, os, QStringLiteral("ProfilePath"),
                   gamma ? withoutHomeFolder(gamma->GetProfilePath(), system) : QString());
    AddTextElement(document, os, QStringLiteral("MacModel"), MacModel(system));
}

void ShareInfoReports::AddError(QDomDocument& document, QDomElement& parent)
{
    QDomElement error = AddElement(document, parent, QStringLiteral("Error"));
    AddTextElement(document, error, QStringLiteral("Where"), m_errorWhere);
    AddTextElement(document, error, QStringLiteral("Date"), QString::number(now().toSecsSinceEpoch()));
    AddTextElement(document, error, QStringLiteral("Code"), QString::number(m_errorCode));
    AddTextElement(document, error, QStringLiteral("Message"), m_errorMessage);
    AddTextElement(document, error, QStringLiteral("ExceptionType"), m_exceptionType);
    AddTextElement(document, error, QStringLiteral("Stack"), m_errorStack);
    AddTextElement(document, error, QStringLiteral("RawStack"), m_errorRawStack);
}

QString CreateUniqueName(const QDateTime& moment, const QString& extension)
{
    const QDate day = moment.date();
    const QTime time = moment.time();
    return QStringLiteral("%1.%2.%3-%4.%5.%6.%7")
        .arg(day.day())
        .arg(day.month())
        .arg(day.year())
        .arg(time.hour())
        .arg(time.minute())
        .arg(time.second())
        .arg(extension);
}

QString ShareInfoReports::CreateUniqueName(const QString& extension) { return net::CreateUniqueName(now(), extension); }

void ShareInfoReports::WriteFile(const QString& reportName)
{
    std::lock_guard lock(m_lock);
    if (!ShareInformation())
        return;  // no consent: nothing written
    if (writeFile(nullptr, reportName, nullptr))
        m_requested = false;
}

void ShareInfoReports::WriteFile(const store::RecordGamma* gamma, const QString& reportName,
                                 const QDomDocument* analysisReport)
{
    std::lock_guard lock(m_lock);
    if (!ShareInformation())
        return;  // no consent: nothing written
    if (writeFile(gamma, reportName, analysisReport))
        m_requested = false;
}

void ShareInfoReports::WriteFileOnRequest(const QString& reportName)
{
    std::lock_guard lock(m_lock);
    m_requested = writeFile(nullptr, reportName, nullptr);
}

bool ShareInfoReports::writeFile(const store::RecordGamma* gamma, const QString& reportName,
                                 const QDomDocument* analysisReport)
{
    try {
        if (!gamma && m_local)
            gamma = m_local->currentDisplay();  // the program's choice
        // The names are ours ("Report", "ReportQorvel"), yet keep them to one file inside the folder.
        if (reportName.contains(QLatin1Char('/')) || reportName.startsWith(QLatin1Char('.')))
            throw std::invalid_argument("a report name that leaves its folder");
        const QDomDocument document = createRecord(gamma, analysisReport);
        const QString folder = reportFolder();
        if (!QDir().mkpath(folder))
            throw std::runtime_error("no report folder");
        // Replaced whole: a failed write keeps the report that was there.
        if (const auto failure =
                base::replaceFileWhole(QDir(folder).filePath(reportName + ".xml"), document.toByteArray(2))) {
            qCWarning(lcReports) << "ShareInfo.WriteFile failed:" << failure->reason;
            base::Utils::DebugMsgBox(
                QStringLiteral("DebugBuild: ShareInfo.WriteFile-xmlDoc.ToString UnhandledException"));
            return false;
        }
        m_xmlFilename = reportName;
        return true;
    } catch (...) {
        base::Utils::DebugMsgBox(QStringLiteral("DebugBuild: ShareInfo.WriteFile-UnhandledException"));
        return false;
    }
}

std::optional<QString> ShareInfoReports::FindXML()
{
    std::lock_guard lock(m_lock);
    const QDir folder(reportFolder());
    if (!folder.exists())
        return std::nullopt;
    const QString path = folder.filePath(m_xmlFilename + ".xml");
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    return path;
}

}  // namespace zentyr::net
