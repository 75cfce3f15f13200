/*
 * Turns the bytes of a history file into the strings the history window shows, without touching a
 * widget. parseHistory streams the XML into records of raw texts, historyRow makes seven cells of
 * one record by way of xyzFromText and the colour formulas, and whiteDeltaYText and deltaxyText
 * later read such cells back as numbers to average them. The statistics therefore work on
 * shortened cell texts, not on the full values. The functions keep no state between calls.
 */
#include "zentyrcal/tools/HistoryReading.h"

#include "common/base/SafeConvert.h"
#include "zentyrcal/tools/HistoryFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <cmath>

namespace zentyr::tools {
namespace {

// A successful conversion is not enough, since a text can also convert to infinity or NaN, and one
// such value would spoil each sum it enters.
double finiteOrZero(double value, bool ok) { return ok && std::isfinite(value) ? value : 0.0; }

const QLocale& numberLocale()
{
    // The C locale fixes "." as the decimal point whatever the user's settings are. Because group
    // separators are rejected, "1,234" fails to convert and reads as 0 instead of 1234.
    static const QLocale locale = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);
        return c;
    }();
    return locale;
}

}  // namespace

QString defaultText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Zero has to leave here: log10(0) is minus infinity, and turning that into an int below would
    // be undefined. Negative zero compares equal and leaves too.
    if (value == 0)
        return QStringLiteral("0");
    // The exponent is taken from the rounded value, since rounding can carry into a new digit:
    // 9.99999999 becomes 10 with exponent 1.
    const double rounded = QString::number(value, 'g', 7).toDouble();  // seven significant digits
    const int exponent = int(std::floor(std::log10(std::fabs(rounded))));
    // Seven significant digits need 6 - exponent decimals: 0.31272727 rounds to 0.3127273, has
    // exponent -1 and gets 7. From 1e7 upwards the count would be negative, hence the lower bound
    // 0. The upper bound 330 is what the smallest denormal, with exponent -324, asks for.
    QString text = QString::number(rounded, 'f', std::clamp(6 - exponent, 0, 330));
    // Zeros are cut only behind a point; without this test 1000000, which is printed with no
    // decimals, would shrink to 1. 100 arrives as "100.0000" and leaves as "100".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

double pointReading(const QString& text)
{
    // The exponent counts only with digits behind it, so "1e" gives 1, "2.1b" gives 2.1 and "3,5"
    // gives 3.
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch match = leading.match(text);
    if (!match.hasMatch())
        return 0.0;
    bool ok = false;
    const double value = numberLocale().toDouble(match.captured(1), &ok);
    return finiteOrZero(value, ok);
}

double localeReading(const QString& text)
{
    bool ok = false;
    const double value = numberLocale().toDouble(text.trimmed(), &ok);
    return finiteOrZero(value, ok);
}

QChar decimalSeparator() { return defaultText(1.1).at(1); }

// Cuts and does not round: 0.3127273 and 0.3129 both become "0.312".
QString cut5(double value) { return defaultText(value).left(5); }

QString historyFolderPath(const QString& baseFolder, const QString& cpuArchitecture)
{
    // QDir takes an empty path for the working directory, so an empty base has to end here.
    if (baseFolder.isEmpty())
        return {};
    const QString folder = QDir(baseFolder).filePath(historyFolderName(cpuArchitecture));
    return QFileInfo(folder).isDir() ? folder : QString();
}

std::vector<HistoryItem> listHistoryFiles(const QString& folder)
{
    std::vector<HistoryItem> items;
    // NoSort leaves the order to the file system, and the window's choice of the second file
    // depends on it. AllEntries includes folders, so an item need not be a regular file.
    const QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    // "Screen.XML" is shown as "Screen" but keeps "Screen.XML" as its file name, because the
    // letter case of the ending could not be rebuilt from the text.
    for (const QString& name : names)
        if (name.right(4).toLower() == QLatin1String(".xml"))
            items.push_back({name.left(name.size() - 4), name});
    return items;
}

namespace {

// The positions of a record that are read; 19 only has to exist.
constexpr std::array<int, 5> kTextPositions{0, 20, 21, 22, 23};
// Positions count from 0, so the last one read, 23, needs 24 children. Further children are
// accepted and ignored.
constexpr int kRecordChildren = 24;

// Maps a child position to its index in RecordState::texts: 0 gives 0, 20 gives 1, 23 gives 4, and
// a position that is not read, such as 7, gives -1.
int slotOf(int position)
{
    const auto found = std::find(kTextPositions.begin(), kTextPositions.end(), position);
    return found == kTextPositions.end() ? -1 : int(found - kTextPositions.begin());
}

// One record as the stream passes through it.
struct RecordState {
    QString dateTime;
    int children = 0;                             // child nodes seen so far
    std::array<std::optional<QString>, 5> texts;  // the text of each read position, when it holds one
    bool firstPending = false;                    // inside a child element whose first node is not seen yet

    // An empty element at a read position leaves its text unset, so it makes the record incomplete
    // just as a missing child does.
    bool complete() const
    {
        return children >= kRecordChildren && std::all_of(texts.begin(), texts.end(), [](const auto& t) { return t; });
    }
};

}  // namespace

HistoryParse parseHistory(const QByteArray& bytes)
{
    HistoryParse out;
    QXmlStreamReader reader(bytes);
    int depth = 0;
    bool lastTopIsElement = false, reading = true;
    RecordState record;
    // The first incomplete record ends the collecting but not the parsing: the stream is still
    // read to its end, so a later XML error can reject the whole document.
    const auto endRecord = [&] {
        if (!reading)
            return;
        if (!record.complete()) {
            out.badRecord = true;
            reading = false;
            return;
        }
        out.records.push_back({record.dateTime, *record.texts[0], *record.texts[1], *record.texts[2], *record.texts[3],
                               *record.texts[4]});
    };
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        switch (token) {
        case QXmlStreamReader::DTD:
        // Returns a fresh result, so records gathered before this token are dropped and wellFormed
        // stays false.
        case QXmlStreamReader::EntityReference: return HistoryParse{};  // no declarations, no entities
        case QXmlStreamReader::StartElement:
            if (depth == 0) {
                out.displayName = reader.attributes().value(QLatin1String("DisplayName")).toString();
                lastTopIsElement = true;
            } else if (depth == 1) {
                record = RecordState{};
                record.dateTime = reader.attributes().value(QLatin1String("DateTime")).toString();
            } else if (depth == 2) {
                // The count still excludes this element, so it is the element's own position.
                record.firstPending = slotOf(record.children) >= 0;
            } else if (depth == 3) {
                record.firstPending = false;  // its first node is an element: no text
            }
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            // Lowered before the tests, so that depth is again what it was at the matching start
            // tag: 2 for a field, 1 for a record.
            --depth;
            if (depth == 2) {
                record.firstPending = false;
                // Counted at the end tag, so that the field's texts are stored under its own
                // position while it is open.
                ++record.children;
            } else if (depth == 1) {
                endRecord();
            }
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction: {
            const bool text = token == QXmlStreamReader::Characters;
            // Indentation between a hand-edited file's records and their fields is layout:
            // taken for a node it would make a record of nothing and shift every position.
            if (text && reader.isWhitespace() && (depth == 1 || depth == 2))
                break;
            if (depth == 0) {
                if (!(text && reader.isWhitespace()))
                    lastTopIsElement = false;
            } else if (depth == 1) {
                record = RecordState{};  // a node that is no element is a record without children
                // With no children the record fails complete(), so a comment directly below the
                // root sets badRecord and stops the collecting there.
                endRecord();
            } else if (depth == 2) {
                // A comment between two fields takes up a position as a field does and moves the
                // fields behind it on by one.
                ++record.children;
            } else if (depth == 3 && record.firstPending) {
                // Only the first node counts: of a field holding "2", a comment and "3", just "2"
                // is taken.
                record.firstPending = false;
                // slotOf cannot give -1 here: firstPending is set only for read positions, and the
                // count does not change until the field closes.
                if (text)
                    record.texts[size_t(slotOf(record.children))] = reader.text().toString();
            }
            break;
        }
        default: break;
        }
    }
    // atEnd() also turns true on an error, so leaving the loop does not yet mean that the document
    // was complete.
    if (reader.hasError())
        return HistoryParse{};
    out.wellFormed = true;
    if (!lastTopIsElement) {
        // The last node is a comment or an instruction: a root without name and records.
        out.displayName.clear();
        out.records.clear();
        out.badRecord = false;
    }
    return out;
}

bool FixOldXYZStr(int version, QString& text)
{
    if (version >= 3)
        return true;
    const QStringList fields = text.split(QLatin1Char(','));
    // Here the commas separate whole numbers: "95,100,108" becomes "95;100;108". A text without
    // commas passes unchanged.
    if (fields.size() <= 3) {
        text.replace(QLatin1Char(','), QLatin1Char(';'));
        return true;
    }
    if (fields.size() < 6)
        return false;
    // Six fields are three numbers with decimal commas: "95,05,100,00,108,88" becomes
    // "95,05;100,00;108,88".
    text = fields[0] + QLatin1Char(',') + fields[1] + QLatin1Char(';') + fields[2] + QLatin1Char(',') + fields[3] +
        QLatin1Char(';') + fields[4] + QLatin1Char(',') + fields[5];
    return true;
}

std::optional<colour::XYZColor> xyzFromText(int version, QString text, QChar separator)
{
    if (!FixOldXYZStr(version, text))
        return std::nullopt;
    QStringList fields = text.split(QLatin1Char(';'));
    // Missing fields read as 0 and surplus ones are dropped, so "95;100" gives X 95, Y 100, Z 0.
    while (fields.size() < 3)
        fields << QString();
    fields = fields.mid(0, 3);
    // The first field decides for all three. With "." as separator, "95,05;100,00;108,88" has no
    // point in its first field, so each comma becomes a point.
    if (!fields[0].contains(separator))
        for (QString& field : fields) {
            if (separator == QLatin1Char(','))
                field.replace(QLatin1Char('.'), QLatin1Char(','));
            else
                field.replace(QLatin1Char(','), separator);
        }
    return colour::XYZColor{localeReading(fields[0]), localeReading(fields[1]), localeReading(fields[2])};
}

// The sum must not be zero, or the divisions give NaN or infinity; xyCell and historyRow test it
// beforehand. For 95.05, 100, 108.9 the sum is 303.95, which gives x 0.3127 and y 0.3290.
colour::xyYColor XYZ2xyY(const colour::XYZColor& c)
{
    const double sum = c.X + c.Y + c.Z;
    return {c.X / sum, c.Y / sum, c.Y};
}

int XYZ2Kelvin(const colour::XYZColor& c)
{
    const colour::xyYColor xy = XYZ2xyY(c);
    const double d = -2.0 * xy.x + 12.0 * xy.y + 3.0;
    // u and v are the CIE 1960 coordinates. For x 0.3127 and y 0.3290 they are about 0.1978 and
    // 0.3122, n is about 1.312 and the polynomial gives roughly 6500.
    const double u = 4.0 * xy.x / d, v = 6.0 * xy.y / d;
    const double n = (u - 0.286) / (0.245 - v);
    const double t =
        129.0 * std::pow(n, 4.0) - 613.0 * std::pow(n, 3.0) + 1975.0 * std::pow(n, 2.0) + 1376.0 * n + 2300.0;
    return base::truncateClamped<int>(t);
}

QString kelvinCell(int kelvin)
{
    // Widened to 64 bits first, so that adding 50 cannot overflow. 6549 becomes 6599 and then
    // 6500, while 6552 becomes 6602 and then 6600.
    const int64_t sum = int64_t{kelvin} + 50;
    const auto rounded = static_cast<int64_t>(std::floor(static_cast<double>(sum) / 100.0) * 100.0);
    return QString::number(rounded) + QLatin1Char('K');
}

namespace {

const QString kNotAvailable = QStringLiteral("na");

QString xyCell(const colour::XYZColor& c)
{
    if (c.X + c.Y + c.Z == 0)
        return kNotAvailable + QStringLiteral(", ") + kNotAvailable;
    const colour::xyYColor xy = XYZ2xyY(c);
    return cut5(xy.x) + QStringLiteral(", ") + cut5(xy.y);
}

}  // namespace

std::optional<QStringList> historyRow(const HistoryRecordTexts& record, QChar separator)
{
    // The version may have a fraction or a suffix: "2.1b" counts as 2.
    const int version = base::truncateClamped<int>(pointReading(record.version));
    std::array<colour::XYZColor, 4> colours;
    const std::array<const QString*, 4> texts{&record.white, &record.red, &record.green, &record.blue};
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::optional<colour::XYZColor> colour = xyzFromText(version, *texts[i], separator);
        if (!colour)
            return std::nullopt;
        colours[i] = *colour;
    }
    const colour::XYZColor& white = colours[0];
    // A white of zero sum has no chromaticity and so no temperature; its cell gets "na" instead of
    // the result of a division by zero.
    const bool whiteDefined = white.X + white.Y + white.Z != 0;
    // The order is that of the window's headings, and its statistics pick columns 1, 2, 4, 5 and 6
    // by number, so a moved cell must be moved there too.
    return QStringList{record.dateTime,    cut5(white.Y),
                       xyCell(white),      whiteDefined ? kelvinCell(XYZ2Kelvin(white)) : kNotAvailable,
                       xyCell(colours[1]), xyCell(colours[2]),
                       xyCell(colours[3])};
}

QString whiteDeltaYText(const QStringList& luminances)
{
    // The signs are kept while summing, so opposite differences cancel: 100, 110, 90 gives 0, and
    // 100, 98, 99 gives -1.5, shown as "1.5".
    double sum = 0;
    for (qsizetype i = 1; i < luminances.size(); ++i)
        sum += localeReading(luminances[i]) - localeReading(luminances[0]);
    const double mean = luminances.size() >= 2 ? sum / double(luminances.size() - 1) : 0.0;
    QString value = defaultText(std::fabs(mean)).left(3);
    if (localeReading(value) >= 10)
        value = value.left(2);
    return value;
}

QString deltaxyText(const QStringList& cells)
{
    // Distances have no sign, so unlike the luminance differences they cannot cancel. From "0.312,
    // 0.329" to "0.315, 0.333" the steps are 0.003 and 0.004, the distance 0.005.
    double sum = 0;
    const double x0 = cells.isEmpty() ? 0 : localeReading(cells[0].left(5));
    const double y0 = cells.isEmpty() ? 0 : localeReading(cells[0].right(5));
    for (qsizetype i = 1; i < cells.size(); ++i) {
        const double dx = localeReading(cells[i].left(5)) - x0, dy = localeReading(cells[i].right(5)) - y0;
        sum += std::sqrt(dx * dx + dy * dy);
    }
    // The first row is the reference and does not count in the mean; with fewer than two rows the
    // result is 0 and nothing is divided.
    const double mean = cells.size() >= 2 ? sum / double(cells.size() - 1) : 0.0;
    return defaultText(mean).left(5);
}

}  // namespace zentyr::tools
