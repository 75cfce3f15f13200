#include "zentyrcal/tools/HistoryFile.h"

#include "common/base/RegularFile.h"
#include "common/base/Utils.h"
#include "common/base/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace zentyr::tools {
namespace {

const QByteArray kClosingTag = QByteArrayLiteral("</DisplayHistory>");

base::Error failure(const QString& what) { return base::Error{1, what.toStdString()}; }

// Walks a document: the handler sees every token inside the root (depth ≥ 1 after the root's
// start). False for anything but one well-formed "DisplayHistory" root without a DTD.
template <class Handler>
bool walkHistory(const QByteArray& bytes, Handler&& inside)
{
    QXmlStreamReader reader(bytes);
    int depth = 0;
    bool rootDone = false;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
            return false;
        if (token == QXmlStreamReader::StartElement) {
            if (depth == 0 && (rootDone || reader.name() != QLatin1String(kHistoryRoot)))
                return false;
            ++depth;
        }
        if (depth >= 1)
            inside(reader, depth);
        if (token == QXmlStreamReader::EndElement && --depth == 0)
            rootDone = true;
    }
    return !reader.hasError() && rootDone;
}

// The old root with its attributes and every node inside it, then the records of `document`,
// written by the stream writer without white space.
QByteArray rebuilt(const QByteArray& existing, const QByteArray& document)
{
    QByteArray out;
    QXmlStreamWriter writer(&out);
    writer.setAutoFormatting(false);
    writer.writeStartDocument();
    walkHistory(existing, [&writer](QXmlStreamReader& reader, int depth) {
        if (depth == 1 && reader.isEndElement())
            return;  // the root stays open for the new record
        writer.writeCurrentToken(reader);
    });
    walkHistory(document, [&writer](QXmlStreamReader& reader, int depth) {
        if (depth > 1 || (depth == 1 && !reader.isStartElement() && !reader.isEndElement()))
            writer.writeCurrentToken(reader);
    });
    writer.writeEndElement();
    writer.writeEndDocument();
    if (out.endsWith('\n'))
        out.chop(1);
    return out;
}

// A killed writer may leave its temporary file (base::writerTemporaryOf) beside the history.
void removeLeftovers(const QDir& folder, const QString& fileName)
{
    for (const QFileInfo& entry : folder.entryInfoList({fileName + QStringLiteral(".*")}, QDir::Files | QDir::Hidden))
        if (!entry.isSymLink() && base::writerTemporaryOf(entry.fileName()) == fileName)
            QFile::remove(entry.absoluteFilePath());
}

QString keptName(const QDir& folder, const QString& fileName, const QString& stamp)
{
    const QString base = fileName + QStringLiteral(".damaged-") + stamp;
    QString name = base;
    for (int n = 2; QFileInfo::exists(folder.filePath(name)) || QFileInfo(folder.filePath(name)).isSymLink(); ++n)
        name = base + QStringLiteral("-%1").arg(n);
    return name;
}

}  // namespace

QString historyFolderName(const QString& cpuArchitecture)
{
    return cpuArchitecture.startsWith(QLatin1String("arm"), Qt::CaseInsensitive) ? QStringLiteral("DisplayHistory_ARM")
                                                                                 : QStringLiteral("DisplayHistory");
}

QString historyFileName(QString computerName, QString displayName)
{
    base::Utils::ValidateFileName(computerName);
    base::Utils::ValidateFileName(displayName);
    return computerName + QLatin1Char('_') + displayName + QStringLiteral("_History.xml");
}

HistoryKind checkHistory(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return HistoryKind::Empty;
    if (!walkHistory(bytes, [](QXmlStreamReader&, int) {}))
        return HistoryKind::Damaged;
    return bytes.endsWith(kClosingTag) ? HistoryKind::EndsInTag : HistoryKind::OtherEnding;
}

std::optional<QByteArray> appendedHistory(const QByteArray& existing, const QByteArray& document)
{
    switch (checkHistory(existing)) {
    case HistoryKind::Empty: return document;
    case HistoryKind::EndsInTag: {
        // The record and the closing tag take the old tag's place, as the format's append does.
        const qsizetype record = document.indexOf("<Record");
        if (record < 0)
            return std::nullopt;
        return existing.left(existing.size() - kClosingTag.size()) + document.mid(record);
    }
    case HistoryKind::OtherEnding: return rebuilt(existing, document);
    case HistoryKind::Damaged: break;
    }
    return std::nullopt;
}

base::Result<HistoryAppend> appendHistoryRecord(const QString& folderPath, const QString& fileName,
                                                const QByteArray& document, const QString& stamp)
{
    if (!QDir().mkpath(folderPath))
        return failure(QStringLiteral("The history folder %1 cannot be made.").arg(folderPath));
    const QDir folder(folderPath);
    HistoryAppend result;
    result.path = folder.filePath(fileName);
    removeLeftovers(folder, fileName);

    QByteArray content = document;
    const QFileInfo existing(result.path);
    if (existing.exists() || existing.isSymLink()) {
        // Only a regular file within the size is read; a pipe or a device is never opened.
        const base::Result<QByteArray> bytes = base::readRegularFile(result.path, kMaxHistoryBytes);
        std::optional<QByteArray> appended =
            bytes ? appendedHistory(bytes.value(), document) : std::optional<QByteArray>{};
        if (!bytes && bytes.error().code == int(base::FileRefusal::Unreadable))
            return failure(QStringLiteral("The history file %1 cannot be read.").arg(result.path));
        if (appended) {
            content = *appended;
        } else {
            result.keptAs = keptName(folder, fileName, stamp);
            if (!QFile::rename(result.path, folder.filePath(result.keptAs)))
                return failure(QStringLiteral("The history file %1 cannot be kept aside.").arg(result.path));
        }
    }
    // Past the bound it is read by, the history would be refused at its next reading and kept
    // aside as damaged: it keeps its records, and this one is not added.
    if (content.size() > kMaxHistoryBytes)
        return failure(QStringLiteral("The history file %1 is full: with this record it would hold %2 bytes, more "
                                      "than the %3 MiB a history may hold. It keeps its records; this one is not "
                                      "added.")
                           .arg(result.path)
                           .arg(content.size())
                           .arg(kMaxHistoryBytes / (1024 * 1024)));
    if (const auto failed = base::replaceFileWhole(result.path, content))
        return failure(QStringLiteral("The history file %1 cannot be written: %2").arg(result.path, failed->reason));
    return result;
}

}  // namespace zentyr::tools
