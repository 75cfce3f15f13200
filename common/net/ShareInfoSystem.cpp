/*
 * Reads the few facts about the machine that a report carries, and replaces the home folder in
 * texts. The functions keep no state: each takes its file paths and substitutes from the
 * ReportSystem it is given. The version goes from the release file through releaseNumbers into
 * three numbers and from there into one text. A file that cannot be read gives zeros or an empty
 * text, not an error.
 */
#include "common/net/ShareInfoSystem.h"

#include "common/base/RegularFile.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>

#include <iterator>

#include <unistd.h>

namespace zentyr::net {
namespace {

constexpr qint64 kSmallFile = 64 * 1024;

QString firstLineOf(const QString& file)
{
    const base::Result<QByteArray> bytes = base::readRegularFile(file, kSmallFile);
    return bytes ? QString::fromUtf8(bytes.value()).section(QLatin1Char('\n'), 0, 0).trimmed() : QString();
}

}  // namespace

QString GetOSVersion(int64_t major, int64_t minor, int64_t patch)
{
    static const char* const kNames[] = {"OS X Cheetah",      "OS X Puma",  "OS X Jaguar",
                                         "OS X Panther",      "OS X Tiger", "OS X Leopard",
                                         "OS X Snow Leopard", "OS X Lion",  "OS X Mountain Lion"};
    QString name;
    // The table is indexed by the minor number and ends at 8: 10.6.8 gives "OS X Snow Leopard
    // 10.6.8", while 10.9.5 gives plain "OS X 10.9.5".
    if (major == 10)
        name = minor >= 0 && minor < int64_t(std::size(kNames)) ? QString::fromLatin1(kNames[minor])
                                                                : QStringLiteral("OS X");
    return name + QStringLiteral(" %1.%2.%3").arg(major).arg(minor).arg(patch);
}

void releaseNumbers(const QString& osReleaseFile, int64_t& major, int64_t& minor, int64_t& patch)
{
    major = minor = patch = 0;
    const base::Result<QByteArray> bytes = base::readRegularFile(osReleaseFile, kSmallFile);
    if (!bytes)
        return;
    // Anchored to the start of a line, so a longer key that merely ends in VERSION_ID does not
    // match. The value stops at a quote or blank: VERSION_ID="22.04" gives 22, 4 and 0. Without a
    // match the captured text is empty and all three numbers stay 0.
    static const QRegularExpression kVersionId(QStringLiteral(R"(^VERSION_ID=["']?([^"'\s]*))"),
                                               QRegularExpression::MultilineOption);
    const QStringList parts = kVersionId.match(QString::fromUtf8(bytes.value())).captured(1).split(QLatin1Char('.'));
    int64_t* numbers[] = {&major, &minor, &patch};
    for (qsizetype i = 0; i < 3 && i < parts.size(); ++i)
        *numbers[i] = parts[i].toLongLong();  // not a number: 0
}

QString GetOSVersion(const ReportSystem& system)
{
    int64_t major = 0, minor = 0, patch = 0;
    releaseNumbers(system.osReleaseFile, major, minor, patch);
    return GetOSVersion(major, minor, patch);
}

bool GetAdministratorStatus(int64_t groupId) { return groupId == 0 || groupId == 80; }

bool GetAdministratorStatus(const ReportSystem& system)
{
    return GetAdministratorStatus(system.groupId ? system.groupId() : int64_t(getegid()));
}

QString MacModel(const ReportSystem& system) { return firstLineOf(system.modelFile); }

QString withoutHomeFolder(const QString& text, const ReportSystem& system)
{
    // Trailing slashes must go, because the pattern below expects the slash after the folder's
    // name, not within it.
    QString home = system.homeFolder.isEmpty() ? QDir::homePath() : system.homeFolder;
    while (home.size() > 1 && home.endsWith(QLatin1Char('/')))
        home.chop(1);
    // With the root as home nothing is replaced; otherwise slashes of unrelated paths would turn
    // into "~".
    if (home.isEmpty() || home == QLatin1String("/"))
        return text;
    // The home folder itself or a path inside it, not a longer name beginning the same.
    QRegularExpression under(QRegularExpression::escape(home) + QStringLiteral("(?=/|$|[^\\w.-])"));
    QString kept = text;
    return kept.replace(under, QStringLiteral("~"));
}

}  // namespace zentyr::net
