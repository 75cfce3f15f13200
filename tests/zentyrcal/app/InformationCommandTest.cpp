// The Information command with the real window over the libraries on the two simulated
// displays: one window however often it is chosen, placed on the main window's display in
// mode 6, listing both displays with the current one chosen; closing empties the global and
// the next command builds a fresh window.
#include "common/ui/builder/PopupMenu.h"
#include "tests/common/ui/DialogFixture.h"
#include "tests/zentyrcal/app/CommandFixture.h"
#include "zentyrcal/tools/Information.h"
#include "zentyrcal/tools/LibraryInformationDisplays.h"
#include "zentyrcal/tools/ToolWindows.h"

#include <QLabel>

using namespace zentyr;
using namespace zentyr::test;

namespace {

// Chooses the Information command in an application whose tool window hook builds the real window
// over the simulated displays. SetUp wires the pieces: the display list reads the globals through
// callbacks, the hook creates the window, and the window's closed callback empties the global
// again. The tests then choose the command and inspect the window through globals->gInfo.
class InformationCommandTest : public CommandFixture {
protected:
    void SetUp() override
    {
        CommandFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // asked for here before globals is dereferenced.
        if (HasFatalFailure())
            return;
        app::Globals& g = *globals;
        // The callbacks read the globals at each call and keep no copy, so the list follows a
        // later change of the current display.
        displays.emplace(tools::LibraryCurveSources{
            &host, [&g] { return g.gGamma; }, [&g] { return g.gGammaTracker; }, [&g] { return g.displayInfo(); }, {}});
        shell.toolWindow = [this, &g](tools::ToolWindow kind) -> QWidget* {
            // The hook serves one kind of window; for other kinds it makes nothing.
            if (kind != tools::ToolWindow::Information)
                return nullptr;
            tools::ToolWindowKit kit;
            kit.information.context = &world.context;
            kit.information.displays = &*displays;
            kit.information.closed = [&g](const QWidget& window) {
                // Compares before clearing, so the closing of a window that is no longer the
                // registered one leaves the newer pointer alone.
                if (g.gInfo.data() == &window)
                    g.gInfo = nullptr;
            };
            return tools::newInformation(kit);
        };
    }

    DialogWorld world;
    std::optional<tools::LibraryInformationDisplays> displays;
};

TEST_F(InformationCommandTest, OneWindowPlacedInModeSixListingTheDisplays)
{
    const QRect second = layout->activeDisplays().at(1).rect;
    ASSERT_EQ(second.size(), QSize(1920, 1080));
    // Puts the main window on the second display, so that the position checked below can be told
    // from one on the first.
    mainWindow.window->move(second.center() - QPoint(100, 100));

    EXPECT_TRUE(application->menuCommand("MenuItemInformation"));
    // A QPointer, because it turns null by itself when the window is deleted.
    QPointer<tools::Information> info = qobject_cast<tools::Information*>(globals->gInfo.data());
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->geometry().topLeft(), second.topLeft() + QPoint(206, 67));

    // Both displays listed by their user names, the current one chosen.
    const QString current = globals->displayInfo()->GetValue(globals->gammaObject(), "DisplayNameUser", {});
    ASSERT_FALSE(current.isEmpty());
    EXPECT_EQ(info->m_selectMonitorControl()->ListCount(), 2);
    EXPECT_FALSE(info->m_selectMonitorControl()->isHidden());
    EXPECT_EQ(info->m_selectMonitorControl()->currentText(), current);
    EXPECT_EQ(info->m_TxtGammaCtl()->text().split('\n').value(0), "na") << "nothing measured yet";

    // Moved away first, so the position after the second command proves that the existing window
    // was placed again.
    info->move(10, 10);
    EXPECT_TRUE(application->menuCommand("MenuItemInformation"));
    EXPECT_EQ(shell.toolWindowsMade, 1) << "never a second one";
    EXPECT_EQ(globals->gInfo.data(), info.data());
    EXPECT_EQ(info->geometry().topLeft(), second.topLeft() + QPoint(206, 67));

    closeThenChooseAgain(info, globals->gInfo, "MenuItemInformation");
    // Choosing again left a fresh window in the global, and the test deletes it itself.
    delete globals->gInfo.data();
}

TEST_F(InformationCommandTest, ADisplayWithoutARecordIsListedUnderTheRecordsAnswer)
{
    plugins::GammaObject current(globals->gammaObject());
    // Must happen before the command, since the names are checked as soon as the window is made.
    // With index -1 the record look-up answers with its own name, and that text is shown as the
    // display's name.
    current.setDI_Index(-1);
    EXPECT_TRUE(application->menuCommand("MenuItemInformation"));
    auto* info = qobject_cast<tools::Information*>(globals->gInfo.data());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->m_selectMonitorControl()->currentText(), "DisplayInfo.GetValue");
    EXPECT_EQ(info->m_TxtDisplayName()->text(), "DisplayInfo.GetValue");
    delete info;
}

}  // namespace
