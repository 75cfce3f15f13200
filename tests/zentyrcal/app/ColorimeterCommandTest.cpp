// The Colorimeter command with the real colorimeter window: one window however often it is
// chosen, placed on the main window's display in mode 6 with its fields and results as they
// were; closing empties the global and the next command builds a fresh window; a window that
// fails while it is built leaves nothing behind.
#include "common/base/RuntimeExceptions.h"
#include "common/ui/CopyPasteTextField.h"
#include "tests/common/ui/DialogFixture.h"
#include "tests/zentyrcal/app/CommandFixture.h"
#include "tests/zentyrcal/tools/RecordingSensor.h"
#include "zentyrcal/tools/Colorimeter.h"

#include <QLabel>

using namespace zentyr;
using namespace zentyr::test;

namespace {

// Gives the shell a factory that builds the real colorimeter over a simulated dialog world and a
// recording sensor. The services carry pointers into this fixture, so each test deletes its last
// window itself, while the members behind those pointers still exist.
class ColorimeterCommandTest : public CommandFixture {
protected:
    void SetUp() override
    {
        CommandFixture::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so it has to be asked
        // about here.
        if (HasFatalFailure())
            return;
        shell.toolWindow = [this](tools::ToolWindow kind) -> QWidget* {
            if (kind != tools::ToolWindow::Colorimeter)
                return nullptr;
            tools::ColorimeterServices services;
            services.context = &world.context;
            // The sensor is a member of the fixture, so the shared pointer gets a deleter that
            // does nothing; the default one would delete memory that never came from new.
            services.sensor = [this] { return std::shared_ptr<plugins::ISensor>(&sensor, [](plugins::ISensor*) {}); };
            services.utilityRunning = [] { return false; };
            // With failOpening set, this question throws instead of answering, which is how a test
            // makes the opening fail.
            services.sensorIsSelected = [this](bool, bool, int64_t) {
                if (failOpening)
                    throw base::RuntimeException(base::ExceptionKind::NilObject, "no sensor object");
                return true;
            };
            services.dialogs = &dialogs;
            services.clock = clock;
            // A pause only moves the manual clock on, so a reading costs the test no real waiting.
            services.pause = [this](std::chrono::milliseconds duration) { clock->advance(duration); };
            // Empties the global at the close itself. The QPointer alone would clear only at the
            // deferred delete, and closeThenChooseAgain checks the global before that.
            services.closed = [this] { globals->gColorimeter = nullptr; };
            return new tools::Colorimeter(services);
        };
    }
    tools::Colorimeter* colorimeter() const { return qobject_cast<tools::Colorimeter*>(globals->gColorimeter.data()); }

    DialogWorld world;
    RecordingSensor sensor;
    std::shared_ptr<system::ManualClock> clock = std::make_shared<system::ManualClock>();
    bool failOpening = false;
};

TEST_F(ColorimeterCommandTest, OneWindowPlacedInModeSixAndBuiltAfreshAfterClosing)
{
    const QRect second = layout->activeDisplays().at(1).rect;
    ASSERT_EQ(second.size(), QSize(1920, 1080));
    // Puts the main window on the second display, so a tool window placed on the first would miss
    // the expected corner.
    mainWindow.window->move(second.center() - QPoint(100, 100));

    EXPECT_TRUE(application->menuCommand("MenuItemColorimeter"));
    QPointer<tools::Colorimeter> window = colorimeter();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->geometry().topLeft(), second.topLeft() + QPoint(139, 63));
    // A value other than the 255 of a fresh window, so that a kept field can be told from a reset
    // one.
    window->m_RGB_R()->setText("10");
    window->TakeReading_Action();
    const QString reading = window->m_XYZ()->text();
    ASSERT_FALSE(reading.isEmpty());

    // Chosen again: the same window, placed again, its fields and results kept.
    window->move(second.topLeft() + QPoint(400, 300));
    EXPECT_TRUE(application->menuCommand("MenuItemColorimeter"));
    EXPECT_EQ(shell.toolWindowsMade, 1);
    EXPECT_EQ(colorimeter(), window.data());
    EXPECT_EQ(window->geometry().topLeft(), second.topLeft() + QPoint(139, 63));
    EXPECT_EQ(window->m_RGB_R()->text(), "10");
    EXPECT_EQ(window->m_XYZ()->text(), reading);

    // The helper expects two windows made in total, so it must run while only one has been built.
    closeThenChooseAgain(window, globals->gColorimeter, "MenuItemColorimeter");
    tools::Colorimeter* fresh = colorimeter();
    ASSERT_TRUE(fresh);
    for (auto* field : {fresh->m_RGB_R(), fresh->m_RGB_G(), fresh->m_RGB_B()})
        EXPECT_EQ(field->text(), "255");
    for (QLabel* label :
         {fresh->m_XYZ(), fresh->m_xyY(), fresh->m_Lab(), fresh->m_Luv(), fresh->m_Kelvin(), fresh->m_fL()})
        EXPECT_TRUE(label->text().isEmpty());
    delete fresh;
}

TEST_F(ColorimeterCommandTest, AWindowFailingWhileItIsBuiltLeavesNoneAndTheNextCommandBuildsAgain)
{
    failOpening = true;
    EXPECT_TRUE(application->menuCommand("MenuItemColorimeter"));
    EXPECT_FALSE(globals->gColorimeter);
    // The failed attempt counts as well: 1 here, 2 after the next command.
    EXPECT_EQ(shell.toolWindowsMade, 1);
    failOpening = false;
    EXPECT_TRUE(application->menuCommand("MenuItemColorimeter"));
    EXPECT_EQ(shell.toolWindowsMade, 2);
    ASSERT_TRUE(colorimeter());
    EXPECT_TRUE(colorimeter()->isVisible());
    delete colorimeter();
}

}  // namespace
