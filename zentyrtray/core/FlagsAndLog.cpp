/*
 * Reads the switches of the flags file into the shared globals and writes the text log that one of
 * them turns on. FlagsInit has to run before LogInit, because LogWrite drops its text while
 * gLogFile is unset. Log text of every kind goes through LogWrite, which finds the folder, opens
 * the file and closes it again on each call, so no file handle is kept between calls. StatusLogAdd
 * also keeps its entry in the shared state, whether or not the file could be written.
 */
#include "zentyrtray/core/FlagsAndLog.h"

#include "common/base/RegularFile.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/ui/DialogService.h"
#include "zentyrtray/core/VersionInfo.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cstdio>

namespace zentyr::tray {
namespace {

constexpr char kFlagsFileName[] = "ZentyrTray.config";
constexpr char kLogFileName[] = "ZentyrTray.log";
constexpr int64_t kLogInitCode = 280, kLogWriteCode = 28;

// A count out of range is not clamped: 7 gives seven line feeds, while 8, 0 or a negative count
// gives none.
QByteArray blankLines(int64_t count)
{
    return count >= 1 && count <= 7 ? QByteArray(qsizetype(count), '\n') : QByteArray();
}

}  // namespace

QString FlagsAndLog::preferencesFolder()
{
    // A failure becomes an empty text, which FlagsInit and LogWrite both test before they build a
    // path from it.
    const auto folder = store::PreferencesUtils::GetFolderItemForPreferencesFolder(
        QString::fromLatin1(store::kCompanyFolder), QString::fromLatin1(store::kTrayFolder));
    return folder.ok() ? folder.value() : QString();
}

QString FlagsAndLog::shortDate() const
{
    // The short form follows the system's locale, so dates and times in the log differ between
    // machines and are no fixed format to parse.
    return QLocale::system().toString(m_services.now().date(), QLocale::ShortFormat);
}
QString FlagsAndLog::shortTime() const
{
    return QLocale::system().toString(m_services.now().time(), QLocale::ShortFormat);
}

void FlagsAndLog::FlagsInit()
{
    const QString folder = preferencesFolder();
    if (!folder.isEmpty()) {
        // A FIFO or a folder in the file's place reads as no file, so start-up never hangs on it;
        // nor is a file far larger than a few words read whole before the icon shows.
        const auto contents = base::readRegularFile(folder + QLatin1Char('/') + QLatin1String(kFlagsFileName),
                                                    base::kMaxFlagsFileBytes);
        // Only the refusal for size is reported, and only on stderr. With any other failure, such
        // as no file at all, the flags silently keep their values.
        if (contents.code() == int(base::FileRefusal::TooLarge))
            std::fprintf(stderr, "%s: %s (%lld bytes); no flag of it is set\n", kApplicationName,
                         contents.error().message.c_str(), static_cast<long long>(base::kMaxFlagsFileBytes));
        if (contents.ok()) {
            for (const QString& line : QString::fromUtf8(contents.value()).split(QLatin1Char('\n'))) {
                QString word = line;
                // A line must match as a whole once a final carriage return and the letter case
                // are taken away: "Log" with a Windows line end sets the flag, "log" followed by a
                // blank does not. Flags are only switched on here, never off.
                if (word.endsWith(QLatin1Char('\r')))
                    word.chop(1);
                word = word.toLower();
                if (word == QLatin1String("log"))
                    m_globals.gLogFile = true;
                else if (word == QLatin1String("debug"))
                    m_globals.DEBUG_ = true;
                else if (word == QLatin1String("sound"))
                    m_globals.gPlaySounds = true;
            }
        }
    }
    QString report;
    if (m_globals.gLogFile)
        report += QStringLiteral("LogFile ");
    if (m_globals.DEBUG_)
        report += QStringLiteral("DEBUG_  ");
    if (m_globals.gPlaySounds)
        report += QStringLiteral("PlaySounds ");
    // A start with no flag set shows no box. With log and sound set the text is "LogFile
    // PlaySounds ".
    if (!report.isEmpty() && m_services.dialogs)
        m_services.dialogs->message({m_errors.boxTitle(), report, {}, 0});
}

void FlagsAndLog::LogInit()
{
    m_errors.guard(kLogInitCode, [&] {
        // The file is only appended to, so the blank line before this entry sets the session apart
        // from the one above it.
        LogWrite(QStringLiteral("------- Starting session, ") + shortDate() + QStringLiteral(", ") + shortTime() +
                     QStringLiteral(" -------"),
                 true, 1, 0);
        const QFileInfo executable(m_services.executablePath);
        // Not every file system records a birth time. The modification time then stands in, and
        // the entry shows the same moment as created and as modified.
        const QDateTime created = executable.birthTime().isValid() ? executable.birthTime() : executable.lastModified();
        const auto when = [](const QDateTime& moment) {
            const QLocale locale = QLocale::system();
            return locale.toString(moment.date(), QLocale::ShortFormat) + QStringLiteral(", ") +
                locale.toString(moment.time(), QLocale::ShortFormat);
        };
        // The platform is named as it is: "Linux" where the original names "OSX".
        const bool control = controlDown(m_services.keys);
        LogWrite(
            VersionInfo::GetVersionString(QStringLiteral("------- Linux version, build"), m_services.version, control) +
                QStringLiteral(", created ") + when(created) + QStringLiteral(", modified ") +
                when(executable.lastModified()) + QStringLiteral(" -------"),
            true, 0, 1);
        LogWrite(QStringLiteral(">>>> Starting application Open"), true, 0, 0);
    });
}

void FlagsAndLog::warnOnce(const QString& text)
{
    // Both warnings share this flag, so after a folder warning (1) a file warning (2) is no longer
    // shown. It is set before the box opens, so that a log write made while the box is up cannot
    // raise another.
    if (m_alreadyNotified)
        return;
    m_alreadyNotified = true;
    if (m_services.dialogs)
        m_services.dialogs->message({m_errors.boxTitle(), text, {}, 0});
}

void FlagsAndLog::LogWrite(const QString& text, bool timeStamp, int64_t blankLinesBefore, int64_t blankLinesAfter)
{
    m_errors.guard(kLogWriteCode, [&] {
        if (!m_globals.gLogFile)
            return;
        const QString folder = preferencesFolder();
        // No folder at all ends the write without a warning; the warnings are for a folder or file
        // that is named but cannot be used.
        if (folder.isEmpty())
            return;
        const QString path = folder + QLatin1Char('/') + QLatin1String(kLogFileName);
        const QString name = QString::fromLatin1(kApplicationName);
        if (!QFileInfo(folder).isDir()) {
            warnOnce(name + QStringLiteral(" - can't write to log file! (1)"));
            return;
        }
        // Only a regular file is appended to: a FIFO in its place would block the utility.
        const QFileInfo existing(path);
        QFile file(path);
        // The test of the file's kind must stay left of the open, because the open itself is what
        // would block. A missing file passes the test and is created by the open.
        if ((existing.exists() && !existing.isFile()) || !file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            warnOnce(name + QStringLiteral(" - can't write to log file! (2)"));
            return;
        }
        // The entry is put together first and written in one call. Text "x" with a time stamp and
        // one blank line before it gives a line feed, the time in square brackets, a blank, "x"
        // and a line feed.
        QByteArray line = blankLines(blankLinesBefore);
        if (timeStamp)
            line += (QLatin1Char('[') + shortTime() + QStringLiteral("] ")).toUtf8();
        line += text.toUtf8() + '\n' + blankLines(blankLinesAfter);
        file.write(line);
        file.close();
    });
}

void FlagsAndLog::StatusLogAdd(const QString& text)
{
    const QString entry = shortDate() + QLatin1Char(' ') + shortTime() + QStringLiteral(" - ") + text;
    // The entry already begins with date and time, so LogWrite is told to add no stamp of its own.
    LogWrite(entry, false, 0, 0);
    m_state.fStatusLog += entry + QLatin1Char('\n');
}

}  // namespace zentyr::tray
