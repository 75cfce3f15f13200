#pragma once
// What the report readers do to the report window: its section pages, the combined document,
// the display-name labels, the tab panel, the pointer. The report window implements it.
#include <QString>

#include <cstdint>

namespace zentyr::qorvel {

// The section pages in tab order; the tab and page numbers of the report window.
enum class ReportSection : int {
    Gamut = 0,
    Tone = 1,
    Contrast = 2,
    OSD = 3,
    Uniformity = 4,
    ColorAccuracy = 5,
    MonitorRating = 6,
};

class ReportPages {
public:
    virtual ~ReportPages() = default;

    virtual void emptySection(ReportSection section) = 0;
    // Emptied, in continuous (normal) view, its document's top margin set to 0.8.
    virtual void resetCombined() = 0;
    // One paragraph holding text as a single run, to the section's page only.
    virtual void appendParagraph(ReportSection section, double spaceBefore, const QString& text) = 0;
    virtual void setDisplayNameLabels(const QString& caption, const QString& name) = 0;
    virtual void selectTab(int64_t tab) = 0;  // the tab panel's TabValue
    virtual void showWaitPointer() = 0;       // application-wide
    virtual void showArrowPointer() = 0;
    virtual void setSavelumcount(int64_t count) = 0;
    // Every rating score back to "no score": a fill of every section rates this report alone.
    virtual void resetRatings() {}
};

}  // namespace zentyr::qorvel
