// Any bytes as a saved report: refused, or parsed and filled into a checking report window.
// Every pass ends the same way (the rating once, the tab once, the arrow last), the lists of
// one chart call are index-aligned, and a page is either filled or marked, never both.
#include "common/ui/ScriptedDialogService.h"
#include "zentyrcalqorvel/app/Globals.h"
#include "zentyrcalqorvel/report/reading/ReportDocument.h"
#include "zentyrcalqorvel/report/reading/ReportReader.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace zentyr;
using namespace zentyr::qorvel;

namespace {

// Ends the process in any build, where assert may be compiled out; the fuzzing engine then reports
// the input that led here.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Plays both roles the reader writes to, pages and sections, so that one object sees the order of
// calls across the two. It displays nothing: order and list lengths are checked as the calls
// arrive, and the counters are left for the end of the run.
class CheckingReport : public ReportPages, public ReportSections {
public:
    int ratings = 0, tabs = 0, arrows = 0;
    bool waiting = false;
    // Indexed by ReportSection cast to size_t, so the section values passed in must stay within 0
    // to 6; a further section needs longer arrays.
    std::array<int, 7> filled{}, marked{};

    void emptySection(ReportSection) override {}
    // Clearing has to come before the wait pointer goes up.
    void resetCombined() override { check(!waiting); }
    void appendParagraph(ReportSection section, double, const QString&) override
    {
        check(section != ReportSection::MonitorRating);
        ++marked[static_cast<size_t>(section)];
    }
    void setDisplayNameLabels(const QString& caption, const QString& name) override
    {
        check(caption.isEmpty() == name.isEmpty());
    }
    void selectTab(int64_t tab) override
    {
        // The rating must already be filled, and once only, when the tab is chosen.
        check(tab >= 0 && tab <= 6 && ratings == 1);
        ++tabs;
    }
    void showWaitPointer() override { waiting = true; }
    void showArrowPointer() override
    {
        // waiting is never set back to false, so the end of a pass is told by arrows, which fill()
        // looks at.
        check(waiting);
        ++arrows;
    }
    void setSavelumcount(int64_t count) override { check(count == -1); }

    void FillGamut(const colour::XYZColor&, const colour::XYZColor&, const colour::XYZColor&, const colour::XYZColor&,
                   const colour::XYZColor&) override
    {
        fill(ReportSection::Gamut);
    }
    void FillTone(const std::vector<colour::XYZColor>&, const QString&, double) override { fill(ReportSection::Tone); }
    void FillContrast(const std::vector<colour::XYZColor>& blacks, const std::vector<colour::XYZColor>& whites) override
    {
        check(blacks.size() == whites.size());
        fill(ReportSection::Contrast);
    }
    void FillOSD(const QStringList& names, const std::vector<colour::XYZColor>& blacks,
                 const std::vector<colour::XYZColor>& whites) override
    {
        check(size_t(names.size()) == blacks.size() && blacks.size() == whites.size());
        fill(ReportSection::OSD);
    }
    void FillUniformity(const QString&, const std::vector<colour::XYZColor>&, bool) override
    {
        fill(ReportSection::Uniformity);
    }
    void FillColorAccuracy(const QStringList& names, const std::vector<colour::LabColor>& reference,
                           const std::vector<colour::LabColor>& measured, const std::vector<double>& deltaE, double,
                           double, double, const std::vector<int64_t>& displayed) override
    {
        const size_t n = size_t(names.size());
        check(reference.size() == n && measured.size() == n && deltaE.size() == n && displayed.size() == n);
        fill(ReportSection::ColorAccuracy);
    }
    void FillMonitorRating() override
    {
        ++ratings;
        fill(ReportSection::MonitorRating);
    }

private:
    // Shared by the Fill methods: a section may be filled after the wait pointer and before the
    // arrow, at no other time.
    void fill(ReportSection section)
    {
        check(waiting && arrows == 0);
        ++filled[static_cast<size_t>(section)];
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact-size copy, so that reads past the end are caught.
    std::vector<char> input(data, data + size);
    // fromRawData does not copy, so input has to outlive bytes.
    const QByteArray bytes = QByteArray::fromRawData(input.data(), static_cast<qsizetype>(input.size()));
    base::Result<QDomDocument> document = parseReport(bytes);
    if (!document)
        return 0;
    CheckingReport report;
    Globals globals(GlobalsServices{});
    ui::ScriptedDialogService dialogs;
    ReportReader reader(report, report, globals, dialogs);
    reader.mReportXML = document.value();
    // Whatever a parsed document holds, filling must succeed; a failed status here or a dialog
    // shown on the way ends the run.
    check(reader.FillAll(ReportFlags::all()).ok());
    check(report.ratings == 1 && report.tabs == 1 && report.arrows == 1 && dialogs.shown().empty());
    // Slots 0 to 5 are compared: filled 1 with marked 0 passes, and so does 0 with 1, but 1 with 1
    // aborts, as do two marks on one page.
    for (size_t tab = 0; tab < 6; ++tab)
        check(report.marked[tab] <= 1 && (report.marked[tab] == 0 || report.filled[tab] == 0));
    return 0;
}
