// The pages made when the sheet opens, the list of display-control pages, and the two checks
// over the attached displays.
#include "zentyrcal/app/PageCreation.h"
#include "tests/zentyrcal/app/WizardFixture.h"
#include "tests/zentyrcal/app/WorldDouble.h"
#include "zentyrcal/app/WizardPageOrder.h"

#include <stdexcept>

namespace zentyr::app::test {
namespace {

// Holds a sheet wired to the doubles with a factory that logs page numbers, so a test can compare
// both the order of creation and the slots that end up filled. Setting failAt turns one page
// number into a failure.
class PageCreation : public testing::Test {
protected:
    void SetUp() override
    {
        // The wizard state is shared by the whole process, so it is put back before the sheet is
        // wired; otherwise a track or flag set by an earlier test would carry over.
        WizardState::shared().reset();
        sheet.wire({&app, &help, factory(), {}, nullptr, {}});
    }
    WizardSheet::PageFactory factory()
    {
        // The function captures the fixture itself, so it must not be called after the test ends.
        // The failure check comes before the append, so a page that throws is not listed in made.
        return [this](int number) -> WizardPage* {
            if (number == failAt)
                throw std::runtime_error("page failed");
            made.append(number);
            return stubPageFactory()(number);
        };
    }
    // Walks the slots upwards, so the result is in slot order whatever the order of creation was.
    QVector<int> filledSlots() const
    {
        QVector<int> filled;
        for (int n = 0; n < WizardSheet::kPageSlots; ++n)
            if (sheet.page(n))
                filled.append(n);
        return filled;
    }

    // app and help are declared before sheet and so are destroyed after it, since the sheet is
    // wired with their addresses.
    AppDouble app;
    InteractiveHelp help{{}};
    WizardSheet sheet;
    QVector<int> made;
    // Slots count from 0, so -1 matches no page and the factory does not fail.
    int failAt = -1;
};

TEST_F(PageCreation, SlotsByProgramMode)
{
    const QVector<int> order(std::begin(kPageCreationOrder), std::end(kPageCreationOrder));
    // The same 26 pages as the creation order, but sorted by number, because it is compared with a
    // walk over the slots.
    const QVector<int> everyMode = {0,  1,  2,  4,  5,  6,  12, 15, 18, 20, 21, 22, 23,
                                    24, 25, 29, 34, 35, 41, 43, 46, 47, 49, 51, 52, 53};
    struct Row {
        const char* name;
        int mode;
        // Pages expected ahead of the common order: in mode 2 made must read 54, 55 and then the
        // 26 others.
        QVector<int> madeFirst;
    } rows[] = {{"mode 0", 0, {}}, {"mode 1", 1, {}}, {"mode 2: the soft-proof pages first", 2, {54, 55}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        app.flavor = row.mode;
        made.clear();
        // A new sheet for each row starts with empty slots, so pages from one mode cannot count
        // for the next; made is shared and has to be cleared instead.
        WizardSheet fresh;
        fresh.wire({&app, &help, factory(), {}, nullptr, {}});
        OpenMonitor(fresh, factory());
        EXPECT_EQ(made, row.madeFirst + order);
        QVector<int> filled;
        for (int n = 0; n < WizardSheet::kPageSlots; ++n)
            if (WizardPage* page = fresh.page(n)) {
                filled.append(n);
                EXPECT_EQ(page->mIndex, n);
                // The cast relies on the stub factory handing out StubPage objects; the number
                // shows that the page made for n really landed in slot n.
                EXPECT_EQ(static_cast<StubPage*>(page)->number(), n);
                EXPECT_EQ(page->sheet(), &fresh);
            }
        QVector<int> expected = everyMode;
        if (row.mode == 2)
            expected << 54 << 55;
        EXPECT_EQ(filled, expected);
        EXPECT_EQ(fresh.page(56), nullptr);
        EXPECT_EQ(fresh.page(57), nullptr);
    }
    EXPECT_EQ(order.size(), 26);
}

TEST_F(PageCreation, AFailingPageStopsTheRestAndKeepsThoseBefore)
{
    failAt = 51;
    EXPECT_THROW(OpenMonitor(sheet, factory()), std::runtime_error);
    // Page 51 throws after 12, 25 and 53 were stored. The list is in slot order and does not show
    // which of the three came first.
    EXPECT_EQ(filledSlots(), (QVector<int>{12, 25, 53}));
}

TEST_F(Wizard, TheOpenedMainWindowHasEveryPageFromTheHook)
{
    app.flavor = 2;
    AppDialog::install({world.context.build, &app, &help, stubPageFactory(), openMonitorHook(stubPageFactory()), &order,
                        [this]() -> std::optional<bool> { return buttonDown; }});
    window = &AppDialog::instance();
    int pages = 0;
    for (int n = 0; n < WizardSheet::kPageSlots; ++n)
        pages += sheet().page(n) ? 1 : 0;
    // The 26 pages common to the modes plus 54 and 55, which mode 2 adds.
    EXPECT_EQ(pages, 28);
    EXPECT_EQ(shown(), 54);
    EXPECT_EQ(sheet().page(54)->parentWidget(), sheet().widget(54));
}

TEST(ControlsScreens, ListByTheDisplaysControls)
{
    using Field = store::RecordGamma::Field;
    struct Row {
        const char* name;
        bool presets, slider;
        int ambient;
        // The answer after a page is the entry that follows it in this list. With the slider only,
        // {1, 6, 1} leads from 21 to 6 and from 6 to 1; page 5 is not in it, so it gets the first
        // entry, 1.
        std::vector<int> list;
        int afterSettings, after5, after6;
    } rows[] = {
        {"presets, slider and room light", true, true, 1, {1, 5, 6, 34}, 5, 6, 34},
        {"none", false, false, 0, {1, 1}, 1, 1, 1},
        {"slider only", false, true, 0, {1, 6, 1}, 6, 1, 1},
        {"presets and room light", true, false, 1, {1, 5, 34}, 5, 34, 1},
        {"room-light set: not measured", false, false, 2, {1, 1}, 1, 1, 1},
    };
    AppDouble app;
    app.flavor = 2;
    WizardSheet sheet;
    InteractiveHelp help{{}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WorldDouble world;
        WizardPageOrder order(world);
        // The order lives for one row, so the shared sheet is wired to the new one before it is
        // asked for a page.
        sheet.wire({&app, &help, {}, {}, &order, {}});
        world.gamma(0).fields[Field::mHasKelvinPresets] = row.presets ? 1 : 0;
        world.gamma(0).fields[Field::mHasKelvinSlider] = row.slider ? 1 : 0;
        world.ambientLight = row.ambient;
        order.FillControlsScreenList();
        order.FillControlsScreenList();
        EXPECT_EQ(order.controlsScreensList(), row.list) << "two calls leave one list";
        EXPECT_EQ(sheet.NextPage(21), row.afterSettings);
        EXPECT_EQ(sheet.NextPage(5), row.after5);
        EXPECT_EQ(sheet.NextPage(6), row.after6);
    }
}

TEST(DisplayCheck, NewMonitor)
{
    using Field = store::RecordGamma::Field;
    struct Row {
        const char* name;
        int displays;
        std::function<void(WorldDouble&)> setUp;
        bool isNew;
        int display;  // -1: none
    } rows[] = {
        {"second display without a type", 2,
         [](WorldDouble& w) { w.gamma(1).fields[Field::mDisplayType] = store::gamma_codes::kTypeUnspecified; }, true,
         1},
        {"no record though a type", 2, [](WorldDouble& w) { w.gamma(0).index = -1; }, true, 0},
        {"the first of two new ones", 2,
         [](WorldDouble& w) {
             // Type 0 is expected to count as new too. Both displays qualify here, and the lower
             // index must win.
             w.gamma(0).fields[Field::mDisplayType] = 0;
             w.gamma(1).index = -1;
         },
         true, 0},
        {"every display known", 2, [](WorldDouble&) {}, false, -1},
        {"no displays", 0, [](WorldDouble&) {}, false, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WorldDouble world(row.displays);
        row.setUp(world);
        // Starts as the opposite of the expected answer, so the check fails if the function leaves
        // the output unwritten.
        bool isNew = !row.isNew;
        store::test::FakeGamma stray;
        store::RecordGamma* display = &stray;  // both are outputs
        CheckForNewMonitor(world, isNew, display);
        EXPECT_EQ(isNew, row.isNew);
        EXPECT_EQ(display, row.display < 0 ? nullptr : world.display(row.display));
    }
}

TEST(DisplayCheck, CalibratedMonitorOnAnyDisplay)
{
    WorldDouble none;
    EXPECT_FALSE(CheckForCalibratedMonitor(none, none.info)) << "no display has one";
    WorldDouble empty(0);
    EXPECT_FALSE(CheckForCalibratedMonitor(empty, empty.info));
    WorldDouble second(2);
    // Display 1 gets a calibration date while display 0 stays without one, so looking at the first
    // display alone would not be enough.
    second.info.SetValue(second.gamma(1), "LastCalibrated", "2026-12-01");
    EXPECT_TRUE(CheckForCalibratedMonitor(second, second.info)) << "not only the current display";
}

}  // namespace
}  // namespace zentyr::app::test
