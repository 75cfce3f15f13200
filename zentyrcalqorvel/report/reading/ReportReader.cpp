/*
 * Loads a report file, chooses the reader for its version and does the work common to both
 * readers. LoadFromXML stores the parsed document and calls FillAll, which hands over to
 * FillAll_V2 or FillAll_V1. beginPass and finishPass frame a reader's pass, with a Pass recording
 * in between which sections the document holds and the lowest tab filled.
 */
#include "zentyrcalqorvel/report/reading/ReportReader.h"

#include "common/base/SafeConvert.h"
#include "common/store/prefs/StoreText.h"
#include "common/texts/Qorvel_Strings1.h"
#include "common/texts/wndReport.h"
#include "common/ui/DialogService.h"
#include "zentyrcalqorvel/app/Globals.h"
#include "zentyrcalqorvel/report/reading/ReportDocument.h"

namespace zentyr::qorvel {

namespace Qorvel_Strings1 = texts::Qorvel_Strings1;

// The four arguments are kept as references, so they must outlive the reader.
ReportReader::ReportReader(ReportPages& pages, ReportSections& sections, Globals& globals, ui::DialogService& dialogs)
    : m_pages(pages), m_sections(sections), m_globals(globals), m_dialogs(dialogs)
{
}

bool ReportReader::LoadFromXML(const QString& path, const std::function<void()>& beforeRefusal)
{
    base::Result<QDomDocument> document = readReportFile(path);
    if (!document) {
        // Calling an empty std::function throws, and the default argument is empty.
        if (beforeRefusal)
            beforeRefusal();
        ui::MessageRequest request;
        request.message = texts::wndReport::kReportCouldNotBeOpened() + QLatin1Char('\n') +
            QString::fromStdString(document.error().message);
        m_dialogs.message(request);
        return false;
    }
    // Assigned only after the refusal branch has returned, so a refused file leaves the old
    // document in place.
    mReportXML = std::move(document).value();
    // A parsed document has its root element, so the entry cannot refuse it.
    (void)FillAll(ReportFlags::all());
    return true;
}

// Both failures return before any page or score is touched.
base::Status ReportReader::FillAll(const ReportFlags& flags)
{
    if (mReportXML.isNull())
        return base::Status::failure(static_cast<int>(ReportReadError::NoDocument), "no report document is shown");
    // The document element, not the first child node: the declaration and comments before
    // the root are nodes of their own.
    const QDomElement root = mReportXML.documentElement();
    if (root.isNull())
        return base::Status::failure(static_cast<int>(ReportReadError::NoRootElement),
                                     "the report document has no root element");
    // The window is reused for every report: a fill of all sections must not keep the scores of
    // the report shown before, only a partial refill of the same report keeps the others.
    if (flags == ReportFlags::all())
        m_pages.resetRatings();
    ReportDictionary report;
    ReadFields(root, report);
    // A report without "Version" counts as 1, and every number other than 2 also goes to the
    // version 1 reader.
    const int64_t version = base::truncateClamped<int64_t>(
        store::leadingNumber(report.text(QStringLiteral("Version"), QStringLiteral("1"))));
    if (version == 2)
        FillAll_V2(report, flags);
    else
        FillAll_V1(flags);
    return {};
}

// Tries the keys in the form UniqueName gives them: for "lum" and a count of 3 these are lum, lum1
// and lum2. Gaps are skipped, so lum2 is found even if the first two are absent.
std::optional<QString> ReportReader::DictSearch(const ReportDictionary& dict, const QString& key, int count)
{
    for (int i = 1; i <= count; ++i) {
        const QString candidate = i == 1 ? key : key + QString::number(i - 1);
        if (dict.contains(candidate))
            return candidate;
    }
    return std::nullopt;
}

// -1 stands for no tab yet. Contrast (2) followed by Gamut (0) leaves 0, and a later Tone (1) does
// not raise it.
void ReportReader::Pass::lowerTo(ReportSection section)
{
    const auto tab = static_cast<int64_t>(section);
    if (selectedTab == -1 || selectedTab > tab)
        selectedTab = tab;
}

// Needs a matching finishPass, which reads the Displayname set here and takes the wait pointer
// down again.
void ReportReader::beginPass(const ReportFlags& flags, const QString& displayName)
{
    const std::pair<bool, ReportSection> emptied[] = {
        {flags.osd, ReportSection::OSD},
        {flags.tone, ReportSection::Tone},
        {flags.gamut, ReportSection::Gamut},
        {flags.contrast, ReportSection::Contrast},
        {flags.uniformity, ReportSection::Uniformity},
        {flags.colorAccuracy, ReportSection::ColorAccuracy},
        {flags.monitorRating, ReportSection::MonitorRating},
    };
    // Pages without their flag keep their content, which is what makes a partial refill possible.
    for (const auto& [flag, section] : emptied) {
        if (flag)
            m_pages.emptySection(section);
    }
    m_globals.gbFirstPage = false;
    m_globals.Displayname = displayName;
    m_pages.resetCombined();
    m_pages.setSavelumcount(-1);
    m_pages.showWaitPointer();
}

void ReportReader::finishPass(const ReportFlags& flags, Pass& pass)
{
    m_sections.FillMonitorRating();
    // The rating has the highest tab number, so it wins only when no section was recorded before
    // it. It also ensures that selectTab below does not receive -1.
    pass.lowerTo(ReportSection::MonitorRating);
    if (flags.selectTab)
        m_pages.selectTab(pass.selectedTab);
    // MonitorRating must stay out of this list: present has six places, for tabs 0 to 5, and its
    // index 6 would lie beyond the end.
    constexpr ReportSection kNotPerformedOrder[] = {ReportSection::Gamut, ReportSection::Uniformity,
                                                    ReportSection::Tone,  ReportSection::Contrast,
                                                    ReportSection::OSD,   ReportSection::ColorAccuracy};
    for (const ReportSection section : kNotPerformedOrder) {
        // This asks whether the document holds the section, not whether its flag was set.
        if (pass.present[static_cast<size_t>(section)])
            continue;
        // beginPass emptied only flagged pages; without this, each partial refill would add
        // another "not performed" paragraph to the others.
        m_pages.emptySection(section);
        m_pages.appendParagraph(section, 0.2, Qorvel_Strings1::kTestWasNotPerformed());
    }
    const QString& name = m_globals.Displayname;
    // Without a display name both labels are blanked, so no caption stands alone.
    m_pages.setDisplayNameLabels(name.isEmpty() ? QString() : Qorvel_Strings1::kDisplayName(), name);
    m_pages.showArrowPointer();
}

QStringList gamutElementNames()
{
    QStringList names{Qorvel_Strings1::kXMLGamutElementName(), QStringLiteral("gamut")};
    // Where the language's own name is "gamut" as well, one entry remains and the section is not
    // looked up twice under the same name.
    names.removeDuplicates();
    return names;
}

}  // namespace zentyr::qorvel
