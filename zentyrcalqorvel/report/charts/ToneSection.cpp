// The tone response section, one block per measured set: the gamma line, the tone curve against
// the reference gammas, the grey ramp's colour temperatures and the tone score.
#include "common/base/NumberFormat.h"
#include "common/texts/Qorvel_Strings1.h"
#include "zentyrcalqorvel/app/Globals.h"
#include "zentyrcalqorvel/engine/MathUtils.h"
#include "zentyrcalqorvel/report/charts/PageComposition.h"
#include "zentyrcalqorvel/report/charts/ReportCharts.h"
#include "zentyrcalqorvel/report/charts/SectionPictures.h"
#include "zentyrcalqorvel/report/charts/ToneCurve.h"
#include "zentyrcalqorvel/report/window/wndReport.h"
#include "zentyrcalqorvel/report/window/wndReportPictures.h"

#include <QCheckBox>

#include <cmath>

namespace zentyr::qorvel {

namespace Qorvel_Strings1 = texts::Qorvel_Strings1;
using chart::XYChart;

namespace {

constexpr size_t kToneScore = 1;
constexpr double kReferenceGamma = 2.2;
constexpr double kScoredSpan = 0.4;

QString format(double value, const char* mask) { return QString::fromStdString(base::formatNumber(value, mask)); }

}  // namespace

// Calls makeChart directly because newChart fixes the width at 600 and sets a default font; here
// the width is 540 and the axes get their font explicitly. The plot rectangle is in chart
// coordinates and has to fit within that width and the given height.
XYChart& ReportCharts::newToneChart(int height, const QRect& plot, const QString& yTitle)
{
    const QString font = DefaultLangFont();
    XYChart& c = makeChart(540, height);
    c.setDropShadow(0xAAAAAA, 5, chart::kSameAsHorizontal, 5);
    c.setBorder(0x000000);
    c.setPlotArea(plot.x(), plot.y(), plot.width(), plot.height(), chart::kTransparent, -1, -1, 0xC0C0C0,
                  chart::kTransparent)
        .setGridColor(0xC0C0C0, 0xC0C0C0, -1, -1);
    for (auto [axis, title] : {std::pair{&c.yAxis(), yTitle}, std::pair{&c.xAxis(), Qorvel_Strings1::IDS_InputRGB()}}) {
        axis->setWidth(3);
        axis->setTitle(title, font, 9, chart::kTextColor);
        axis->setLabelStyle(font, 8, chart::kTextColor, 0);
    }
    return c;
}

// The chart must be complete by now, since the picture is a rendering of it. The logo is painted
// on that picture and is not one of the chart's items.
void ReportCharts::appendTonePicture(XYChart& chart)
{
    QImage picture = chart.makeChartPicture();
    drawCornerLogo(picture, QSize(chart.getWidth(), chart.getHeight()), reportLogo(), 70);
    AppendParagraph(window().ToneText(), 0.2, window().ft(), 0.0, QString(), picture, true);
}

// One call writes one block: the texts and the tone curve, then the grey ramp after a page break
// in the combined document. Each call overwrites the tone score, so the last measured set decides
// it.
void ReportCharts::FillTone(const std::vector<colour::XYZColor>& readings, const QString& title, double presetGamma)
{
    const QString font = DefaultLangFont();
    const auto text = [this](const QString& line) {
        AppendParagraph(window().ToneText(), 0.2, window().ft(), 0.0, line, QImage(), false);
    };

    // 1. Normalised from black to white. Sets too short or too flat to normalise give values
    // that are not numbers, which the charts leave out.
    const int n = int(readings.size()) - 1;
    const double none = std::nan("");
    const double y0 = readings.empty() ? none : readings.front().Y;
    const double yN = readings.empty() ? none : readings.back().Y;
    std::vector<double> x, y;
    // n is the index of the last reading, so an empty set gives -1 and no points, and a single
    // reading gives 0 / 0. Luminances 0.2, 20.2 and 100.2 become y = 0, 20, 100 at x = 0, 50, 100.
    // The last reading is included here, whereas the curve behind CalculateGamma stops one before
    // it.
    for (int i = 0; i <= n; ++i) {
        x.push_back(double(i * 100) / n);
        y.push_back((readings[size_t(i)].Y - y0) / (yN - y0) * 100);
    }
    // A power curve through the same end points and inputs as the measured one, so the two can be
    // compared point by point: gamma 2.2 at half input gives about 21.8. For an empty set the loop
    // does not run and y.front() is not reached.
    const auto reference = [&](double gamma) {
        std::vector<double> r;
        for (int i = 0; i <= n; ++i)
            r.push_back(y.front() + (y.back() - y.front()) * std::pow(double(i) / n, gamma));
        return r;
    };

    // 2, 3. The measured gamma and the gamma line.
    double gamma = 0, fit = 0;
    CalculateGamma(readings, gamma, fit);
    QString gammaLine = Qorvel_Strings1::kMeasuredDisplayGamma() + QLatin1Char(' ') + format(gamma, "#0.0") +
        QStringLiteral(" (") + format(fit, "#0.00") + QLatin1Char(')');
    // With a preset of 0 the line ends after the measured gamma, and no preset curve is drawn
    // further down.
    if (presetGamma > 0)
        gammaLine += QString(14, QLatin1Char(' ')) + Qorvel_Strings1::kDisplayPresetGamma() + QLatin1Char(' ') +
            format(presetGamma, "#0.0");

    // 4. The heading only when the tone section opens the report; any other block starts a page.
    if (!m_globals.gbFirstPage) {
        // Set here because this path does not go through startSection; the next section or tone
        // block then starts with a page break.
        m_globals.gbFirstPage = true;
        QString heading = Qorvel_Strings1::kLuminanceResponseTest();
        // Removes the first colon wherever it stands in the text; indexOf gives -1 when there is
        // none.
        const qsizetype colon = heading.indexOf(QLatin1Char(':'));
        if (colon >= 0)
            heading.remove(colon, 1);
        text(heading);
    } else {
        window().ft()->setPageBreak();
    }

    // 5-7.
    if (!title.isEmpty())
        text(title);
    text(gammaLine);
    text(Qorvel_Strings1::kToneResponse());

    // 8. The tone curve against the ticked reference gammas and the display's preset.
    XYChart& tone = newToneChart(540, QRect(50, 20, 470, 470), Qorvel_Strings1::IDS_OutputLuminance());
    tone.xAxis().setLinearScale(0, 100, 10);
    tone.yAxis().setLinearScale(0, 100, 10);
    tone.addLegend(55, 25, false, font, 9);
    // The x data places the points at their input percentages. It has to be as long as the values,
    // which holds because the measured and reference curves both run over 0 to n.
    const auto curve = [&](const std::vector<double>& values, chart::Colour colour, const QString& name, int width) {
        chart::Layer& layer = tone.addSplineLayer(values, colour, name);
        layer.setLineWidth(width);
        layer.setXData(x);
    };
    const QString gammaName = Qorvel_Strings1::kGamma();
    // The boxes are read while the section is drawn, so ticking one later does not change a
    // picture already appended.
    if (window().gamma18chkbx()->isChecked())
        curve(reference(1.8), 0x00FF00, gammaName + QStringLiteral(" 1.8"), 1);
    if (window().gamma22chkbx()->isChecked())
        curve(reference(2.2), 0x00FFFF, gammaName + QStringLiteral(" 2.2"), 1);
    curve(y, 0x000000, Qorvel_Strings1::IDS_Measured(), 3);
    if (presetGamma != 0)
        curve(reference(presetGamma), 0xFF0000, Qorvel_Strings1::kPreferenceGamma(), 1);
    appendTonePicture(tone);

    // 9-11. The grey ramp on the next page: the temperature of each grey above black.
    window().ft()->setPageBreak();
    // The break above affects the combined document alone, while this heading goes to the tone
    // page as well.
    text(Qorvel_Strings1::IDS_GrayRamp());
    const MathUtils math;
    std::vector<double> inputs, temperatures;
    // Point k uses reading k + 1, which leaves out the black at index 0: with five readings the
    // inputs are 25, 50, 75 and 100. Fewer than two readings give no points.
    for (int k = 0; k < n; ++k) {
        inputs.push_back(double((k + 1) * 100) / n);
        temperatures.push_back(double(math.ColorTemperature(readings[size_t(k) + 1])));
    }
    XYChart& ramp = newToneChart(270, QRect(55, 20, 465, 200), Qorvel_Strings1::kKelvin());
    chart::Layer& layer = ramp.addSplineLayer(temperatures, 0x000000, QString());
    layer.setLineWidth(3);
    layer.setXData(inputs);
    layer.getDataSet(0)->setDataSymbol(7, 9, 0x000000, -1, 1);
    // The temperature axis fits itself to the data, while the input axis is fixed at 0 to 100 to
    // match the tone curve, although the first point lies above 0.
    ramp.yAxis().setAutoScale(0, 0, 0);
    ramp.xAxis().setLinearScale(0, 100, 0);
    appendTonePicture(ramp);

    // 12. Full marks at 2.2, none from 0.4 away.
    const double off = std::min(std::abs(gamma - kReferenceGamma), kScoredSpan);
    // A gamma of 2.1 is off by 0.1 and scores 0.3 / 0.4 * 5 = 3.75. The cap on the distance keeps
    // the score from going below 0, and the gamma of 0 left by too few readings scores 0.
    window().mMonitorRating[kToneScore] = (kScoredSpan - off) / kScoredSpan * 5;
}

}  // namespace zentyr::qorvel
