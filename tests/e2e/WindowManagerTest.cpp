// openbox as the tests' window manager: once it is said to be ready its key bindings hold, so a
// key pressed at once (Alt+F4, the window close of the tests) reaches it. Seen as another client
// sees it: a grab of Alt+F4 on the root window is refused (BadAccess) while openbox holds it, and
// the first key the tests type (xdotool) no longer switches the server's keyboard map, which
// openbox answers by letting go of its keys and grabbing them anew.
#include "tests/e2e/WindowManager.h"
#include "tests/support/RigTools.h"
#include "tests/support/TempHome.h"
#include "tests/support/XorgSession.h"

#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace zentyr::e2e {
namespace {

int g_lastError = Success;

int recordError(Display*, XErrorEvent* event)
{
    g_lastError = event->error_code;
    return 0;
}

// True when another client holds Alt+F4 on the root window; a grab this probe got is let go at
// once.
bool altF4HeldByAnother(const QString& displayName)
{
    Display* display = XOpenDisplay(displayName.toLocal8Bit().constData());
    if (!display)
        return false;
    const auto previous = XSetErrorHandler(recordError);
    g_lastError = Success;
    const KeyCode f4 = XKeysymToKeycode(display, XK_F4);
    const Window root = DefaultRootWindow(display);
    XGrabKey(display, f4, Mod1Mask, root, True, GrabModeAsync, GrabModeAsync);
    XSync(display, False);
    const bool held = g_lastError == BadAccess;
    if (!held) {
        XUngrabKey(display, f4, Mod1Mask, root);
        XSync(display, False);
    }
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return held;
}

TEST(WindowManager, OnceReadyItHoldsTheKeysItCloses)
{
    test::XorgSession xorg;
    if (!xorg.available())
        ZENTYR_MISSING_TOOL(xorg.missingTool(), xorg.problem().toStdString());
    // A fresh start each time: the moment after its start is the question.
    constexpr int kStarts = 12;
    int early = 0;
    for (int i = 0; i < kStarts; ++i) {
        const WindowManager manager(xorg);
        if (!manager.available())
            ZENTYR_MISSING_TOOL(manager.missingTool(), manager.problem().toStdString());
        early += !altF4HeldByAnother(xorg.display());
    }
    EXPECT_EQ(early, 0) << "of " << kStarts << " starts, Alt+F4 was not yet openbox's when it was said to be ready";
}

TEST(WindowManager, OnceReadyTheTestsFirstKeySwitchesNoKeyboardMap)
{
    if (!test::onPath("xdotool"))
        ZENTYR_MISSING_TOOL(test::rig::xdotool, "to type with");
    test::XorgSession xorg;
    if (!xorg.available())
        ZENTYR_MISSING_TOOL(xorg.missingTool(), xorg.problem().toStdString());
    const WindowManager manager(xorg);
    if (!manager.available())
        ZENTYR_MISSING_TOOL(manager.missingTool(), manager.problem().toStdString());
    Display* display = XOpenDisplay(xorg.display().toLocal8Bit().constData());
    ASSERT_NE(display, nullptr);
    int opcode = 0, xkbEvent = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    ASSERT_TRUE(XkbQueryExtension(display, &opcode, &xkbEvent, &error, &major, &minor));
    constexpr unsigned long kMapChanges = XkbNewKeyboardNotifyMask | XkbMapNotifyMask;
    XkbSelectEvents(display, XkbUseCoreKbd, kMapChanges, kMapChanges);
    XSync(display, False);
    ASSERT_EQ(xorg.run("xdotool", {"key", "shift"}), 0);
    // xdotool's fake key is handled within its request: a change it made is on its way to us
    // before the reply to this round trip.
    XSync(display, False);
    int changes = 0;
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        changes += event.type == xkbEvent;
    }
    XCloseDisplay(display);
    EXPECT_EQ(changes, 0) << "the first key typed switched the keyboard's map under openbox";
}

// mutter hands a window it unmaps back at its frame's place, which Qt keeps as the client's, at
// times only after the window is shown again: a main window hidden for each test's measuring, or
// made modal, came back a title bar higher each time.
TEST(WindowManager, UnderMutterAWindowHiddenShownOrGivenABoxKeepsItsPlace)
{
    test::XorgSession xorg;
    if (!xorg.available())
        ZENTYR_MISSING_TOOL(xorg.missingTool(), xorg.problem().toStdString());
    const WindowManager manager(xorg, WindowManager::Kind::Mutter);
    if (!manager.available())
        ZENTYR_MISSING_TOOL(manager.missingTool(), manager.problem().toStdString());
    QByteArray output;
    ASSERT_EQ(xorg.run(test::binPath("e2e_kept_place_helper"), {}, &output, {"QT_QPA_PLATFORM=xcb"}), 0)
        << output.constData();
    const QByteArray tops = output.mid(output.indexOf("top ")).trimmed();
    EXPECT_EQ(tops.toStdString(), "top 384 384 384 384 384 384 384 384 384");
}

}  // namespace
}  // namespace zentyr::e2e
