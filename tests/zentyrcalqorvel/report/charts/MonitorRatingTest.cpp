// The monitor rating: half marks, the overall score, the marks and notes drawn, and the scores
// of one report never rating the next one shown in the same window.
#include "tests/zentyrcalqorvel/report/charts/ChartsFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

namespace zentyr::qorvel::testing {
namespace {

TEST(HalfMark, RoundsToHalvesWithHalfwayUp)
{
    const std::pair<double, double> cases[] = {{4.75, 5.0},      {4.74, 4.5},      {0.2, 0.0},       {0.25, 0.5},
                                               {95 / 20.0, 5.0}, {94 / 20.0, 4.5}, {85 / 20.0, 4.5}, {3.5, 3.5}};
    for (const auto& [score, half] : cases)
        EXPECT_DOUBLE_EQ(halfMark(score), half) << score;
}

class MonitorRatingTest : public ChartsTest {
protected:
    // Overwrites all eight scores, then lets the section work out slot 7, so callers pass -1
    // there.
    void rate(std::array<double, 8> scores)
    {
        window->mMonitorRating = scores;
        charts->FillMonitorRating();
    }
    // The marks drawn on category k's row: picture (or symbol) centres' values along the scale.
    std::vector<std::pair<double, QString>> marksOf(int k)
    {
        chart::XYChart& c = lastChart();
        // Category k fixes the height of the row and the value runs across it, so any value would
        // give this y.
        const double rowY = c.mapToPixel(k, 0).y();
        std::vector<std::pair<double, QString>> marks;
        for (const QString& kind : {QStringLiteral("picture"), QStringLiteral("symbol")}) {
            for (const chart::DrawnItem& item : drawn(kind)) {
                if (std::abs(item.rect.center().y() - rowY) > 1)
                    continue;
                // Goes one past the five marks of the scale, so that a sixth mark would be found
                // and fail the comparison.
                for (int n = 1; n <= 6; ++n) {
                    if (std::abs(item.rect.center().x() - c.mapToPixel(k, n).x()) <= 1)
                        marks.emplace_back(n, kind == QLatin1String("symbol") ? kind : QFileInfo(item.text).fileName());
                }
            }
        }
        // Pictures and symbols were gathered kind by kind in drawing order; sorting makes the list
        // comparable with expected.
        std::sort(marks.begin(), marks.end());
        return marks;
    }
    QString noteOf(int k)
    {
        // An empty result means the row has no note.
        const double rowY = lastChart().mapToPixel(k, 0).y();
        for (const chart::DrawnItem& item : drawn(QStringLiteral("label"))) {
            if (std::abs(item.rect.center().y() - rowY) <= 1)
                return item.text;
        }
        return {};
    }
    // The half mark takes the place after the whole ones: (3, true) is whole marks at 1, 2 and 3
    // and a half at 4. With 0 and true, the half stands at 1.
    static std::vector<std::pair<double, QString>> expected(int whole, bool half)
    {
        std::vector<std::pair<double, QString>> marks;
        for (int n = 1; n <= whole; ++n)
            marks.emplace_back(n, QStringLiteral("ZentyrCWhole.jpg"));
        if (half)
            marks.emplace_back(whole + 1, QStringLiteral("ZentyrCHalf.jpg"));
        return marks;
    }
};

TEST_F(MonitorRatingTest, OverallScoreFromTheHalfMarks)
{
    rate({5, 4.5, 4, 5, 3.5, 4, 4.5, -1});
    // The seven scores add up to 30.5, and 30.5 / 7 is about 4.36. The slot keeps that exact mean,
    // while the table and the marks show it as 4.5.
    EXPECT_NEAR(window->mMonitorRating[7], 30.5 / 7, 1e-12);
    // Row 0 is the header, so category k stands in table row k + 1.
    EXPECT_EQ(table().text(1, 8), QStringLiteral("4.5"));
    EXPECT_EQ(marksOf(7), expected(4, true));
    EXPECT_EQ(marksOf(4), expected(3, true)) << "3.5: whole marks at 1 to 3, a half at 4";
    EXPECT_EQ(marksOf(0), expected(5, false));
    EXPECT_EQ(row(0).mid(0, 2), (QStringList{QStringLiteral("Category"), QStringLiteral("Rating")}));
    EXPECT_EQ(table().text(0, 1), QStringLiteral("Gamut"));
    EXPECT_EQ(table().text(0, 8), QStringLiteral("Overall Rating"));
    EXPECT_EQ(table().getRowHeight(1), 40);
    EXPECT_TRUE(noteOf(7).isEmpty());
}

TEST_F(MonitorRatingTest, RoundedRatingsAndTheirMarks)
{
    rate({4.75, 4.74, 0.2, 0.25, 94 / 20.0, 85 / 20.0, 3, -1});
    // Each row is category, rating text, whole marks, half mark. A score of 0.2 shows "0.0" and no
    // marks, unlike -1, which leaves the cell empty.
    const std::tuple<int, const char*, int, bool> rows[] = {
        {0, "5.0", 5, false}, {1, "4.5", 4, true}, {2, "0.0", 0, false}, {3, "0.5", 0, true},
        {4, "4.5", 4, true},  {5, "4.5", 4, true}, {6, "3.0", 3, false},
    };
    for (const auto& [k, text, whole, half] : rows) {
        EXPECT_EQ(table().text(1, k + 1), QLatin1String(text)) << k;
        EXPECT_EQ(marksOf(k), expected(whole, half)) << k;
    }
}

TEST_F(MonitorRatingTest, ScoresBeyondTheScaleDrawAtMostItsMarks)
{
    // A damaged report's average of -1e300 gives a colour accuracy score far beyond 5.
    rate({1e300, -3, NAN, 5, 5, 5, 5, -1});
    EXPECT_EQ(marksOf(0), expected(5, false));
    EXPECT_TRUE(marksOf(1).empty());
    EXPECT_TRUE(marksOf(2).empty());
}

TEST_F(MonitorRatingTest, MissingTestsHaveNotesAndNoOverallScore)
{
    rate({5, 4, -1, -1, 4, 4, 4, -1});
    // One missing test is enough to leave the overall score at -1, as no mean is taken over the
    // remaining ones.
    EXPECT_EQ(window->mMonitorRating[7], -1);
    for (const int k : {2, 3}) {
        EXPECT_TRUE(table().text(1, k + 1).isEmpty()) << k;
        EXPECT_TRUE(marksOf(k).empty()) << k;
        EXPECT_EQ(noteOf(k), QStringLiteral("Test Not Performed")) << k;
    }
    EXPECT_EQ(noteOf(7), QStringLiteral("Available After All Tests Are Performed"));
    EXPECT_TRUE(noteOf(0).isEmpty());
    // The note stands at the left edge of the marks.
    for (const chart::DrawnItem& item : drawn(QStringLiteral("label")))
        EXPECT_NEAR(item.rect.left(), lastChart().getPlotArea().getLeftX(), 1);
}

TEST_F(MonitorRatingTest, WithoutMarkPicturesItStillDraws)
{
    QTemporaryDir empty;
    // Replaces the fixture's charts with ones that look for the mark pictures in an empty folder.
    // The folder lasts until the test ends.
    charts = std::make_unique<ReportCharts>(*window, globals, empty.path());
    rate({3.5, -1, -1, -1, -1, -1, -1, -1});
    // Symbols have no half form: 3.5 gives four equal squares, the one at 4 standing for the half.
    const std::vector<std::pair<double, QString>> squares{{1, QStringLiteral("symbol")},
                                                          {2, QStringLiteral("symbol")},
                                                          {3, QStringLiteral("symbol")},
                                                          {4, QStringLiteral("symbol")}};
    EXPECT_EQ(marksOf(0), squares);
    for (const chart::DrawnItem& item : drawn(QStringLiteral("symbol")))
        EXPECT_EQ(item.rect.size(), QSizeF(5, 5));
}

TEST_F(MonitorRatingTest, TheOnlySectionAddsNoPageBreak)
{
    // Even with the flag false, a section that opens the combined document gets no break.
    globals.gbFirstPage = false;
    rate({-1, -1, -1, -1, -1, -1, -1, -1});
    EXPECT_EQ(pageBreaks(*window->ft()), 0);
    EXPECT_EQ(window->MonitorRatingText()->document()->firstBlock().text(), QStringLiteral("Monitor Rating"));
    EXPECT_EQ(window->MonitorRatingText()->pictureCount(), 1);
    const QImage picture = window->MonitorRatingText()->picture(0);
    // The heights compared next are those of a table laid out with the chart's font.
    table().layout(lastChart().defaultFont());
    EXPECT_EQ(picture.height(), table().getCell(0, 0).getHeight() + table().getHeight() + 1 + 10) << "and the shadow";
}

// The gamut chart is drawn elsewhere; its score stands in for it here.
class GamutScoring : public ReportCharts {
public:
    using ReportCharts::ReportCharts;
    // Not owned, and must be set before the window asks for the gamut section, because FillGamut
    // writes through it.
    wndReport* window = nullptr;
    void FillGamut(const colour::XYZColor&, const colour::XYZColor&, const colour::XYZColor&, const colour::XYZColor&,
                   const colour::XYZColor&) override
    {
        window->mMonitorRating[0] = 4.75;
    }
};

TEST_F(MonitorRatingTest, ANewReportIsRatedAloneAndARefillKeepsTheOtherScores)
{
    auto scoring = std::make_unique<GamutScoring>(*window, globals, programFolder());
    scoring->window = window.get();
    // The window gets a plain pointer. Moving the unique_ptr into charts afterwards keeps the
    // object at the same address, so that pointer stays good.
    window->setSections(scoring.get());
    charts = std::move(scoring);
    QTemporaryDir dir;
    const QString gamutOnly = dir.filePath(QStringLiteral("gamut.xml"));
    QFile file(gamutOnly);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "<?xml version=\"1.0\"?><Qorvel><Version>2</Version><gamut><black>0.5;0.5;0.5</black>"
        "<white>95;100;108</white><red>41;21;2</red><green>36;72;12</green><blue>18;7;95</blue></gamut></Qorvel>");
    // Closing writes out the buffered text before the window reads the file by name.
    file.close();

    // A full report was shown before in the same window.
    window->mMonitorRating = {4, 4, 4, 4, 4, 4, 4, 4};
    ASSERT_TRUE(window->LoadFromXML(gamutOnly));
    EXPECT_EQ(window->mMonitorRating, (std::array<double, 8>{4.75, -1, -1, -1, -1, -1, -1, -1}));
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(noteOf(k), QStringLiteral("Test Not Performed")) << k;
    EXPECT_EQ(noteOf(7), QStringLiteral("Available After All Tests Are Performed"));
    // The rating shown for 4.75 is its half mark, 5.0, while the slot keeps 4.75.
    EXPECT_EQ(table().text(1, 1), QStringLiteral("5.0"));

    // A reference switch refills some sections of the same report: the other scores stay.
    window->mMonitorRating = {4.75, 4, 4, 4, 4, 4, 4, -1};
    // Gamut is not among the flags, so slot 0 keeps the 4.75 set above.
    ReportFlags toneSwitch;
    toneSwitch.tone = toneSwitch.colorAccuracy = toneSwitch.monitorRating = true;
    ASSERT_TRUE(window->FillAll(toneSwitch).ok());
    // The mean is taken over half marks, so 4.75 counts as 5: 29 / 7 is about 4.143, where the raw
    // scores would give 4.107.
    EXPECT_NEAR(window->mMonitorRating[7], (5 + 4 * 6) / 7.0, 1e-12);
    // Detaches the sections before the fixture destroys charts, which happens before the members
    // of its base class go, so the window is not left with a dangling pointer.
    window->setSections(nullptr);
}

}  // namespace
}  // namespace zentyr::qorvel::testing
