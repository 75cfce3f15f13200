// The screen uniformity section: the block's title, table and contour map for colour and
// luminance, the cell labels, the page rule and the two uniformity scores.
#include "common/colour/ColorSpaces.h"
#include "tests/zentyrcalqorvel/report/charts/ChartsFixture.h"
#include "zentyrcalqorvel/report/charts/SectionPictures.h"
#include "zentyrcalqorvel/report/window/wndReportPictures.h"

#include <cmath>

namespace zentyr::qorvel::testing {
namespace {

using colour::XYZColor;

// Runs FillUniformity on made-up screen cells and reads back what it leaves in the report window,
// in its charts and in the two score slots. The cells are mostly built with one chromaticity and
// varying luminance, with fromxyY turning xyY into XYZ, so y must not be zero. Each call produces
// the table chart first and the contour map second, so cellTable reads the previous chart while
// layer and labels read the last one. Those charts and scores describe the latest call only, so
// each check has to come before the next call.
XYZColor fromxyY(double x, double y, double Y) { return XYZColor{x * Y / y, Y, (1 - x - y) * Y / y}; }

std::vector<XYZColor> cellsOf(const std::vector<double>& luminances)
{
    std::vector<XYZColor> cells;
    for (const double Y : luminances)
        cells.push_back(fromxyY(0.3127, 0.3290, Y));
    return cells;
}

class UniformityTest : public ChartsTest {
protected:
    // A cleared flag stands for a report that has no block yet; FillUniformity sets it, and a
    // block added after that starts with a page break.
    UniformityTest() { globals.gbFirstPage = false; }
    // Gives the first layer of that kind on the last chart, or nullptr if the chart has none.
    chart::Layer* layer(chart::Layer::Kind kind)
    {
        for (const auto& l : lastChart().layers()) {
            if (l->kind() == kind)
                return l.get();
        }
        return nullptr;
    }
    // Reads the texts of the nine map points in cell order. It needs a map with a scatter layer,
    // so it is called only after a fill.
    QStringList labels()
    {
        QStringList texts;
        chart::Layer* points = layer(chart::Layer::Kind::Scatter);
        for (int i = 0; i < 9; ++i)
            texts << points->dataLabel(i, 0);
        return texts;
    }
    chart::Table& cellTable() { return *charts->previousChart()->tables().front(); }
};

TEST_F(UniformityTest, ColourAndLuminanceBlocksDiffer)
{
    // The maximum of 100 is in the first cell and all nine map cells are filled, so both kinds of
    // block have differences to draw.
    const auto cells = cellsOf({100, 90, 80, 95, 100, 85, 70, 75, 60});
    struct Case {
        bool colour;
        QString title, firstHeader, scaleTitle;
        QRgb grid, label;
        int levels;
        double upper;
        const QImage* logo;
    };
    const Case cases[] = {
        {true, "Color Uniformity for Brightness 100%", "Color (Lab)", "DeltaE To Closest", 0xC0C0C0, 0x808080, 20, 10,
         &invertedLogo()},
        {false, "Luminance Uniformity for Brightness 100%", "Luminance (cd/m2)", "Difference To Maximum", 0x000000,
         0x000000, 25, 25, &reportLogo()},
    };
    for (const Case& c : cases) {
        // Empties the text left by the case before, so that the first block, picture 1 and the
        // count of two pictures belong to this case alone.
        window->UniformityText()->setText(QString());
        charts->FillUniformity(QStringLiteral("Uniformity for Brightness 100%"), cells, c.colour);
        EXPECT_EQ(window->UniformityText()->document()->firstBlock().text(), c.title);
        EXPECT_EQ(cellTable().text(1, 0), c.firstHeader);
        EXPECT_EQ(charts->previousChart()->getWidth(), 600);
        EXPECT_EQ(charts->previousChart()->getHeight(), cellTable().getHeight() + 1);

        chart::XYChart& map = lastChart();
        EXPECT_EQ(QSize(map.getWidth(), map.getHeight()), QSize(640, 440));
        EXPECT_EQ(map.plot().m_horizontalGrid, chart::Colour(c.grid));
        EXPECT_EQ(map.plot().m_verticalGrid, chart::Colour(c.grid));
        chart::Layer* contour = layer(chart::Layer::Kind::Contour);
        ASSERT_NE(contour, nullptr);
        EXPECT_EQ(map.plot().m_gridBefore, contour);
        // The nine cells become a grid of 25 heights, not nine.
        EXPECT_EQ(contour->zData().size(), 25u);
        const chart::ColorAxis& scale = *contour->colorAxis();
        EXPECT_EQ(scale.title().text(), c.scaleTitle);
        EXPECT_DOUBLE_EQ(scale.scale().upper, c.upper);
        ASSERT_TRUE(scale.place().has_value());
        // Starting at 20 with a length of 600, the scale ends at 620 and leaves the same 20 free
        // on the right of the 640 wide map.
        EXPECT_EQ(QPoint(scale.place()->x, scale.place()->y), QPoint(20, 370));
        EXPECT_EQ(scale.place()->length, 600);
        // A label style without a colour of its own yields -2 here, so it fails the comparison
        // instead of passing by accident.
        EXPECT_EQ(layer(chart::Layer::Kind::Scatter)->dataLabelStyle().style().fontColour.value_or(-2),
                  chart::Colour(c.label));

        // The logo 40 from the right and 100 from the bottom of the chart.
        const QImage picture = window->UniformityText()->picture(1);
        const int w = int(c.logo->width() / 1.5), h = int(c.logo->height() / 1.5);
        const QRect logoRect(640 - w - 40, 440 - h - 100, w, h);
        QImage expected = c.logo->scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Compares only the centre pixel of the logo, with both images in the same format, so that
        // a difference in pixel format cannot decide the result.
        EXPECT_EQ(picture.copy(logoRect).convertToFormat(QImage::Format_RGB32).pixel(w / 2, h / 2),
                  expected.convertToFormat(QImage::Format_RGB32).pixel(w / 2, h / 2));
        EXPECT_EQ(window->UniformityText()->pictureCount(), 2);
    }
}

TEST_F(UniformityTest, CellLabels)
{
    // Labels are differences to the brightest cell in whole percent: 87.6 against 100 is 12.4 and
    // shows 12%, while 99.5 is exactly 0.5 and rounds up to 1%.
    charts->FillUniformity(QStringLiteral("L"), cellsOf({100, 87.6, 100, 100, 100, 100, 100, 100, 99.5}), false);
    EXPECT_EQ(labels(), (QStringList{"0%", "12%", "0%", "0%", "0%", "0%", "0%", "0%", "1%"}));

    // A colour difference of about 2.34 on the second cell.
    std::vector<XYZColor> cells = cellsOf(std::vector<double>(9, 100));
    double x = 0.3127;
    // Moves x up in tiny steps until the table itself shows 2.3 for the second cell. Row 0 is the
    // header, so that cell is in row 2. The map label must then show the same text for the same
    // colour.
    for (; x < 0.34; x += 0.00001) {
        charts->FillUniformity(QStringLiteral("C"), {cells[0], fromxyY(x, 0.3290, 100)}, true);
        if (cellTable().text(2, 2) == QStringLiteral("2.3"))
            break;
    }
    cells[1] = fromxyY(x, 0.3290, 100);
    charts->FillUniformity(QStringLiteral("C"), cells, true);
    EXPECT_EQ(labels().mid(0, 3), (QStringList{"0.0", "2.3", "0.0"}));
}

// The expected scores fit a straight line from 5 at no difference down to 0 at a limit for the
// mean, which is 20 for luminance and 10 for colour. A luminance mean of 8 gives 5 * (1 - 8 / 20)
// = 3, and a colour mean of 4 gives 5 * (1 - 4 / 10) = 3.
TEST_F(UniformityTest, Scores)
{
    struct Case {
        const char* name;
        bool colour;
        std::vector<double> luminances;
        double score;
    };
    // A luminance mean of 8: eight cells 9 % darker, one at the maximum.
    const Case cases[] = {
        {"even colour", true, std::vector<double>(9, 100), 5},
        {"even luminance", false, std::vector<double>(9, 100), 5},
        {"luminance mean 8", false, {100, 91, 91, 91, 91, 91, 91, 91, 91}, 3},
        {"luminance mean 20 or more", false, {100, 50, 50, 50, 50, 50, 50, 50, 50}, 0},
    };
    for (const Case& c : cases) {
        charts->FillUniformity(QStringLiteral("L"), cellsOf(c.luminances), c.colour);
        // Colour and luminance keep their scores in separate slots, 5 and 4.
        EXPECT_NEAR(window->mMonitorRating[c.colour ? 5 : 4], c.score, 1e-9) << c.name;
    }

    // Colour: one cell off the white by 36 gives the mean 4; a primary's colour, more than 10.
    const XYZColor tableWhite{0.950166, 1.0, 1.087654};
    const XYZColor white = fromxyY(0.3127, 0.3290, 100);
    const auto offBy = [&](double x) {
        return colour::CalculateDeltaE(colour::XYZ2xyY(fromxyY(x, 0.3290, 100)), colour::XYZ2xyY(white), tableWhite);
    };
    // Halves the interval a hundred times to find the x whose difference is 36. The bound on the
    // midpoint's side of 36 takes the midpoint, so lo stays just below the target. With eight
    // cells at no difference, the mean is 36 / 9 = 4.
    double lo = 0.3127, hi = 0.6;
    for (int i = 0; i < 100; ++i)
        (offBy((lo + hi) / 2) < 36 ? lo : hi) = (lo + hi) / 2;
    std::vector<XYZColor> cells = cellsOf(std::vector<double>(9, 100));
    cells[8] = fromxyY(lo, 0.3290, 100);
    charts->FillUniformity(QStringLiteral("C"), cells, true);
    EXPECT_NEAR(window->mMonitorRating[5], 3, 1e-6);
    // One cell among nine has to be more than 90 away to bring the mean above 10; the score then
    // stops at 0 and does not go negative.
    cells[8] = fromxyY(0.64, 0.33, 100);
    charts->FillUniformity(QStringLiteral("C"), cells, true);
    EXPECT_EQ(window->mMonitorRating[5], 0);
}

TEST_F(UniformityTest, TenCellsAndDarkCells)
{
    auto cells = cellsOf({100, 100, 100, 100, 100, 100, 100, 100, 100, 10});
    charts->FillUniformity(QStringLiteral("L"), cells, false);
    // Ten cells and the header row.
    EXPECT_EQ(cellTable().getRowCount(), 11);
    EXPECT_EQ(cellTable().text(2, 10), QStringLiteral("90%"));
    // Counting the tenth cell would give a mean of 90 / 10 = 9 and a score of 2.75.
    EXPECT_DOUBLE_EQ(window->mMonitorRating[4], 5);  // the tenth is not on the map

    cells = cellsOf(std::vector<double>(9, 100));
    // Black has no chromaticity, so the cell shows a dash in the table and on the map, and it must
    // not pull the score of the other eight down.
    cells[4] = XYZColor{0, 0, 0};
    charts->FillUniformity(QStringLiteral("C"), cells, true);
    EXPECT_EQ(cellTable().text(2, 5), QStringLiteral("\u2014"));
    EXPECT_EQ(labels()[4], QStringLiteral("\u2014"));
    EXPECT_DOUBLE_EQ(window->mMonitorRating[5], 5);

    // With every luminance at zero there is no maximum to compare with, and -1 marks the missing
    // score.
    charts->FillUniformity(QStringLiteral("L"), cellsOf(std::vector<double>(9, 0)), false);
    EXPECT_EQ(window->mMonitorRating[4], -1);
}

TEST_F(UniformityTest, OnlyALaterBlockStartsANewPage)
{
    charts->FillUniformity(QStringLiteral("L"), cellsOf(std::vector<double>(9, 100)), true);
    EXPECT_TRUE(globals.gbFirstPage);
    EXPECT_EQ(pageBreaks(*window->ft()), 0);
    charts->FillUniformity(QStringLiteral("L"), cellsOf(std::vector<double>(9, 100)), false);
    EXPECT_EQ(pageBreaks(*window->ft()), 1);
    // The break goes into the report text, not into the section's own text.
    EXPECT_EQ(pageBreaks(*window->UniformityText()), 0);
}

}  // namespace
}  // namespace zentyr::qorvel::testing
