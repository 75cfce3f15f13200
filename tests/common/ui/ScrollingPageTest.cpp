// The keyboard and the wheel on the pages that scroll: a built box (the welcome box's shape, its
// OK at the foot, a popup and a slider in the middle, a control placed below its edge) and a
// main window of the wizard's shape (its checklist running below a small screen, Next at the
// lower right), on 640 x 360 and 683 x 384 (1920 x 1080 at 3, 1366 x 768 at 2) and on a screen
// that holds them. Keys and the wheel go to the controls as the user's would.
#include "common/ui/ScreenFittedArea.h"
#include "common/ui/builder/FocusInSight.h"
#include "common/ui/builder/KindRegistry.h"
#include "common/ui/builder/ScrolledOnSmallScreens.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace zentyr::ui {
namespace {

namespace b = builder;

QScreen* screenSized(QSize size)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->geometry().size() == size)
            return screen;
    return nullptr;
}

const QSize kScreens[] = {{640, 360}, {683, 384}, {1920, 1080}};

std::string nameOf(const QWidget* w) { return w ? w->objectName().toStdString() : std::string("none"); }

// Wholly in the scroll area's view (or in the window where nothing scrolls) and on the screen.
bool wholeInView(const QWidget& control)
{
    const QRect global(control.mapToGlobal(QPoint()), control.size());
    if (!control.screen()->availableGeometry().contains(global))
        return false;
    for (const QWidget* w = control.parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<const QScrollArea*>(w)) {
            const QRect view(area->viewport()->mapToGlobal(QPoint()), area->viewport()->size());
            return view.contains(global);
        }
    return true;
}

// The wheel as the toolkit hands it to the control under the pointer: one notch down.
void wheelOver(QWidget& control, int notches = 1)
{
    const QPointF at(control.width() / 2.0, control.height() / 2.0);
    for (int i = 0; i < notches; ++i) {
        QWheelEvent wheel(at, control.mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&control, &wheel);
    }
}

// Presses the key until the focus comes back to where it started; the controls it stopped at,
// in order, each checked in view as it took the focus. The
// control below the edge is never among them.
std::vector<QWidget*> walk(QWidget& window, Qt::Key key, int most = 40)
{
    std::vector<QWidget*> seen;
    QWidget* first = QApplication::focusWidget();
    for (int i = 0; i < most; ++i) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QWidget* now = QApplication::focusWidget();
        if (!now || now == first)
            break;
        EXPECT_TRUE(wholeInView(*now)) << nameOf(now) << " took the focus out of view";
        seen.push_back(now);
    }
    (void)window;
    return seen;
}

// ---- a built box ----

constexpr b::ControlSpec kBox[] = {
    b::control("OK", b::kind::PushButton, {551, 415, 88, 22}).tab(0).defaultButton(),
    b::control("Heading", b::kind::CheckBox, {13, 14, 200, 20}).tab(1),
    b::control("WhitePoint", b::kind::PopupMenu, {13, 200, 200, 22}).tab(2),
    b::control("Level", b::kind::Slider, {300, 200, 200, 22}).tab(3),
    b::control("Box", b::kind::CheckBox, {13, 415, 16, 20}).tab(4),
    b::control("Filter", b::kind::CheckBox, {13, 470, 100, 20}).tab(5),  // below the box's edge
};
constexpr b::WindowSpec kBoxSpec = b::window(659, 455);

struct BuiltBox {
    QDialog window;
    b::ControlTable table;
    int pushed = 0;

    explicit BuiltBox(QScreen* screen)
    {
        static const b::KindRegistry kinds = b::KindRegistry::withPlainKinds();
        const b::BuildContext context{&kinds, [](QStringView) { return QString(); }, nullptr, nullptr};
        window.setScreen(screen);
        table = b::build(window, context, kBoxSpec, {kBox});
        popup().addItems({QStringLiteral("5000K"), QStringLiteral("6500K"), QStringLiteral("9300K")});
        popup().setCurrentIndex(1);
        QObject::connect(ok(), &QPushButton::clicked, [this] { ++pushed; });
        const QRect free = screen->availableGeometry();
        window.move(free.center() - QPoint(window.width() / 2, window.height() / 2));
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
    }
    QWidget* at(const char16_t* name) const { return table.widget(QStringView(name)); }
    QPushButton* ok() const { return qobject_cast<QPushButton*>(at(u"OK")); }
    QComboBox& popup() const { return *qobject_cast<QComboBox*>(at(u"WhitePoint")); }
    QScrollArea* area() const
    {
        QWidget* page = b::scrolledPage(window);
        return page ? qobject_cast<QScrollArea*>(page->parentWidget()->parentWidget()) : nullptr;
    }
};

TEST(ScrollingPage, TabAndBacktabReachEveryControlOfABuiltBoxInItsOrderAndBringItIntoView)
{
    for (const QSize size : kScreens) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        QScreen* screen = screenSized(size);
        ASSERT_NE(screen, nullptr);
        BuiltBox box(screen);
        EXPECT_EQ(box.area() != nullptr, size.height() < 455);
        box.at(u"OK")->setFocus(Qt::OtherFocusReason);
        const std::vector<QWidget*> forward = walk(box.window, Qt::Key_Tab);
        const std::vector<QWidget*> expected = {box.at(u"Heading"), box.at(u"WhitePoint"), box.at(u"Level"),
                                                box.at(u"Box")};
        ASSERT_EQ(forward.size(), expected.size()) << "stopped at " << forward.size();
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(forward[i], expected[i]) << i << ": " << nameOf(forward[i]);
        box.at(u"OK")->setFocus(Qt::OtherFocusReason);
        const std::vector<QWidget*> back = walk(box.window, Qt::Key_Backtab);
        ASSERT_EQ(back.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(back[i], expected[expected.size() - 1 - i]) << i << ": " << nameOf(back[i]);
    }
}

// A field Tab comes to from the page's far side is brought into view whole, not only its
// cursor: its start and the first letters of what it holds are seen.
TEST(ScrollingPage, TabBringsAWholeFieldIntoViewNotOnlyItsCursor)
{
    static constexpr b::ControlSpec kControls[] = {
        b::control("Far", b::kind::PushButton, {800, 20, 88, 22}).tab(0),
        b::control("Name", b::kind::TextField, {13, 60, 400, 22}).tab(1),
    };
    static constexpr b::WindowSpec kSpec = b::window(900, 455);
    static const b::KindRegistry kinds = b::KindRegistry::withPlainKinds();
    const b::BuildContext context{&kinds, [](QStringView) { return QString(); }, nullptr, nullptr};
    QDialog window;
    window.setScreen(screenSized({640, 360}));
    const b::ControlTable table = b::build(window, context, kSpec, {kControls});
    auto* name = qobject_cast<QLineEdit*>(table.widget(u"Name"));
    ASSERT_NE(name, nullptr);
    name->setText(QStringLiteral("E2E Display"));  // the cursor at its end, well within the view
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    name->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(name, Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), table.widget(u"Far"));
    ASSERT_FALSE(wholeInView(*name)) << "the page scrolled to Far leaves the field's start out of view";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), name);
    EXPECT_TRUE(wholeInView(*name)) << "the field's start stays out of view";
}

// The box opens at its top left although its first focus is OK at its foot; Return still
// pushes OK.
TEST(ScrollingPage, ABoxOpensAtItsTopLeftAndItsDefaultButtonTakesReturn)
{
    for (const QSize size : {QSize(640, 360), QSize(683, 384)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        BuiltBox box(screenSized(size));
        ASSERT_NE(box.area(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), box.ok());
        EXPECT_EQ(box.area()->verticalScrollBar()->value(), 0) << "opened scrolled down";
        EXPECT_EQ(box.area()->horizontalScrollBar()->value(), 0) << "opened scrolled right";
        EXPECT_TRUE(wholeInView(*box.at(u"Heading")));
        EXPECT_FALSE(wholeInView(*box.ok()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(box.pushed, 1);
    }
}

// A control hidden with the focus passes it on (by the toolkit, with Tab's reason) to one below
// the view: the page stays where it is, as no key moved it.
TEST(ScrollingPage, AFocusPassedOnFromAHiddenControlLeavesThePageWhereItIs)
{
    for (const QSize size : {QSize(640, 360), QSize(683, 384)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        BuiltBox box(screenSized(size));
        ASSERT_NE(box.area(), nullptr);
        box.at(u"Level")->setFocus(Qt::MouseFocusReason);
        box.at(u"Level")->hide();
        EXPECT_EQ(QApplication::focusWidget(), box.at(u"Box"));
        EXPECT_EQ(box.area()->verticalScrollBar()->value(), 0) << "the page followed the focus passed on";
    }
}

// The wheel over the popup and the slider scrolls the page and changes neither, until the
// control has the focus.
TEST(ScrollingPage, TheWheelScrollsABoxsPageAndChangesOnlyAFocusedPopupOrSlider)
{
    for (const QSize size : {QSize(640, 360), QSize(683, 384)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        BuiltBox box(screenSized(size));
        ASSERT_NE(box.area(), nullptr);
        auto& slider = *qobject_cast<QSlider*>(box.at(u"Level"));
        slider.setValue(50);
        for (QWidget* control : {static_cast<QWidget*>(&box.popup()), static_cast<QWidget*>(&slider)})
            EXPECT_EQ(control->focusPolicy(), Qt::StrongFocus) << nameOf(control) << ": the wheel would focus it";
        const int before = box.area()->verticalScrollBar()->value();
        wheelOver(box.popup(), 2);
        wheelOver(slider, 2);
        EXPECT_EQ(box.popup().currentText(), QStringLiteral("6500K")) << "the popup changed under the wheel";
        EXPECT_EQ(slider.value(), 50);
        EXPECT_GT(box.area()->verticalScrollBar()->value(), before) << "the page did not scroll";
        box.popup().setFocus(Qt::TabFocusReason);
        wheelOver(box.popup());
        EXPECT_EQ(box.popup().currentText(), QStringLiteral("9300K")) << "the focused popup kept its value";
    }
}

// ---- a main window ----

// The wizard's shape: the step list at the left, a checklist down the page, the white point
// popup, Next at the lower right, and a control standing below the page (a filter kept hidden
// by its place).
struct MainWindow {
    QMainWindow window;
    QWidget* content = new QWidget;
    QPushButton* steps = new QPushButton(QStringLiteral("Steps"), content);
    std::vector<QCheckBox*> checks;
    QComboBox* popup = new QComboBox(content);
    QPushButton* next = new QPushButton(QStringLiteral("Next"), content);
    QCheckBox* filter = new QCheckBox(QStringLiteral("Filter"), content);

    explicit MainWindow(QScreen* screen)
    {
        window.setScreen(screen);
        window.menuBar()->addMenu(QStringLiteral("File"));
        content->setFixedSize(1280, 677);
        steps->setObjectName(QStringLiteral("Steps"));
        steps->setGeometry(10, 184, 150, 30);
        for (int i = 0; i < 4; ++i) {
            auto* check = new QCheckBox(QStringLiteral("Check %1").arg(i), content);
            check->setObjectName(check->text());
            check->setGeometry(300, 150 + 100 * i, 200, 24);
            checks.push_back(check);
        }
        popup->setObjectName(QStringLiteral("WhitePoint"));
        popup->setGeometry(700, 300, 160, 24);
        popup->addItems({QStringLiteral("5000K"), QStringLiteral("6500K"), QStringLiteral("9300K")});
        popup->setCurrentIndex(1);
        next->setObjectName(QStringLiteral("Next"));
        next->setGeometry(1170, 638, 100, 30);
        filter->setGeometry(10, 700, 100, 24);
        QWidget::setTabOrder(steps, checks[0]);
        for (size_t i = 1; i < checks.size(); ++i)
            QWidget::setTabOrder(checks[i - 1], checks[i]);
        QWidget::setTabOrder(checks.back(), popup);
        QWidget::setTabOrder(popup, next);
        QWidget::setTabOrder(next, filter);
        b::keepKeyFocusInSight(*content);
        ScreenFittedArea::install(window, *content);
        window.layout()->setSizeConstraint(QLayout::SetFixedSize);
        window.adjustSize();
        window.move(screen->availableGeometry().topLeft());
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
    }
    ScreenFittedArea& area() { return *static_cast<ScreenFittedArea*>(window.centralWidget()); }
};

TEST(ScrollingPage, TabReachesEveryControlOfAMainWindowsPageAndTheWheelLeavesItsPopupAlone)
{
    for (const QSize size : kScreens) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        MainWindow main(screenSized(size));
        main.steps->setFocus(Qt::OtherFocusReason);
        const std::vector<QWidget*> forward = walk(main.window, Qt::Key_Tab);
        std::vector<QWidget*> expected(main.checks.begin(), main.checks.end());
        expected.push_back(main.popup);
        expected.push_back(main.next);
        ASSERT_EQ(forward.size(), expected.size()) << "stopped at " << forward.size();
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(forward[i], expected[i]) << i << ": " << nameOf(forward[i]);
        const std::vector<QWidget*> back = walk(main.window, Qt::Key_Backtab);
        ASSERT_EQ(back.size(), expected.size());
        EXPECT_EQ(back.front(), main.next);

        // Away from the popup, the wheel over it leaves 6500K, at every scale.
        main.steps->setFocus(Qt::OtherFocusReason);
        main.area().ensureWidgetVisible(main.popup);
        EXPECT_EQ(main.popup->focusPolicy(), Qt::StrongFocus);
        wheelOver(*main.popup, 2);
        EXPECT_EQ(main.popup->currentText(), QStringLiteral("6500K")) << "the popup changed under the wheel";

        // A page's popup made and polished before its page came into the window (as the
        // wizard's pages are) is held to the same.
        auto* late = new QComboBox;
        late->addItems({QStringLiteral("2.2"), QStringLiteral("2.4")});
        late->ensurePolished();
        late->setParent(main.content);
        late->setGeometry(700, 400, 160, 24);
        late->show();
        EXPECT_EQ(late->focusPolicy(), Qt::StrongFocus);
        wheelOver(*late);
        EXPECT_EQ(late->currentIndex(), 0) << "the late popup changed under the wheel";
    }
}

}  // namespace
}  // namespace zentyr::ui

namespace zentyr::ui {
namespace {

// The next page of the window's page panel (the wizard's next step after Next at the lower
// right) opens at its top left.
TEST(ScrollingPage, TheNextPageOfAMainWindowOpensAtItsTopLeft)
{
    for (const QSize size : {QSize(640, 360), QSize(683, 384)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        QScreen* screen = screenSized(size);
        QMainWindow window;
        window.setScreen(screen);
        auto* content = new QWidget;
        content->setFixedSize(1280, 677);
        auto* pages = new QStackedWidget(content);
        pages->setGeometry(0, 0, 1280, 677);
        std::vector<QPushButton*> lowerRight;
        for (int i = 0; i < 2; ++i) {
            auto* page = new QWidget;
            new QPushButton(QStringLiteral("Top"), page);
            lowerRight.push_back(new QPushButton(QStringLiteral("Advanced"), page));
            lowerRight.back()->setGeometry(1100, 640, 150, 30);
            pages->addWidget(page);
        }
        // As a page's own set-up moves the focus the old page held on to its last button, as
        // the toolkit does when a focused control is hidden (by Tab, scrolling to it).
        QObject::connect(lowerRight[0], &QPushButton::clicked, [&] {
            pages->setCurrentIndex(1);
            lowerRight[1]->setFocus(Qt::TabFocusReason);
        });
        ScreenFittedArea::install(window, *content);
        window.layout()->setSizeConstraint(QLayout::SetFixedSize);
        window.move(screen->availableGeometry().topLeft());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        auto& area = *static_cast<ScreenFittedArea*>(window.centralWidget());
        area.horizontalScrollBar()->setValue(area.horizontalScrollBar()->maximum());
        area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
        ASSERT_GT(area.verticalScrollBar()->value(), 0);
        QTest::keyClick(lowerRight[0], Qt::Key_Space);
        QCoreApplication::processEvents();
        EXPECT_EQ(pages->currentIndex(), 1);
        EXPECT_EQ(area.horizontalScrollBar()->value(), 0) << "the next page opened scrolled right";
        EXPECT_EQ(area.verticalScrollBar()->value(), 0) << "the next page opened scrolled down";
    }
}

}  // namespace
}  // namespace zentyr::ui
