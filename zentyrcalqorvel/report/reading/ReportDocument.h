#pragma once
// A saved report is outside input: whatever file the user picks arrives here. Only a regular
// file of at most kMaxReportBytes is read; its bytes are parsed (the declaration names the
// encoding) after a first pass has refused what the document reader must not meet, and the
// document is kept only within the bounds below.
#include "common/base/Result.h"

#include <QByteArray>
#include <QDomDocument>
#include <QString>

namespace zentyr::qorvel {

// Our reports are a few hundred kilobytes at the most.
inline constexpr qint64 kMaxReportBytes = 16 * 1024 * 1024;
// What no report of ours comes near. One of every test holds a few hundred elements, its
// longest list the colour-accuracy patches (24 with the reference files we ship), four
// uniformity levels and a tone set per run, each set of nine readings. Every entry is a row of
// a section's table (a uniformity reading two), drawn into pictures of some 80 KB a row, and
// every set a chart or map: past these a file of a few hundred kilobytes took minutes and
// gigabytes to show; at them it takes seconds and a few hundred megabytes.
inline constexpr int kMaxReportElements = 2048;  ///< elements of the whole document
inline constexpr int kMaxReportEntries = 512;    ///< elements directly under one element
inline constexpr int kMaxReportSets = 16;        ///< tone and uniformity sets
inline constexpr int kMaxSetReadings = 64;       ///< readings of one set (its title is none)

enum class ReportRefusal {
    File = 1,         ///< missing, not a regular file, too large or unreadable
    NotWellFormed,    ///< the parser's reason, with line and column
    TooDeep,          ///< nested deeper than the recursive reader may go
    DeclaredSubset,   ///< a document type with an internal subset (entity declarations)
    EntityReference,  ///< an entity the document does not declare
    TooMany,          ///< more elements, entries under one element or sets than a report holds
};

// The document, or why it is refused; the message gives the reason with line and column.
base::Result<QDomDocument> parseReport(const QByteArray& bytes);
// The file read and parsed; every message names the file.
base::Result<QDomDocument> readReportFile(const QString& path);

}  // namespace zentyr::qorvel
