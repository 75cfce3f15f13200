#pragma once
// Printing the current display's information on one page: the information window drawn at
// (20, 50), our logo at half size in the top right corner and, on the profile overview page,
// its gamut chart beside the window. The page set-up the program keeps while it runs is
// apart from that print, which takes the system's default page. Page units are points.
#include "zentyrcal/app/AppEnvironment.h"
#include "zentyrcal/app/AppState.h"
#include "zentyrcal/wizard/GamutChartPage.h"

#include <QPixmap>
#include <QRect>
#include <QRectF>

#include <optional>

namespace zentyr::app {

struct PrintPlacement {
    QPoint window;
    QRect logo;
    std::optional<QRectF> chart;  ///< none without a chart
};

// Where the parts go on a page of pageWidth points.
PrintPlacement printPlacement(double pageWidth, QSize window, QSize logo, std::optional<QSize> chart);

// Our logo picture, resource "QVLogo".
QPixmap logoPicture();

class AppPrinting {
public:
    AppPrinting(const AppEnvironment& environment, AppState& state) : m_env(environment), m_state(state) {}

    void PrintInformation();
    // With the dialog: asks, true for OK. Without: true at once once a page set-up exists,
    // else asks once (Cancel leaves none). True refreshes the printer values, false clears them.
    bool DoPageSetup(bool showDialog);
    void ClearPrintParms();

private:
    const AppEnvironment& m_env;
    AppState& m_state;
};

}  // namespace zentyr::app
