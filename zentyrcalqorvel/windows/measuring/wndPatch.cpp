/*
 * Paints the test pictures over the display under test and tells the sensor check where to look
 * and which colour to expect. The tests set the public fields, then call Refresh, which repaints
 * synchronously and waits if paintEvent asked for it. paintEvent and sensorSpot test the mode
 * flags in the same order and share cell() and deviceColour(), so a change to one must be matched
 * in the other. onScreen passes that spot to m_showing, which can repaint without the settle wait.
 */
#include "zentyrcalqorvel/windows/measuring/wndPatch.h"

#include "common/base/NumberFormat.h"
#include "common/texts/Qorvel_Strings1.h"
#include "common/ui/DialogContext.h"
#include "common/ui/MeasuringLayout.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QFontMetricsF>
#include <QPainter>

#include <chrono>
#include <cmath>

namespace zentyr::qorvel {
namespace {

using namespace ui::builder;

constexpr Binding<wndPatch> kBindings[] = {
    on(kWindow, Event::Open, &wndPatch::Event_Open),
};
const DeclareWindow kDeclared{declare("wndPatch", &kFullScreenSpec, {}, kBindings)};

QString number(double value, const char* mask) { return QString::fromStdString(base::formatNumber(value, mask)); }

// A difference from a centre cell that read no light has no number: a dash, without "%".
QString difference(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("\u2014");
    return number(value, "#0.0") + QLatin1Char('%');
}

}  // namespace

wndPatch::wndPatch(const TestWindowServices& services) : FullScreenTestWindow(services)
{
    setObjectName(QStringLiteral("wndPatch"));
    build(*this, services.context->build, kFullScreenSpec, {}, kBindings);
    UpdateNSColorSpace();
}

void wndPatch::Event_Open()
{
    coverDisplayUnderTest();
    UpdateNSColorSpace();  // now that the window is on the display under test
    // Of the two colours just this one is reset on opening; patchcolorNS and the mode flags keep
    // their values.
    patchcolor = {};
}

void wndPatch::UpdateNSColorSpace()
{
    // Emptied first, so that without a source no earlier display's space remains.
    m_colorspace.reset();
    if (m_services.colourSpace)
        m_colorspace = m_services.colourSpace(*this);
}

void wndPatch::Refresh()
{
    // Cleared so that an earlier paint does not count. repaint() runs paintEvent before returning;
    // if it paints nothing, as on a hidden window, the flag stays false and there is no wait.
    m_settleAfterPaint = false;
    repaint();
    if (!m_settleAfterPaint)
        return;
    m_settleAfterPaint = false;
    // App.AllowEventsFor(5): the picture settles before the test's own delay starts.
    const auto settle =
        std::chrono::duration_cast<system::Clock::Duration>(std::chrono::duration<double>(kSettleTicks / 60.0));
    // 5 / 60.0 is about 83 ms; an integer division would give 0 and no wait.
    m_services.waitClock()->wait(settle);
}

bool wndPatch::onScreen() { return m_showing.shown(sensorSpot()); }

std::optional<ui::PatchSpot> wndPatch::sensorSpot() const
{
    // The middle cell shows the patch colour, not the contrast: row 1 + column 1 is even.
    if (checkboard)
        return ui::PatchSpot{mapToGlobal(cell(1, 1, 3).center()), deviceColour(patchcolorNS)};
    if (uniformity) {
        // Guards the division and the modulo below; paintUniformity lights no cell in this case
        // either.
        if (patchline < 1)
            return std::nullopt;
        // Cells count from 0 along the rows: patchnumber 5 with patchline 3 is column 2, row 1.
        const QRect lit = cell(patchnumber % patchline, patchnumber / patchline, patchline);
        return ui::PatchSpot{mapToGlobal(lit.center()), deviceColour(patchcolorNS)};
    }
    if (showuniformityresult)
        return std::nullopt;
    const PatchColour& colour = m_services.currentThread() == 6 ? patchcolor : patchcolorNS;
    return ui::PatchSpot{ui::measuring::sensorSpotOn(QRect(mapToGlobal(QPoint(0, 0)), size())), deviceColour(colour)};
}

int wndPatch::deviceCode(double component)
{
    if (!(component > 0))
        return 0;  // NaN too
    if (component >= 1)
        return 255;
    // 0.5 gives 127.5, which rounds to 128.
    return qRound(component * 255);
}

QColor wndPatch::deviceColour(const PatchColour& colour)
{
    return QColor(deviceCode(colour.red), deviceCode(colour.green), deviceCode(colour.blue));
}

QRect wndPatch::cell(int column, int row, int lines) const
{
    // No lines, no grid: nothing to divide the window into.
    if (lines < 1)
        return {};
    // In a 1000 x 800 window with 3 lines, cw is 333 and ch 266: row 0 starts at y = 2, row 2 ends
    // at 800, and column 2 ends at 999.
    const int cw = width() / lines, ch = height() / lines;
    return {column * cw, height() - (lines - row) * ch, cw, ch};
}

void wndPatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (checkboard) {
        paintCheckerboard(painter);
        m_settleAfterPaint = true;
    } else if (uniformity) {
        paintUniformity(painter);
        m_settleAfterPaint = true;
    } else if (showuniformityresult) {
        // The flag stays unset here and for the plain patch, so Refresh returns without waiting.
        paintResults(painter);
    } else {
        const PatchColour& colour = m_services.currentThread() == 6 ? patchcolor : patchcolorNS;
        painter.fillRect(rect(), deviceColour(colour));
    }
}

void wndPatch::paintCheckerboard(QPainter& painter) const
{
    // Only the red component decides; at exactly 0.5 the contrast is white.
    const QColor contrast = patchcolorNS.red > 0.5 ? QColor(0, 0, 0) : QColor(255, 255, 255);
    const QColor patch = deviceColour(patchcolorNS);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            painter.fillRect(cell(column, row, 3), (row + column) % 2 == 0 ? patch : contrast);
}

void wndPatch::paintUniformity(QPainter& painter) const
{
    // Black goes down first, so the strips outside the grid and the unlit cells are covered.
    painter.fillRect(rect(), Qt::black);
    if (patchline >= 1)
        painter.fillRect(cell(patchnumber % patchline, patchnumber / patchline, patchline), deviceColour(patchcolorNS));
}

QStringList wndPatch::resultLines(int i) const
{
    namespace Qorvel_Strings1 = texts::Qorvel_Strings1;
    // i indexes nine-element arrays unchecked, so it must lie from 0 to 8. The IRE line is the
    // same for every cell.
    return {Qorvel_Strings1::kMeasuredValue() + QLatin1Char(' ') + number(measuredluminance[i], "#0"),
            Qorvel_Strings1::kDifferencePercentage() + QLatin1Char(' ') + difference(differencepercentage[i]),
            Qorvel_Strings1::kIRE() + QLatin1Char(' ') + QString::number(IREpercentage) + QLatin1Char('%')};
}

void wndPatch::paintResults(QPainter& painter) const
{
    painter.fillRect(rect(), Qt::black);
    if (patchline < 1)
        return;
    QFont font = this->font();  // "System"
    font.setPixelSize(18);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QFontMetricsF metrics(font);
    // Both divisions are between integers and cut the fraction before the result becomes a double:
    // 1000 / 3 gives 333.
    const double cellW = width() / patchline, cellH = height() / patchline;
    for (int i = 0; i < 9; ++i) {
        const int column = i % patchline, row = i / patchline;
        const QStringList lines = resultLines(i);
        for (int k = 0; k < lines.size(); ++k) {
            const double textHeight = metrics.height();
            const double x = (cellW - metrics.horizontalAdvance(lines[k])) / 2 + column * cellW;
            // Centres the block of three lines: with cellH 266 and a text height of 20, row 0 has
            // its lines at 103, 123 and 143. Rows are measured from the top here, unlike the
            // bottom-anchored cell().
            const double y = (cellH - 3 * textHeight) / 2 + row * cellH + k * textHeight;
            // The position is the line's top; QPainter writes on the baseline.
            painter.drawText(QPointF(x, y + metrics.ascent()), lines[k]);
        }
    }
}

}  // namespace zentyr::qorvel
