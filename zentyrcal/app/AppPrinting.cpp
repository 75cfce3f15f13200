#include "zentyrcal/app/AppPrinting.h"

#include "common/ui/PageSetup.h"

#include "common/ui/DialogService.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/wizard/MainWindowAccess.h"
#include "zentyrcal/pagekit/PagePictures.h"
#include "zentyrcal/tools/ToolWindows.h"

#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPushButton>

#include <memory>

namespace zentyr::app {

PrintPlacement printPlacement(double pageWidth, QSize window, QSize logo, std::optional<QSize> chart)
{
    PrintPlacement placement;
    placement.window = {20, 50};
    const int logoWidth = int(logo.width() * 0.5), logoHeight = int(logo.height() * 0.5);
    placement.logo = QRect(int(pageWidth) - logoWidth, 0, logoWidth, logoHeight);
    if (chart && chart->width() > 0 && chart->height() > 0) {
        const int width = int(pageWidth - window.width() - 30);
        const double height = double(width) / chart->width() * chart->height();
        placement.chart = QRectF(window.width() + 30, 80, width, height);
    }
    return placement;
}

QPixmap logoPicture() { return pages::pagePicture(QStringLiteral("QVLogo")); }

void AppPrinting::PrintInformation()
{
    Globals& globals = m_env.globals;
    tools::ToolWindowKit kit;
    if (m_env.information)
        kit.information = m_env.information();
    // A copy of our own, never the one Globals.gInfo holds; it opens on the current display.
    std::unique_ptr<tools::Information> info(tools::newInformation(kit));
    if (!info)
        return;
    info->setAttribute(Qt::WA_DeleteOnClose, false);  // this print owns it
    info->hide();
    info->setAutoFillBackground(false);
    info->m_Help1()->hide();

    QPrinter printer(QPrinter::HighResolution);
    const bool printing = m_env.dialogs.print({&printer});

    QPixmap chart;
    if (m_env.mainWindow && m_env.mainWindow->exists())
        if (const auto* overview = dynamic_cast<const GamutChartPage*>(m_env.mainWindow->currentPage()))
            chart = overview->FilledGamut();
    if (!printing) {
        info->close();
        return;
    }

    globals.gPrinting = true;
    QPainter painter(&printer);
    // Points on the page's printable area.
    painter.scale(printer.resolution() / 72.0, printer.resolution() / 72.0);
    const double pageWidth = printer.pageLayout().paintRect(QPageLayout::Point).width();
    const QPixmap logo = logoPicture();
    const PrintPlacement placement = printPlacement(pageWidth, info->size(), logo.size(),
                                                    chart.isNull() ? std::nullopt : std::optional<QSize>(chart.size()));
    // Through a picture: a widget rendered straight onto a printer becomes one bitmap, this way
    // its text stays text on the page.
    QPicture contents;
    {
        QPainter recorder(&contents);
        info->render(&recorder, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    // The page replays a picture at its own resolution: back to points.
    painter.save();
    painter.translate(placement.window);
    painter.scale(double(contents.logicalDpiX()) / printer.logicalDpiX(),
                  double(contents.logicalDpiY()) / printer.logicalDpiY());
    painter.drawPicture(0, 0, contents);
    painter.restore();
    painter.drawPixmap(placement.logo, logo);
    if (placement.chart)
        painter.drawPixmap(*placement.chart, chart, QRectF(chart.rect()));
    painter.end();  // one page: no newPage
    globals.gPrinting = false;
    info->close();
}

bool AppPrinting::DoPageSetup(bool showDialog) { return ui::DoPageSetup(m_env.dialogs, m_state, showDialog); }

void AppPrinting::ClearPrintParms() { ui::ClearPrintParms(m_state); }

}  // namespace zentyr::app
