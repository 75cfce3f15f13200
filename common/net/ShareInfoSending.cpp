// The reports' archive and their sending: one usage upload per report on the worker, an error
// report waited for on the calling thread.
#include "common/base/Utils.h"
#include "common/net/NetSettings.h"
#include "common/net/ShareInfoReports.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QThread>

#include <zip.h>

namespace zentyr::net {
namespace {

Q_LOGGING_CATEGORY(lcSending, "zentyr.net.reports")

constexpr char kEntryComment[] = "comressed xml report";

// Packs the time into the 16 bits an MS-DOS time has: hour from bit 11, minute from bit 5, seconds
// halved in the low five bits. 14:35:50 gives 28672 + 1120 + 25 = 29817; an odd second loses its
// last unit.
zip_uint16_t dosTime(const QTime& time)
{
    return static_cast<zip_uint16_t>((time.hour() << 11) | (time.minute() << 5) | (time.second() / 2));
}

// Years count from 1980 in the top seven bits, then four bits of month and five of day. Day 15 of
// month 3, 44 years after 1980, gives 22528 + 96 + 15 = 22639.
zip_uint16_t dosDate(const QDate& day)
{
    return static_cast<zip_uint16_t>(((day.year() - 1980) << 9) | (day.month() << 5) | day.day());
}

// The one entry of the archive; false when libzip refuses any of it.
bool addEntry(zip_t* archive, const QString& name, const QByteArray& content, const QDateTime& moment)
{
    // The archive reads the bytes when it is closed, while content still lives.
    zip_source_t* source =
        zip_source_buffer(archive, content.constData(), static_cast<zip_uint64_t>(content.size()), 0);
    if (!source)
        return false;
    const QByteArray entryName = name.toUtf8();
    // A successful add hands the source over to the archive. After a failed one it still belongs
    // to this function, which is why only that branch frees it.
    const zip_int64_t index = zip_file_add(archive, entryName.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    const auto entry = static_cast<zip_uint64_t>(index);
    // The chain stops at the first refusal, and the caller then discards the whole archive. The
    // comment's length leaves out the closing zero byte.
    return zip_set_file_compression(archive, entry, ZIP_CM_DEFLATE, 9) == 0 &&
        zip_file_set_dostime(archive, entry, dosTime(moment.time()), dosDate(moment.date()), 0) == 0 &&
        zip_file_set_external_attributes(archive, entry, 0, ZIP_OPSYS_DOS, 0) == 0 &&
        zip_file_set_comment(archive, entry, kEntryComment, sizeof kEntryComment - 1, 0) == 0;
}

}  // namespace

// The archive gets its name from the current moment, not from the report's, and lies in the
// report's folder. The report itself is only read and stays where it is.
std::optional<QString> ShareInfoReports::CompressXML(const QString& report)
{
    const QString entryName = CreateUniqueName(QStringLiteral("xml"));
    const QString archivePath = QFileInfo(report).dir().filePath(CreateUniqueName(QStringLiteral("zip")));
    QFile source(report);
    if (!source.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray content = source.readAll();
    source.close();

    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        qCWarning(lcSending) << "ShareInfo.CompressXML: no archive:" << error;
        return std::nullopt;
    }
    // zip_close does the actual writing, so a full disk shows only here. When it fails the handle
    // stays valid, which lets the error text be read and the handle be discarded; after a success
    // libzip has freed it. The error text has to be read before the discard.
    if (!addEntry(archive, entryName, content, now()) || zip_close(archive) != 0) {
        qCWarning(lcSending) << "ShareInfo.CompressXML failed:" << zip_strerror(archive);
        zip_discard(archive);
        QFile::remove(archivePath);
        return std::nullopt;
    }
    return archivePath;
}

UploadSetup ShareInfoReports::uploadSetup() const
{
    UploadSetup setup;
    setup.extraCaCertificates = m_settings.extraCaCertificates;
    // Without a configured clock the one UploadSetup starts with stays; a null pointer must not
    // replace it.
    if (m_settings.clock)
        setup.clock = m_settings.clock;
    setup.answerLimit = m_settings.answerLimit;
    return setup;
}

QString ShareInfoReports::SendXML(const std::optional<QString>& file, bool forHelp)
{
    {
        std::lock_guard lock(m_lock);
        // Reading the mark also clears it, even when there is no file, so one request by the user
        // covers one call and the next report needs consent again.
        const bool requested = std::exchange(m_requested, false);
        if (!file || (!requested && !ShareInformation()))
            return {};  // without consent only a report the user asked for goes out
    }
    // Not under the lock: an error report may wait on another thread for seconds.
    return send(*file, forHelp);
}

// Only an error report brings back an answer. A usage report returns an empty text as soon as its
// upload is handed to the worker, and so does a report that could not be zipped.
QString ShareInfoReports::send(const QString& report, bool isError)
{
    QString answer;
    try {
        const QUrl address =
            addressOnHost(m_settings.reportHost, QString::fromLatin1(isError ? kErrorReportPath : kShareInfoPath));
        const std::optional<QString> archive = CompressXML(report);
        if (!archive)
            return {};
        if (isError) {
            UploadCURL transfer(*archive, address, uploadSetup());
            // The caller's own thread waits: a manager of its own when it is not the program's.
            std::unique_ptr<QNetworkAccessManager> own;
            // A QNetworkAccessManager may be used only from the thread it lives in, so a caller on
            // another thread gets a temporary one that lasts until the transfer is done.
            if (QThread::currentThread() != m_network.thread())
                own = std::make_unique<QNetworkAccessManager>();
            (void)transfer.Perform(own ? *own : m_network);
            // Perform has returned by now, so the archive is no longer needed, whether or not the
            // transfer succeeded.
            QFile::remove(*archive);
            answer = QString::fromUtf8(transfer.mResult);
            return answer.trimmed();
        }
        auto upload = std::make_shared<UploadCURLThread>(*archive, address, uploadSetup());
        std::lock_guard lock(m_lock);
        // Listed before it runs, so that CleanUpThreads can reach it from its first moment. The
        // lock also keeps two callers from each making a worker.
        m_runningUploads.push_back(upload);
        if (!m_worker)
            m_worker = std::make_unique<UploadWorker>();
        upload->Run(*m_worker);
        return {};
    } catch (...) {
        base::Utils::DebugMsgBox(QStringLiteral("DebugBuild: ShareInfo.SendXML-Unhandled Exception"));
        return answer;
    }
}

// Only asks the uploads to stop: it sets each one's flag and neither waits for them nor takes them
// off the list. Setting the flag of a finished upload is part of the same loop.
void ShareInfoReports::CleanUpThreads()
{
    std::lock_guard lock(m_lock);
    for (const std::shared_ptr<UploadCURLThread>& upload : m_runningUploads) {
        upload->Sender->Cancel.store(true);
        QThread::yieldCurrentThread();
    }
}

}  // namespace zentyr::net
