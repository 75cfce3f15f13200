// The version-2 reader: the report dictionary's top level holds "Version", "DisplayName" and
// one nested dictionary per test section. Every section reader looks its section up without a
// default, takes the entries whose key contains its entry word (ignoring case) in document
// order, and reads fixed keys whose defaults stand in only for absent entries.
#include "zentyrcalqorvel/report/reading/ReportReader.h"

#include "zentyrcalqorvel/valuetexts/ValueTexts.h"

#include <functional>

namespace zentyr::qorvel {
namespace {

// Default for absent readings, both XYZ and RGB texts: three fields of zero.
const QString kNoReading = QStringLiteral("0;0;0");

// Sections written as a text rather than as elements read as absent to their readers.
const ReportDictionary* gamutSection(const ReportDictionary& report)
{
    // The first listed name that the report contains decides. If that entry is no dictionary the
    // result is null, and later names are not tried.
    for (const QString& name : gamutElementNames()) {
        if (report.contains(name))
            return report.dictionary(name);
    }
    return nullptr;
}

// Tests for the key alone, so it can be true while gamutSection() returns null. The gamut step is
// then marked and run, but nothing is filled.
bool hasGamut(const ReportDictionary& report)
{
    for (const QString& name : gamutElementNames()) {
        if (report.contains(name))
            return true;
    }
    return false;
}

// Every entry whose key contains word, in document order; one that is a text where a
// dictionary belongs is passed over.
void forEachEntry(const ReportDictionary& dict, const QString& word,
                  const std::function<void(const ReportDictionary&)>& read)
{
    // The word may stand anywhere in the key: "Meas1" and "lastmeas" both match "meas".
    for (int i = 0; i < dict.count(); ++i) {
        if (!dict.keyAt(i).contains(word, Qt::CaseInsensitive))
            continue;
        if (const ReportDictionary* entry = asDictionary(dict.valueAt(i)))
            read(*entry);
    }
}

colour::XYZColor reading(const ReportDictionary& dict, const QString& key)
{
    // The default replaces an absent key only; a text that is present but empty goes to Str2XYZ()
    // as it is.
    return Str2XYZ(dict.text(key, kNoReading));
}

// The readings of one set: every entry whose key contains "lum", in document order.
std::vector<colour::XYZColor> setReadings(const ReportDictionary& set)
{
    std::vector<colour::XYZColor> readings;
    // Doesn't use forEachEntry(), because the values here are texts and that helper passes over
    // everything but dictionaries.
    for (int i = 0; i < set.count(); ++i) {
        if (set.keyAt(i).contains(QLatin1String("lum"), Qt::CaseInsensitive))
            readings.push_back(Str2XYZ(asText(set.valueAt(i))));
    }
    return readings;
}

}  // namespace

// Builds a table of the sections and works through it, so the fill order is that of the table,
// whatever the order in the document. beginPass() and finishPass() must enclose the loop.
void ReportReader::FillAll_V2(const ReportDictionary& report, const ReportFlags& flags)
{
    beginPass(flags, report.text(QStringLiteral("DisplayName")));
    Pass pass;
    struct Step {
        ReportSection section;
        bool present;
        bool wanted;
        std::function<void()> fill;
    };
    // Presence and flags are evaluated while the table is built; the fill functions run later in
    // the loop. They capture by reference, which holds because the table doesn't outlive this
    // call.
    const Step steps[] = {
        {ReportSection::Gamut, hasGamut(report), flags.gamut, [&] { FillAllGamut(report); }},
        {ReportSection::Tone, report.contains(QStringLiteral("tone")), flags.tone, [&] { FillAllTone(report); }},
        {ReportSection::Contrast, report.contains(QStringLiteral("contrast")), flags.contrast,
         [&] { FillAllContrast(report); }},
        {ReportSection::OSD, report.contains(QStringLiteral("osd")), flags.osd, [&] { FillAllOSD(report); }},
        {ReportSection::Uniformity, report.contains(QStringLiteral("uniformity")), flags.uniformity,
         [&] {
             // Two full passes over the levels: the colour blocks of all levels come before the
             // first luminance block.
             FillAllUniformity(report, true);
             FillAllUniformity(report, false);
         }},
        // Filled whenever present: its flag only empties the page.
        {ReportSection::ColorAccuracy, report.contains(QStringLiteral("coloraccuracy")), true,
         [&] { FillAllColorAccuracy(report); }},
    };
    for (const Step& step : steps) {
        if (!step.present)
            continue;
        // A section that is present but not wanted is marked and nothing more. A wanted one also
        // gets lowerTo() after its fill, even if the reader found no dictionary and returned
        // early.
        pass.mark(step.section);
        if (!step.wanted)
            continue;
        step.fill();
        pass.lowerTo(step.section);
    }
    finishPass(flags, pass);
}

void ReportReader::FillAllGamut(const ReportDictionary& report)
{
    // Null when no gamut name is present or the entry is a text; the chart is then not called at
    // all.
    const ReportDictionary* gamut = gamutSection(report);
    if (!gamut)
        return;
    const colour::XYZColor black = reading(*gamut, QStringLiteral("black"));
    const colour::XYZColor white = reading(*gamut, QStringLiteral("white"));
    const colour::XYZColor red = reading(*gamut, QStringLiteral("red"));
    const colour::XYZColor green = reading(*gamut, QStringLiteral("green"));
    const colour::XYZColor blue = reading(*gamut, QStringLiteral("blue"));
    // White goes last, after the three primaries, unlike the order in which the values are read
    // above.
    m_sections.FillGamut(black, red, green, blue, white);
}

void ReportReader::FillAllTone(const ReportDictionary& report)
{
    const ReportDictionary* tone = report.dictionary(QStringLiteral("tone"));
    if (!tone)
        return;
    // One FillTone() call per set, so two entries "set1" and "set2" give two calls. Target gamma
    // is passed as 0, so no reference curve is drawn.
    forEachEntry(*tone, QStringLiteral("set"), [&](const ReportDictionary& set) {
        m_sections.FillTone(setReadings(set), set.text(QStringLiteral("title"), QString()), 0.0);
    });
}

void ReportReader::FillAllUniformity(const ReportDictionary& report, bool color)
{
    const ReportDictionary* uniformity = report.dictionary(QStringLiteral("uniformity"));
    if (!uniformity)
        return;
    // One chart call per matching level. The color argument only selects the block; title and
    // readings are the same in both passes.
    forEachEntry(*uniformity, QStringLiteral("bright"), [&](const ReportDictionary& bright) {
        m_sections.FillUniformity(bright.text(QStringLiteral("title"), QStringLiteral("kXMLTitle")),
                                  setReadings(bright), color);
    });
}

void ReportReader::FillAllContrast(const ReportDictionary& report)
{
    const ReportDictionary* contrast = report.dictionary(QStringLiteral("contrast"));
    if (!contrast)
        return;
    // Collected over all measurements and handed on in a single call, in contrast to tone and
    // uniformity. If no key matches, the chart still gets that call, with empty lists.
    std::vector<colour::XYZColor> blacks, whites;
    forEachEntry(*contrast, QStringLiteral("meas"), [&](const ReportDictionary& meas) {
        blacks.push_back(reading(meas, QStringLiteral("black")));
        whites.push_back(reading(meas, QStringLiteral("white")));
    });
    m_sections.FillContrast(blacks, whites);
}

void ReportReader::FillAllOSD(const ReportDictionary& report)
{
    const ReportDictionary* osd = report.dictionary(QStringLiteral("osd"));
    if (!osd)
        return;
    QStringList names;
    std::vector<colour::XYZColor> blacks, whites;
    forEachEntry(*osd, QStringLiteral("meas"), [&](const ReportDictionary& meas) {
        // A measurement without a title still adds a name, so names, blacks and whites keep the
        // same length.
        names.append(meas.text(QStringLiteral("title"), QStringLiteral("kXMLTitle")));
        blacks.push_back(reading(meas, QStringLiteral("black")));
        whites.push_back(reading(meas, QStringLiteral("white")));
    });
    m_sections.FillOSD(names, blacks, whites);
}

void ReportReader::FillAllColorAccuracy(const ReportDictionary& report)
{
    const ReportDictionary* accuracy = report.dictionary(QStringLiteral("coloraccuracy"));
    if (!accuracy)
        return;
    const QString kNone = QStringLiteral("0");
    // The three summary values come from the section itself and are not derived from the samples;
    // an absent one is read from the text "0".
    const double minimum = Str2DeltaE(accuracy->text(QStringLiteral("min"), kNone));
    const double maximum = Str2DeltaE(accuracy->text(QStringLiteral("max"), kNone));
    const double average = Str2DeltaE(accuracy->text(QStringLiteral("avg"), kNone));
    QStringList names;
    std::vector<colour::LabColor> reference, measured;
    std::vector<double> deltaE;
    std::vector<int64_t> displayed;
    // Stands in for an absent "oLab" or "mLab", giving the fields 1, 0 and 0. A sample that lacks
    // both has equal reference and measured colours.
    const QString kWhite = QStringLiteral("1;0;0");
    // Each sample appends exactly one element to all five lists, since every key has a default.
    // Add any new list in the same way, or the indexes drift apart.
    forEachEntry(*accuracy, QStringLiteral("sample"), [&](const ReportDictionary& sample) {
        names.append(sample.text(QStringLiteral("name"), QString()));
        reference.push_back(Str2Lab(sample.text(QStringLiteral("oLab"), kWhite)));
        measured.push_back(Str2Lab(sample.text(QStringLiteral("mLab"), kWhite)));
        deltaE.push_back(Str2DeltaE(sample.text(QStringLiteral("deltaE"), kNone)));
        displayed.push_back(Str2RGB(sample.text(QStringLiteral("mRGB"), kNoReading)));
    });
    m_sections.FillColorAccuracy(names, reference, measured, deltaE, minimum, maximum, average, displayed);
}

}  // namespace zentyr::qorvel
