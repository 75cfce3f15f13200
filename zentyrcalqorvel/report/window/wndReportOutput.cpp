// The report taken out of the program: the printed pages' decoration, saving the report
// document, the RTF export, printing and the opt-in upload.
#include "zentyrcalqorvel/report/window/wndReport.h"

#include "common/base/Utils.h"
#include "common/base/WholeFile.h"
#include "common/net/ShareInfo.h"
#include "common/texts/Qorvel_Strings1.h"
#include "common/texts/wndReport.h"
#include "common/ui/DialogService.h"
#include "common/ui/FileType.h"
#include "common/ui/PageSetup.h"
#include "zentyrcalqorvel/app/Globals.h"
#include "zentyrcalqorvel/app/QorvelIdentity.h"
#include "zentyrcalqorvel/report/window/wndReportPictures.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <cmath>
#include <optional>

namespace zentyr::qorvel {

namespace Qorvel_Strings1 = texts::Qorvel_Strings1;

namespace {

int whole(double value) { return int(std::trunc(value)); }

QStringList filterOf(const QString& name, const QString& extension)
{
    ui::FileType type;
    type.Name = name;
    type.Extensions = QLatin1Char('.') + extension;
    return ui::FileTypeRegistry::instance().dialogFilters(type.toText());
}

// Written whole or not at all: an earlier file of that name survives a failed write.
std::optional<QString> writeWhole(const QString& path, const QByteArray& data)
{
    if (const auto failure = base::replaceFileWhole(path, data))
        return failure->reason;
    return std::nullopt;
}

}  // namespace

// Adds logo, title, page number and footer to a printed page. Text, logo and margin grow with s,
// while positions are taken from the device's width and height, so the right and bottom parts
// follow the paper size.
void wndReport::ft_PostPageDraw(QPainter& g, int page, bool printing, double s)
{
    if (!printing)
        return;
    QFont font(QStringLiteral("System"));
    // QFont needs a pixel size above zero, hence the floor of 1 for a tiny s; s = 4 gives 48.
    font.setPixelSize(std::max(1, int(std::lround(12 * s))));
    g.setFont(font);
    g.setPen(Qt::black);
    // Measured for the painter's device, whose resolution can differ from the screen's; it has to
    // come after setFont.
    const QFontMetricsF metrics(g.font(), g.device());
    const int W = g.device()->width(), H = g.device()->height();
    const int m = whole(10 * s);
    // The added 1 makes up for the fraction cut off: 120.4 becomes 121, so heightOf, given this
    // width, does not wrap the text onto a second line.
    const auto widthOf = [&metrics](const QString& text) { return whole(metrics.horizontalAdvance(text) + 1); };
    const auto heightOf = [&metrics](const QString& text, int wrap) {
        return metrics.boundingRect(QRectF(0, 0, wrap, 1e6), Qt::TextWordWrap, text).height();
    };

    // The logo at the top right; its 10 is in device pixels.
    const QImage& logo = reportLogo();
    const int wL = whole(logo.width() * s / 2), hL = whole(logo.height() * s / 2);
    g.drawImage(QRect(W - (wL + m), m - 10, wL, hL), logo, logo.rect());

    const QString title = Qorvel_Strings1::kQorvelscope();
    const int tW = widthOf(title);
    const int tH = whole(heightOf(title, tW));
    // The point given to drawText is the baseline, so the title stands on 2 * m and the rule lies
    // a full text height below that.
    g.drawText(QPointF(m, 2 * m), title);
    g.drawLine(QPointF(m, 2 * m + tH), QPointF(W - m, 2 * m + tH));

    const QString number = QStringLiteral("p. ") + QString::number(page + 1);
    const int pW = widthOf(number);
    // Adding the ascent below turns the top of the text into its baseline. With H 3300, m 40 and a
    // text height of 60, A is 140 and the number runs from 3160 to 3220.
    const int A = whole(heightOf(number, pW) + 2 * m);
    g.drawText(QPointF(W - (pW + m), H - A + metrics.ascent()), number);

    const QDate date = m_wiring.today ? m_wiring.today() : QDate::currentDate();
    const QString footer = Qorvel_Strings1::kDisplayName() + QLatin1Char(' ') +
        (m_wiring.globals ? m_wiring.globals->Displayname : QString()) + QString(12, QLatin1Char(' ')) +
        Qorvel_Strings1::kDate() + QLatin1Char(' ') +
        QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day());
    const int fW = widthOf(footer);
    const int A2 = whole(heightOf(footer, fW) + 2 * m);
    g.drawText(QPointF(m, H - A2 + metrics.ascent()), footer);
    // With H 3300, m 40 and A2 140 the rule is at 3110, 50 above the top of the footer; the 10 is
    // not scaled by s.
    const int y = H - (m + A2 + 10);
    g.drawLine(QPointF(m, y), QPointF(W - m, y));
}

void wndReport::reportFailure(const QString& summary, const QString& file, const QString& reason)
{
    ui::MessageRequest request;
    request.message = summary + QLatin1Char('\n') + file + QLatin1Char('\n') + reason;
    m_wiring.dialogs->message(request);
}

// Takes over a finished report, offers to save it, fills the pages and, if sharing is switched on,
// uploads it. Cancelling the save dialog skips only the writing.
void wndReport::SaveAndShowReport(const QDomDocument& report, const QString& displayName)
{
    mReportXML() = report;  // the same document: QDomDocument copies share it
    // A copy, because ValidateFileName changes its argument; the extension is added afterwards and
    // is not part of what is checked.
    QString name = displayName;
    base::Utils::ValidateFileName(name);
    name += QStringLiteral(".xml");
    const base::Result<QString> folder =
        GetFolderItemForQorvelReports(QStringLiteral("Orvanta"), GetApplicationNameForQorvelPrefsFolder());
    ui::SaveFileRequest request;
    request.directory = folder ? folder.value() : QString();
    request.suggestedName = name;
    request.fileTypes = filterOf(QStringLiteral("XML"), QStringLiteral("xml"));
    const ui::SaveFileAnswer answer = m_wiring.dialogs->saveFile(request);
    // A report that cannot be written is said so; the pages and the upload still follow, so
    // the run's results can be read, printed and exported.
    if (!answer.file.isEmpty())
        if (const std::optional<QString> failure = writeWhole(answer.file, mReportXML().toByteArray(-1)))
            reportFailure(texts::wndReport::kReportCouldNotBeSaved(), answer.file, *failure);
    (void)FillAll(ReportFlags::all());

    Globals* globals = m_wiring.globals;
    if (!globals || !globals->gNewPrefs || !m_wiring.reports ||
        !globals->gNewPrefs->GetValueBoolean(QStringLiteral("shareInformation")))
        return;
    std::optional<plugins::GammaObject> gamma;
    try {
        if (globals->gGamma)
            gamma.emplace(globals->gammaObject());
    } catch (...) {
        // A display that cannot be had: the report names none.
    }
    // Without a gGamma, or when gammaObject threw, gamma is empty and null is passed. The result
    // of SendXML is dropped, so a failed upload shows no message here.
    m_wiring.reports->WriteFile(gamma ? &*gamma : nullptr, QStringLiteral("Qorvel"), &mReportXML());
    (void)m_wiring.reports->SendXML(m_wiring.reports->FindXML(), false);
}

void wndReport::wholeCombined()
{
    // A switch refills only its sections, and the combined document with them: printed then,
    // the report would lack the others.
    if (!m_combinedPartial)
        return;
    (void)FillAll(ReportFlags::all());
    recomposeShownSection();
    // Cleared last, so the flag ends up false whatever the refill and the recompose do to it.
    m_combinedPartial = false;
}

void wndReport::SaveReports()
{
    ui::SaveFileRequest request;
    request.suggestedName = QStringLiteral("QA_Reports.rtf");
    request.fileTypes = filterOf(QStringLiteral("text/rtf"), QStringLiteral("rtf"));
    const ui::SaveFileAnswer answer = m_wiring.dialogs->saveFile(request);
    if (answer.file.isEmpty())
        return;
    QString path = answer.file;
    // Compared without regard to case: "a.RTF" is kept, "a.txt" becomes "a.txt.rtf".
    if (path.right(4).toUpper() != QStringLiteral(".RTF"))
        path += QStringLiteral(".rtf");
    showWaitPointer();
    const std::optional<QString> failure = writeWhole(path, ft()->getDoc().getRTF().toUtf8());
    // Restored before the failure message, so the dialog does not appear under the wait pointer.
    showArrowPointer();
    if (failure)
        reportFailure(texts::wndReport::kReportCouldNotBeExported(), path, *failure);
}

void wndReport::PrintReports()
{
    ui::PrintParms ownSetup;
    // A shared set-up is changed in place, so the next print starts from it; without one the
    // choices last for this call only.
    ui::PrintParms& setup = m_wiring.printSetup ? *m_wiring.printSetup : ownSetup;
    // A false result skips the printing but not the refill at the end, which runs either way.
    if (ui::DoPageSetup(*m_wiring.dialogs, setup, true)) {
        wholeCombined();
        QPrinter printer(QPrinter::HighResolution);
        if (setup.fPrintSetup)
            printer.setPageLayout(*setup.fPrintSetup);
        ui::PrintRequest request;
        request.printer = &printer;
        // A declined print dialog ends the condition before ft is printed, so the message appears
        // only when the printing itself returns false.
        if (m_wiring.dialogs->print(request) && !ft()->print(printer, -1, -1))
            reportFailure(texts::wndReport::kReportCouldNotBePrinted(), printer.outputFileName(),
                          QStringLiteral("The printer could not be started."));
    }
    (void)FillAll(ReportFlags::all());
    recomposeShownSection();
}

}  // namespace zentyr::qorvel
