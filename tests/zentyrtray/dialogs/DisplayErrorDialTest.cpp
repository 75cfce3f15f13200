// The utility's error window as the tray's error entry shows it: the texts for a code, what is
// never shown, its place, and that only OK ends it.
#include "zentyrtray/dialogs/DisplayErrorDial.h"
#include "tests/zentyrtray/dialogs/UtilityFixture.h"

#include "common/base/Utils.h"
#include "common/ui/ErrorDisplay.h"

#include "common/ui/builder/Canvas.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace zentyr::tray {
namespace {

using namespace std::chrono_literals;

// What Utils.DisplayError hands the error entry (the shared report of the error).
ui::ErrorRequest utilityErrorRequest(const QString& message, int64_t code, const QString& source, const QString& place)
{
    return ui::errorRequest(base::Utils::makeErrorReport(message, code, source, place), 0, 0);
}

// The inherited world supplies the tray's dialog service as dialogs and the manual clock through
// world, so the tests go through the same entry as the program's errors.
class TrayError : public testing::Test, protected test::TrayDialogsWorld {};

TEST_F(TrayError, ShowsTheFilledWindowUntilOk)
{
    struct Row {
        const char* name;
        int64_t code;
        bool whereShown;
    } rows[] = {{"code 0: icon, message and OK only", 0, false}, {"code 16", 16, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        test::whenModal([&](QDialog& shown) {
            // The cast is unchecked and relies on the error entry opening this window type.
            auto& window = static_cast<DisplayErrorDial&>(shown);
            EXPECT_EQ(window.pos(), QPoint(660, 195));
            EXPECT_EQ(window.size(), QSize(600, 300));
            EXPECT_EQ(window.windowTitle(), "ZentyrTray 5.4");
            EXPECT_EQ(window.mErrorCode, row.code);
            EXPECT_FALSE(window.mReportSent);
            EXPECT_EQ(window.msg()->text(), "The profile could not be written.");
            EXPECT_EQ(window.where()->text(), row.whereShown ? "c.cpp 42" : "");
            EXPECT_EQ(window.what()->text(), row.whereShown ? "16 (0x10)" : "");
            EXPECT_FALSE(window.PB_HELP()->isVisible()) << "Help is never shown";
            EXPECT_TRUE(window.PB_OK1()->isVisible());
            EXPECT_EQ(window.PB_OK1()->text(), "OK");
            EXPECT_FALSE(window.Canvas1()->backdrop().isNull());
            // A whole day on the manual clock would set off any dismissal timer that had been
            // started for this window.
            world.advance(24h);
            EXPECT_TRUE(window.isVisible()) << "no timer closes it";
            // Escape comes before Return because it must leave the window open; the closing key
            // has to be last.
            QTest::keyClick(&window, Qt::Key_Escape);
            EXPECT_TRUE(window.isVisible()) << "it has no cancel button";
            // Return ends the window, and with it the blocking error() call below, which then
            // answers Ok.
            QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, Qt::Key_Return);
        });
        const ui::ErrorAnswer answer =
            dialogs.error(utilityErrorRequest("The profile could not be written.", row.code, "a/b/c.cpp", "42"));
        EXPECT_EQ(answer, ui::ErrorAnswer::Ok);
    }
}

TEST_F(TrayError, ALongMessageWrapsInsideItsArea)
{
    DisplayErrorDial window(world.context, world.app);
    // Thirty words of 40 letters, each followed by a space, make 1230 characters with places to
    // wrap. The window is filled directly and not shown, so no modal step is needed.
    window.fill(utilityErrorRequest(QString(40, u'x').append(' ').repeated(30), 1, "f.cpp", "1"));
    EXPECT_TRUE(window.msg()->wordWrap());
    EXPECT_EQ(window.msg()->geometry(), QRect(96, 14, 484, 136));
    EXPECT_EQ(window.size(), QSize(600, 300));
    // Equal minimum and maximum sizes are what fix the window's size.
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "not resizable";
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(window.msg()->palette().color(QPalette::WindowText), QColor(0x9A, 0x9A, 0x9A));
    EXPECT_FALSE(window.Event_KeyDown(-1, QStringLiteral("a"))) << "consumes no key";
}

}  // namespace
}  // namespace zentyr::tray
