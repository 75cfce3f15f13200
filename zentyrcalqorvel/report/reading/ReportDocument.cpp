#include "zentyrcalqorvel/report/reading/ReportDocument.h"

#include "common/base/RegularFile.h"
#include "common/xml/XmlScreen.h"

#include <QList>

#include <optional>

namespace zentyr::qorvel {
namespace {

std::string atPlace(const QString& reason, qint64 line, qint64 column)
{
    return QStringLiteral("%1 (line %2, column %3)")
        .arg(reason, QString::number(line), QString::number(column))
        .toStdString();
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

int elementChildren(const QDomElement& element)
{
    int count = 0;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        ++count;
    return count;
}

// The readings of a set as the readers take them: of a set of its own (version 2) the entries
// named "lum", beside its title; of a section that is its own set (version 1) every child.
int readingsOf(const QDomElement& set, bool ownSet)
{
    if (!ownSet)
        return elementChildren(set);
    int count = 0;
    for (QDomElement child = set.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        count += child.tagName().contains(QLatin1String("lum"), Qt::CaseInsensitive);
    return count;
}

// The sets of a tone or uniformity section: each child holding readings of its own (version 2),
// else the section itself (version 1).
QList<QDomElement> setsOf(const QDomElement& section)
{
    QList<QDomElement> sets;
    for (QDomElement child = section.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        if (!child.firstChildElement().isNull())
            sets << child;
    return sets.isEmpty() ? QList<QDomElement>{section} : sets;
}

std::string tooMany(const QDomElement& element, int count, const char* what, int most)
{
    return atPlace(QStringLiteral("\"%1\" holds %2 %3, more than the %4 of any report")
                       .arg(element.tagName(), QString::number(count), QLatin1String(what), QString::number(most)),
                   element.lineNumber(), element.columnNumber());
}

// Why the document holds more than a report does; none when it is within the bounds.
std::optional<std::string> beyondBounds(const QDomDocument& document)
{
    const QDomElement root = document.documentElement();
    int elements = 0, sets = 0;
    for (QDomElement section = root.firstChildElement(); !section.isNull(); section = section.nextSiblingElement()) {
        if (section.tagName() != QLatin1String("tone") && section.tagName() != QLatin1String("uniformity"))
            continue;
        for (const QDomElement& set : setsOf(section)) {
            if (const int readings = readingsOf(set, set != section); readings > kMaxSetReadings)
                return tooMany(set, readings, "readings", kMaxSetReadings);
            ++sets;
        }
    }
    if (sets > kMaxReportSets)
        return QStringLiteral("the report holds %1 tone and uniformity sets, more than the %2 of any report")
            .arg(sets)
            .arg(kMaxReportSets)
            .toStdString();
    // Depth first without recursion: the screening bounds the nesting, not the width.
    for (QDomElement element = root; !element.isNull();) {
        if (++elements > kMaxReportElements)
            return QStringLiteral("the report holds more than %1 elements, more than any report")
                .arg(kMaxReportElements)
                .toStdString();
        if (const int entries = elementChildren(element); entries > kMaxReportEntries)
            return tooMany(element, entries, "entries", kMaxReportEntries);
        if (const QDomElement first = element.firstChildElement(); !first.isNull()) {
            element = first;
            continue;
        }
        while (!element.isNull() && element != root && element.nextSiblingElement().isNull())
            element = element.parentNode().toElement();
        element = element.isNull() || element == root ? QDomElement() : element.nextSiblingElement();
    }
    return std::nullopt;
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
    if (const std::optional<std::string> beyond = beyondBounds(document))
        return base::Error{static_cast<int>(ReportRefusal::TooMany), *beyond};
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
