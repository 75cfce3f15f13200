/*
 * Builds a run's results as a DOM tree in the caller's QDomDocument and turns that tree into
 * bytes. newRun has to come first, because it makes the root that section looks up for each
 * writer. A writer checks its list lengths where it takes lists, opens its section and fills it
 * through leaf, with numbers already formatted as text. Nothing is remembered between calls, so
 * running a writer twice appends a second section of the same name instead of replacing the first.
 */
#include "zentyrcalqorvel/engine/AnalysisReport.h"

#include "common/base/RuntimeExceptions.h"
#include "common/net/ShareInfoRecord.h"
#include "common/texts/Qorvel_Strings1.h"
#include "zentyrcalqorvel/engine/TestWindows.h"
#include "zentyrcalqorvel/valuetexts/ValueTexts.h"

#include <cmath>

namespace zentyr::qorvel::report {
namespace {

// The root of a run's document; throws, appending nothing, when no run has begun.
QDomElement root(QDomDocument& document)
{
    // Each section writer reaches the document through here, so the thread check and the test for
    // a missing document need no copy in the writers.
    requireGuiThread("a report writer");
    QDomElement element = document.documentElement();
    if (element.isNull())
        throw base::RuntimeException(base::ExceptionKind::NilObject, QStringLiteral("there is no report document"));
    return element;
}

// QDom nodes are handles to shared data: the element is already in the tree when it is returned,
// and what the caller adds to it later lands there too. The parent comes by value because
// appendChild is not const.
QDomElement container(QDomDocument& document, QDomNode parent, const QString& name)
{
    QDomElement element = document.createElement(name);
    parent.appendChild(element);
    return element;
}

// Titles and names may be passed raw, since this is where text goes through storableText. Element
// names are not filtered and must already be valid XML names.
void leaf(QDomDocument& document, const QDomNode& parent, const QString& name, const QString& text)
{
    net::AddTextElement(document, parent, name, storableText(text));
}

void xyzLeaf(QDomDocument& document, const QDomNode& parent, const QString& name, const XYZColor& reading)
{
    leaf(document, parent, name, XYZ2Str(reading));
}

// Red takes bits 16 to 23, green 8 to 15 and blue 0 to 7, and alpha is dropped: (255, 128, 0)
// gives 16711680 + 32768 + 0 = 16744448.
int64_t packed(const QColor& colour) { return (int64_t(colour.red()) << 16) | (colour.green() << 8) | colour.blue(); }

// A section's element, made only once the document is known to be there.
QDomElement section(QDomDocument& document, const QString& name) { return container(document, root(document), name); }

// The lists are checked before a section is begun: a short one raises with the document as it
// was, never with half a section that a later save would write out.
void requireCount(size_t have, size_t need, const char* what)
{
    // Only a short list is refused. In a longer one the surplus entries are ignored, as the
    // writers' loops stop at the needed count.
    if (have < need)
        throw base::RuntimeException(base::ExceptionKind::OutOfBounds, QString::fromLatin1(what));
}

}  // namespace

// Walks the UTF-16 units but judges whole code points, so a character outside the basic plane is
// kept or replaced as one. "A", U+0001, "B" becomes "A", U+FFFD, "B".
QString storableText(const QString& text)
{
    QString stored;
    // The result has exactly as many units as the input: a replacement is one unit for one unit,
    // and a complete pair always decodes to an allowed character.
    stored.reserve(text.size());
    const auto allowed = [](char32_t c) {
        return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
            (c >= 0x10000 && c <= 0x10FFFF);
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        qsizetype units = 1;
        // The bound is tested before the next unit is read, so a high surrogate at the very end
        // counts as half a pair. D83D followed by DE00 combines to 0x1F600, which is allowed.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            units = 2;
        } else if (text[i].isSurrogate()) {
            c = 0xFFFF;  // half a pair is no character
        }
        if (allowed(c))
            stored += text.mid(i, units);
        else
            stored += QChar(QChar::ReplacementCharacter);
        // The loop's own increment covers one unit and this adds the second of a pair. Without it
        // the low surrogate would be visited again as a lone half and add a stray U+FFFD.
        i += units - 1;
    }
    return stored;
}

// Assigning a fresh document lets go of the previous tree without emptying it, so another
// QDomDocument handle to the old run still holds the old report.
void newRun(QDomDocument& document, const QString& displayName)
{
    document = QDomDocument();
    QDomElement element = document.createElement(QString::fromLatin1(kRootElement));
    document.appendChild(element);
    leaf(document, element, QStringLiteral("Version"), QString::fromLatin1(kVersion));
    leaf(document, element, QStringLiteral("DisplayName"), displayName);
}

// The elements are written as black, white, red, green, blue, which is not the parameter order.
// All five arguments have one type, so the compiler will not notice a swap.
void writeGamut(QDomDocument& document, const XYZColor& black, const XYZColor& red, const XYZColor& green,
                const XYZColor& blue, const XYZColor& white)
{
    const QDomElement gamut = section(document, QString::fromLatin1(kGamutElement));
    xyzLeaf(document, gamut, QStringLiteral("black"), black);
    xyzLeaf(document, gamut, QStringLiteral("white"), white);
    xyzLeaf(document, gamut, QStringLiteral("red"), red);
    xyzLeaf(document, gamut, QStringLiteral("green"), green);
    xyzLeaf(document, gamut, QStringLiteral("blue"), blue);
}

void writeUniformity(QDomDocument& document, const UniformityReadings& readings)
{
    const QDomElement uniformity = section(document, QStringLiteral("uniformity"));
    // The brightest level is written first. The counter is signed because the loop ends by
    // stepping below 0.
    for (int level = 3; level >= 0; --level) {
        const QDomElement bright = container(document, uniformity, QStringLiteral("bright"));
        // Levels 3 to 0 give greys 255, 212.67, 170.33 and 128, which round to 100, 83, 67 and 50
        // percent in the titles.
        const double grey = 128.0 + level * 127.0 / 3.0;
        const long percent = std::lround(grey * 100.0 / 255.0);
        leaf(document, bright, QStringLiteral("title"),
             texts::Qorvel_Strings1::kReportUniformityForIRE() + ' ' + QString::number(percent) + '%');
        // A cell's grid position is recorded only by its place among the nine "lum" elements, so
        // this order must be kept.
        for (const XYZColor& cell : readings[size_t(level)])
            xyzLeaf(document, bright, QStringLiteral("lum"), cell);
    }
}

void writeTone(QDomDocument& document, const QStringList& titles, int lastSet,
               const std::vector<std::vector<XYZColor>>& readings)
{
    // lastSet is an index, not a count: 4 means five sets. Any negative value means none and
    // leaves an empty "tone" section; cast directly, -2 would wrap to a huge count.
    const size_t sets = lastSet < 0 ? 0 : size_t(lastSet) + 1;
    requireCount(size_t(titles.size()), sets, "no title for a tone set");
    requireCount(readings.size(), sets, "no readings for a tone set");
    const QDomElement tone = section(document, QStringLiteral("tone"));
    for (size_t set = 0; set < sets; ++set) {
        const QDomElement element = container(document, tone, QStringLiteral("set"));
        leaf(document, element, QStringLiteral("title"), titles[qsizetype(set)]);
        // The number of readings is not checked and may differ from set to set.
        for (const XYZColor& level : readings[set])
            xyzLeaf(document, element, QStringLiteral("lum"), level);
    }
}

void writeContrast(QDomDocument& document, const std::vector<XYZColor>& black, const std::vector<XYZColor>& white)
{
    // The black list decides how many "meas" elements there are; two empty lists still produce an
    // empty "contrast" section.
    requireCount(white.size(), black.size(), "no white reading for a brightness setting");
    const QDomElement contrast = section(document, QStringLiteral("contrast"));
    for (size_t i = 0; i < black.size(); ++i) {
        const QDomElement meas = container(document, contrast, QStringLiteral("meas"));
        xyzLeaf(document, meas, QStringLiteral("black"), black[i]);
        xyzLeaf(document, meas, QStringLiteral("white"), white[i]);
    }
}

void writeOsd(QDomDocument& document, const QStringList& titles, const std::vector<XYZColor>& black,
              const std::vector<XYZColor>& white)
{
    requireCount(black.size(), size_t(titles.size()), "no black reading for a preset");
    requireCount(white.size(), size_t(titles.size()), "no white reading for a preset");
    const QDomElement osd = section(document, QStringLiteral("osd"));
    for (qsizetype i = 0; i < titles.size(); ++i) {
        const QDomElement meas = container(document, osd, QStringLiteral("meas"));
        leaf(document, meas, QStringLiteral("title"), titles[i]);
        xyzLeaf(document, meas, QStringLiteral("black"), black[size_t(i)]);
        xyzLeaf(document, meas, QStringLiteral("white"), white[size_t(i)]);
    }
}

// The measured Lab list sets the patch count and the other four lists are checked against it. The
// summary stands before the samples in the document, so the differences are gone through once for
// the figures and again for the output.
void writeColourAccuracy(QDomDocument& document, const ColourAccuracy& accuracy)
{
    const size_t count = accuracy.measuredColorsLab.size();
    requireCount(accuracy.deltaE.size(), count, "no colour difference for a patch");
    requireCount(size_t(accuracy.names.size()), count, "no name for a patch");
    requireCount(accuracy.originColorsLab.size(), count, "no reference colour for a patch");
    requireCount(accuracy.measuredColorsRGB.size(), count, "no measured colour for a patch");
    const QDomElement element = section(document, QStringLiteral("coloraccuracy"));
    // The starting values lie outside the expected differences, so the first patch replaces both.
    // Differences of 1, 2 and 6 end as min 1, max 6 and avg 9 / 3 = 3.
    double smallest = 999999, largest = -1, sum = 0;
    for (size_t i = 0; i < count; ++i) {
        const double difference = accuracy.deltaE[i];
        if (difference < smallest)
            smallest = difference;
        if (difference > largest)
            largest = difference;
        sum += difference;
    }
    // No patch leaves the starting values and no mean: the section then says 0 throughout.
    if (count == 0)
        smallest = largest = 0;
    leaf(document, element, QStringLiteral("min"), DeltaE2Str(smallest));
    leaf(document, element, QStringLiteral("max"), DeltaE2Str(largest));
    leaf(document, element, QStringLiteral("avg"), DeltaE2Str(count ? sum / double(count) : 0.0));
    for (size_t i = 0; i < count; ++i) {
        const QDomElement sample = container(document, element, QStringLiteral("sample"));
        leaf(document, sample, QStringLiteral("name"), accuracy.names[qsizetype(i)]);
        leaf(document, sample, QStringLiteral("oLab"), Lab2Str(accuracy.originColorsLab[i]));
        leaf(document, sample, QStringLiteral("mLab"), Lab2Str(accuracy.measuredColorsLab[i]));
        leaf(document, sample, QStringLiteral("deltaE"), DeltaE2Str(accuracy.deltaE[i]));
        leaf(document, sample, QStringLiteral("mRGB"), RGB2Str(packed(accuracy.measuredColorsRGB[i])));
    }
}

QByteArray serialise(const QDomDocument& document)
{
    // Copying a QDomDocument only shares its tree, so a deep clone is needed; otherwise the
    // declaration inserted below would appear in the live report.
    QDomDocument copy = document.cloneNode(true).toDocument();
    // QDom keeps an XML declaration as a processing instruction, so a document that already starts
    // with one does not get a second.
    if (!copy.firstChild().isProcessingInstruction())
        copy.insertBefore(copy.createProcessingInstruction(QStringLiteral("xml"),
                                                           QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")),
                          copy.firstChild());
    // With 0 instead of -1 Qt would still put line breaks between elements.
    return copy.toByteArray(-1);
}

}  // namespace zentyr::qorvel::report
