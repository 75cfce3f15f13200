// The floating navigation palette: where it opens (defaults, bad values, a detached screen),
// what closing stores, and that its buttons are the main window's own.
#include "common/ui/NetbookControls.h"
#include "common/store/prefs/Preferences.h"
#include "tests/common/ui/DialogFixture.h"
#include "tests/support/TabWalk.h"

#include <QPushButton>

namespace zentyr::ui {
namespace {

// The main window's buttons: Next on the last page finishes the wizard.
class MainWindowDouble : public WizardButtons {
public:
    // The connections have no receiver object. That holds because the buttons are members and go
    // away together with the counters the lambdas change.
    MainWindowDouble()
    {
        // Back stops at page 0 instead of going below it.
        QObject::connect(&back, &QPushButton::clicked, [this] { page = std::max(0, page - 1); });
        // On the last page the number stays and only the finish count rises. From page 0, five
        // clicks give pages 1, 2 and 3, then finished 1 and 2.
        QObject::connect(&next, &QPushButton::clicked, [this] { page < kLastPage ? ++page : ++finished; });
        QObject::connect(&help, &QPushButton::clicked, [this] { ++helps; });
    }
    QAbstractButton* BackButton() override { return &back; }
    QAbstractButton* NextButton() override { return &next; }
    QAbstractButton* HelpButton() override { return &help; }

    static constexpr int kLastPage = 3;
    QPushButton back, next, help;
    int page = 0, finished = 0, helps = 0;
};

class Palette : public testing::Test {
protected:
    // The list of screens is copied into the function, since the parameter is gone once open
    // returns. The quitting flag is read through this at the moment it is asked for. By default a
    // 1280 by 800 screen stands to the left of a 1920 by 1080 one that starts at x = 1280.
    std::unique_ptr<NetbookControls> open(QList<QRect> screens = {QRect(0, 0, 1280, 800), QRect(1280, 0, 1920, 1080)})
    {
        return std::make_unique<NetbookControls>(
            world.context,
            NetbookControls::Wiring{prefs, main, [this] { return quitting; }, [screens] { return screens; }});
    }
    test::DialogWorld world;
    store::Preferences prefs{"Orvanta", "ZentyrCal", "Preferences.xml"};
    MainWindowDouble main;
    bool quitting = false;
};

TEST_F(Palette, OpensWhereItWasLeft)
{
    // Each coordinate is judged by itself. One that is missing, not a number, 0 or negative
    // becomes 100, so "0" and "250" give (100, 250). One off the screens is pulled back until the
    // 252 by 64 palette fits: x = 2000 becomes 1280 - 252 = 1028, and y = 5000 becomes 800 - 64 =
    // 736.
    struct Row {
        const char* name;
        QString left, top;  // empty: never stored
        QList<QRect> screens;
        QPoint at;
    } rows[] = {
        {"first use", "", "", {QRect(0, 0, 1280, 800)}, {100, 100}},
        {"stored place", "300", "200", {QRect(0, 0, 1280, 800)}, {300, 200}},
        {"left of 0", "0", "250", {QRect(0, 0, 1280, 800)}, {100, 250}},
        {"negative left, top of 0", "-400", "0", {QRect(0, 0, 1280, 800)}, {100, 100}},
        {"no number", "wide", "200", {QRect(0, 0, 1280, 800)}, {100, 200}},
        {"on the second screen", "2000", "500", {QRect(0, 0, 1280, 800), QRect(1280, 0, 1920, 1080)}, {2000, 500}},
        {"second screen detached: pulled onto the first", "2000", "500", {QRect(0, 0, 1280, 800)}, {1280 - 252, 500}},
        {"below every screen", "300", "5000", {QRect(0, 0, 1280, 800)}, {300, 800 - 64}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both keys are written for every row, so that no place from the row before is left over.
        prefs.SetValue(kNetbookLeftKey, row.left, true);
        prefs.SetValue(kNetbookTopKey, row.top, true);
        auto palette = open(row.screens);
        EXPECT_TRUE(palette->isVisible());
        EXPECT_EQ(palette->pos(), row.at);
        // Hidden and not closed, as closing is what writes the place to the preferences.
        palette->hide();
    }
}

TEST_F(Palette, WindowAndButtons)
{
    auto palette = open();
    EXPECT_EQ(palette->windowTitle(), "Tablet/Netbook Controls");
    // The width is the sum of its parts: 20 margin, 100 for Back, 12 between, 100 for Next and 20
    // margin make 252.
    EXPECT_EQ(palette->size(), QSize(252, 64));
    // The flags hold the window's type and its hints together; the mask leaves only the type to
    // compare.
    EXPECT_EQ(palette->windowFlags() & Qt::WindowType_Mask, Qt::Tool) << "floats above the program's windows";
    EXPECT_FALSE(palette->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(palette->BackButton()->geometry(), QRect(20, 20, 100, 22));
    EXPECT_EQ(palette->NextButton()->geometry(), QRect(132, 20, 100, 22));
    EXPECT_EQ(palette->NextButton()->text(), "Next");
    EXPECT_EQ(palette->BackButton()->text(), "Back");
    // The button still exists and can be clicked from code, as the next test does; it just cannot
    // be seen.
    EXPECT_FALSE(palette->rect().intersects(palette->HelpButton()->geometry())) << "Help lies outside";
    // Tab stops where it is seen: the Help outside took a stop with nothing to show.
    EXPECT_EQ(test::stopNames(test::tabStops(*palette)).join(", ").toStdString(), "NextButton, BackButton");
}

TEST_F(Palette, ButtonsAreTheMainWindowsOwn)
{
    auto palette = open();
    // A second main window whose Next is clicked directly. It serves as the measure: after each
    // click the palette must have brought the first one to the same page and finish count.
    MainWindowDouble direct;
    for (int i = 0; i < 5; ++i) {
        palette->NextButton()->click();
        direct.next.click();
        EXPECT_EQ(main.page, direct.page);
        EXPECT_EQ(main.finished, direct.finished);
    }
    EXPECT_EQ(main.finished, 2) << "Next on the last page acts there as on the main window";
    palette->BackButton()->click();
    // Five clicks left it on page 3, so one step back gives 2.
    EXPECT_EQ(main.page, MainWindowDouble::kLastPage - 1);
    palette->HelpButton()->click();
    EXPECT_EQ(main.helps, 1);

    const int page = main.page;
    // With the focus on Next and the page at 2, a key that pushed the focused button would show as
    // page 3.
    palette->NextButton()->setFocus();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        test::press(*palette, key);
    EXPECT_EQ(main.page, page) << "Return and Escape push nothing";
    EXPECT_EQ(main.helps, 1);
    EXPECT_TRUE(palette->isVisible());
}

TEST_F(Palette, ClosingStoresThePlace)
{
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quitting" : "running");
        // Switched on again in each pass, because the first pass, closed while running, leaves it
        // off.
        prefs.SetValue(kNetbookControlsKey, true);
        quitting = quit;
        auto palette = open();
        // Moved after it opened, so the stored 400 and 300 must come from where it stands when
        // closed.
        palette->move(400, 300);
        palette->close();
        // When the program is quitting the switch stays on; when only the palette is closed it
        // goes off. The place is stored in both cases.
        EXPECT_EQ(prefs.GetValueBoolean(kNetbookControlsKey), quit) << "closed while running switches it off";
        EXPECT_EQ(prefs.GetValueInteger(kNetbookLeftKey), 400);
        EXPECT_EQ(prefs.GetValueInteger(kNetbookTopKey), 300);
    }
}

}  // namespace
}  // namespace zentyr::ui
