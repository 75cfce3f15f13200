#pragma once
// What a page's world gives a save whose failure the libraries tell too: the save run under the
// program's capture of their reports, so that the page's one box says them. The host worlds
// take them through the application's capture; by default they stay the libraries' own boxes.
#include "common/ui/ErrorDisplay.h"

#include <QStringList>

#include <cstdint>
#include <functional>

namespace zentyr::pages {

class LibraryReportsWorld {
public:
    virtual ~LibraryReportsWorld() = default;

    // The save run with the libraries' error reports taken instead of shown; `reports` gets
    // their words (empty where they said nothing).
    virtual int32_t saveTakingLibraryReports(const std::function<int32_t()>& save, QStringList& reports)
    {
        reports.clear();
        return save();
    }
    // The same capture, as ui::callTellingFailureOnce takes it.
    ui::LibraryReportTaking libraryReportTaking()
    {
        return [this](const std::function<int32_t()>& save, QStringList& reports) {
            return saveTakingLibraryReports(save, reports);
        };
    }
};

}  // namespace zentyr::pages
