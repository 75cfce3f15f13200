/*
 * Obtains a page layout through the dialog service when one is needed and derives the printer
 * values from it. The layout stays in the caller's PrintParms, which is how a later call can do
 * without the dialog.
 */
#include "common/ui/PageSetup.h"

#include "common/ui/DialogService.h"

#include <QPrinter>

namespace zentyr::ui {

void ClearPrintParms(PrintParms& parms)
{
    parms.fPrinterWidth = parms.fPrinterHeight = 0;
    parms.fPageWidthInches = parms.fPageHeightInches = 0;
    parms.fPrinterHorizontalDPI = parms.fPrinterVerticalDPI = 0;
}

bool DoPageSetup(DialogService& dialogs, PrintParms& parms, bool showDialog)
{
    bool accepted = true;
    if (showDialog || !parms.fPrintSetup) {
        const bool first = !parms.fPrintSetup;
        PageSetupRequest request;
        if (parms.fPrintSetup)
            request.layout = *parms.fPrintSetup;
        else
            request.layout = QPrinter(QPrinter::HighResolution).pageLayout();
        const PageSetupAnswer answer = dialogs.pageSetup(request);
        accepted = answer.accepted;
        if (accepted) {
            parms.fPrintSetup = answer.layout;
            parms.fPrintResolution = answer.resolution;
        } else if (first && !showDialog) {
            parms.fPrintSetup.reset();
        } else if (first) {
            // This call still returns false, but a later one without the dialog finds this layout
            // and succeeds without asking.
            parms.fPrintSetup = request.layout;  // made, though its dialog was cancelled
            parms.fPrintResolution = answer.resolution;
        }
    }
    if (!accepted) {
        ClearPrintParms(parms);
        return false;
    }
    // A point is 1/72 inch, and fractions of a point are cut off. Upright A4 gives 595 x 842
    // points, so the width is 595 / 72, about 8.26 inches.
    const QSizeF page = parms.fPrintSetup->fullRect(QPageLayout::Point).size();
    parms.fPrinterWidth = int64_t(page.width());
    parms.fPrinterHeight = int64_t(page.height());
    parms.fPageWidthInches = double(parms.fPrinterWidth) / 72;
    parms.fPageHeightInches = double(parms.fPrinterHeight) / 72;
    parms.fPrinterHorizontalDPI = parms.fPrinterVerticalDPI = parms.fPrintResolution;
    return true;
}

}  // namespace zentyr::ui
