// The History command with the real history window: one window however often it is chosen,
// placed on the main window's display in mode 6 with its history as it was; closing empties
// the global and the next command builds a fresh window.
#include "tests/common/ui/DialogFixture.h"
#include "tests/zentyrcal/app/CommandFixture.h"
#include "tests/zentyrcal/tools/HistoryDocuments.h"
#include "zentyrcal/tools/HistoryWindow.h"

#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>

using namespace zentyr;
using namespace zentyr::test;

namespace {

// A history document with one record whose white is an X;Y;Z triple. The argument is the Y in the
// middle, and the window lists the record by it: "100" here appears as "100" in aNames.
QByteArray historyOf(const QByteArray& luminance)
{
    return historyDocument(historyRecord({.white = "95.047;" + luminance + ";108.883"}));
}

class HistoryCommandTest : public CommandFixture {
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // asked for here before its members are used.
        CommandFixture::SetUp();
        if (HasFatalFailure())
            return;
        QDir().mkpath(folder());
        for (const char* name : {"a_History.xml", "b_History.xml"})
            write(name, historyOf("100"));
        // Stands in for the program's tool window factory and builds the real history window over
        // the temporary folder.
        shell.toolWindow = [this](tools::ToolWindow kind) -> QWidget* {
            if (kind != tools::ToolWindow::History)
                return nullptr;
            tools::HistoryWindowServices services;
            services.baseFolder = [this] { return temporary.path(); };
            services.dialogs = &dialogs;
            // Closing has to empty the global, because the command reuses whatever window it finds
            // there.
            services.closed = [this] { globals->gHistory = nullptr; };
            return new tools::HistoryWindow(world.context.build, services);
        };
    }
    QString folder() const { return temporary.path() + "/DisplayHistory"; }
    void write(const char* name, const QByteArray& bytes)
    {
        QFile file(folder() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QTemporaryDir temporary;
    DialogWorld world;
};

TEST_F(HistoryCommandTest, OneWindowPlacedInModeSixAndBuiltAfreshAfterClosing)
{
    const QRect second = layout->activeDisplays().at(1).rect;
    // The offset of (122, 55) expected below holds for a display of this size, so the size is
    // checked first.
    ASSERT_EQ(second.size(), QSize(1920, 1080));
    // The main window goes onto the second display, which shows that the history window follows it
    // and does not simply open on the first.
    mainWindow.window->move(second.center() - QPoint(100, 100));

    EXPECT_TRUE(application->menuCommand("MenuItemHistory"));
    QPointer<tools::HistoryWindow> history = qobject_cast<tools::HistoryWindow*>(globals->gHistory.data());
    ASSERT_TRUE(history);
    EXPECT_EQ(history->geometry().topLeft(), second.topLeft() + QPoint(122, 55));
    ASSERT_EQ(history->numRows, 1);
    const QString shown = history->ComboBox1()->currentText();

    // Chosen again: the same window, placed again, its history not read anew.
    for (const char* name : {"a_History.xml", "b_History.xml"})
        write(name, historyOf("90"));
    // Moved away first, so that the same position afterwards proves a second placement.
    history->move(10, 10);
    EXPECT_TRUE(application->menuCommand("MenuItemHistory"));
    EXPECT_EQ(shell.toolWindowsMade, 1);
    EXPECT_EQ(globals->gHistory, history.data());
    EXPECT_EQ(history->geometry().topLeft(), second.topLeft() + QPoint(122, 55));
    EXPECT_EQ(history->aNames, QStringList{"100"});
    EXPECT_EQ(history->ComboBox1()->currentText(), shown);

    closeThenChooseAgain(history, globals->gHistory, "MenuItemHistory");
    auto* fresh = qobject_cast<tools::HistoryWindow*>(globals->gHistory.data());
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->aNames, QStringList{"90"}) << "a fresh window reads the file as it is now";
    // Deleted while the dialogs, folder and world that its services refer to still exist.
    delete fresh;
}

}  // namespace
