// The cross-hair line: hidden until shown, any size kept, the dialog colour, never the focus.
#include "common/ui/CrossHair.h"
#include "tests/common/ui/DialogFixture.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

namespace zentyr::ui {
namespace {

// Shows the line as a real window and reads back its geometry, window flags and painted pixels,
// then shows a second one while a field in another window has the focus. Each test waits for the
// line to be exposed, because a platform may apply geometry and activation only after show() has
// returned.
TEST(CrossHair, IsAnInvisibleLineUntilShownAndKeepsTheSizeItIsGiven)
{
    test::DialogWorld world;
    CrossHair line(world.context);
    EXPECT_FALSE(line.isVisible());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Two pixels high and as wide as the screen, a shape that a minimum window size would spoil.
    const QRect across(screen.left(), screen.center().y(), screen.width(), 2);
    line.setGeometry(across);
    line.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&line));
    EXPECT_EQ(line.geometry(), across);
    EXPECT_TRUE(line.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(line.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // The base's dialog colour, not the cyan of the layout.
    const QImage painted = line.grab().toImage();
    EXPECT_EQ(painted.pixel(0, 0), qRgb(0x2F, 0x2F, 0x2F));
    EXPECT_EQ(painted.pixel(across.width() - 1, 1), qRgb(0x2F, 0x2F, 0x2F));
}

TEST(CrossHair, ShowingItLeavesTheFocusWhereItWas)
{
    test::DialogWorld world;
    QWidget main;
    auto* field = new QLineEdit(&main);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    field->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), field);

    CrossHair line(world.context);
    line.setGeometry(0, 100, 400, 2);
    line.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&line));
    // Lets a pending change of activation arrive first; otherwise a stolen focus could go
    // unnoticed.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &main);
    EXPECT_EQ(QApplication::focusWidget(), field);
}

}  // namespace
}  // namespace zentyr::ui
