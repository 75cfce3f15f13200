#pragma once
// The page set-up both programs keep while they run, for printing: nothing until the first
// page set-up, then the layout the user accepted and the printer values taken from it.
#include <QPageLayout>

#include <cstdint>
#include <optional>

namespace zentyr::ui {

class DialogService;

struct PrintParms {
    std::optional<QPageLayout> fPrintSetup;
    int64_t fPrinterWidth = 0, fPrinterHeight = 0, fPrinterHorizontalDPI = 0, fPrinterVerticalDPI = 0;
    double fPageWidthInches = 0, fPageHeightInches = 0;
    int64_t fPrintResolution = 0;  // dots per inch of the page set-up in fPrintSetup
};

void ClearPrintParms(PrintParms& parms);
// With the dialog: asks, true for OK. Without: true at once once a page set-up exists, else
// asks once (Cancel leaves none). True refreshes the printer values, false clears them.
bool DoPageSetup(DialogService& dialogs, PrintParms& parms, bool showDialog);

}  // namespace zentyr::ui
