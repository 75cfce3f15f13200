// Handlers bound by table: array indexes, the press a MouseDown passes on or takes, the Open
// hook order, tables extended by a subclass, and the Return/Enter/Escape rule.
#include "common/ui/builder/DialogKeys.h"
#include "common/ui/builder/KindRegistry.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QCheckBox>
#include <QDialog>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace zentyr::ui::builder {
namespace {

const KindRegistry kKinds = KindRegistry::withPlainKinds();
// Holds the address of kKinds, so the registry has to outlive every build that uses this context.
// Both live as long as the program.
const BuildContext kContext{&kKinds, {}, nullptr, nullptr};

// The first int of the control handlers is the element index. A MouseDown handler also answers
// whether it takes the press: true keeps it from the control, false lets it through.
class Recorder : public QDialog {
public:
    QStringList log;

    void boxAction(int index) { log << QStringLiteral("action %1").arg(index); }
    // The position is relative to the control, not the window: a click at (6, 7) in Taker, which
    // stands at (10, 100), is logged as "down 6,7".
    bool takePress(int, int x, int y)
    {
        log << QStringLiteral("down %1,%2").arg(x).arg(y);
        return true;
    }
    bool passPress(int, int, int)
    {
        log << QStringLiteral("passed");
        return false;
    }
    void release(int, int, int) { log << QStringLiteral("up"); }
    void opened(int index) { log << QStringLiteral("open %1").arg(index); }
    void windowOpened() { log << QStringLiteral("open window"); }
    // Fills the corner from (0, 0) to (3, 3), so the pixel (1, 1) that the paint test reads lies
    // inside it.
    void painted(int, QPainter& g)
    {
        g.fillRect(0, 0, 4, 4, Qt::green);
        log << QStringLiteral("paint");
    }
};

TEST(EventBindings, ArrayHandlerGetsTheIndexAndPressesPassOrAreTaken)
{
    // Box has the indexes 0 to 2, so the click on element 2 below hits the last one and must be
    // logged as "action 2".
    constexpr ControlSpec kControls[] = {
        control("Box", kind::CheckBox, {10, 10, 100, 20}).members(3, 0, 30),
        control("Taker", kind::CheckBox, {10, 100, 100, 20}),
        control("Passer", kind::CheckBox, {10, 130, 100, 20}),
    };
    constexpr Binding<Recorder> kBindings[] = {
        on("Box", Event::Action, &Recorder::boxAction),
        on("Taker", Event::MouseDown, &Recorder::takePress),
        on("Taker", Event::MouseUp, &Recorder::release),
        on("Passer", Event::MouseDown, &Recorder::passPress),
    };
    Recorder w;
    const ControlTable table = build(w, kContext, window(200, 200), {kControls}, kBindings);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    QTest::mouseClick(table.widget(u"Box", 2), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(w.log, QStringList{"action 2"});

    w.log.clear();
    auto* taker = table.get<QCheckBox>(u"Taker");
    QTest::mouseClick(taker, Qt::LeftButton, {}, QPoint(6, 7));
    // Taking the press does not swallow the release: the MouseUp handler still runs, while the
    // check box stays as it was.
    EXPECT_EQ(w.log, (QStringList{"down 6,7", "up"}));
    EXPECT_FALSE(taker->isChecked()) << "a taken press must not reach the check box";

    w.log.clear();
    auto* passer = table.get<QCheckBox>(u"Passer");
    QTest::mouseClick(passer, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(w.log, QStringList{"passed"});
    EXPECT_TRUE(passer->isChecked()) << "a press passed on is the check box's";
}

// Shows two rules at once: the order of the binding rows does not matter, and a control outside an
// array passes -1 as its index. Second is declared as member 7 and passes 7, though no other
// element exists.
TEST(EventBindings, OpenHooksRunInCreationOrderThenTheWindows)
{
    constexpr ControlSpec kControls[] = {
        control("First", kind::Label, {0, 0, 10, 10}),
        control("Second", kind::Label, {0, 20, 10, 10}).member(7),
    };
    // Bound in another order than created.
    constexpr Binding<Recorder> kBindings[] = {
        on(kWindow, Event::Open, &Recorder::windowOpened),
        on("Second", Event::Open, &Recorder::opened),
        on("First", Event::Open, &Recorder::opened),
    };
    Recorder w;
    // The hooks have all run when build() returns, without the window being shown. The log is all
    // this test needs, so the table is dropped.
    build(w, kContext, window(100, 100), {kControls}, kBindings);
    EXPECT_EQ(w.log, (QStringList{"open -1", "open 7", "open window"}));
}

TEST(EventBindings, ATimerRowFiresItsActionAndARectangleDrawsItsColours)
{
    constexpr ControlSpec kControls[] = {
        control("Tick", kind::Timer, {}).firing(10, TimerMode::Single),
        control("Box", kind::Rectangle, {0, 0, 20, 20}).filled(0x00FF00).edged(2, 0xFF0000, 0x0000FF),
    };
    constexpr Binding<Recorder> kBindings[] = {on("Tick", Event::Action, &Recorder::boxAction)};
    Recorder w;
    const ControlTable table = build(w, kContext, window(40, 40), {kControls}, kBindings);
    // Waits up to a second for the first entry, so a slow machine does not fail the test. The 30
    // ms after it leave a repeating timer time to add a second entry, which the exact comparison
    // would catch.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.log.isEmpty(); }, 1000));
    QTest::qWait(30);
    EXPECT_EQ(w.log, QStringList{"action -1"}) << "a single-shot timer fires once";
    // grab() renders the control without showing the window. The rectangle is 20 by 20 with an
    // edge of 2, so (0, 0) lies on the edge of the first colour, (19, 19) on that of the second,
    // and (10, 10) in the fill.
    const QImage shot = table.widget(u"Box")->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(0, 0)), QColor(Qt::red));
    EXPECT_EQ(QColor(shot.pixel(19, 19)), QColor(Qt::blue));
    EXPECT_EQ(QColor(shot.pixel(10, 10)), QColor(Qt::green));
}

TEST(EventBindings, PaintHandlerDrawsOverTheControl)
{
    constexpr ControlSpec kControls[] = {control("Canvas1", kind::Canvas, {0, 0, 20, 20})};
    constexpr Binding<Recorder> kBindings[] = {on("Canvas1", Event::Paint, &Recorder::painted)};
    Recorder w;
    const ControlTable table = build(w, kContext, window(40, 40), {kControls}, kBindings);
    const QImage shot = table.widget(u"Canvas1")->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(1, 1)), QColor(Qt::green));
    // Asks whether the entry is there rather than how many there are, since Qt decides how often a
    // widget is painted.
    EXPECT_TRUE(w.log.contains("paint"));
}

// A subclass places its base's controls and its own, and binds handlers of both.
class Base : public QDialog {
public:
    static constexpr ControlSpec kControls[] = {control("Patch1", kind::Canvas, {0, 0, 50, 50})};
    QStringList log;
    void patchOpened() { log << "base patch"; }
};
// Its kControls hides the one of Base, so the build call has to name both tables with their class.
class Measuring : public Base {
public:
    static constexpr ControlSpec kControls[] = {control("Stop", kind::PushButton, {60, 0, 40, 20})};
    void stopOpened() { log << "own stop"; }
};
// Typed on Base, so the same rows serve a plain Base and a subclass; build() accepts them next to
// rows typed on Measuring.
constexpr Binding<Base> kBaseBindings[] = {on("Patch1", Event::Open, &Base::patchOpened)};
constexpr Binding<Measuring> kOwnBindings[] = {on("Stop", Event::Open, &Measuring::stopOpened)};

TEST(EventBindings, SubclassExtendsItsBasesTables)
{
    Measuring w;
    // The base's table comes first, so Patch1 is created before Stop and its Open hook runs first.
    // The one table returned covers the controls of both.
    const ControlTable table =
        build(w, kContext, window(120, 60), {Base::kControls, Measuring::kControls}, kBaseBindings, kOwnBindings);
    EXPECT_NE(table.widget(u"Patch1"), nullptr);
    EXPECT_NE(table.widget(u"Stop"), nullptr);
    EXPECT_EQ(w.log, (QStringList{"base patch", "own stop"}));
}

TEST(DialogKeyRule, ReturnAndEscapePushOnlyVisibleEnabledRoleButtons)
{
    struct Case {
        const char* name;
        Qt::Key key;
        // withCancel decides whether the second button has the cancel role, not whether it exists.
        // The case without it thus shows that Escape ignores a visible, enabled button that is
        // merely named Cancel.
        bool defaultShown, defaultEnabled, withCancel;
        const char* pushed;  // "" for none
    } cases[] = {
        {"Return pushes the default button", Qt::Key_Return, true, true, true, "Default"},
        {"Enter pushes the default button", Qt::Key_Enter, true, true, true, "Default"},
        {"Return with the default button hidden", Qt::Key_Return, false, true, true, ""},
        {"Return with the default button disabled", Qt::Key_Return, true, false, true, ""},
        {"Escape pushes the cancel button", Qt::Key_Escape, true, true, true, "Cancel"},
        {"Escape without a cancel button", Qt::Key_Escape, true, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControlSpec defaultRow = control("Default", kind::PushButton, {10, 10, 60, 20}).defaultButton();
        if (!c.defaultShown)
            defaultRow = defaultRow.hidden();
        if (!c.defaultEnabled)
            defaultRow = defaultRow.disabled();
        ControlSpec cancelRow = control("Cancel", kind::PushButton, {80, 10, 60, 20});
        if (c.withCancel)
            cancelRow = cancelRow.cancelButton();
        // Declared before the window and the table because table entries point at their rows;
        // being destroyed in reverse order, the table goes first.
        const ControlSpec controls[] = {defaultRow, cancelRow, control("Field", kind::TextField, {10, 40, 100, 20})};
        Recorder w;
        const ControlTable table = build(w, kContext, window(200, 80).framed(Frame::MovableModal), {controls});
        // The log is fed by Qt's own clicked signal, so it shows that the button was really
        // pushed, whatever route the key took.
        for (const char* name : {"Default", "Cancel"})
            QObject::connect(table.get<QPushButton>(QString::fromUtf8(name)), &QPushButton::clicked, &w,
                             [&w, name] { w.log << QString::fromUtf8(name); });
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // The key goes to the text field, so no button gets it by having the focus; the rule has
        // to pick one by its role.
        table.widget(u"Field")->setFocus();
        QTest::keyClick(table.widget(u"Field"), c.key);
        // An empty string starts with the terminating zero, which selects the empty list: for
        // those cases no button may be pushed.
        EXPECT_EQ(w.log, c.pushed[0] ? QStringList{QString::fromUtf8(c.pushed)} : QStringList{});
        EXPECT_TRUE(w.isVisible()) << "QDialog's own Escape or default must not close it";
    }
}

TEST(DialogKeyRule, AKeyOnAPageGoesByItsWindowsButtons)
{
    constexpr ControlSpec kWindowControls[] = {
        control("Next", kind::PushButton, {300, 10, 60, 20}).defaultButton(),
        control("PagePanel1", kind::PagePanel, {0, 40, 300, 100}).panelCount(1),
    };
    constexpr ControlSpec kPageControls[] = {control("Name", kind::TextField, {10, 10, 100, 20})};
    Recorder w;
    const ControlTable windowTable = build(w, kContext, window(400, 150), {kWindowControls});
    // The parent set next owns the page and deletes it. setParent() also clears the window flags,
    // which turns this QDialog into an ordinary child inside panel 0 instead of a window of its
    // own.
    auto* page = new Recorder;
    page->setParent(windowTable.get<QStackedWidget>(u"PagePanel1")->widget(0));
    const ControlTable pageTable = buildPage(*page, kContext, {kPageControls});
    QObject::connect(windowTable.get<QPushButton>(u"Next"), &QPushButton::clicked, &w, [&w] { w.log << "Next"; });
    // The page's table holds no button at all. Return typed in Name must therefore reach Next, the
    // default button of the window around the page.
    QTest::keyClick(pageTable.widget(u"Name"), Qt::Key_Return);
    EXPECT_EQ(w.log, QStringList{"Next"});
}

TEST(DialogKeyRule, KeyTextsOfTheOlderCallers)
{
    constexpr ControlSpec kControls[] = {
        control("OK", kind::PushButton, {10, 10, 60, 20}).defaultButton(),
        control("No", kind::PushButton, {80, 10, 60, 20}).cancelButton().hidden(),
    };
    Recorder w;
    const ControlTable table = build(w, kContext, window(200, 40), {kControls});
    QObject::connect(table.get<QPushButton>(u"OK"), &QPushButton::clicked, &w, [&w] { w.log << "OK"; });
    // The window is never shown here, and OK is pushed all the same: what counts as hidden is the
    // row's own mark, not whether the window is on screen. The result tells whether a button was
    // pushed, and both "\r" and character 3 push the default one, hence two entries in the log.
    EXPECT_TRUE(processKeyText(w, QStringLiteral("\r")));
    EXPECT_TRUE(processKeyText(w, QString(QChar(3))));
    EXPECT_FALSE(processKeyText(w, QString(QChar(27)))) << "the cancel button is hidden";
    EXPECT_FALSE(processKeyText(w, QStringLiteral("a")));
    EXPECT_EQ(w.log, (QStringList{"OK", "OK"}));
}

}  // namespace
}  // namespace zentyr::ui::builder
