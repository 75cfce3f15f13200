#pragma once
// A saved report is outside input: whatever file the user picks arrives here. Only a regular
// file of at most kMaxReportBytes is read; its bytes are parsed (the declaration names the
// encoding) after a first pass has refused what the document reader must not meet.
#include "common/base/Result.h"

#include <QByteArray>
#include <QDomDocument>
#include <QString>

namespace zentyr::qorvel {

// Our reports are a few hundred kilobytes at the most.
inline constexpr qint64 kMaxReportBytes = 16 * 1024 * 1024;

enum class ReportRefusal {
    File = 1,         ///< missing, not a regular file, too large or unreadable
    NotWellFormed,    ///< the parser's reason, with line and column
    TooDeep,          ///< nested deeper than the recursive reader may go
    DeclaredSubset,   ///< a document type with an internal subset (entity declarations)
    EntityReference,  ///< an entity the document does not declare
};

// The document, or why it is refused; the message gives the reason with line and column.
base::Result<QDomDocument> parseReport(const QByteArray& bytes);
// The file read and parsed; every message names the file.
base::Result<QDomDocument> readReportFile(const QString& path);

}  // namespace zentyr::qorvel
