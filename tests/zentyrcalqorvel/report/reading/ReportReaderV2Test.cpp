// The version-2 reader over the spy: the order of its calls, which pages it empties, fills or
// marks as not performed, the tab, and how each section's entries read.
#include "tests/zentyrcalqorvel/report/reading/ReadingFixture.h"

namespace zentyr::qorvel::testing {
namespace {

using F = ReportFlags;
const QString kNotPerformed = QStringLiteral("Test was not performed.");

// Puts the sections behind a Version child of 2, the format in which values are text of child
// elements, with triples separated by semicolons, instead of attributes.
QByteArray v2(const QByteArray& sections)
{
    return "<Qorvel><Version>2</Version><DisplayName>Panel</DisplayName>" + sections + "</Qorvel>";
}

class ReaderV2 : public ReadingTest {};

TEST_F(ReaderV2, AllSectionsAllFlags)
{
    fillFile("v2-all-sections.xml");
    // Contrast is charted before OSD here, the reverse of the version-1 walk, although their tab
    // numbers are 2 and 3. The last number of each tone chart is 0, where version 1 hands on the
    // tgamma attribute.
    const QStringList expected = kAllFlagsPassStart +
        QStringList{
            "FillGamut (0.5 0.52 0.6) (41 21 2) (36 72 12) (18 7 95) (95 100 108)",
            "FillTone [(0.1 0.1 0.1) (20 21 22) (95 100 108)] \"Gamma 2.2\" 0",
            "FillTone [(0.2 0.2 0.2) (30 31 32)] \"Gamma 1.8\" 0",
            "FillContrast [(0.1 0.11 0.12) (0.2 0.21 0.22)] [(50 52 55) (90 95 100)]",
            "FillOSD [\"Standard\" \"Movie\"] [(0.3 0.31 0.32) (0.4 0.41 0.42)] [(80 85 90) (70 75 80)]",
            "FillUniformity \"100%\" [(1 2 3) (4 5 6)] color",
            "FillUniformity \"50%\" [(7 8 9)] color",
            "FillUniformity \"100%\" [(1 2 3) (4 5 6)] luminance",
            "FillUniformity \"50%\" [(7 8 9)] luminance",
            "FillColorAccuracy [\"Red\" \"Grey\"] [(54 80 67) (50 0 0)] [(53 79 66) (50.5 0.5 -0.5)] [1.25 0.75] 0.5 "
            "3.25 1.5 [16711680 8421504]",
            "FillMonitorRating",
            "tab 0",
            "labels Display Name:|Studio 27",
            "arrow"};
    EXPECT_EQ(spy.calls, expected);
    EXPECT_EQ(globals.Displayname, "Studio 27");
    EXPECT_FALSE(globals.gbFirstPage);  // the charts set it; the spy's do not
    // Each chart goes to its own page and to the combined document, so the combined list must
    // equal the chart calls in order.
    EXPECT_EQ(spy.combined, spy.charts());
    EXPECT_TRUE(notPerformedPages().empty());
}

// Ties the reader to the writer's format: fractions such as 0.625 and 108.5 must come through
// unchanged.
TEST_F(ReaderV2, AReportTheWriterSaved)
{
    fillFile("v2-written-all-sections.xml");
    EXPECT_EQ(spy.charts().size(), 15);
    EXPECT_EQ(spy.charts().first(), "FillGamut (0.5 0.5 0.625) (41.25 21.25 2) (36 72 12) (18 7 95) (95 100 108.5)");
    EXPECT_TRUE(notPerformedPages().empty());
    EXPECT_EQ(spy.tab, 0);
}

TEST_F(ReaderV2, WhichSectionsThePagesShowAndTheTab)
{
    struct Row {
        const char* name;
        const char* file;
        std::vector<int> notPerformed;
        int64_t tab;
    };
    // The tab is the lowest-numbered page whose section is present: contrast and osd are pages 2
    // and 3, so 2 is chosen. Without sections it is the rating page, 6.
    const Row rows[] = {
        {"contrast and osd only", "v2-contrast-osd.xml", {0, 1, 4, 5}, 2},
        {"no section", "v2-no-section.xml", {0, 1, 2, 3, 4, 5}, 6},
        {"no section, written by the writer", "v2-written-no-section.xml", {0, 1, 2, 3, 4, 5}, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fillFile(row.file);
        EXPECT_EQ(notPerformedPages(), row.notPerformed);
        EXPECT_EQ(spy.tab, row.tab);
        EXPECT_EQ(spy.page(ReportSection::MonitorRating), QStringList{"FillMonitorRating"});
        // The not-performed text goes to the section pages only.
        EXPECT_FALSE(spy.combined.contains(kNotPerformed));
    }
    // fill clears the record before each pass, so these calls belong to the last row alone. Their
    // order, 0 4 1 2 3 5, is the order in which the reader checks the sections, not the tab order.
    EXPECT_EQ(spy.calls.filter("paragraph"),
              QStringList({"paragraph 0 0.2 " + kNotPerformed, "paragraph 4 0.2 " + kNotPerformed,
                           "paragraph 1 0.2 " + kNotPerformed, "paragraph 2 0.2 " + kNotPerformed,
                           "paragraph 3 0.2 " + kNotPerformed, "paragraph 5 0.2 " + kNotPerformed}));
}

TEST_F(ReaderV2, PartialPassesLeaveTheOtherPagesAlone)
{
    // A full pass first, so that the partial passes below have old content to keep or replace.
    fillFile("v2-all-sections.xml");
    const auto before = spy.pages;

    // The file has a gamut too, but its flag is clear, so the tab goes to colour accuracy, the
    // first section with its flag set.
    refill(flagsOf({&F::selectTab, &F::colorAccuracy, &F::monitorRating}));
    EXPECT_EQ(spy.tab, 5);
    for (const ReportSection kept : {ReportSection::Gamut, ReportSection::Tone, ReportSection::Contrast,
                                     ReportSection::OSD, ReportSection::Uniformity})
        EXPECT_EQ(spy.page(kept), before[size_t(kept)]) << int(kept);
    // Equal content, not doubled, shows that the page was emptied before it was filled again. The
    // two "empty" calls belong to this page and the rating's.
    EXPECT_EQ(spy.page(ReportSection::ColorAccuracy), before[5]);
    EXPECT_TRUE(spy.calls.filter("empty").size() == 2);

    // A reference switch: gamut, colour accuracy and rating rebuilt, the tab kept.
    spy.tab = 3;
    refill(flagsOf({&F::gamut, &F::colorAccuracy, &F::monitorRating}));
    EXPECT_EQ(spy.tab, 3);
    EXPECT_EQ(spy.calls.filter("tab").size(), 0);
    // The combined document starts over with each pass and holds just what this pass charted, not
    // the charts of the earlier ones.
    EXPECT_EQ(spy.combined.size(), 3);
    EXPECT_TRUE(spy.combined[0].startsWith("FillGamut"));
    EXPECT_TRUE(spy.combined[1].startsWith("FillColorAccuracy"));
    EXPECT_EQ(spy.combined[2], "FillMonitorRating");
    EXPECT_EQ(spy.page(ReportSection::Tone), before[1]);

    // Colour accuracy flag clear: filled again after its old content.
    refill(flagsOf({&F::monitorRating}));
    // The flag decides whether this page is emptied, not whether it is filled, so without it the
    // same charts are added a second time.
    EXPECT_EQ(spy.page(ReportSection::ColorAccuracy), before[5] + before[5]);
}

// Marking goes by the document alone: pages 0, 1, 4 and 5 get the text although their flags are
// clear. For a section that is present, the flag decides whether its chart is drawn, colour
// accuracy excepted.
TEST_F(ReaderV2, AnAbsentSectionIsMarkedWhateverItsFlag)
{
    fillFile("v2-contrast-osd.xml", flagsOf({&F::monitorRating}));
    EXPECT_EQ(notPerformedPages(), (std::vector<int>{0, 1, 4, 5}));
    EXPECT_TRUE(spy.page(ReportSection::Contrast).isEmpty());  // present, flag clear: untouched
}

// An empty DisplayName element stores no entry, so it must read exactly like an absent one, with
// the caption blank as well.
TEST_F(ReaderV2, DisplayNameLabels)
{
    fill("<Qorvel><Version>2</Version></Qorvel>");
    EXPECT_EQ(spy.caption, "");
    EXPECT_EQ(spy.name, "");
    EXPECT_EQ(globals.Displayname, "");
    fill("<Qorvel><Version>2</Version><DisplayName/></Qorvel>");
    EXPECT_EQ(spy.calls.filter("labels"), QStringList{"labels |"});
}

TEST_F(ReaderV2, EntriesAndTheirDefaults)
{
    struct Row {
        const char* name;
        const char* sections;
        const char* chart;  // the first chart call
    };
    // Missing triples read as zeros, but a sample without Lab values gets (1 0 0). A missing title
    // gives the text kXMLTitle for osd and uniformity, and an empty string for tone. The comma in
    // min is accepted as a decimal sign, giving 0.75, while in a reading "1,5" stops at the comma
    // and gives 1. An mRGB of 255;128;0 is packed with the first value highest: 255 * 65536 + 128
    // * 256 + 0 = 16744448.
    const Row rows[] = {
        {"gamut without blue",
         "<gamut><black>1;1;1</black><white>9;9;9</white><red>2;2;2</red><green>3;3;3</green></gamut>",
         "FillGamut (1 1 1) (2 2 2) (3 3 3) (0 0 0) (9 9 9)"},
        {"three meas, one without white",
         "<contrast><meas><black>1;1;1</black><white>2;2;2</white></meas><meas><black>3;3;3</black></meas>"
         "<meas><black>5;5;5</black><white>6;6;6</white></meas></contrast>",
         "FillContrast [(1 1 1) (3 3 3) (5 5 5)] [(2 2 2) (0 0 0) (6 6 6)]"},
        {"contrast without meas", "<contrast><other>1</other></contrast>", "FillContrast [] []"},
        {"osd entry without title", "<osd><meas><black>1;1;1</black><white>2;2;2</white></meas></osd>",
         "FillOSD [\"kXMLTitle\"] [(1 1 1)] [(2 2 2)]"},
        {"tone set without title", "<tone><set><lum>1;2;3</lum></set></tone>", "FillTone [(1 2 3)] \"\" 0"},
        {"uniformity set without title", "<uniformity><bright><lum>1;2;3</lum></bright></uniformity>",
         "FillUniformity \"kXMLTitle\" [(1 2 3)] color"},
        {"set without lum", "<tone><set><title>T</title></set></tone>", "FillTone [] \"T\" 0"},
        {"sample with only a name", "<coloraccuracy><sample><name>N</name></sample></coloraccuracy>",
         "FillColorAccuracy [\"N\"] [(1 0 0)] [(1 0 0)] [0] 0 0 0 [0]"},
        {"min with a decimal comma and an mRGB",
         "<coloraccuracy><min>0,75</min><sample><mRGB>255;128;0</mRGB></sample></coloraccuracy>",
         "FillColorAccuracy [\"\"] [(1 0 0)] [(1 0 0)] [0] 0.75 0 0 [16744448]"},
        {"readings with two fields, letters and a decimal comma",
         "<tone><set><lum>1.5;2</lum><lum>a;b;c</lum><lum>1,5;2;3</lum></set></tone>",
         "FillTone [(1.5 2 0) (0 0 0) (1 2 3)] \"\" 0"},
        {"entry words ignore case and stand anywhere in the key",
         "<tone><SET><LUM>1;1;1</LUM><xlumx>2;2;2</xlumx><other>9;9;9</other></SET></tone>",
         "FillTone [(1 1 1) (2 2 2)] \"\" 0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fill(v2(row.sections));
        // The rating is charted in each of these passes, so at least two charts are needed to be
        // sure that the first one comes from the section under test.
        ASSERT_GE(spy.charts().size(), 2);
        EXPECT_EQ(spy.charts().first(), row.chart);
    }
}

// Repeated names are numbered when the document is read, so the second tone is stored as tone1 and
// the second contrast as contrast1. The sections are looked up by their bare names, which leaves
// the numbered ones uncharted.
TEST_F(ReaderV2, SecondSectionsOfANameAreNeverCharted)
{
    fill(v2(
        "<tone><set><title>first</title></set></tone><tone><set><title>second</title></set></tone>"
        "<contrast><meas><black>1;1;1</black></meas></contrast><contrast><meas><black>2;2;2</black></meas></contrast>"));
    EXPECT_EQ(spy.charts(),
              QStringList({"FillTone [] \"first\" 0", "FillContrast [(1 1 1)] [(0 0 0)]", "FillMonitorRating"}));
}

// An element with just text is stored as text and not as a nested dictionary, so there are no
// entries to walk. The first meas is skipped for the same reason, and the walk goes on to the
// second, stored as meas1.
TEST_F(ReaderV2, SectionsAndEntriesWrittenAsTextArePassedOver)
{
    fill(v2("<tone>just text</tone><contrast><meas>text</meas><meas><black>1;1;1</black></meas></contrast>"));
    EXPECT_EQ(spy.charts(), QStringList({"FillContrast [(1 1 1)] [(0 0 0)]", "FillMonitorRating"}));
    // Present all the same: no not-performed text for the tone page.
    EXPECT_EQ(notPerformedPages(), (std::vector<int>{0, 3, 4, 5}));
    // The tab follows presence too: tone counts although nothing was charted for it, so page 1
    // wins over contrast on page 2.
    EXPECT_EQ(spy.tab, 1);
}

}  // namespace
}  // namespace zentyr::qorvel::testing
