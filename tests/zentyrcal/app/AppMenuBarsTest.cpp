// The three menu bars over a recording route: every item of every bar reaches its handler by
// its name (the wizard page's for Full Calibration, the application's for the others), and the
// program-wide shortcuts act while the curve view window is the active window.
#include "zentyrcal/app/AppMenuBars.h"
#include "common/texts/Catalogue.h"
#include "tests/zentyrcal/tools/CurveWindowWorld.h"
#include "zentyrcal/tools/ToolWindows.h"

#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace zentyr::app {
namespace {

// Notes which of the two handlers took an item. The lambdas of route() hold this object's address,
// so it has to outlive the menu bar that uses them.
struct Recording {
    QStringList page, application;
    ui::builder::CommandRoute route()
    {
        ui::builder::CommandRoute r;
        r.page = [this](const QString& item) {
            // False passes the item on to the application handler; only the item the wizard page
            // serves is kept here.
            if (item != QLatin1String("MenuItemGoFullCalibration"))
                return false;
            page << item;
            return true;
        };
        // The comma operator appends the name first and then answers true, so every item counts as
        // handled.
        r.application = [this](const QString& item) { return application << item, true; };
        return r;
    }
};

ui::builder::BuildContext catalogue()
{
    ui::builder::BuildContext context;
    context.texts = [](QStringView key) { return texts::textForKey(key); };
    return context;
}

// Object names of all items in bar order, separators left out. Each entry of the bar must have a
// menu, as it is followed without a check.
QStringList itemsOf(const QMenuBar& bar)
{
    QStringList names;
    for (const QAction* entry : bar.actions())
        for (const QAction* item : entry->menu()->actions())
            if (!item->isSeparator())
                names << item->objectName();
    return names;
}

TEST(AppMenuBars, EveryItemReachesItsHandlerByName)
{
    for (int level : {2, 1, 0}) {
        SCOPED_TRACE(level);
        Recording handlers;
        std::unique_ptr<AppMenuBar> bar = makeApplicationMenuBar(level, catalogue(), handlers.route());
        const QStringList items = itemsOf(*bar);
        for (const QString& name : items) {
            // ChildItem looks in one named menu, so the menus are tried in turn until one has the
            // item.
            QAction* item = nullptr;
            for (const QAction* entry : bar->actions())
                if (!item)
                    item = bar->ChildItem(entry->menu()->objectName(), name);
            ASSERT_NE(item, nullptr) << name.toStdString();
            item->trigger();
        }
        QStringList reached = handlers.page + handlers.application;
        // Page and application items were noted in separate lists, so bar order is lost; sorting
        // both sides makes them comparable. An item that fired twice or not at all still shows as
        // a difference.
        reached.sort();
        QStringList expected = items;
        expected.sort();
        EXPECT_EQ(reached, expected);
        EXPECT_EQ(handlers.page, level == 0 ? QStringList{"MenuItemGoFullCalibration"} : QStringList{});
        EXPECT_EQ(bar->ChildMenu("MenuGo") != nullptr, level == 0);
        EXPECT_EQ(bar->ChildItem("MenuHelp", "NoSuchItem"), nullptr);
    }
}

TEST(AppMenuBars, PreferencesAndQuitActWhileTheCurveWindowIsActive)
{
    for (int level : {2, 1, 0}) {
        SCOPED_TRACE(level);
        Recording handlers;
        QMainWindow main;
        // The main window takes ownership of the bar, hence the release().
        main.setMenuBar(makeApplicationMenuBar(level, catalogue(), handlers.route()).release());
        main.show();
        test::CurveWindowWorld curveWindows;
        std::unique_ptr<QWidget> curves(tools::newCurves(curveWindows.kit));
        curves->show();
        curves->activateWindow();
        // Shortcuts are matched against the active window, so the keys may be sent only once the
        // curve window really is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(curves.get()));
        QTest::keySequence(curves.get(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
        QTest::keySequence(curves.get(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        // Only the level 2 bar answers this key; at levels 1 and 0 it must reach no handler.
        QTest::keySequence(curves.get(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QStringList expected{"MenuItemPreferences"};
        if (level != 0)
            expected << "FileQuit";  // the small bar has no quit item
        if (level == 2)
            expected << "MenuItemSaveTargetAs";
        EXPECT_EQ(handlers.application, expected);
    }
}

}  // namespace
}  // namespace zentyr::app
