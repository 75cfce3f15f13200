#include "zentyrcalqorvel/report/reading/ReportDocument.h"

#include "common/base/RegularFile.h"
#include "common/xml/XmlTree.h"

#include <QXmlStreamReader>

namespace zentyr::qorvel {
namespace {

std::string atPlace(const QString& reason, qint64 line, qint64 column)
{
    return QStringLiteral("%1 (line %2, column %3)").arg(reason).arg(line).arg(column).toStdString();
}

base::Error refusal(ReportRefusal why, const QString& reason, const QXmlStreamReader& reader)
{
    return {static_cast<int>(why), atPlace(reason, reader.lineNumber(), reader.columnNumber())};
}

// The stream pass: it never expands an entity and stops at the first thing refused, so the
// document parser only meets documents without declarations and of bounded depth.
base::Status screen(const QByteArray& bytes)
{
    QXmlStreamReader reader(bytes);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            // A bare "<!DOCTYPE Qorvel>" declares nothing; only a subset can declare entities.
            if (reader.text().contains(u'['))
                return refusal(ReportRefusal::DeclaredSubset,
                               QStringLiteral("document type declarations with declarations are not accepted"), reader);
            break;
        case QXmlStreamReader::EntityReference:
            return refusal(ReportRefusal::EntityReference, QStringLiteral("undeclared entity &%1;").arg(reader.name()),
                           reader);
        case QXmlStreamReader::StartElement:
            if (++depth > xml::kMaxXmlDepth)
                return refusal(ReportRefusal::TooDeep,
                               QStringLiteral("elements nested deeper than %1").arg(xml::kMaxXmlDepth), reader);
            break;
        case QXmlStreamReader::EndElement: --depth; break;
        case QXmlStreamReader::Invalid: return refusal(ReportRefusal::NotWellFormed, reader.errorString(), reader);
        default: break;
        }
    }
    return {};
}

}  // namespace

base::Result<QDomDocument> parseReport(const QByteArray& bytes)
{
    if (base::Status screened = screen(bytes); !screened)
        return screened.error();
    QDomDocument document;
    QString reason;
    int line = 0, column = 0;
    // From the bytes, so that the declaration names the encoding; white-space-only text
    // between elements is dropped, as the reader's rules need.
    if (!document.setContent(bytes, &reason, &line, &column))
        return base::Error{static_cast<int>(ReportRefusal::NotWellFormed), atPlace(reason, line, column)};
    return document;
}

base::Result<QDomDocument> readReportFile(const QString& path)
{
    base::Result<QByteArray> bytes = base::readRegularFile(path, kMaxReportBytes);
    if (!bytes)
        return base::Error{static_cast<int>(ReportRefusal::File), bytes.error().message};
    base::Result<QDomDocument> document = parseReport(bytes.value());
    if (!document)
        return base::Error{document.code(), (path + QStringLiteral(": ")).toStdString() + document.error().message};
    return document;
}

}  // namespace zentyr::qorvel
