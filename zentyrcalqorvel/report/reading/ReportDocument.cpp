#include "zentyrcalqorvel/report/reading/ReportDocument.h"

#include "common/base/RegularFile.h"
#include "common/xml/XmlScreen.h"

namespace zentyr::qorvel {
namespace {

std::string atPlace(const QString& reason, qint64 line, qint64 column)
{
    return QStringLiteral("%1 (line %2, column %3)").arg(reason).arg(line).arg(column).toStdString();
}

ReportRefusal refusalOf(xml::XmlRefusal why)
{
    switch (why) {
    case xml::XmlRefusal::TooDeep: return ReportRefusal::TooDeep;
    case xml::XmlRefusal::DeclaredSubset: return ReportRefusal::DeclaredSubset;
    case xml::XmlRefusal::EntityReference: return ReportRefusal::EntityReference;
    default: return ReportRefusal::NotWellFormed;
    }
}

}  // namespace

base::Result<QDomDocument> parseReport(const QByteArray& bytes)
{
    // The document parser only meets documents without declarations and of bounded depth.
    if (const xml::XmlScreening screened = xml::screenXml(bytes); !screened.passed())
        return base::Error{static_cast<int>(refusalOf(screened.refusal)),
                           atPlace(screened.reason, screened.line, screened.column)};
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
