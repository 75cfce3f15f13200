// Reports written by the analysis engine's writers, serialised, opened as a saved file and read
// into the spy: every value comes back in its place. With ZENTYR_WRITE_FUZZ_SEEDS=<folder> the
// written reports are also kept there (the reading fixtures and fuzz seeds come from them).
#include "tests/zentyrcalqorvel/report/reading/ReadingFixture.h"
#include "zentyrcalqorvel/engine/AnalysisReport.h"

#include <QDir>
#include <QFile>

namespace zentyr::qorvel::testing {
namespace {

namespace writer = qorvel::report;
using colour::LabColor;
using colour::XYZColor;

class RoundTrip : public ReadingTest {
protected:
    // The document through its file form, as a saved report is opened.
    void openWritten(const QDomDocument& document, const QString& name)
    {
        // Serialised once, so the kept seed and the file that is read back hold the same bytes.
        const QByteArray bytes = writer::serialise(document);
        if (const QString seeds = qEnvironmentVariable("ZENTYR_WRITE_FUZZ_SEEDS"); !seeds.isEmpty()) {
            QFile seed(QDir(seeds).filePath(name));
            // A failed ASSERT leaves only this helper; the test that called it still runs its own
            // checks.
            ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
            seed.write(bytes);
        }
        const QString path = QDir::home().filePath(name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closed before loading, because the reader opens the file by its path and would miss
        // bytes still in the buffer.
        file.close();
        // Only the log is cleared; the spy's tab, caption and pages keep what they held.
        spy.calls.clear();
        ASSERT_TRUE(reader.LoadFromXML(path));
        ASSERT_TRUE(dialogs.shown().empty());
    }
};

TEST_F(RoundTrip, EverySectionComesBackInItsPlace)
{
    QDomDocument document;
    writer::newRun(document, QStringLiteral("Studio 27"));
    // The fractions in this test are multiples of 1/8, which survive both the decimal text and the
    // spy's six digits unchanged.
    writer::writeGamut(document, {0.5, 0.5, 0.625}, {41.25, 21.25, 2}, {36, 72, 12}, {18, 7, 95}, {95, 100, 108.5});
    // Two curves of different length, two readings and one, so readings that slip from one curve
    // to the other show up.
    writer::writeTone(document, {QStringLiteral("Gamma 2.2"), QStringLiteral("Gamma 1.8")}, 1,
                      {{{0.25, 0.25, 0.25}, {20, 21, 22}}, {{0.5, 0.5, 0.5}}});
    writer::writeContrast(document, {{0.125, 0.25, 0.5}, {1, 1, 1}}, {{50, 52, 55}, {90, 95, 100}});
    // The second name holds characters that XML must escape, and it has to come back unescaped.
    writer::writeOsd(document, {QStringLiteral("Standard"), QStringLiteral("Movie & <Night>")},
                     {{0.25, 0.25, 0.25}, {0.5, 0.5, 0.5}}, {{80, 85, 90}, {70, 75, 80}});
    writer::UniformityReadings uniformity{};
    // Level and cell are coded in the first two coordinates, so all 36 readings differ: level 2,
    // cell 7 is (2 7 0.5).
    for (size_t level = 0; level < 4; ++level)
        for (size_t cell = 0; cell < 9; ++cell)
            uniformity[level][cell] = {double(level), double(cell), 0.5};
    writer::writeUniformity(document, uniformity);
    writer::ColourAccuracy accuracy;
    accuracy.names = {QStringLiteral("Red"), QStringLiteral("Grey")};
    accuracy.originColorsLab = {LabColor{54, 80, 67}, LabColor{50, 0, 0}};
    accuracy.measuredColorsLab = {LabColor{53, 79, 66}, LabColor{50.5, 0.5, -0.5}};
    accuracy.deltaE = {1.25, 0.75};
    accuracy.measuredColorsRGB = {QColor(255, 0, 0), QColor(128, 128, 0)};
    writer::writeColourAccuracy(document, accuracy);
    openWritten(document, QStringLiteral("v2-written-all-sections.xml"));

    const QStringList charts = spy.charts();
    // One gamut, two tone curves, contrast, OSD, eight uniformity charts, accuracy and rating make
    // 15. It is an ASSERT because the checks below index up to 14.
    ASSERT_EQ(charts.size(), 1 + 2 + 1 + 1 + 8 + 1 + 1) << charts.join('\n').toStdString();
    EXPECT_EQ(charts[0], "FillGamut (0.5 0.5 0.625) (41.25 21.25 2) (36 72 12) (18 7 95) (95 100 108.5)");
    EXPECT_EQ(charts[1], "FillTone [(0.25 0.25 0.25) (20 21 22)] \"Gamma 2.2\" 0");
    EXPECT_EQ(charts[2], "FillTone [(0.5 0.5 0.5)] \"Gamma 1.8\" 0");
    EXPECT_EQ(charts[3], "FillContrast [(0.125 0.25 0.5) (1 1 1)] [(50 52 55) (90 95 100)]");
    EXPECT_EQ(charts[4],
              "FillOSD [\"Standard\" \"Movie & <Night>\"] [(0.25 0.25 0.25) (0.5 0.5 0.5)] "
              "[(80 85 90) (70 75 80)]");
    // The writer puts the brightest level first; every level's nine cells in order, colour
    // blocks first.
    for (int call = 0; call < 8; ++call) {
        // Calls 0 to 3 give levels 3, 2, 1, 0 in colour and calls 4 to 7 repeat them in luminance.
        // Call 6, for instance, is level 1 and sits at charts[11].
        const int level = 3 - call % 4;
        QStringList cells;
        for (int cell = 0; cell < 9; ++cell)
            cells << QStringLiteral("(%1 %2 0.5)").arg(level).arg(cell);
        // The wording of the title is left open; just the start of the line and its readings are
        // compared.
        EXPECT_TRUE(charts[5 + call].startsWith("FillUniformity \"")) << charts[5 + call].toStdString();
        EXPECT_TRUE(
            charts[5 + call].endsWith(QStringLiteral("[%1] %2").arg(cells.join(' '), call < 4 ? "color" : "luminance")))
            << charts[5 + call].toStdString();
    }
    // Minimum, maximum and average follow from the two deltas: 0.75, 1.25 and (1.25 + 0.75) / 2 =
    // 1. The displayed colours are red * 65536 + green * 256 + blue, so (128, 128, 0) gives
    // 8388608 + 32768 = 8421376.
    EXPECT_EQ(charts[13],
              "FillColorAccuracy [\"Red\" \"Grey\"] [(54 80 67) (50 0 0)] [(53 79 66) (50.5 0.5 -0.5)] "
              "[1.25 0.75] 0.75 1.25 1 [16711680 8421376]");
    EXPECT_EQ(charts[14], "FillMonitorRating");
    EXPECT_EQ(spy.tab, 0);
    EXPECT_EQ(spy.caption, "Display Name:");
    EXPECT_EQ(spy.name, "Studio 27");
    EXPECT_TRUE(notPerformedPages().empty());
}

TEST_F(RoundTrip, AFrameWithoutTestsShowsSixPagesNotPerformed)
{
    QDomDocument document;
    writer::newRun(document, QString());
    openWritten(document, QStringLiteral("v2-written-no-section.xml"));
    EXPECT_EQ(notPerformedPages(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // With pages 0 to 5 not performed, the selected tab is 6, the monitor rating. The empty
    // display name leaves the caption empty as well.
    EXPECT_EQ(spy.tab, 6);
    EXPECT_EQ(spy.caption, "");
}

}  // namespace
}  // namespace zentyr::qorvel::testing
