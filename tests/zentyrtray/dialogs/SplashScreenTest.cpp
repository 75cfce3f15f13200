// The utility's about window: what shows with and without Control, how it goes away, where it
// lands, and its failure reports.
#include "zentyrtray/dialogs/SplashScreen.h"
#include "tests/zentyrtray/dialogs/UtilityFixture.h"

#include "platform/system/ScaledClock.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QRegularExpression>
#include <QTest>

namespace zentyr::tray {
namespace {

using namespace std::chrono_literals;

// The world is a member, so each test starts with its own manual clock, reports and application
// flags. A test sets those flags before it calls open().
class AboutWindow : public testing::Test {
protected:
    // The constructor also shows the window and starts its delay, so the returned window is
    // already visible and counting without a show() call.
    std::unique_ptr<SplashScreen> open(int64_t delaySecs = 15)
    {
        return std::make_unique<SplashScreen>(world.context, world.app, false, false, delaySecs);
    }
    test::UtilityWorld world;
};

TEST_F(AboutWindow, WithoutControlOnlyThePictureTheCopyrightAndTheTitle)
{
    auto about = open();
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->size(), QSize(694, 232));
    EXPECT_EQ(about->windowTitle(), "ZentyrTray 5.4");
    EXPECT_FALSE(about->backdrop().isNull());
    EXPECT_FALSE(about->AppNameText()->isVisible());
    EXPECT_FALSE(about->AllVersionText()->isVisible());
    // The version text is filled in although its label stays hidden, so text and visibility are
    // checked apart.
    EXPECT_EQ(about->AllVersionText()->text(), "Version 5.4");
    EXPECT_FALSE(about->MBS_Version()->isVisible());
    EXPECT_TRUE(about->CopyrightText()->isVisible());
    EXPECT_EQ(about->CopyrightText()->palette().color(QPalette::WindowText), QColor(0x9A, 0x9A, 0x9A));
    EXPECT_EQ(about->CopyrightText()->geometry(), QRect(12, 175, 581, 20));
    EXPECT_TRUE(about->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(about->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(about->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(about->fMyModuleNumber, 14);
    EXPECT_EQ(about->AppNameText()->text(), "ZentyrTray") << "not the ZentyrC generation: the name, hidden";
    EXPECT_EQ(about->grab().toImage().pixel(300, 20), QColor(0x20, 0x40, 0x80).rgb()) << "the picture is drawn";
}

// At 640 x 360 (1920 x 1080 at 3) the window is wider than the screen leaves: it opens at its
// left, its picture drawn behind its words and the copyright line whole in view, no version line.
TEST_F(AboutWindow, OnASmallScreenThePictureAndTheWholeCopyrightLineShow)
{
    QScreen* main = QGuiApplication::primaryScreen();
    // The layout under test exists only at this screen size, so on any other main screen the test
    // skips and does not fail. The window's usual width of 694 is more than the 640 available.
    if (main->geometry().size() != QSize(640, 360))
        GTEST_SKIP() << "run on the small screen";
    auto about = open();
    // Geometry and pixels are read after the window is exposed and its pending events have run,
    // since the frame and layout may change until then.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about.get()));
    QCoreApplication::processEvents();
    EXPECT_TRUE(main->availableGeometry().contains(about->frameGeometry()))
        << about->frameGeometry().width() << "x" << about->frameGeometry().height();
    const QImage shown = about->grab().toImage();
    EXPECT_EQ(shown.pixel(300, 20), QColor(0x20, 0x40, 0x80).rgb()) << "the picture is not drawn";
    EXPECT_EQ(shown.pixel(20, 120), QColor(0x20, 0x40, 0x80).rgb()) << "the picture is not drawn";
    QLabel* line = about->CopyrightText();
    // The words are measured, not the label: the label may be wider than its text, and what
    // matters is that no word is cut off.
    const int words = line->fontMetrics().horizontalAdvance(line->text());
    // mapTo() turns the label's corner into window coordinates, so the check also holds where the
    // label sits inside a scrolled area.
    const QRect wordsInWindow(line->mapTo(about.get(), QPoint()), QSize(words, line->height()));
    EXPECT_TRUE(about->rect().contains(wordsInWindow))
        << "the copyright line stands at " << wordsInWindow.x() << " to " << wordsInWindow.right() << " of "
        << about->width();
    for (auto* bar : about->findChildren<QScrollBar*>()) {
        EXPECT_EQ(bar->value(), 0) << "opened scrolled";
    }
    EXPECT_FALSE(about->AllVersionText()->isVisible());
}

TEST_F(AboutWindow, WithControlTheLibrariesVersionsShow)
{
    // Set before open(), because the window decides what to show while it is being made.
    world.app.controlKey = true;
    auto about = open();
    QLabel* versions = about->MBS_Version();
    EXPECT_TRUE(versions->isVisible());
    EXPECT_FALSE(versions->isEnabled());
    EXPECT_TRUE(versions->alignment().testFlag(Qt::AlignRight));
    EXPECT_EQ(versions->geometry(), QRect(437, 145, 223, 20));
    // The pattern fixes the wording and leaves the numbers free, as they depend on the libraries
    // in use. The comparison further down then ties the text to libraryVersions().
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Qt \\d+\\.\\d+\\.\\d+, Little CMS \\d+\\.\\d+$"))
                    .match(versions->text())
                    .hasMatch())
        << versions->text().toStdString();
    EXPECT_EQ(versions->text(), libraryVersions());
}

TEST_F(AboutWindow, ZentyrCGenerationLeavesTheNameEmpty)
{
    world.app.zentyrC = true;
    auto about = open();
    EXPECT_TRUE(about->AppNameText()->text().isEmpty());
    EXPECT_FALSE(about->AppNameText()->isVisible());
}

TEST_F(AboutWindow, ItsOwnTimerHidesItAfterItsDelay)
{
    auto about = open(15);
    ASSERT_NE(about->fDelayTimer(), nullptr);
    // The delay is given in seconds and kept in milliseconds: 15 becomes 15000. The two steps
    // below stop 1 ms before it and then exactly on it.
    EXPECT_EQ(about->fDelayTimer()->fPeriod(), 15000);
    world.advance(14999ms);
    EXPECT_TRUE(about->isVisible());
    world.advance(1ms);
    EXPECT_FALSE(about->isVisible());
}

// The programs' clock of a simulated run at 50 times its speed, over the test's manual clock.
class ForwardingClock : public system::Clock {
public:
    // ScaledClock takes sole ownership of the clock beneath it, while the test world shares its
    // manual clock. This wrapper can be owned by the one and still pass calls on to the other, so
    // world.advance() keeps driving the timers.
    explicit ForwardingClock(std::shared_ptr<system::ManualClock> clock) : m_clock(std::move(clock)) {}
    Duration now() const override { return m_clock->now(); }
    TimerId schedule(Duration delay, Callback callback) override { return m_clock->schedule(delay, std::move(callback)); }
    TimerId scheduleRepeating(Duration period, Callback callback) override
    {
        return m_clock->scheduleRepeating(period, std::move(callback));
    }
    void cancel(TimerId id) override { m_clock->cancel(id); }
    void wait(Duration duration) override { m_clock->wait(duration); }

private:
    std::shared_ptr<system::ManualClock> m_clock;
};

TEST_F(AboutWindow, ACompressedSimulatedClockKeepsItsDelayWhole)
{
    // Installed before open(), as the delay starts there. At 50 times the speed, 15 s of program
    // time would pass in 15 / 50 = 0.3 s of the user's, so a delay counted on the scaled clock
    // would end far too early.
    system::installProcessClock(
        std::make_shared<system::ScaledClock>(std::make_unique<ForwardingClock>(world.clock), 50.0));
    auto about = open(15);
    world.advance(14999ms);
    EXPECT_TRUE(about->isVisible()) << "15 s of the user's time, not 0.3 s";
    world.advance(1ms);
    EXPECT_FALSE(about->isVisible());
}

TEST_F(AboutWindow, AMousePressOrTheCloseBoxHidesItAtOnce)
{
    auto pressed = open();
    QTest::mouseClick(pressed.get(), Qt::LeftButton, {}, QPoint(300, 100));
    EXPECT_FALSE(pressed->isVisible());
    // The clock passes the full delay after the press, to show that the window stays hidden and
    // nothing brings it back.
    world.advance(15s);
    EXPECT_FALSE(pressed->isVisible()) << "the later firing changes nothing";

    auto closed = open();
    closed->close();
    EXPECT_FALSE(closed->isVisible());
    EXPECT_TRUE(world.app.reports.isEmpty());
}

// The first window opens at 0 s and is due at 15 s; the second opens at 10 s and is due at 25 s.
// The checks fall on those two moments.
TEST_F(AboutWindow, ASecondAboutHidesTheFirstAndHasItsOwnPeriod)
{
    auto first = open();
    world.advance(10s);
    first->Dispose();  // what the About command does with the window it holds
    auto second = open();
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    world.advance(5s);
    EXPECT_TRUE(second->isVisible()) << "the first window's firing only hid the first";
    world.advance(10s);
    EXPECT_FALSE(second->isVisible());
}

TEST_F(AboutWindow, LandsOnTheMainScreenWhileAnotherHoldsTheActiveWindow)
{
    QScreen* side = QGuiApplication::screens().value(1);
    // value(1) gives null when there is a single screen, so the assertion stops the test before
    // the pointer is used.
    ASSERT_NE(side, nullptr) << "the tests run with two screens";
    QWidget elsewhere;
    elsewhere.setGeometry(side->geometry().adjusted(100, 100, -100, -100));
    elsewhere.show();
    elsewhere.activateWindow();
    auto about = open();
    // On the 1920 x 1080 main screen, (1920 - 694) / 2 = 613 and (1080 - 232) / 4 = 212. Another
    // active window on the side screen must not change this.
    EXPECT_EQ(about->pos(), QPoint(613, 212));
}

class FailingDispose : public SplashScreen {
public:
    using SplashScreen::SplashScreen;
    // A mouse press hides the window through this virtual call, so throwing here makes the press
    // fail.
    void Dispose() override { throw std::runtime_error("cannot hide"); }
};

TEST_F(AboutWindow, FailuresAreReportedByStep)
{
    world.app.splashFails = true;
    // The constructor catches the failure and reports it, so open() still returns. The window is
    // not kept and is destroyed at the end of this statement.
    open();
    EXPECT_EQ(world.app.reports, QStringList{"[014:001]"}) << "the picture fails to load";

    // A fresh application object clears both the failure flag and the earlier report, so that the
    // next comparison sees a single entry.
    world.app = {};
    world.app.versionFails = true;
    auto opening = open();
    EXPECT_EQ(world.app.reports, QStringList{"[014:003]"});

    world.app = {};
    FailingDispose pressed(world.context, world.app, false, false, 15);
    QTest::mouseClick(&pressed, Qt::LeftButton, {}, QPoint(300, 100));
    EXPECT_EQ(world.app.reports, QStringList{"[014:002]"});
}

}  // namespace
}  // namespace zentyr::tray
