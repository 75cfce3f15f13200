// The version-1 reader over the spy: the document's own elements and attributes, its walks and
// its number conversion.
#include "tests/zentyrcalqorvel/report/reading/ReadingFixture.h"

#include <cmath>

namespace zentyr::qorvel::testing {
namespace {

using F = ReportFlags;

class ReaderV1 : public ReadingTest {};

// The whole record is compared, so an extra, missing or moved call fails. Uniformity is walked
// twice, first for the colour charts of both sets and then for the luminance charts, which is why
// A and B alternate.
TEST_F(ReaderV1, AllSectionsInTheOrderOfTheWalks)
{
    fillFile("v1-all-sections.xml");
    const QStringList expected = kAllFlagsPassStart +
        QStringList{"FillGamut (0.5 0.52 0.6) (41 21 2) (36 72 12) (18 7 95) (95 100 108)",
                    "FillTone [(0.1 0.1 0.1) (20 21 22)] \"Gamma 2.2\" 2.2",
                    "FillTone [(0.2 0.2 0.2)] \"Gamma 1.8\" 1.8",
                    "FillOSD [\"Standard\"] [(0.3 0.5 0.32)] [(80 100 90)]",
                    "FillContrast [(0.1 0.11 0.12)] [(50 52 55)]",
                    "FillUniformity \"A\" [(1 2 3)] color",
                    "FillUniformity \"B\" [(4 5 6)] color",
                    "FillUniformity \"A\" [(1 2 3)] luminance",
                    "FillUniformity \"B\" [(4 5 6)] luminance",
                    "FillColorAccuracy [\"Red\"] [(54 80 67)] [(53 79 66)] [1.25] 0.5 3.25 1.5 [16711680]",
                    "FillMonitorRating",
                    "tab 0",
                    "labels Display Name:|Studio 24",
                    "arrow"};
    EXPECT_EQ(spy.calls, expected);
    EXPECT_EQ(globals.Displayname, "Studio 24");
}

// The rating is filled even without sections, so its page escapes the not-performed text, and the
// tab falls through to 6.
TEST_F(ReaderV1, ARootWithoutChildren)
{
    fill("<Qorvel/>");
    EXPECT_EQ(notPerformedPages(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(spy.page(ReportSection::MonitorRating), QStringList{"FillMonitorRating"});
    EXPECT_EQ(spy.tab, 6);
}

// With no title text the caption is left out too, so "Display Name:" doesn't stand alone.
TEST_F(ReaderV1, TitleAbsentOrEmptyLeavesBothLabelsEmpty)
{
    for (const char* xml : {"<Qorvel/>", "<Qorvel title=\"\"/>"}) {
        SCOPED_TRACE(xml);
        fill(xml);
        EXPECT_EQ(spy.calls.filter("labels"), QStringList{"labels |"});
        EXPECT_EQ(globals.Displayname, "");
    }
}

TEST_F(ReaderV1, SectionShapes)
{
    struct Row {
        const char* name;
        const char* sections;
        QStringList charts;  // without the rating
    };
    // Missing attributes read as 0. A number is taken from the leading part that parses, so
    // "12abc" gives 12 and "abc" gives 0; the decimal point is fixed, so "0,25" stops at the comma
    // and gives 0. A comment node inside a section counts as an entry with all values 0. The osd
    // entry carries just Y values, and they land in the middle of each triple.
    const Row rows[] = {
        {"a tone without children", "<tone title=\"T\" tgamma=\"2.4\"/>", {"FillTone [] \"T\" 2.4"}},
        {"every child node is an entry",
         "<tone><!-- c --><r X=\"1\" Y=\"2\" Z=\"3\"/></tone>",
         {"FillTone [(0 0 0) (1 2 3)] \"\" 0"}},
        {"one uniformity",
         "<uniformity title=\"U\"><a X=\"1\" Y=\"1\" Z=\"1\"/></uniformity>",
         {"FillUniformity \"U\" [(1 1 1)] color", "FillUniformity \"U\" [(1 1 1)] luminance"}},
        {"osd blacks first",
         "<osd><p title=\"S\" whiteY=\"100\" blackY=\"0.5\"/></osd>",
         {"FillOSD [\"S\"] [(0 0.5 0)] [(0 100 0)]"}},
        {"numbers",
         "<tone><r X=\"0.25\" Y=\"1e-3\" Z=\"-2.5\"/><r X=\"12abc\" Y=\"0,25\" Z=\"abc\"/><r X=\"\" Y=\"\"/></tone>",
         {"FillTone [(0.25 0.001 -2.5) (12 0 0) (0 0 0)] \"\" 0"}},
        {"mIntRGB truncated toward zero",
         "<calibrationaccuracy><p mIntRGB=\"7.9\"/><p mIntRGB=\"-3.9\"/></calibrationaccuracy>",
         {"FillColorAccuracy [\"\" \"\"] [(0 0 0) (0 0 0)] [(0 0 0) (0 0 0)] [0 0] 0 0 0 [7 -3]"}},
        {"a Version child and other names passed over", "<Version>1</Version><extra X=\"1\"/>", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fill(QByteArray("<Qorvel>") + row.sections + "</Qorvel>");
        QStringList charts = spy.charts();
        // The rating closes the charts of each pass here. Taking it off first keeps it out of the
        // rows, and the assertion stops the test if something else came last.
        ASSERT_EQ(charts.takeLast(), "FillMonitorRating");
        EXPECT_EQ(charts, row.charts);
    }
    // An empty tone still counts as present.
    fill("<Qorvel><tone/></Qorvel>");
    EXPECT_EQ(notPerformedPages(), (std::vector<int>{0, 2, 3, 4, 5}));
}

// 1e999 is beyond the range of a double. The sign is kept, and the absent Y and Z still read as 0.
TEST_F(ReaderV1, AnOverflowIsHandedOnAsInfinity)
{
    fill("<Qorvel><tone tgamma=\"1e999\"><r X=\"-1e999\"/></tone></Qorvel>");
    EXPECT_EQ(spy.charts().first(), "FillTone [(-inf 0 0)] \"\" inf");
}

TEST_F(ReaderV1, ColourAccuracyWithItsFlagClearAndTheTabKept)
{
    // Of the sections present in the file, colour accuracy alone is charted without its flag; the
    // other chart is the rating.
    fillFile("v1-all-sections.xml", flagsOf({&F::monitorRating}));
    EXPECT_EQ(spy.charts().size(), 2);
    EXPECT_TRUE(spy.charts().first().startsWith("FillColorAccuracy"));
    // With selectTab clear the spy keeps its starting value of -1.
    EXPECT_EQ(spy.tab, -1);  // never selected
    EXPECT_TRUE(notPerformedPages().empty());
}

}  // namespace
}  // namespace zentyr::qorvel::testing
