// The help-on-hover controls ask for their help on the page the main window shows, always
// before the placing window hears MouseEnter, and never without a page.
#include "common/ui/HelpOnHover.h"
#include "common/ui/builder/WindowBuilder.h"
#include "tests/common/ui/DialogFixture.h"

#include <QEnterEvent>
#include <QLabel>

namespace zentyr::ui {
namespace {

using namespace builder;

// Geometry matters to the pointer test at the end: RectangleGamma covers x 10 to 209 and y 10 to
// 109, and Note covers x 50 to 89 and y 40 to 59, wholly inside it. Moving either one means
// choosing new points there. The two HelpRectangleOrrin entries differ in name alone, and the
// tests expect different help names from them.
constexpr ControlSpec kControls[] = {
    control("RectangleGamma", "HelpRectangle", {10, 10, 200, 100}).filled(0x202020).edged(2, 0x808080, 0x404040),
    control("m_WorkflowRect", "HelpRectangle", {10, 120, 100, 40}).members(3, 110, 0),
    control("GammaSlider", "HelpRectangleOrrin", {10, 170, 100, 40}),
    control("ToneSliders", "HelpRectangleOrrin", {120, 170, 100, 40}),
    control("BackButton", "HelpPushButton", {10, 220, 80, 20}),
    control("SensorCanvas", "HelpCanvas", {100, 220, 40, 40}),
    control("ShortcutsCombo", "HelpPopupMenu", {150, 220, 100, 20}),
    control("CombinedCurveMenu", "HelpMultiPopupMenu", {260, 220, 100, 20}),
    control("Note", kind::Label, {50, 40, 40, 20}),  // lies on top of RectangleGamma
};

class Page : public QWidget {
public:
    // Borrowed, and dereferenced without a check by both handlers, so it has to be set before the
    // first event arrives. HelpWorld points it at its own log.
    QStringList* log = nullptr;
    void entered(int) { *log << QStringLiteral("enter"); }
    void left(int) { *log << QStringLiteral("exit"); }
};

// MouseExit is bound for RectangleGamma alone, so an "exit" in the log can come from no other
// control. The handlers ignore their int argument, so "enter" does not tell which control was
// entered; the help request logged before it does.
constexpr Binding<Page> kBindings[] = {
    on("RectangleGamma", Event::MouseEnter, &Page::entered),    on("RectangleGamma", Event::MouseExit, &Page::left),
    on("m_WorkflowRect", Event::MouseEnter, &Page::entered),    on("GammaSlider", Event::MouseEnter, &Page::entered),
    on("ToneSliders", Event::MouseEnter, &Page::entered),       on("BackButton", Event::MouseEnter, &Page::entered),
    on("SensorCanvas", Event::MouseEnter, &Page::entered),      on("ShortcutsCombo", Event::MouseEnter, &Page::entered),
    on("CombinedCurveMenu", Event::MouseEnter, &Page::entered),
};

// The main window's facts as the help router hears them, and every request in one log
// with the placing window's events.
struct HelpWorld {
    // The router has to be in the build context before buildPage runs, because that context is how
    // the built controls are given it.
    HelpWorld()
    {
        calibrationSettings.setObjectName("TGT_CalibrationSettings");
        beforeAfter.setObjectName("CAL_BeforeAfter");
        world.context.build.help = &router;
        page.log = &log;
        controls = buildPage(page, world.context.build, {kControls}, kBindings);
    }

    // Sends the event straight to the control, so the page need not be shown and the log is
    // complete when this returns. An index of -1 means a control that is not part of an array. A
    // failed ASSERT leaves only this helper; the calling test runs on and then fails on its log.
    void enter(const QString& name, int index = -1)
    {
        QWidget* control = controls.widget(name, index);
        ASSERT_NE(control, nullptr) << name.toStdString();
        QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(control, &event);
    }
    void leave(const QString& name)
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(controls.widget(name), &event);
    }

    test::DialogWorld world;
    bool helpOn = true;
    bool mainWindowActive = true;
    int track = 0;
    int unisyncAsked = 0;
    QObject calibrationSettings, beforeAfter;
    // The object whose name comes before the colon in a logged request. Null stands for a main
    // window that shows no page.
    QObject* shownPage = &calibrationSettings;
    QStringList log;
    // The lambdas read the members at the time of the call, so a test can change helpOn, track or
    // shownPage after the controls are built. They capture this, so a HelpWorld must not be copied
    // or moved. The router is declared before page and controls and is therefore destroyed after
    // them.
    HelpRouter router{{[this] { return helpOn; }, [this] { return mainWindowActive; }, [this] { return shownPage; },
                       [this](QObject& on, const QString& name) { log << on.objectName() + ":" + name; }},
                      {[this] { return track; },
                       [this] {
                           // Counts the question itself, whatever the answer, so a test can tell a
                           // control that never asks from one that asks and hears no.
                           ++unisyncAsked;
                           return track == 1;
                       }}};
    Page page;
    ControlTable controls;
};

TEST(HelpOnHover, AsksForTheHelpNameOnTheShownPageBeforeMouseEnter)
{
    struct Case {
        const char* what;
        const char* control;
        int index;
        int track;
        const char* asked;
    };
    // GammaSlider gets the _Orrin ending only on track 1, while ToneSliders, of the same control
    // type, has it on track 0 already. An array element's index is appended without a separator:
    // index 2 gives m_WorkflowRect2.
    const Case cases[] = {
        {"plain rectangle", "RectangleGamma", -1, 0, "TGT_CalibrationSettings:RectangleGamma"},
        {"element of a control array", "m_WorkflowRect", 2, 0, "TGT_CalibrationSettings:m_WorkflowRect2"},
        {"slider group, normal track", "GammaSlider", -1, 0, "TGT_CalibrationSettings:GammaSlider"},
        {"slider group, display matching", "GammaSlider", -1, 1, "TGT_CalibrationSettings:GammaSlider_Orrin"},
        {"other name with the variant rectangle", "ToneSliders", -1, 0, "TGT_CalibrationSettings:ToneSliders_Orrin"},
        {"push button", "BackButton", -1, 1, "TGT_CalibrationSettings:BackButton"},
        {"canvas", "SensorCanvas", -1, 1, "TGT_CalibrationSettings:SensorCanvas"},
        {"popup", "ShortcutsCombo", -1, 1, "TGT_CalibrationSettings:ShortcutsCombo"},
        {"hierarchical popup", "CombinedCurveMenu", -1, 1, "TGT_CalibrationSettings:CombinedCurveMenu"},
    };
    for (const Case& c : cases) {
        // A new world for each row keeps the log to a single hover, so comparing the whole list
        // checks the order and also that there was exactly one request.
        HelpWorld help;
        help.track = c.track;
        help.enter(QString::fromUtf8(c.control), c.index);
        EXPECT_EQ(help.log, (QStringList{QString::fromUtf8(c.asked), "enter"})) << c.what;
    }
}

TEST(HelpOnHover, OnlyTheSliderGroupsConsultTheTrack)
{
    HelpWorld help;
    help.enter("ToneSliders");
    help.enter("RectangleGamma");
    help.enter("BackButton");
    // Three hovers so far, ToneSliders among them, and no question about the track: its ending
    // does not depend on the answer.
    EXPECT_EQ(help.unisyncAsked, 0);
    help.enter("GammaSlider");
    EXPECT_EQ(help.unisyncAsked, 1);
}

TEST(HelpOnHover, TheSameButtonAsksUnderEachPagesHelpName)
{
    HelpWorld help;
    help.enter("BackButton");
    // Changed after the button was built and hovered once, which shows that the page is looked up
    // at each hover and not kept from the first.
    help.shownPage = &help.beforeAfter;
    help.enter("BackButton");
    EXPECT_EQ(help.log,
              (QStringList{"TGT_CalibrationSettings:BackButton", "enter", "CAL_BeforeAfter:BackButton", "enter"}));
}

TEST(HelpOnHover, WithoutHelpOrPageNoRequestButMouseEnterStillRaised)
{
    struct Case {
        const char* what;
        bool helpOn, active, page;
    };
    const Case cases[] = {
        {"interactive help off", false, true, true},
        {"main window not active", true, false, true},
        {"no page under the panel's value", true, true, false},
    };
    // Each row takes away one of the three conditions and leaves the other two, so each is shown
    // to stop the request by itself. The rectangle and the menu are both entered to cover two
    // kinds of control.
    for (const Case& c : cases) {
        HelpWorld help;
        help.helpOn = c.helpOn;
        help.mainWindowActive = c.active;
        if (!c.page)
            help.shownPage = nullptr;
        help.enter("RectangleGamma");
        help.enter("CombinedCurveMenu");
        EXPECT_EQ(help.log, (QStringList{"enter", "enter"})) << c.what;
    }
}

TEST(HelpOnHover, LeavingARectangleRaisesMouseExitAndLeavingAPopupNothing)
{
    HelpWorld help;
    help.leave("RectangleGamma");
    help.leave("ShortcutsCombo");
    EXPECT_EQ(help.log, QStringList{"exit"});
}

TEST(HelpOnHover, AControlMadeByHandAsksOnce)
{
    HelpWorld help;
    // Made without the builder, so no binding leads to Page and no "enter" follows the request.
    HelpPushButton button(&help.router);
    button.setObjectName("HelpButton");
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&button, &event);
    EXPECT_EQ(help.log, QStringList{"TGT_CalibrationSettings:HelpButton"});
}

TEST(HelpOnHover, RectangleTakesTheBuildersFillAndBorder)
{
    HelpWorld help;
    auto* rectangle = help.controls.get<RectangleShape>(u"RectangleGamma");
    ASSERT_NE(rectangle, nullptr);
    EXPECT_EQ(rectangle->fill(), QColor::fromRgb(0x202020));
    // grab() renders the widget without showing it. The rectangle is 200 by 100, so (199, 99) is
    // its last pixel: the first edge colour is expected at the top left, the second at the bottom
    // right. (100, 20) lies well inside the border of 2.
    const QImage drawn = rectangle->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(0, 0), QColor::fromRgb(0x808080));
    EXPECT_EQ(drawn.pixelColor(199, 99), QColor::fromRgb(0x404040));
    EXPECT_EQ(drawn.pixelColor(100, 20), QColor::fromRgb(0x202020));
}

// A control lying on top of a rectangle takes the pointer: the rectangle hears MouseExit on
// the way onto it and asks for its help again on the way back.
TEST(HelpOnHover, AControlOnTopOfARectangleTakesThePointer)
{
    HelpWorld help;
    help.page.resize(400, 300);
    help.page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help.page));
    // Starting off the rectangle makes the next move a real entry. The controls end at x 359 at
    // the furthest, so x 390 is bare page.
    QTest::mouseMove(&help.page, QPoint(390, 10));  // onto the page beside everything
    QTest::mouseMove(&help.page, QPoint(20, 20));
    ASSERT_FALSE(help.log.isEmpty());
    EXPECT_EQ(help.log.last(), "enter");
    QTest::mouseMove(&help.page, QPoint(60, 45));  // over the label
    EXPECT_EQ(help.log.last(), "exit");
    help.log.clear();
    // Right of and below Note but still inside the rectangle, so the pointer comes back onto the
    // rectangle itself.
    QTest::mouseMove(&help.page, QPoint(150, 90));
    ASSERT_GE(help.log.size(), 2);
    // Only the last two entries are compared, so further entries before them do not fail the test;
    // the request must still come directly before "enter".
    EXPECT_EQ(help.log.mid(help.log.size() - 2), (QStringList{"TGT_CalibrationSettings:RectangleGamma", "enter"}))
        << help.log.join(", ").toStdString();
}

}  // namespace
}  // namespace zentyr::ui
