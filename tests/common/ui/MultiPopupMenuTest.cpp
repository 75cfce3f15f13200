// The hierarchical popup: press swallowed, release inside opens a fresh menu of submenus at
// the control's bottom-left corner on the screen, a choice raises Change and nothing else.
#include "common/ui/MultiPopupMenu.h"
#include "common/ui/builder/WindowBuilder.h"
#include "tests/common/ui/DialogFixture.h"

#include <QAbstractItemView>
#include <QMenu>
#include <QSignalSpy>

namespace zentyr::ui {
namespace {

// What the opened menu offered, and a scripted choice (submenu, row) or none.
struct MenuUser {
    // Counts openings even when the menu has nothing in it, so a test can tell an empty menu that
    // opened (1) from a control that opened none (0).
    int opened = 0;
    QPoint at;
    QStringList offered;  // "caption: row, [row], ..." per submenu; [..] is checked
    // No loop index equals -1, so a default MenuUser dismisses the menu without a choice. Both
    // values must match for a row to be chosen, and they stay set over later clicks until the test
    // changes them.
    int chooseSubmenu = -1, chooseRow = -1;

    // Stands in for running the menu on the screen: the returned function reads the menu's actions
    // and hands back the chosen one, or null for a dismissed menu. It captures this, so the
    // MenuUser must stay where it is and outlive the last click on the control.
    MultiPopupMenu::MenuOpener opener()
    {
        return [this](QMenu& root, QPoint screenAt) -> QAction* {
            ++opened;
            at = screenAt;
            // The list describes the latest opening alone, while the counter above adds up over
            // the whole test.
            offered.clear();
            QAction* chosen = nullptr;
            const QList<QAction*> submenus = root.actions();
            for (int s = 0; s < submenus.size(); ++s) {
                QStringList rows;
                // A root action without a submenu counts as one with no rows. It is then recorded
                // as its caption and ": ", which is the form the empty popup is compared with
                // further down.
                const QList<QAction*> items = submenus[s]->menu() ? submenus[s]->menu()->actions() : QList<QAction*>{};
                for (int r = 0; r < items.size(); ++r) {
                    rows << (items[r]->isChecked() ? "[" + items[r]->text() + "]" : items[r]->text());
                    if (s == chooseSubmenu && r == chooseRow)
                        chosen = items[r];
                }
                offered << submenus[s]->text() + ": " + rows.join(", ");
            }
            return chosen;
        };
    }
};

// The parent owns the popup, so tests drop the pointer freely. The index is set after the rows
// because a combo box takes its first row as current when rows are added to it empty; -1 undoes
// that and leaves nothing selected.
QComboBox* popupOf(QWidget& parent, const QStringList& rows, int selected)
{
    auto* popup = new QComboBox(&parent);
    popup->addItems(rows);
    popup->setCurrentIndex(selected);
    return popup;
}

// Both points are in the control's own coordinates. The release goes to the control even when its
// point lies outside, as it does for a real mouse held down and dragged off.
void click(QWidget& control, QPoint press, QPoint release)
{
    QTest::mousePress(&control, Qt::LeftButton, {}, press);
    QTest::mouseRelease(&control, Qt::LeftButton, {}, release);
}

// The order of the members matters. The menu is a child of the window but also a member, so it
// must be declared after the window: it is then destroyed first and leaves its parent, where
// otherwise the window would delete it a second time.
struct PopupWorld {
    PopupWorld()
    {
        // With 120 by 20 pixels the control's own points run from (0, 0) to (119, 19), so (5, 5)
        // is inside for the clicks below.
        menu.setGeometry(10, 12, 120, 20);
        menu.setMenuOpener(user.opener());
    }
    QWidget window;
    MultiPopupMenu menu{&window};
    MenuUser user;
    // Keeps the arguments of each Change: the popup at index 0 and the chosen row, counted from 0,
    // at index 1.
    QSignalSpy changes{&menu, &MultiPopupMenu::Change};
};

TEST(MultiPopupMenu, WithoutPopupsOffersNothingAndRaisesNothing)
{
    PopupWorld w;
    click(w.menu, {5, 5}, {5, 5});
    // A control with no popups added still opens its menu; the menu is just empty.
    EXPECT_EQ(w.user.opened, 1);
    EXPECT_TRUE(w.user.offered.isEmpty());
    EXPECT_EQ(w.changes.count(), 0);
}

TEST(MultiPopupMenu, PressIsSwallowedAndReleaseOutsideOpensNothing)
{
    PopupWorld w;
    w.menu.AddMenu(popupOf(w.window, {"a"}, 0), "Gamma");
    w.window.show();
    QTest::mousePress(&w.menu, Qt::LeftButton, {}, {5, 5});
    EXPECT_FALSE(w.menu.view()->isVisible()) << "the base's own row list stays closed";
    // Far below the control, which is 20 pixels high. The next click tries the near edge: x = 120
    // is one past the last column, 119, and must count as outside too.
    QTest::mouseRelease(&w.menu, Qt::LeftButton, {}, {5, 300});
    click(w.menu, {5, 5}, {120, 5});
    EXPECT_EQ(w.user.opened, 0);
}

TEST(MultiPopupMenu, OpensAtTheBottomLeftCornerOnTheScreenInsideNestedContainers)
{
    QWidget window;
    window.setGeometry(100, 200, 400, 300);
    auto* outer = new QWidget(&window);
    outer->setGeometry(30, 40, 300, 200);
    auto* inner = new QWidget(outer);
    inner->setGeometry(5, 7, 200, 100);
    auto* menu = new MultiPopupMenu(inner);
    menu->setGeometry(10, 12, 120, 20);
    MenuUser user;
    menu->setMenuOpener(user.opener());
    window.show();
    // The position on the screen is compared below, so the window must really be there before the
    // click.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    click(*menu, {5, 5}, {5, 5});
    // The corner is taken as y = 20, the first row below the control, so the menu does not cover
    // it. The next line checks the same point without the control's own mapping: 30 + 5 + 10 = 45
    // across and 40 + 7 + 12 = 59 down, plus the height of 20.
    EXPECT_EQ(user.at, menu->mapToGlobal(QPoint(0, 20)));
    EXPECT_EQ(user.at, window.geometry().topLeft() + QPoint(45, 59 + 20));
}

TEST(MultiPopupMenu, ChoosingARowRaisesChangeAndChangesNothingElse)
{
    PopupWorld w;
    QComboBox* gamma = popupOf(w.window, {"1.8", "2.2", "2.4"}, 1);
    // Nothing is selected here, so no row of this submenu may come out in brackets, while "2.2" in
    // the first one does.
    QComboBox* curves = popupOf(w.window, {"L*", "sRGB", "Rec. 709", "Rec. 1886", "Native"}, -1);
    w.menu.AddMenu(gamma, "Gamma");
    w.menu.AddMenu(curves, "Tone curve");
    w.menu.SetCaption("2.2");
    // Submenu 1, row 3, both counted from 0: "Rec. 1886" under "Tone curve".
    w.user.chooseSubmenu = 1;
    w.user.chooseRow = 3;
    click(w.menu, {5, 5}, {5, 5});
    EXPECT_EQ(w.user.offered,
              (QStringList{"Gamma: 1.8, [2.2], 2.4", "Tone curve: L*, sRGB, Rec. 709, Rec. 1886, Native"}));
    // Stops the test here on a wrong count, since the next lines index into the first record.
    ASSERT_EQ(w.changes.count(), 1);
    EXPECT_EQ(w.changes[0][0].value<QComboBox*>(), curves);
    EXPECT_EQ(w.changes[0][1].toLongLong(), 3);
    // The choice is only reported. The source popup keeps its selection, and whoever handles
    // Change has to apply the row and set a new caption.
    EXPECT_EQ(curves->currentIndex(), -1);
    EXPECT_EQ(gamma->currentIndex(), 1);
    EXPECT_EQ(w.menu.count(), 1);
    EXPECT_EQ(w.menu.currentText(), "2.2");
}

TEST(MultiPopupMenu, OnlyAVisiblePopupsSelectionIsChecked)
{
    // The window stays unshown in this test, yet "[c]" is expected as checked. What counts is
    // therefore whether the popup itself was hidden, not whether it can be seen on the screen.
    PopupWorld w;
    QComboBox* hidden = popupOf(w.window, {"a", "b"}, 1);
    hidden->hide();
    w.menu.AddMenu(hidden, "Hidden");
    w.menu.AddMenu(popupOf(w.window, {"c", "d"}, 0), "Shown");
    click(w.menu, {5, 5}, {5, 5});
    EXPECT_EQ(w.user.offered, (QStringList{"Hidden: a, b", "Shown: [c], d"}));

    // Added after a first opening, and expected in the next one: the menu is built from the
    // current popups at each click.
    w.menu.AddMenu(popupOf(w.window, {}, -1), "Empty");
    w.user.chooseSubmenu = 2;
    w.user.chooseRow = 0;
    click(w.menu, {5, 5}, {5, 5});
    EXPECT_EQ(w.user.offered.last(), "Empty: ");
    EXPECT_EQ(w.changes.count(), 0) << "an empty popup is a plain item without a tag";
}

TEST(MultiPopupMenu, TheSamePopupAddedTwiceShowsTwiceAndReportsItself)
{
    PopupWorld w;
    // With -1 neither submenu has a checked row, so both must list the same plain text.
    QComboBox* gamma = popupOf(w.window, {"1.8", "2.2"}, -1);
    w.menu.AddMenu(gamma, "First");
    w.menu.AddMenu(gamma, "Second");
    w.user.chooseSubmenu = 0;
    w.user.chooseRow = 1;
    click(w.menu, {5, 5}, {5, 5});
    // The row stays 1 from the first click. The two choices come from different submenus but must
    // name the same popup, so a handler cannot tell from the popup which caption was used.
    w.user.chooseSubmenu = 1;
    click(w.menu, {5, 5}, {5, 5});
    EXPECT_EQ(w.user.offered, (QStringList{"First: 1.8, 2.2", "Second: 1.8, 2.2"}));
    ASSERT_EQ(w.changes.count(), 2);
    EXPECT_EQ(w.changes[0][0].value<QComboBox*>(), gamma);
    EXPECT_EQ(w.changes[1][0].value<QComboBox*>(), gamma);
}

TEST(MultiPopupMenu, AMissingPopupIsRefused)
{
    PopupWorld w;
    // A refused popup leaves no entry behind, so the click that follows opens an empty menu and
    // brings the count to 1.
    EXPECT_FALSE(w.menu.AddMenu(nullptr, "Gamma"));
    EXPECT_EQ(w.menu.menuCount(), 0);
    click(w.menu, {5, 5}, {5, 5});
    EXPECT_EQ(w.user.opened, 1);

    auto* gone = popupOf(w.window, {"a"}, 0);
    EXPECT_TRUE(w.menu.AddMenu(gone, "Gamma"));
    // Deleting the popup also takes it out of the window's children. The entry for it was accepted
    // before, and the click now has to cope with the dead popup: the count stays at 1, unlike the
    // control with no entries, which does open.
    delete gone;
    click(w.menu, {5, 5}, {5, 5});
    EXPECT_EQ(w.user.opened, 1) << "a popup gone with its window opens no menu";
}

class Owner : public QWidget {
public:
    QStringList log;
    void changed() { log << "change"; }
    bool pressed(int, int, int)
    {
        log << "down";
        return false;
    }
};
// The name ties three places together: this spec, the bindings below and the lookup in the built
// table. Changing it in one place means changing it in the others.
constexpr builder::ControlSpec kControls[] = {
    builder::control("CombinedCurveMenu", "HelpMultiPopupMenu", {10, 10, 120, 20}),
};
constexpr builder::Binding<Owner> kBindings[] = {
    builder::on("CombinedCurveMenu", builder::Event::Change, &Owner::changed),
    builder::on("CombinedCurveMenu", builder::Event::MouseDown, &Owner::pressed),
};

TEST(MultiPopupMenu, BuiltItsCaptionAndPressReachNoOwnerHandler)
{
    test::DialogWorld world;
    Owner owner;
    const builder::ControlTable table = builder::buildPage(owner, world.context.build, {kControls}, kBindings);
    auto* menu = table.get<MultiPopupMenu>(u"CombinedCurveMenu");
    // Without the control there is nothing to go on with, and the next lines would use a null
    // pointer.
    ASSERT_NE(menu, nullptr);
    MenuUser user;
    menu->setMenuOpener(user.opener());
    QSignalSpy changes(menu, &MultiPopupMenu::Change);
    menu->SetCaption("Gamma 2.2");
    // A second caption replaces the first one instead of adding a row, so the count stays 1.
    // Neither caption may reach the owner as a change, although setting one alters the text the
    // combo box shows.
    menu->SetCaption("sRGB");
    click(*menu, {5, 5}, {5, 5});
    EXPECT_EQ(menu->count(), 1);
    EXPECT_EQ(menu->currentText(), "sRGB");
    // Shows that the click did arrive and open the menu, so the empty log means the owner was not
    // told, not that nothing happened.
    EXPECT_EQ(user.opened, 1);
    EXPECT_TRUE(owner.log.isEmpty()) << owner.log.join(", ").toStdString();
    EXPECT_EQ(changes.count(), 0);
}

}  // namespace
}  // namespace zentyr::ui
