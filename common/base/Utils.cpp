#include "common/base/Utils.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <QSysInfo>

#include <chrono>
#include <utility>

namespace zentyr::base::Utils {

QString GetApplicationName(bool removeBlanks)
{
    // As the name is displayed: split at ".", every field but the last joined ("Display
    // Tool.app" is "Display Tool"); a name without a dot stays whole.
    QStringList fields = QCoreApplication::applicationName().split(QLatin1Char('.'));
    if (fields.size() > 1)
        fields.removeLast();
    QString name = fields.join(QString());
    if (removeBlanks)
        name.remove(QLatin1Char(' '));
    return name;
}

QString GetApplicationNameForPrefsFolder() { return GetApplicationName(false); }
QString GetApplicationNameForQorvelPrefsFolder()
{
    return ApplicationNameWithoutQorvel(GetApplicationNameForPrefsFolder());
}

QString ApplicationNameWithoutQorvel(const QString& name)
{
    const QStringList fields = name.split(QLatin1Char('.'));
    QString result = fields.size() == 1 ? name : fields.mid(0, fields.size() - 1).join(QString());
    const QLatin1StringView qorvel("Qorvel");
    if (const qsizetype at = result.indexOf(qorvel); at >= 0)
        result.remove(at, qorvel.size());
    return result;
}
QString GetApplicationVersion() { return QCoreApplication::applicationVersion(); }
QString GetComputerName() { return GetComputerNameMacintosh(); }

QString GetComputerNameMacintosh()
{
    const QString name = QSysInfo::machineHostName();
    return name.isEmpty() ? QStringLiteral("-computerName-") : name;
}

double CurLumUnits(double luminance) { return luminance; }

int64_t ticksFromMicroseconds(int64_t microseconds) { return microseconds * 60 / 1000000; }

namespace {
int64_t microsecondsSinceStart()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

int64_t TickCount() { return ticksFromMicroseconds(microsecondsSinceStart()); }
double TickCountD() { return static_cast<double>(microsecondsSinceStart()) * 60.0 / 1000000.0; }

double readCNumber(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? value : 0.0;
}

int SScanfDouble_(const QString& text, const QString&, double& value)
{
    const QStringList parts = text.split(QLatin1Char(' '));
    if (parts.size() < 2)
        return 0;
    value = readCNumber(parts.at(1));
    return 1;
}

int SScanfDouble2_(const QString& text, const QString&, double& first, double& second)
{
    const QStringList parts = text.split(QLatin1Char(' '));
    if (parts.size() < 4)
        return 0;
    first = readCNumber(parts.at(1));
    second = readCNumber(parts.at(3));
    return 2;
}

namespace {

// The name without what no file name of ours holds, each taken out or replaced: the separators
// and wildcards of the file systems the names travel to, and anything unprintable (a control
// byte of a display's name, a format mark). By code point, so that no character outside the
// first plane is split.
QString fitForFileName(const QString& name, const QString& replacement)
{
    static const QString kReserved = QStringLiteral("\\/:*?\"<>|");
    QString fit;
    fit.reserve(name.size());
    for (const char32_t c : name.toUcs4()) {
        if (!QChar::isPrint(c) || (c < 0x80 && kReserved.contains(QChar(c))))
            fit += replacement;
        else
            fit += QString::fromUcs4(&c, 1);
    }
    return fit;
}

}  // namespace

void ValidateFileName(QString& name)
{
    name = fitForFileName(name, {});
}

QString SafeProfileFileName(const QString& name)
{
    QString safe = fitForFileName(name, QStringLiteral("-"));
    // A leading dot would hide the file from every list of profiles.
    while (safe.startsWith(QLatin1Char('.')))
        safe.remove(0, 1);
    return safe;
}

namespace {
DebugListener& debugListener()
{
    static DebugListener listener;
    return listener;
}
}  // namespace

void DebugMsgBox(const QString& text)
{
    if (const DebugListener& listener = debugListener())
        listener(text);
}

DebugListener setDebugListener(DebugListener listener) { return std::exchange(debugListener(), std::move(listener)); }

QString shortenSource(const QString& source)
{
    const qsizetype slash = source.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? source : source.mid(slash + 1);
}

QString errorCodeText(int64_t code)
{
    // A negative code shows all 16 digits of its 64-bit two's complement.
    return QStringLiteral("%1 (0x%2)").arg(code).arg(QString::number(static_cast<uint64_t>(code), 16).toUpper());
}

ErrorReport makeErrorReport(const QString& message, int64_t code, const QString& source, const QString& method)
{
    ErrorReport report;
    report.message = message;
    report.code = code;
    if (code == 0) {
        report.helpButtonVisible = false;
        return report;
    }
    report.where = shortenSource(source) + QLatin1Char(' ') + method;
    report.what = errorCodeText(code);
    return report;
}

}  // namespace zentyr::base::Utils
