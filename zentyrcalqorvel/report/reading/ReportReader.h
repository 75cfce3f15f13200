#pragma once
// The report window's reading of its report document: loading a saved report, the filling
// entry and the two readers (version 2 through the report dictionary, version 1 over the
// document itself). Everything the readers change goes through ReportPages and
// ReportSections, and the shared Displayname and gbFirstPage of the globals.
#include "common/base/Result.h"
#include "zentyrcalqorvel/report/reading/ReportDictionary.h"
#include "zentyrcalqorvel/report/reading/ReportPages.h"
#include "zentyrcalqorvel/report/reading/ReportSections.h"

#include <QDomDocument>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace zentyr::ui {
class DialogService;
}

namespace zentyr::qorvel {

class Globals;

// The eight section flags of FillAll, in its order (not the tab order).
struct ReportFlags {
    bool selectTab = false;
    bool gamut = false;
    bool tone = false;
    bool uniformity = false;
    bool contrast = false;
    bool osd = false;
    bool colorAccuracy = false;  // only empties the page: the section is filled whenever present
    bool monitorRating = false;  // only empties the page: the rating is filled on every pass
    static constexpr ReportFlags all() { return {true, true, true, true, true, true, true, true}; }
    bool operator==(const ReportFlags&) const = default;
};

enum class ReportReadError { NoDocument = 1, NoRootElement };

class ReportReader {
public:
    ReportReader(ReportPages& pages, ReportSections& sections, Globals& globals, ui::DialogService& dialogs);

    // The document shown; null until a report is shown or loaded.
    QDomDocument mReportXML;

    // Reads and parses the file into a new document; only one that parsed replaces the shown
    // one and fills every section. Otherwise one message names the file and the reason, and
    // the shown report stays. False when the file was refused. beforeRefusal puts up what the
    // message stands over (the caller's window, not the pages of the report shown before).
    bool LoadFromXML(const QString& path, const std::function<void()>& beforeRefusal = {});
    // Reads mReportXML's root into a fresh dictionary and calls the reader of its "Version".
    base::Status FillAll(const ReportFlags& flags);

    void FillAll_V2(const ReportDictionary& report, const ReportFlags& flags);
    void FillAllGamut(const ReportDictionary& report);
    void FillAllTone(const ReportDictionary& report);
    void FillAllContrast(const ReportDictionary& report);
    void FillAllOSD(const ReportDictionary& report);
    void FillAllUniformity(const ReportDictionary& report, bool color);
    void FillAllColorAccuracy(const ReportDictionary& report);

    // Reads mReportXML, which must hold a document element.
    void FillAll_V1(const ReportFlags& flags);

    // The first of key, key1 ... key(count - 1) present in dict; none for a count below 1.
    static std::optional<QString> DictSearch(const ReportDictionary& dict, const QString& key, int count);

private:
    // One pass of either reader: which test sections (tabs 0 to 5) the document holds and the
    // lowest tab filled.
    struct Pass {
        std::array<bool, 6> present{};
        int64_t selectedTab = -1;
        void mark(ReportSection section) { present[static_cast<size_t>(section)] = true; }
        void lowerTo(ReportSection section);
    };
    void beginPass(const ReportFlags& flags, const QString& displayName);
    void finishPass(const ReportFlags& flags, Pass& pass);

    ReportPages& m_pages;
    ReportSections& m_sections;
    Globals& m_globals;
    ui::DialogService& m_dialogs;
};

// The names the gamut section may stand under: the current language's element name, then
// "gamut", under which the analysis engine always writes it.
QStringList gamutElementNames();

}  // namespace zentyr::qorvel
