/*
 * Records what the report reader does to its window and charts, so tests can compare it as plain
 * text. The overrides of both base interfaces append one line to calls, which keeps the order
 * across pages, labels, tabs and charts. The Fill overrides here go through chart(), which also
 * puts the line on the section's page and in combined. Emptying a page or the combined document
 * leaves calls untouched, so a test that wants a fresh log clears calls itself. The describe
 * overloads fix the text form of the arguments, and tests match it literally.
 */
#pragma once
// The report window and its charts as the readers see them: every call is recorded as one line
// with its arguments, and the pages are modelled so that tests see what each page holds. A
// chart writes its line to its own page and to the combined document, as the real charts do.
#include "zentyrcalqorvel/report/reading/ReportPages.h"
#include "zentyrcalqorvel/report/reading/ReportSections.h"

#include <QRegularExpression>
#include <QStringList>

#include <array>

namespace zentyr::qorvel::testing {

// Numbers come out with up to six significant digits and no trailing zeros: 0.625 stays 0.625 and
// 95.0 becomes 95. Values that differ only beyond the sixth digit look the same in the log.
inline QString describe(const colour::XYZColor& c) { return QStringLiteral("(%1 %2 %3)").arg(c.X).arg(c.Y).arg(c.Z); }
inline QString describe(const colour::LabColor& c) { return QStringLiteral("(%1 %2 %3)").arg(c.L).arg(c.a).arg(c.b); }
inline QString describe(double value) { return QString::number(value); }
// Whole numbers need their own overload: as a double, the colour 16711680 would be logged as
// 1.67117e+07.
inline QString describe(int64_t value) { return QString::number(value); }
// The quotes keep a name with spaces recognisable as one item and make an empty text visible.
inline QString describe(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }
// The element type picks the describe overload. These must stand above the template, because for
// double, int64_t and QString a later overload would not be found. An empty list gives [].
template <typename List>
QString describeList(const List& values)
{
    QStringList parts;
    for (const auto& value : values)
        parts << describe(value);
    return QLatin1Char('[') + parts.join(QLatin1Char(' ')) + QLatin1Char(']');
}

class ReportSpy : public ReportPages, public ReportSections {
public:
    QStringList calls;
    std::array<QStringList, 7> pages;  // by tab
    QStringList combined;
    QString caption, name;
    // Starts outside the tab numbers, so a test can tell that no tab was selected from a selection
    // of tab 0.
    int64_t tab = -1;  // as the tab panel holds it
    int64_t savelumcount = 99;

    // The section's numeric value is the index and is not range-checked, so it has to lie within 0
    // to 6.
    QStringList& page(ReportSection section) { return pages[static_cast<size_t>(section)]; }
    // The charts' calls only, in order.
    QStringList charts() const { return calls.filter(QRegularExpression(QStringLiteral("^Fill"))); }

    void emptySection(ReportSection section) override
    {
        calls << QStringLiteral("empty %1").arg(int(section));
        page(section).clear();
    }
    void resetCombined() override
    {
        // The pages keep their lines here; a later chart is then on its page together with older
        // ones but alone in combined.
        calls << QStringLiteral("resetCombined");
        combined.clear();
    }
    void appendParagraph(ReportSection section, double spaceBefore, const QString& text) override
    {
        // Goes to the page and not to combined, unlike a chart. The text is put in by the last
        // arg, since a marker such as %1 inside it would be replaced by an arg that came after.
        calls << QStringLiteral("paragraph %1 %2 %3").arg(int(section)).arg(spaceBefore).arg(text);
        page(section) << text;
    }
    void setDisplayNameLabels(const QString& shownCaption, const QString& shownName) override
    {
        // Both texts go in with one arg call, so a marker inside the caption is not filled with
        // the name.
        calls << QStringLiteral("labels %1|%2").arg(shownCaption, shownName);
        caption = shownCaption;
        name = shownName;
    }
    void selectTab(int64_t value) override
    {
        calls << QStringLiteral("tab %1").arg(value);
        tab = value;
    }
    void showWaitPointer() override { calls << QStringLiteral("wait"); }
    void showArrowPointer() override { calls << QStringLiteral("arrow"); }
    void setSavelumcount(int64_t count) override
    {
        calls << QStringLiteral("savelumcount %1").arg(count);
        savelumcount = count;
    }

    void FillGamut(const colour::XYZColor& black, const colour::XYZColor& red, const colour::XYZColor& green,
                   const colour::XYZColor& blue, const colour::XYZColor& white) override
    {
        chart(ReportSection::Gamut,
              QStringLiteral("FillGamut %1 %2 %3 %4 %5")
                  .arg(describe(black), describe(red), describe(green), describe(blue), describe(white)));
    }
    void FillTone(const std::vector<colour::XYZColor>& readings, const QString& title, double targetGamma) override
    {
        chart(ReportSection::Tone,
              QStringLiteral("FillTone %1 %2 %3").arg(describeList(readings), describe(title), describe(targetGamma)));
    }
    void FillContrast(const std::vector<colour::XYZColor>& blacks, const std::vector<colour::XYZColor>& whites) override
    {
        chart(ReportSection::Contrast,
              QStringLiteral("FillContrast %1 %2").arg(describeList(blacks), describeList(whites)));
    }
    void FillOSD(const QStringList& names, const std::vector<colour::XYZColor>& blacks,
                 const std::vector<colour::XYZColor>& whites) override
    {
        chart(ReportSection::OSD,
              QStringLiteral("FillOSD %1 %2 %3").arg(describeList(names), describeList(blacks), describeList(whites)));
    }
    void FillUniformity(const QString& title, const std::vector<colour::XYZColor>& readings, bool color) override
    {
        // The flag becomes the last word of the line, which lets a test check the readings and the
        // flag together by the line's end.
        chart(ReportSection::Uniformity,
              QStringLiteral("FillUniformity %1 %2 %3")
                  .arg(describe(title), describeList(readings),
                       color ? QStringLiteral("color") : QStringLiteral("luminance")));
    }
    void FillColorAccuracy(const QStringList& names, const std::vector<colour::LabColor>& reference,
                           const std::vector<colour::LabColor>& measured, const std::vector<double>& deltaE,
                           double minimum, double maximum, double average,
                           const std::vector<int64_t>& displayed) override
    {
        chart(ReportSection::ColorAccuracy,
              QStringLiteral("FillColorAccuracy %1 %2 %3 %4 %5 %6 %7 %8")
                  .arg(describeList(names), describeList(reference), describeList(measured), describeList(deltaE),
                       describe(minimum), describe(maximum), describe(average), describeList(displayed)));
    }
    // Without arguments the line is always the same text, so counting it in calls tells how often
    // the charts were filled.
    void FillMonitorRating() override { chart(ReportSection::MonitorRating, QStringLiteral("FillMonitorRating")); }

private:
    // Private, so a derived spy that overrides a Fill method records nothing for it unless it
    // writes to the lists itself.
    void chart(ReportSection section, const QString& line)
    {
        calls << line;
        page(section) << line;
        combined << line;
    }
};

}  // namespace zentyr::qorvel::testing
