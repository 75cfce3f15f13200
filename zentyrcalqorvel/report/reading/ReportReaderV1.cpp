// The version-1 reader walks the document itself: the root's "title" is the display name,
// each child of the root one section, every value an attribute of the section element or of
// one of its child nodes. Every child node is one entry, whatever its name or kind.
#include "zentyrcalqorvel/report/reading/ReportReader.h"

#include "common/base/SafeConvert.h"
#include "common/store/prefs/StoreText.h"

#include <QDomElement>

#include <limits>

namespace zentyr::qorvel {
namespace {

// The decimal number the attribute begins with, 0 for none; an overflow is handed on as
// infinity (the charts decide what to draw).
double number(const QDomNode& node, const QString& name)
{
    // A child that is no element (a text or comment node) converts to a null element here, and its
    // attribute reads as an empty string. Such a node therefore still yields an entry and doesn't
    // stop the walk.
    const QString text = node.toElement().attribute(name);
    if (const std::optional<double> value = store::leadingFiniteNumber(text))
        return *value;
    // Just the sign survives an overflow: a text beginning with '-' becomes minus infinity, the
    // rest plus infinity. Callers must expect non-finite values.
    return text.startsWith(QLatin1Char('-')) ? -std::numeric_limits<double>::infinity()
                                             : std::numeric_limits<double>::infinity();
}

// prefix + "X", "Y", "Z"
colour::XYZColor xyz(const QDomNode& node, const QString& prefix = {})
{
    // An empty prefix reads "X", "Y" and "Z"; the prefix "white" reads "whiteX", "whiteY" and
    // "whiteZ". XML attribute names are case-sensitive, so the prefix must match the document
    // exactly.
    return {number(node, prefix + QLatin1Char('X')), number(node, prefix + QLatin1Char('Y')),
            number(node, prefix + QLatin1Char('Z'))};
}

// prefix + "L", "a", "b"
colour::LabColor lab(const QDomNode& node, const QString& prefix)
{
    // The prefix "o" reads "oL", "oa" and "ob": only the L is upper case.
    return {number(node, prefix + QLatin1Char('L')), number(node, prefix + QLatin1Char('a')),
            number(node, prefix + QLatin1Char('b'))};
}

QString text(const QDomNode& node, const QString& name) { return node.toElement().attribute(name); }

int childCount(const QDomNode& node)
{
    int count = 0;
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        ++count;
    return count;
}

// Calls read for every child node of node, in document order.
template <typename Read>
void forEachChild(const QDomNode& node, Read read)
{
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        read(child);
}

// One colour per child node from its bare X, Y and Z attributes. The reserved size is exact
// because childCount() and forEachChild() walk the same siblings.
std::vector<colour::XYZColor> readings(const QDomNode& section)
{
    std::vector<colour::XYZColor> values;
    values.reserve(static_cast<size_t>(childCount(section)));
    forEachChild(section, [&](const QDomNode& child) { values.push_back(xyz(child)); });
    return values;
}

}  // namespace

// Walks the root's children several times, so the fill order is fixed only in part: tone, OSD,
// contrast and gamut come in document order, then uniformity, then colour accuracy. An element
// name that occurs twice causes a fill call for each occurrence.
void ReportReader::FillAll_V1(const ReportFlags& flags)
{
    const QDomElement root = mReportXML.documentElement();
    beginPass(flags, root.attribute(QStringLiteral("title")));
    Pass pass;
    const QStringList gamutNames = gamutElementNames();
    const QString white = QStringLiteral("white"), black = QStringLiteral("black");

    // A return inside this lambda skips just the current child; the walk goes on with the next
    // sibling.
    forEachChild(root, [&](const QDomNode& child) {
        const QString name = child.nodeName();
        if (name == QLatin1String("tone")) {
            // Marked before the flag is tested, so the pass also learns of sections that are in
            // the document but switched off. Those don't reach lowerTo(). The other flagged
            // sections keep the same order.
            pass.mark(ReportSection::Tone);
            if (!flags.tone)
                return;
            // A missing "tgamma" reads as 0, which the tone chart takes as no reference curve.
            m_sections.FillTone(readings(child), text(child, QStringLiteral("title")),
                                number(child, QStringLiteral("tgamma")));
            pass.lowerTo(ReportSection::Tone);
        } else if (name == QLatin1String("osd")) {
            pass.mark(ReportSection::OSD);
            if (!flags.osd)
                return;
            // Each entry adds one element to all three lists, even when its attributes are
            // missing, which keeps the lists index-aligned as FillOSD() requires.
            QStringList names;
            std::vector<colour::XYZColor> blacks, whites;
            forEachChild(child, [&](const QDomNode& entry) {
                names.append(text(entry, QStringLiteral("title")));
                whites.push_back(xyz(entry, white));
                blacks.push_back(xyz(entry, black));
            });
            m_sections.FillOSD(names, blacks, whites);
            pass.lowerTo(ReportSection::OSD);
        } else if (name == QLatin1String("contrast")) {
            pass.mark(ReportSection::Contrast);
            if (!flags.contrast)
                return;
            std::vector<colour::XYZColor> blacks, whites;
            forEachChild(child, [&](const QDomNode& entry) {
                whites.push_back(xyz(entry, white));
                blacks.push_back(xyz(entry, black));
            });
            m_sections.FillContrast(blacks, whites);
            pass.lowerTo(ReportSection::Contrast);
        } else if (gamutNames.contains(name)) {
            // The five colours are attributes of the section element itself ("blackX", "redY" and
            // so on); its child nodes are not read.
            pass.mark(ReportSection::Gamut);
            if (!flags.gamut)
                return;
            m_sections.FillGamut(xyz(child, black), xyz(child, QStringLiteral("red")),
                                 xyz(child, QStringLiteral("green")), xyz(child, QStringLiteral("blue")),
                                 xyz(child, white));
            pass.lowerTo(ReportSection::Gamut);
        }
    });

    // Colour blocks of every level first, then the luminance blocks.
    for (const bool color : {true, false}) {
        // With two uniformity elements A and B the calls are A colour, B colour, A luminance, B
        // luminance. Both rounds take the same readings from the document, and mark() runs in each
        // round.
        forEachChild(root, [&](const QDomNode& child) {
            if (child.nodeName() != QLatin1String("uniformity"))
                return;
            pass.mark(ReportSection::Uniformity);
            if (!flags.uniformity)
                return;
            m_sections.FillUniformity(text(child, QStringLiteral("title")), readings(child), color);
            pass.lowerTo(ReportSection::Uniformity);
        });
    }

    // Filled whatever its flag.
    forEachChild(root, [&](const QDomNode& child) {
        if (child.nodeName() != QLatin1String("calibrationaccuracy"))
            return;
        pass.mark(ReportSection::ColorAccuracy);
        QStringList names;
        std::vector<colour::LabColor> reference, measured;
        std::vector<double> deltaE;
        std::vector<int64_t> displayed;
        forEachChild(child, [&](const QDomNode& patch) {
            names.append(text(patch, QStringLiteral("name")));
            reference.push_back(lab(patch, QStringLiteral("o")));
            measured.push_back(lab(patch, QStringLiteral("m")));
            deltaE.push_back(number(patch, QStringLiteral("deltaE")));
            // One attribute holds the packed colour, for example 16711680 (255 * 65536) for full
            // red. number() can return infinity, and a plain cast of that to an integer is
            // undefined, hence the clamping conversion.
            displayed.push_back(base::truncateClamped<int64_t>(number(patch, QStringLiteral("mIntRGB"))));
        });
        // Minimum, maximum and average are taken from the section's own attributes and not
        // computed from the deltaE list, so the two need not agree.
        m_sections.FillColorAccuracy(names, reference, measured, deltaE, number(child, QStringLiteral("min")),
                                     number(child, QStringLiteral("max")), number(child, QStringLiteral("avg")),
                                     displayed);
        pass.lowerTo(ReportSection::ColorAccuracy);
    });

    // Must follow every walk, since each of them still adds to the pass.
    finishPass(flags, pass);
}

}  // namespace zentyr::qorvel
