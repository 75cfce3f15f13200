// The tab panel's model: its tab collection and TabNames, TabValue and its events, wrapping
// into rows and their placement, hit testing, pointer tracking and selection on release.
#include "tests/zentyrcalqorvel/report/controls/TabFixture.h"

#include <QSignalSpy>

namespace zentyr::qorvel::report {
namespace {

using test::SizedTab;

// Besides collecting the texts, this checks the collection's invariants: each tab's Index equals
// its place and its Parent is the panel. Calling it after a change therefore also tests the
// renumbering.
QStringList captions(const VuzedodeAquaTabPanelDeux& panel)
{
    QStringList out;
    for (size_t i = 0; i < panel.tabs().size(); ++i) {
        EXPECT_EQ(panel.tabs()[i]->Index, int64_t(i));
        EXPECT_EQ(panel.tabs()[i]->Parent(), &panel);
        out << panel.tabs()[i]->Text();
    }
    return out;
}

TEST(TabPanelModel, TabNamesAppendsTheNonBlankPiecesAsSplit)
{
    // The text is trimmed as a whole, split at commas, and blank pieces are dropped, but the
    // pieces kept are not trimmed again. So "  a ,b  " becomes "a ,b" and then "a " and "b".
    const struct {
        const char* name;
        const char* names;
        QStringList tabs;
    } cases[] = {
        {"empty piece skipped", "a,,b", {"a", "b"}},
        {"blank after a comma kept", "a, b", {"a", " b"}},
        {"whole text trimmed first", "  a ,b  ", {"a ", "b"}},
        {"blank pieces only", " , ,", {}},
        {"seven sections",
         "Gamut,Tone Response,Brightness and Contrast,OSD settings,Screen Uniformity,Color Accuracy,Monitor Rating",
         {"Gamut", "Tone Response", "Brightness and Contrast", "OSD settings", "Screen Uniformity", "Color Accuracy",
          "Monitor Rating"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        VuzedodeAquaTabPanelDeux panel;
        panel.setTabNames(QString::fromLatin1(row.names));
        EXPECT_EQ(captions(panel), row.tabs);
        // The property returns the text exactly as assigned, spaces and empty pieces included. It
        // is not rebuilt from the tabs.
        EXPECT_EQ(panel.TabNames(), QString::fromLatin1(row.names));
        for (qsizetype i = 0; i < row.tabs.size(); ++i)
            EXPECT_EQ(panel.TabName(i), row.tabs[i]);
    }
}

TEST(TabPanelModel, AssigningTheSameNamesTwiceAppendsTwice)
{
    VuzedodeAquaTabPanelDeux panel;
    panel.setTabNames(QStringLiteral("a,b"));
    // Assigning names adds to the tabs already there, even when the text has not changed. An owner
    // who wants to replace them has to remove the old ones first.
    panel.setTabNames(QStringLiteral("a,b"));
    EXPECT_EQ(captions(panel), (QStringList{"a", "b", "a", "b"}));
}

TEST(TabPanelModel, AddTabTrimsEachNameAndKeepsEmptyOnes)
{
    VuzedodeAquaTabPanelDeux panel;
    // Unlike the TabNames property, AddTab trims every name and makes a tab for an empty one too.
    panel.AddTab(QStringList{QStringLiteral(" x "), QString(), QStringLiteral("y")});
    EXPECT_EQ(captions(panel), (QStringList{"x", "", "y"}));
    // The single string overload splits at commas first: "p, ,q " gives "p", an empty name and
    // "q".
    panel.AddTab(QStringLiteral("p, ,q "));
    EXPECT_EQ(captions(panel), (QStringList{"x", "", "y", "p", "", "q"}));
}

TEST(TabPanelModel, RemovingAndInsertingRenumbersAndTabValueKeepsItsNumber)
{
    VuzedodeAquaTabPanelDeux panel;
    panel.setTabNames(QStringLiteral("t0,t1,t2,t3,t4"));
    panel.setTabValue(2);
    panel.RemoveTab(2);
    EXPECT_EQ(captions(panel), (QStringList{"t0", "t1", "t3", "t4"}));
    // TabValue is a plain number and does not follow its tab. After t2 has gone, 2 points at t3,
    // which moved down into its place.
    EXPECT_EQ(panel.TabName(panel.TabValue()), "t3");
    // Four tabs are left, so 4 is one past the end. It and -1 are ignored.
    panel.RemoveTab(4);
    panel.RemoveTab(-1);
    EXPECT_EQ(panel.tabs().size(), 4u);

    panel.InsertTab(1, std::make_shared<VuzedodeAquaTabPanelDeuxTab>(QStringLiteral("new")));
    EXPECT_EQ(captions(panel), (QStringList{"t0", "new", "t1", "t3", "t4"}));
    // An index equal to the number of tabs, here 5, is accepted and appends.
    panel.InsertTab(5, std::make_shared<VuzedodeAquaTabPanelDeuxTab>(QStringLiteral("end")));
    // A null tab is ignored, so the collection holds no empty entries.
    panel.InsertTab(0, nullptr);
    EXPECT_EQ(captions(panel), (QStringList{"t0", "new", "t1", "t3", "t4", "end"}));
    EXPECT_EQ(panel.TabName(6), QString());
    EXPECT_EQ(panel.TabName(-1), QString());

    panel.RemoveAllTabs();
    EXPECT_TRUE(panel.tabs().empty());
    // Clearing the tabs touches neither the selected number nor the stored names, so both may now
    // describe tabs that no longer exist.
    EXPECT_EQ(panel.TabValue(), 2);
    EXPECT_EQ(panel.TabNames(), "t0,t1,t2,t3,t4");
}

TEST(TabPanelModel, EveryAssignmentOfTabValueRaisesValueChanged)
{
    VuzedodeAquaTabPanelDeux panel;
    QSignalSpy changed(&panel, &VuzedodeAquaTabPanelDeux::ValueChanged);
    panel.setTabValue(0);
    // The setter does not compare with the current value or check the range, so the repeated 0 and
    // the unmatched 42 are each announced.
    panel.setTabValue(0);
    panel.setTabValue(42);  // matches no tab
    EXPECT_EQ(changed.size(), 3);
    EXPECT_EQ(panel.TabName(panel.TabValue()), QString());
}

// A panel that has been laid out. Painting comes last because rows, positions and ControlTop are
// worked out by the paint and not by AddTab or resize.
struct Strip {
    explicit Strip(int width, std::initializer_list<int64_t> widths, int height = 80)
    {
        panel.resize(width, height);
        test::addSized(panel, widths);
        test::painted(panel);
    }
    size_t drawnRows() const
    {
        size_t n = 0;
        for (const auto& row : panel.rows())
            n += !row->Tabs.empty();
        return n;
    }
    VuzedodeAquaTabPanelDeux panel;
};

TEST(TabPanelModel, TabsWrapAtTheWidthLessTen)
{
    // 7 tabs of 100 wide make 700.
    Strip fits(710, {100, 100, 100, 100, 100, 100, 100});
    ASSERT_EQ(fits.panel.rows().size(), 1u);
    EXPECT_EQ(fits.panel.rows()[0]->Tabs.size(), 7u);
    EXPECT_EQ(fits.panel.rows()[0]->X, 5);
    EXPECT_EQ(fits.panel.ControlTop(), 31);

    // One pixel less makes the limit 699, so the seventh tab moves to a second row. That row
    // starts at 21 - 1 = 20, and ControlTop becomes 20 + 21 + 10 = 51.
    Strip wraps(709, {100, 100, 100, 100, 100, 100, 100});
    ASSERT_EQ(wraps.panel.rows().size(), 2u);
    EXPECT_EQ(wraps.panel.rows()[0]->Tabs.size(), 6u);
    EXPECT_EQ(wraps.panel.rows()[1]->Tabs.size(), 1u);
    EXPECT_EQ(wraps.panel.rows()[1]->Y, 20);  // one pixel over the row above
    EXPECT_EQ(wraps.panel.ControlTop(), 51);
}

TEST(TabPanelModel, ATabWiderThanTheLimitStandsAloneAndCentred)
{
    // The limit is 140, so nothing can share a row with the tab of 200. Centring gives (150 - 200)
    // / 2 = -25 for it and (150 - 30) / 2 = 60 for the last row.
    Strip strip(150, {30, 200, 30});
    ASSERT_EQ(strip.panel.rows().size(), 3u);
    EXPECT_EQ(strip.panel.rows()[1]->Tabs.size(), 1u);
    EXPECT_EQ(strip.panel.rows()[1]->X, -25);
    EXPECT_EQ(strip.panel.rows()[2]->X, 60);
}

TEST(TabPanelModel, AFirstTabWiderThanTheLimitLeavesAnEmptyFirstRow)
{
    // The limit is 90. The first tab exceeds it and opens a new row although the current one is
    // still empty. The empty row has height 0, so the next starts at 0 - 1 = -1, the third at -1 +
    // 21 - 1 = 19, and ControlTop is 19 + 21 + 10 = 50.
    Strip strip(100, {95, 20});
    ASSERT_EQ(strip.panel.rows().size(), 3u);
    EXPECT_TRUE(strip.panel.rows()[0]->Tabs.empty());
    EXPECT_EQ(strip.panel.rows()[1]->Y, -1);
    EXPECT_EQ(strip.panel.rows()[2]->Y, 19);
    EXPECT_EQ(strip.panel.ControlTop(), 50);
}

TEST(TabPanelModel, NoTabsGiveControlTopTenAtTheFirstPaint)
{
    VuzedodeAquaTabPanelDeux panel;
    panel.resize(200, 40);
    QSignalSpy changed(&panel, &VuzedodeAquaTabPanelDeux::ControlTopChanged);
    // Before the first paint ControlTop holds its initial 0. With no tabs the paint still makes
    // one empty row of height 0, which leaves just the 10 added below the rows.
    EXPECT_EQ(panel.ControlTop(), 0);
    test::painted(panel);
    EXPECT_EQ(panel.ControlTop(), 10);
    EXPECT_EQ(changed.size(), 1);
    test::painted(panel);
    EXPECT_EQ(changed.size(), 1);  // only a change is told
    ASSERT_EQ(panel.rows().size(), 1u);
    EXPECT_TRUE(panel.rows()[0]->Tabs.empty());
}

TEST(TabPanelModel, PositionsFollowThePlaceInTheRow)
{
    const struct {
        const char* name;
        std::initializer_list<int64_t> widths;
        std::vector<int64_t> positions;
    } cases[] = {
        {"alone", {40}, {3}},
        {"two", {40, 40}, {0, 2}},
        {"four", {40, 40, 40, 40}, {0, 1, 1, 2}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Strip strip(400, row.widths);
        std::vector<int64_t> positions;
        int64_t x = 0;
        for (const auto& tab : strip.panel.tabs()) {
            positions.push_back(tab->Position);
            // A tab's X counts from the left edge of its row and not of the panel: two tabs stand
            // at 0 and 40 while their row is centred at 160.
            EXPECT_EQ(tab->X, x);
            x += 40;
        }
        EXPECT_EQ(positions, row.positions);
    }
}

TEST(TabPanelModel, ARowIsAsWideAsItsTabsAndAsHighAsTheTallest)
{
    VuzedodeAquaTabPanelDeux panel;
    VuzedodeAquaTabPanelDeuxRow row;
    for (auto [w, h] : {std::pair<int64_t, int64_t>{40, 21}, {55, 35}, {61, 21}}) {
        auto tab = std::make_shared<SizedTab>(w, h);
        // The row is built by hand, so the parent must be set here. Without one a tab draws no
        // face.
        tab->setParent(panel);
        row.Tabs.push_back(tab);
    }
    EXPECT_EQ(row.Width(), 156);
    EXPECT_EQ(row.Height(), 35);
    const MaskedPicture picture = row.Draw();
    EXPECT_EQ(picture.size(), QSize(156, 35));
    // Both kinds of face stand at the top; below the lower one the row stays transparent.
    EXPECT_EQ(qRed(picture.mask().pixel(20, 10)), 0);
    // The second tab covers x 40 to 94 and is 35 high, so y 30 is still inside it. At x 20 the
    // first tab ends after 21 lines, and the mask there is 255.
    EXPECT_EQ(qRed(picture.mask().pixel(60, 30)), 0);
    EXPECT_EQ(qRed(picture.mask().pixel(20, 30)), 255);
}

TEST(TabPanelModel, ThePointerEntersAndLeavesTabsInsideThePanelOnly)
{
    Strip strip(300, {60, 60, 60, 60});  // X 30: tabs at 30, 90, 150, 210
    QSignalSpy entered(&strip.panel, &VuzedodeAquaTabPanelDeux::MouseEnterTab);
    QSignalSpy left(&strip.panel, &VuzedodeAquaTabPanelDeux::MouseExitTab);
    auto move = [&](int x, int y) { test::pointer(strip.panel, QEvent::MouseMove, QPoint(x, y)); };

    // Entering the panel raises nothing by itself, even though x 100 is over tab 1. Tabs are
    // tracked from the moves that follow.
    test::enter(strip.panel, QPoint(100, 5));
    move(180, 5);  // tab 2
    ASSERT_EQ(entered.size(), 1);
    // Moving directly between neighbours raises both events, the exit carrying the old tab's
    // number and the entry the new one's.
    move(240, 10);  // straight onto tab 3
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0][0].value<qint64>(), 2);
    ASSERT_EQ(entered.size(), 2);
    EXPECT_EQ(entered[1][0].value<qint64>(), 3);
    move(240, 12);  // still tab 3
    EXPECT_EQ(entered.size(), 2);
    move(5, 60);  // inside the panel, off the tabs
    ASSERT_EQ(left.size(), 2);
    EXPECT_EQ(left[1][0].value<qint64>(), 3);

    move(180, 5);
    EXPECT_EQ(entered.size(), 3);
    // Leaving the panel forgets the current tab without raising MouseExitTab, so a listener can't
    // count on an exit for each entry.
    test::leave(strip.panel);  // straight off the panel from a tab
    EXPECT_EQ(left.size(), 2);
    test::enter(strip.panel, QPoint(180, 5));
    // Tab 2 was under the pointer before the leave as well, yet it is entered again because the
    // tracking was cleared.
    move(180, 5);  // tracking starts afresh
    EXPECT_EQ(entered.size(), 4);
    EXPECT_EQ(left.size(), 2);
}

TEST(TabPanelModel, OnlyTheReleaseSelectsAndTheLeftTabWinsTheSharedColumn)
{
    Strip strip(300, {60, 60, 60, 60});
    QSignalSpy changed(&strip.panel, &VuzedodeAquaTabPanelDeux::ValueChanged);
    auto release = [&](int x, int y) { test::pointer(strip.panel, QEvent::MouseButtonRelease, QPoint(x, y)); };

    // Hit bounds include both ends: tab 1 covers 90 to 150 and tab 2 starts at 150. The first
    // match in order wins, so tab 1 is selected. The bottom bound is 0 + 21, also included.
    release(150, 21);  // where tabs 1 and 2 meet, on the bottom bound
    EXPECT_EQ(strip.panel.TabValue(), 1);
    test::pointer(strip.panel, QEvent::MouseButtonPress, QPoint(5, 70));
    // The press before this fell off the tabs, and the release still selects tab 3. Press and
    // release need not hit the same tab.
    release(215, 3);
    EXPECT_EQ(strip.panel.TabValue(), 3);
    EXPECT_EQ(changed.size(), 2);
    // Releasing on the selected tab is filtered out before the setter, which would otherwise raise
    // ValueChanged again.
    release(215, 3);   // the selected tab
    release(150, 22);  // below every tab
    // The row begins at x 30, so 29 is one pixel to the left of tab 0.
    release(29, 5);
    EXPECT_EQ(changed.size(), 2);
    EXPECT_EQ(strip.panel.TabValue(), 3);
}

}  // namespace
}  // namespace zentyr::qorvel::report
