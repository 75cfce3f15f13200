// The tone response section: its lines, the tone curve against the reference gammas, the grey
// ramp, the page rule of its blocks and the tone score.
#include "tests/zentyrcalqorvel/report/charts/ChartsFixture.h"

#include <QChart>
#include <QCheckBox>
#include <QLegendMarker>
#include <QSplineSeries>

#include <cmath>

namespace zentyr::qorvel::testing {
namespace {

using colour::XYZColor;

XYZColor grey(double Y) { return XYZColor{0.9505 * Y, Y, 1.089 * Y}; }

// Turns a list of luminances into neutral readings, in the same order from black to white.
std::vector<XYZColor> readings(const std::vector<double>& luminances)
{
    std::vector<XYZColor> list;
    for (const double Y : luminances)
        list.push_back(grey(Y));
    return list;
}

// Nine levels of a pure power law.
std::vector<XYZColor> powerRamp(double gamma)
{
    // Level i has luminance 100 × (i / 8)^gamma, so black is exactly 0 and white exactly 100
    // whatever the gamma. No offset disturbs the power law, and the measured gamma should come
    // back as the one passed in.
    std::vector<double> Y;
    for (int i = 0; i <= 8; ++i)
        Y.push_back(100 * std::pow(i / 8.0, gamma));
    return readings(Y);
}

// Starts with the first-page flag cleared, so the first tone block of a test opens the report. Its
// helpers look into the charts made by the latest FillTone call.
class ToneTest : public ChartsTest {
protected:
    ToneTest() { globals.gbFirstPage = false; }
    // FillTone draws the tone curve first and the grey ramp after it. The tone chart is therefore
    // the last but one, and this holds only until another chart is made.
    chart::XYChart& toneChart() { return *charts->previousChart(); }
    // Gives null when no series has the name or when it is not a spline, so a test can also use it
    // to check that a curve is absent.
    QSplineSeries* series(const QString& name)
    {
        for (QAbstractSeries* s : toneChart().qtChart()->series()) {
            if (s->name() == name)
                return qobject_cast<QSplineSeries*>(s);
        }
        return nullptr;
    }
    QStringList seriesNames()
    {
        QStringList names;
        for (QAbstractSeries* s : toneChart().qtChart()->series())
            names << s->name();
        return names;
    }
    static QStringList lines(report::ReportText& text)
    {
        QStringList found;
        for (QTextBlock b = text.document()->begin(); b.isValid(); b = b.next()) {
            // A picture stands in the text as a single object replacement character. Such blocks
            // and empty ones are left out, so only readable lines remain.
            if (!b.text().isEmpty() && b.text() != QString(QChar::ObjectReplacementCharacter))
                found << b.text();
        }
        return found;
    }
};

TEST_F(ToneTest, EqualStepsLieOnTheDiagonal)
{
    // The black of 0.5 is taken off and the rest divided by the range up to white, here 200. Level
    // 3 becomes 75 / 200 = 37.5 %, the same as its input of 3 × 12.5 %, which puts every point on
    // the diagonal.
    std::vector<double> Y;
    for (int i = 0; i <= 8; ++i)
        Y.push_back(0.5 + 25 * i);
    window->gamma18chkbx()->setChecked(true);
    window->gamma22chkbx()->setChecked(true);
    charts->FillTone(readings(Y), QStringLiteral("Standard"), 0);
    QSplineSeries* measured = series(QStringLiteral("Measured"));
    ASSERT_NE(measured, nullptr);
    ASSERT_EQ(measured->count(), 9);
    for (int i = 0; i <= 8; ++i) {
        EXPECT_NEAR(measured->at(i).x(), 12.5 * i, 1e-9);
        EXPECT_NEAR(measured->at(i).y(), 12.5 * i, 1e-9);
    }
    EXPECT_EQ(measured->pen().width(), 3);
    QSplineSeries* g18 = series(QStringLiteral("Gamma 1.8"));
    QSplineSeries* g22 = series(QStringLiteral("Gamma 2.2"));
    ASSERT_TRUE(g18 && g22);
    // The reference curves have a point at each input level: index 1 is 12.5 %, where 0.125^1.8 =
    // 2.37 %, and index 4 is 50 %, where 0.5^1.8 = 28.72 %.
    EXPECT_NEAR(g18->at(1).y(), 2.37, 0.005);
    EXPECT_NEAR(g18->at(4).y(), 28.72, 0.005);
    EXPECT_NEAR(g22->at(1).y(), 1.03, 0.005);
    EXPECT_NEAR(g22->at(4).y(), 21.76, 0.005);
    // The mask removes the alpha byte that rgb() puts in front of the colour.
    EXPECT_EQ(g18->pen().color().rgb() & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(g22->pen().color().rgb() & 0xFFFFFF, 0x00FFFFu);
    EXPECT_EQ(seriesNames(), (QStringList{"Gamma 1.8", "Gamma 2.2", "Measured"}));
    EXPECT_EQ(toneChart().getWidth(), 540);
    EXPECT_EQ(toneChart().getHeight(), 540);
}

TEST_F(ToneTest, GridLinesStandAtTheirValues)
{
    // The plot area runs from 20 to 490: the 50 % line at 255, the 50 % input at 285.
    charts->FillTone(powerRamp(2.2), QString(), 0);
    // Picture 0 is the tone chart, ahead of the grey ramp. Both grid points are away from the
    // curves, which are near the bottom at x = 60 and far below row 100 at the middle input. The
    // last check, seven rows lower, shows that the grey is a line and not the background.
    const QImage picture = window->ToneText()->picture(0);
    EXPECT_EQ(picture.pixel(60, 255) & 0xFFFFFF, 0xC0C0C0u);
    EXPECT_EQ(picture.pixel(285, 100) & 0xFFFFFF, 0xC0C0C0u);
    EXPECT_NE(picture.pixel(60, 262) & 0xFFFFFF, 0xC0C0C0u);
}

TEST_F(ToneTest, ClearedBoxesLeaveTheMeasuredCurve)
{
    // Set explicitly, so the test does not depend on the state the boxes start in.
    window->gamma18chkbx()->setChecked(false);
    window->gamma22chkbx()->setChecked(false);
    charts->FillTone(powerRamp(2.2), QString(), 0);
    EXPECT_EQ(seriesNames(), QStringList{"Measured"});
    // Counts only visible markers, since the legend may also hold entries that are not shown.
    int shown = 0;
    for (QLegendMarker* marker : toneChart().qtChart()->legend()->markers())
        shown += marker->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

TEST_F(ToneTest, GammaLineAndScore)
{
    struct Case {
        const char* name;
        std::vector<XYZColor> readings;
        QString gamma;
        double score;
    };
    // A gamma of 2.2 earns the full 5, 2.0 earns 2.5, and 0.5 off in either direction earns 0. Too
    // few readings give a gamma of 0.0 and also score 0. The -1 in the first case means that its
    // score is not checked.
    const Case cases[] = {
        {"measured", readings({0.2, 1.5, 5.3, 11.9, 21.4, 33.8, 49.9, 69.0, 92.0}), "2.1 (0.00)", -1},
        {"2.2", powerRamp(2.2), "2.2 (0.00)", 5},
        {"2.0", powerRamp(2.0), "2.0 (0.00)", 2.5},
        {"1.7", powerRamp(1.7), "1.7 (0.00)", 0},
        {"2.7", powerRamp(2.7), "2.7 (0.00)", 0},
        {"a single reading", readings({40}), "0.0 (0.00)", 0},
        {"no readings", {}, "0.0 (0.00)", 0},
    };
    for (const Case& c : cases) {
        charts->FillTone(c.readings, QString(), 0);
        // The text document keeps the blocks of all earlier calls, so the line of the current case
        // is the last one that matches.
        const QStringList shown = lines(*window->ToneText()).filter(QStringLiteral("Measured Display Gamma"));
        EXPECT_EQ(shown.last(), QStringLiteral("Measured Display Gamma: ") + c.gamma) << c.name;
        if (c.score >= 0) {
            EXPECT_NEAR(window->mMonitorRating[1], c.score, 1e-12) << c.name;
        }
    }
}

TEST_F(ToneTest, PresetGammaOfFirstGenerationReports)
{
    charts->FillTone(powerRamp(2.2), QStringLiteral("sRGB"), 2.4);
    EXPECT_EQ(lines(*window->ToneText()).value(2),
              QStringLiteral("Measured Display Gamma: 2.2 (0.00)") + QString(14, QLatin1Char(' ')) +
                  QStringLiteral("Display Preset Gamma: 2.4"));
    QSplineSeries* preset = series(QStringLiteral("Preference Gamma"));
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(preset->pen().color().rgb() & 0xFFFFFF, 0xFF0000u);

    // A preset gamma of 0 means there is none, so both the curve and the words have to be missing
    // from the new block.
    charts->FillTone(powerRamp(2.2), QStringLiteral("sRGB"), 0);
    EXPECT_EQ(series(QStringLiteral("Preference Gamma")), nullptr);
    EXPECT_FALSE(lines(*window->ToneText()).last().contains(QStringLiteral("Preset")));
}

TEST_F(ToneTest, BlocksOfAReport)
{
    // Opening the report: the heading once, every later block on a new page.
    charts->FillTone(powerRamp(2.2), QStringLiteral("Standard"), 0);
    // An empty name adds no line, so the second call's lines begin directly with its gamma.
    charts->FillTone(powerRamp(2.0), QString(), 0);
    EXPECT_EQ(lines(*window->ToneText()),
              (QStringList{"Tone Response Test", "Standard", "Measured Display Gamma: 2.2 (0.00)", "Tone Response",
                           "Gray Ramp", "Measured Display Gamma: 2.0 (0.00)", "Tone Response", "Gray Ramp"}));
    // Each call adds two blocks, the tone curve and the grey ramp. Of the four blocks all but the
    // first start a new page, which makes three breaks, and only in the combined document.
    EXPECT_EQ(pageBreaks(*window->ft()), 3);
    EXPECT_EQ(pageBreaks(*window->ToneText()), 0);
    EXPECT_EQ(window->ToneText()->pictureCount(), 4);
    // Two calls scoring 5 and 2.5 leave 2.5, not their mean of 3.75.
    EXPECT_DOUBLE_EQ(window->mMonitorRating[1], 2.5);

    // After the gamut section: no heading at all, each block on a new page.
    window->ToneText()->setText(QString());
    // Both documents and the flag are reset, so the counts below start from a fresh report.
    window->ft()->setText(QString());
    globals.gbFirstPage = false;
    // The gamut section now opens the report and sets the flag. All four tone blocks that follow
    // need a break, hence 4 where the first half of this test had 3.
    charts->FillGamut({}, grey(20), grey(60), grey(10), grey(100));
    charts->FillTone(powerRamp(2.2), QStringLiteral("A"), 0);
    charts->FillTone(powerRamp(2.0), QStringLiteral("B"), 0);
    EXPECT_EQ(lines(*window->ToneText()).mid(0, 2), (QStringList{"A", "Measured Display Gamma: 2.2 (0.00)"}));
    EXPECT_EQ(pageBreaks(*window->ft()), 4);
    EXPECT_DOUBLE_EQ(window->mMonitorRating[1], 2.5);
}

TEST_F(ToneTest, GreyRampOfTheLevelsAboveBlack)
{
    std::vector<XYZColor> r = powerRamp(2.2);
    // Blanks one level in the middle of the ramp to see whether it is skipped or plotted.
    r[3] = XYZColor{0, 0, 0};
    charts->FillTone(r, QString(), 0);
    chart::XYChart& ramp = lastChart();
    EXPECT_EQ(ramp.getHeight(), 270);
    const auto all = ramp.qtChart()->series();
    ASSERT_EQ(all.size(), 1);
    auto* line = qobject_cast<QSplineSeries*>(all.front());
    // Nine levels less the black one leave eight points, so index k belongs to level k + 1 and
    // runs from 12.5 % to 100 %. The blanked level 3 is at index 2: it keeps its place with a
    // height of 0, so the points after it do not shift.
    ASSERT_EQ(line->count(), 8);
    EXPECT_DOUBLE_EQ(line->at(0).x(), 12.5);
    EXPECT_DOUBLE_EQ(line->at(7).x(), 100);
    EXPECT_EQ(line->at(2).y(), 0);  // the level without light
    EXPECT_GT(line->at(0).y(), 6000);
    EXPECT_TRUE(line->pointsVisible());
    EXPECT_EQ(line->markerSize(), 9);
}

}  // namespace
}  // namespace zentyr::qorvel::testing
