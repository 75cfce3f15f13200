#pragma once
// The menu commands over the shell: the program started in mode 2 past its first run, and the
// end of one tool window's turn, from its close to the next command.
#include "tests/zentyrcal/app/ShellFixture.h"

#include <QCoreApplication>
#include <QPointer>

namespace zentyr::test {

class CommandFixture : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        storeBeforeStart("programMode", int64_t{2});
        storeBeforeStart("firstRun", false);
        ASSERT_TRUE(start(false));
    }
    // Closing the window empties its global and deletes it; the command then builds the second.
    void closeThenChooseAgain(QWidget* shown, const QPointer<QWidget>& global, const char* command)
    {
        const QPointer<QWidget> window(shown);
        window->close();
        EXPECT_FALSE(global);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(window);
        EXPECT_TRUE(application->menuCommand(command));
        EXPECT_EQ(shell.toolWindowsMade, 2);
    }
};

}  // namespace zentyr::test
