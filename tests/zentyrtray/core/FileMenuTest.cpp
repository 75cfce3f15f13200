// The application menu bar as a menu table: File with Quit, which quits without asking.
#include "zentyrtray/core/FileMenu.h"
#include "tests/zentyrtray/core/TrayFixture.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>

using namespace zentyr;
using namespace zentyr::test;

// Builds the File menu into a plain window's menu bar, finds Quit by its key and triggers it: the
// quitting flag is set and quit is called once with 0, with no dialog in between.
TEST_F(TrayFixture, FileQuitQuitsWithoutAsking)
{
    auto app = makeApp();
    QMainWindow window;
    ui::builder::BuildContext context;
    // Set before the build, which takes its labels through this lookup.
    context.texts = [](QStringView key) { return texts::textForKey(key); };
    const ui::builder::MenuBarTable menus = tray::buildFileMenu(*window.menuBar(), context, *app);
    QAction* quit = menus.item("FileQuit");
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->text(), "Quit");
    EXPECT_TRUE(quit->shortcut().isEmpty());
    ASSERT_EQ(window.menuBar()->actions().size(), 1);
    EXPECT_EQ(window.menuBar()->actions()[0]->text(), "File");

    quit->trigger();
    EXPECT_TRUE(dialogs.shown().empty()) << "no question";
    EXPECT_TRUE(app->state().fQuitting);
    EXPECT_EQ(quits, std::vector<int>{0});
}
