#include "common/net/SoftwareUpdateCheck.h"

#include "common/base/Utils.h"
#include "common/net/HttpsClient.h"
#include "common/texts/TextLookup.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStringList>

namespace zentyr::net {
namespace {

Q_LOGGING_CATEGORY(lcUpdate, "zentyr.net.update")

QString currentLanguage() { return texts::catalogueText(u"Kzm_21_Strings.kLanguage"); }

void replaceFirst(QString& text, QLatin1String placeholder, const QString& value)
{
    const qsizetype at = text.indexOf(placeholder, 0, Qt::CaseInsensitive);
    if (at >= 0)
        text.replace(at, placeholder.size(), value);
}

}  // namespace

double leadingNumber(const QString& field)
{
    static const QRegularExpression kNumber(QStringLiteral("^[ \\t]*[+-]?[0-9]+([eE][+-]?[0-9]+)?"));
    const QRegularExpressionMatch match = kNumber.match(field);
    if (!match.hasMatch())
        return 0.0;
    bool ok = false;
    const double value = QLocale::c().toDouble(match.captured(0).trimmed(), &ok);
    return ok ? value : 0.0;
}

QDomElement SoftwareUpdateCheck::FindChild(const QDomNode& node, const QString& name) { return childNamed(node, name); }

QString SoftwareUpdateCheck::GetTextValueFromXmlNode(const QDomNode& node) { return firstTextOf(node); }

void SoftwareUpdateCheck::GetLocalizedInfo(const QString& language, const QDomNode& node, QDomElement& urlNode,
                                           QDomElement& reasonNode)
{
    urlNode = {};
    reasonNode = {};
    QDomElement lang = FindChild(node, language);
    if (lang.isNull())
        lang = FindChild(node, QStringLiteral("ENU"));
    if (lang.isNull())
        return;
    urlNode = FindChild(lang, QStringLiteral("URL"));
    reasonNode = FindChild(lang, QStringLiteral("Reason"));
}

bool SoftwareUpdateCheck::GetProductInfoFromXmlNode(const QDomNode& node, const QString& name, QString& version,
                                                    QString& build, QString& url, QString& reason) const
{
    const QDomElement product = FindChild(node, name);
    QDomElement versionNode, buildNode, urlNode, reasonNode;
    if (!product.isNull()) {
        versionNode = FindChild(product, QStringLiteral("Version"));
        buildNode = FindChild(product, QStringLiteral("Build"));
        GetLocalizedInfo(currentLanguage(), product, urlNode, reasonNode);
    }
    if (product.isNull() || versionNode.isNull() || buildNode.isNull() || urlNode.isNull() || reasonNode.isNull()) {
        if (m_environment.messageBox)
            m_environment.messageBox(
                QStringLiteral("SoftwareUpdateCheck.GetProductInfoFromXmlNode - error while parsing xml file"));
        return false;
    }
    version = GetTextValueFromXmlNode(versionNode);
    build = GetTextValueFromXmlNode(buildNode);
    url = GetTextValueFromXmlNode(urlNode);
    reason = GetTextValueFromXmlNode(reasonNode);
    return true;
}

bool SoftwareUpdateCheck::CheckVersion(int64_t major, int64_t minor, int64_t third, const QString& versionText,
                                       const QString&)
{
    const QStringList fields = versionText.split(QLatin1Char('.'));
    const auto field = [&](int n) { return n < fields.size() ? fields[n] : QString(); };
    const auto compare = [&](int n, int64_t running) {
        const double value = leadingNumber(field(n));
        const double ours = static_cast<double>(running);
        return value < ours ? -1 : (value > ours ? 1 : 0);
    };
    if (const int first = compare(0, major); first != 0)
        return first > 0;
    if (const int second = compare(1, minor); second != 0)
        return second > 0;
    if (field(2).isEmpty())
        return false;
    return compare(2, third) > 0;
}

QString SoftwareUpdateCheck::GetAppVersionString(const UpdateEnvironment& environment)
{
    const RunningVersion& running = environment.running;
    QString text = QString::number(running.major) + QLatin1Char('.') + QString::number(running.minor);
    if (running.third != 0)
        text += QLatin1Char('.') + QString::number(running.third);
    if (environment.controlKeyDown && environment.controlKeyDown())
        text += QLatin1Char('-') + QString::number(running.build);
    return text;
}

bool SoftwareUpdateCheck::controlKeyDown() const
{
    return m_environment.controlKeyDown && m_environment.controlKeyDown();
}

QString SoftwareUpdateCheck::LatestVersionLine(const QString& versionText, const QString& buildText) const
{
    const QString suffix = controlKeyDown() ? QLatin1Char('-') + buildText : QString();
    return texts::catalogueText(u"SoftwareUpdateSTRs.IDS_SU_LatestVersion") + QLatin1Char(' ') + versionText + suffix;
}

void SoftwareUpdateCheck::CurrentIsLatest(const QString& versionText, const QString& buildText) const
{
    const QString line = LatestVersionLine(versionText, buildText);
    if (m_environment.showUpToDate)
        m_environment.showUpToDate(line);
}

void SoftwareUpdateCheck::MakeUrlToGoTo(QString& url)
{
    replaceFirst(url, QLatin1String("#platform#"), QStringLiteral("Platform=Mac"));
    QString product = base::Utils::GetApplicationName(false);
    product.replace(QLatin1Char(' '), QLatin1Char('_'));
    replaceFirst(url, QLatin1String("#product#"), QStringLiteral("Product=") + product.trimmed());
    replaceFirst(url, QLatin1String("#version#"),
                 QStringLiteral("Version=") + base::Utils::GetApplicationVersion().trimmed());
    replaceFirst(url, QLatin1String("#lang#"), QStringLiteral("Lang=") + currentLanguage().toUpper().trimmed());
}

bool SoftwareUpdateCheck::OpenUrlToGoTo(QString url) const
{
    MakeUrlToGoTo(url);
    const QUrl address(url, QUrl::StrictMode);
    if (!address.isValid() || address.scheme() != QLatin1String("https") || address.host().isEmpty()) {
        qCWarning(lcUpdate) << "SoftwareUpdateCheck: the update link is no https address and is not opened:"
                            << addressForLog(address);
        return false;
    }
    if (m_environment.openInBrowser)
        m_environment.openInBrowser(address);
    return true;
}

bool SoftwareUpdateCheck::ReadRecord(const QDomNode& node, const QString& name, FieldRecord& record) const
{
    const QDomElement element = FindChild(node, name);
    if (element.isNull()) {
        if (m_environment.messageBox)
            m_environment.messageBox(
                QStringLiteral("SoftwareUpdateCheck.ReadRecord.FindChild - there was an issue parsing the XML file ") +
                name);
        return false;
    }
    record = FieldRecord{};
    ReadFields(element, record);
    return true;
}

void SoftwareUpdateCheck::ReadFields(const QDomNode& node, FieldRecord& record) { readFieldsInto(node, record); }

QString SoftwareUpdateCheck::Find(const FieldRecord& record, const QString& key) { return fieldOf(record, key); }

}  // namespace zentyr::net
