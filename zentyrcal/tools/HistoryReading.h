#pragma once
// Reading a display's history file for the history window: the files of the history folder,
// the records of one file taken by position, the cells of each record's row and the five
// average deviations from the first row. No widget here, so the fuzz target runs it whole.
//
// Numbers as text: the default text form of a double has plain decimal digits, at most seven
// significant, no exponent and no trailing zeros ("0.3127273", "100", "0.0001"), with this
// program's decimal separator "."; the point reading takes the longest leading number of a
// text, the locale reading the whole text; a text that is no number reads as 0 in both.
#include "common/colour/Types.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zentyr::tools {

QString defaultText(double value);
double pointReading(const QString& text);
double localeReading(const QString& text);
// The second character of the default text form of 1.1.
QChar decimalSeparator();
// The first five characters of the default text form.
QString cut5(double value);

// The history folder inside the program's preferences folder; empty when there is none.
QString historyFolderPath(const QString& baseFolder, const QString& cpuArchitecture);

// One popup row: its text (the name without its last four characters) and the file it stands for.
struct HistoryItem {
    QString text;
    QString fileName;
};
// Every item of the folder whose name ends in ".xml" in any letter case, in the folder's own order.
std::vector<HistoryItem> listHistoryFiles(const QString& folder);

// The texts a record is read from, taken by position: 0 the version, 20 to 23 the white and
// the red, green and blue primaries.
struct HistoryRecordTexts {
    QString dateTime;
    QString version;
    QString white, red, green, blue;
};

struct HistoryParse {
    bool wellFormed = false;                  ///< false: not XML, or a document type declaration
    QString displayName;                      ///< the root's "DisplayName"
    std::vector<HistoryRecordTexts> records;  ///< the records before the first bad one
    bool badRecord = false;                   ///< a record of fewer than 24 children or without a text it needs
};
// The root is the document's last top-level node; every child node of it is a record.
HistoryParse parseHistory(const QByteArray& bytes);

// Rewrites an XYZ text of a record of version 2 or lower into "X;Y;Z". False for a text of
// four or five ","-fields, which cannot be rebuilt.
bool FixOldXYZStr(int version, QString& text);
// The colour of an XYZ text; nothing when FixOldXYZStr refuses it.
std::optional<colour::XYZColor> xyzFromText(int version, QString text, QChar separator);
colour::xyYColor XYZ2xyY(const colour::XYZColor& colour);
int XYZ2Kelvin(const colour::XYZColor& colour);
// The temperature rounded to a hundred, followed by "K".
QString kelvinCell(int kelvin);

// The seven cells of a record's row; nothing when one of its XYZ texts cannot be read.
std::optional<QStringList> historyRow(const HistoryRecordTexts& record, QChar separator);

// The white luminance deviation: the mean signed difference from the first row, as text.
QString whiteDeltaYText(const QStringList& luminances);
// The mean chromaticity distance of the rows' "x, y" cells from the first row's, as text.
QString deltaxyText(const QStringList& cells);

}  // namespace zentyr::tools
