/*
 * Drives the error display through a dialog service that takes its answers from a queue and keeps
 * each request, so the tests can read back what a call built without a user at the screen. Every
 * answer is queued before the call that needs it. Placement is checked apart from that, by handing
 * a plain widget to the placer on a two-screen layout and reading its geometry.
 */
#include "common/ui/ErrorDisplay.h"
#include "common/ui/ScriptedDialogService.h"
#include "tests/common/ui/DialogFixture.h"
#include "tests/common/ui/TwoScreens.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

using namespace zentyr::ui;
using namespace zentyr::test;

TEST(ErrorDisplay, FilledFromTheReportForTheCurrentDisplay)
{
    ScriptedDialogService dialogs(catalogueText);
    dialogs.enqueue(ScriptedAnswer::press("OK"));
    DisplayError(dialogs, kRightDisplay, "Sorry, there was a problem creating the profile.", -1333,
                 "/build/lutorix/Gamma", "812", true, 6);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const DialogRequest& shown = dialogs.shown()[0];
    EXPECT_EQ(shown.kind, DialogKind::Error);
    EXPECT_EQ(shown.message, "Sorry, there was a problem creating the profile.");
    ASSERT_EQ(shown.details.size(), 2);
    // Only the last part of the path is kept, joined to the next argument by a space.
    EXPECT_EQ(shown.details[0], "Gamma 812");
    // The hex form is the 64-bit two's complement: 1333 is 0x535, and 0x1000 - 0x535 = 0xACB, with
    // F in every digit above.
    EXPECT_EQ(shown.details[1], "-1333 (0xFFFFFFFFFFFFFACB)");
    EXPECT_EQ(shown.buttons, (QStringList{"Get Online Help", "OK"}));
    EXPECT_EQ(shown.display, kRightDisplay);
    EXPECT_EQ(shown.placement, 6);
    EXPECT_EQ(shown.title, QCoreApplication::applicationName() + " " + QCoreApplication::applicationVersion());

    // Code 0: the message only, no Help; DisplayStrError asks for mode 6 as well.
    dialogs.enqueue(ScriptedAnswer::press("OK"));
    dialogs.enqueue(ScriptedAnswer::press("OK"));
    DisplayError(dialogs, 0, "XML Exception", 0, "MonitorList", "Lookup", false, 6);
    DisplayStrError(dialogs, 0, "XML Exception", 0, "MonitorList", "Lookup", false);
    ASSERT_EQ(dialogs.shown().size(), 3u);
    // Index 0 still holds the first request, so the two new ones are at 1 and 2.
    for (size_t i : {1u, 2u}) {
        EXPECT_TRUE(dialogs.shown()[i].details.isEmpty());
        EXPECT_EQ(dialogs.shown()[i].buttons, QStringList{"OK"});
        EXPECT_EQ(dialogs.shown()[i].display, 0u);
        EXPECT_EQ(dialogs.shown()[i].placement, 6);
    }
    EXPECT_TRUE(dialogs.problems().isEmpty());
}

TEST(ErrorDisplay, ThePlacerPutsTheDialogOnItsDisplay)
{
    TwoScreens layout;
    WindowPlacement placement(layout);
    const auto place = placerFor(placement);
    QWidget dialog;
    dialog.resize(300, 200);
    place(dialog, kRightDisplay, 6);
    EXPECT_EQ(dialog.geometry(), QRect(1280 + 202, 110, 300, 200));  // an eighth of the free space

    // No current display: the main screen.
    place(dialog, 0, 6);
    // The x is (1280 - 300) / 8 = 122.5, kept as 122, with no screen offset in front of it.
    EXPECT_EQ(dialog.geometry(), QRect(122, 75, 300, 200));
    EXPECT_FALSE(placement.gPositioning);
}
