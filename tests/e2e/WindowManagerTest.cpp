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

#include <QRect>
#include <QString>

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

QRect rectAfter(const QString& output, const QString& key)
{
    const qsizetype at = output.indexOf(key);
    if (at < 0)
        return {};
    const QStringList n = output.mid(at + key.size()).simplified().split(QLatin1Char(' '));
    return n.size() < 4 ? QRect() : QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt());
}

// On a 1920 x 1080 screen at scale 3 (640 x 360 in Qt's pixels) a main window shown as it is
// built, a box larger than the screen and the save panel each keep their frame within the
// screen, their last button in reach, and a window that cannot shrink keeps its title bar and
// left edge on it (openbox left it at -19,-102, mutter at -19,0); at scale 1 the box and that
// window stand where they were put.
TEST(WindowManager, OnASmallScreenEveryWindowsFrameAndLastButtonAreOnIt)
{
    for (const auto kind : {WindowManager::Kind::Openbox, WindowManager::Kind::Mutter}) {
        for (const char* scale : {"3", "1"}) {
            SCOPED_TRACE(std::string(kind == WindowManager::Kind::Mutter ? "mutter" : "openbox") + " at scale " + scale);
            test::XorgSession xorg;
            if (!xorg.available())
                ZENTYR_MISSING_TOOL(xorg.missingTool(), xorg.problem().toStdString());
            const WindowManager manager(xorg, kind);
            if (!manager.available())
                ZENTYR_MISSING_TOOL(manager.missingTool(), manager.problem().toStdString());
            // After the window manager's start: mutter sets the output's preferred mode.
            ASSERT_TRUE(xorg.enableOutput(0, QStringLiteral("1920x1080"), 0, 0, true));
            QByteArray bytes;
            ASSERT_EQ(xorg.run(test::binPath("e2e_screen_fit_helper"), {}, &bytes,
                               {"QT_QPA_PLATFORM=xcb", QStringLiteral("QT_SCALE_FACTOR=%1").arg(scale)}, 60000),
                      0)
                << bytes.constData();
            const QString output = QString::fromUtf8(bytes);
            const QRect area = rectAfter(output, QStringLiteral("area "));
            ASSERT_FALSE(area.isEmpty()) << bytes.constData();
            for (const char* name : {"main", "box", "panel"}) {
                SCOPED_TRACE(name);
                const QRect frame = rectAfter(output, QStringLiteral("%1 frame ").arg(name));
                const QString line = output.mid(output.indexOf(QStringLiteral("%1 frame ").arg(name))).section('\n', 0, 0);
                const QRect ok = rectAfter(line, QStringLiteral(" ok "));
                EXPECT_TRUE(area.contains(frame)) << bytes.constData();
                EXPECT_TRUE(!ok.isEmpty() && area.contains(ok)) << bytes.constData();
            }
            // Its title bar above the client area, on the screen: the frame known when it was fitted.
            EXPECT_GT(rectAfter(output, QStringLiteral("main client ")).top(), rectAfter(output, QStringLiteral("main frame ")).top())
                << bytes.constData();
            // Not taken for a full-screen window (mutter takes one of the screen's size at its corner).
            EXPECT_FALSE(output.contains(QStringLiteral("full screen"))) << bytes.constData();
            // A window that cannot shrink, larger than the screen: its frame's left and top edges on
            // it, the title bar first; on a screen that holds it, where the program put it.
            const QRect fixed = rectAfter(output, QStringLiteral("fixed frame "));
            ASSERT_FALSE(fixed.isEmpty()) << bytes.constData();
            if (QString(scale) == QLatin1String("3"))
                EXPECT_EQ(fixed.topLeft(), area.topLeft()) << bytes.constData();
            else
                EXPECT_EQ(fixed.topLeft(), QPoint(area.x() + (area.width() - 659) / 2, area.y() + (area.height() - 455) / 2))
                    << bytes.constData();
            if (QString(scale) == QLatin1String("1")) {
                // Put by its frame, centred by its own size.
                const QRect frame = rectAfter(output, QStringLiteral("box frame "));
                EXPECT_EQ(frame.topLeft(), QPoint(area.x() + (area.width() - 659) / 2, area.y() + (area.height() - 455) / 2))
                    << bytes.constData();
                EXPECT_EQ(rectAfter(output, QStringLiteral("box client ")).size(), QSize(659, 455));
            }
        }
    }
}

QString kindName(WindowManager::Kind kind) { return kind == WindowManager::Kind::Mutter ? "mutter" : "openbox"; }

// A laptop undocked, then its screen made smaller and larger again: a main window and a box on
// the output taken away come wholly onto the remaining screen; as the screen shrinks they stay
// on it, the main window's page scrolling; once the screen holds the layout again the main
// window takes its layout's size back, the box its own.
TEST(WindowManager, WindowsFollowAnOutputTakenAwayAndAScreenMadeSmallerAndLargerAgain)
{
    for (const auto kind : {WindowManager::Kind::Openbox, WindowManager::Kind::Mutter}) {
        SCOPED_TRACE(kindName(kind).toStdString());
        test::XorgSession xorg;
        if (!xorg.available())
            ZENTYR_MISSING_TOOL(xorg.missingTool(), xorg.problem().toStdString());
        const WindowManager manager(xorg, kind);
        if (!manager.available())
            ZENTYR_MISSING_TOOL(manager.missingTool(), manager.problem().toStdString());
        // The smaller modes given to the output first, so that the helper only switches to them.
        for (const char* mode : {"800x600", "640x480", "1920x1080"})
            ASSERT_TRUE(xorg.enableOutput(0, QString::fromLatin1(mode), 0, 0, true));
        ASSERT_TRUE(xorg.enableOutput(1, QStringLiteral("1920x1080"), 1920, 0));
        QByteArray bytes;
        ASSERT_EQ(xorg.run(test::binPath("e2e_screen_change_helper"), {}, &bytes, {"QT_QPA_PLATFORM=xcb"}, 120000), 0)
            << bytes.constData();
        const QString output = QString::fromUtf8(bytes);
        const QRect before = rectAfter(output, QStringLiteral("before main frame "));
        EXPECT_GE(before.center().x(), 1920) << "the main window starts on the second output\n" << bytes.constData();
        for (const char* step : {"removed", "800x600", "640x480", "regrown"}) {
            SCOPED_TRACE(step);
            const QRect area = rectAfter(output, QStringLiteral("%1 area ").arg(step));
            ASSERT_FALSE(area.isEmpty()) << bytes.constData();
            for (const char* window : {"main", "box"})
                EXPECT_TRUE(area.contains(rectAfter(output, QStringLiteral("%1 %2 frame ").arg(step, window))))
                    << window << " not wholly on the screen\n" << bytes.constData();
        }
        const QString shrunk = output.mid(output.indexOf("640x480 main client")).section('\n', 0, 0);
        EXPECT_TRUE(shrunk.endsWith("scrolls")) << bytes.constData();
        const QString regrown = output.mid(output.indexOf("regrown main client")).section('\n', 0, 0);
        EXPECT_TRUE(regrown.endsWith("whole")) << "still scrolling on a screen that holds the layout\n" << bytes.constData();
        EXPECT_EQ(rectAfter(output, QStringLiteral("regrown main client ")).width(), 1280) << bytes.constData();
        EXPECT_EQ(rectAfter(output, QStringLiteral("regrown box client ")).size(), QSize(1000, 560)) << bytes.constData();
    }
}

// The help viewer opens at its first place, 10,50 at 700 x 500, which a 640 x 360 screen (1920 x
// 1080 at 3) cannot hold: its frame, close button included, stands within the screen.
TEST(WindowManager, OnASmallScreenTheHelpViewerStandsWithinIt)
{
    for (const auto kind : {WindowManager::Kind::Openbox, WindowManager::Kind::Mutter}) {
        SCOPED_TRACE(kindName(kind).toStdString());
        test::XorgSession xorg;
        if (!xorg.available())
            ZENTYR_MISSING_TOOL(xorg.missingTool(), xorg.problem().toStdString());
        const WindowManager manager(xorg, kind);
        if (!manager.available())
            ZENTYR_MISSING_TOOL(manager.missingTool(), manager.problem().toStdString());
        ASSERT_TRUE(xorg.enableOutput(0, QStringLiteral("1920x1080"), 0, 0, true));
        QByteArray bytes;
        ASSERT_EQ(xorg.run(test::binPath("e2e_screen_change_helper"), {"--help-viewer"}, &bytes,
                           {"QT_QPA_PLATFORM=xcb", "QT_SCALE_FACTOR=3"}, 60000),
                  0)
            << bytes.constData();
        const QString output = QString::fromUtf8(bytes);
        const QRect area = rectAfter(output, QStringLiteral("help area "));
        ASSERT_FALSE(area.isEmpty()) << bytes.constData();
        EXPECT_TRUE(area.contains(rectAfter(output, QStringLiteral("help frame ")))) << bytes.constData();
    }
}

}  // namespace
}  // namespace zentyr::e2e
