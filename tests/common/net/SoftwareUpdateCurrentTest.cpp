// The up-to-date window: its size and controls, the version lines, its title, its keys and
// its paint, offscreen.
#include "common/net/windows/SoftwareUpdateCurrent.h"
#include "common/net/windows/SoftwareUpdateUpgrade.h"
#include "common/texts/Catalogue.h"
#include "common/ui/DialogContext.h"
#include "common/ui/ZentyrIcon.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/KindRegistry.h"
#include "common/ui/builder/TableCheck.h"
#include "tests/common/net/RunningVersion.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace zentyr::net {
namespace {

// Gives the text lookup the plain function address that the build context takes.
std::optional<QString> catalogue(QStringView key) { return texts::textForKey(key); }

// Holds everything a window is built from, so that a test can construct one directly or let the
// update check open it through the showUpToDate hook.
class UpToDateWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ui::registerSharedKinds(kinds);
        net::registerUpdateWindowKinds(kinds);  // the tables check reads every update window
        // The context keeps pointers to kinds and pictures, so both have to outlive it; they are
        // declared before it and thus destroyed after it.
        context.build = {&kinds, &catalogue, &pictures, nullptr};
        environment.showUpToDate = [this](const QString& line) { showUpToDateWindow(context, environment, line); };
    }
    // Shows the window through the check and reads its two version lines once it is up;
    // Escape then closes it.
    std::pair<QString, QString> shownLines()
    {
        std::pair<QString, QString> lines;
        // CurrentIsLatest blocks while the modal window is open, so the reading has to be queued
        // first; the zero timer fires once the window's event loop runs. Capturing lines by
        // reference works because the call returns only after that.
        QTimer::singleShot(0, [&lines] {
            auto* window = qobject_cast<SoftwareUpdateCurrent*>(QApplication::activeModalWidget());
            if (!window) {
                ADD_FAILURE() << "no up-to-date window came up";
                return;
            }
            lines = {window->mCurrent()->text(), window->mLatest()->text()};
            QTest::keyClick(window, Qt::Key_Escape);
            // If Escape fails to close the window, this does, so the test cannot hang in the modal
            // loop.
            if (window->isVisible())
                window->close();
        });
        SoftwareUpdateCheck(environment).CurrentIsLatest("6.3", "17");
        return lines;
    }

    ui::builder::KindRegistry kinds = ui::builder::KindRegistry::withPlainKinds();
    ui::builder::PictureCache pictures{&ui::sharedPicture};
    ui::DialogContext context;
    test::RunningZentyrCal running;
    UpdateEnvironment& environment = running.environment;
};

TEST_F(UpToDateWindowTest, TablesResolve)
{
    // Findings come back as a list of texts, so a failure prints what did not resolve.
    EXPECT_EQ(ui::builder::checkDeclaredWindows(kinds, context.build.texts), QStringList());
}

TEST_F(UpToDateWindowTest, LayoutAndTexts)
{
    SoftwareUpdateCurrent window(context, environment);
    EXPECT_EQ(window.size(), QSize(659, 249));
    // Equal minimum and maximum sizes are what fix the window at 659 by 249.
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "not resizable";
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    // The texts and the button share a right edge: 96 + 543 and 551 + 88 both give 639, 20 pixels
    // short of the window width.
    EXPECT_EQ(window.Canvas1()->geometry(), QRect(20, 21, 64, 64));
    EXPECT_EQ(window.ScreenTitle()->geometry(), QRect(96, 20, 543, 20));
    EXPECT_EQ(window.StaticText2()->geometry(), QRect(96, 50, 543, 20));
    EXPECT_EQ(window.mCurrent()->geometry(), QRect(96, 82, 230, 20));
    EXPECT_EQ(window.mLatest()->geometry(), QRect(379, 82, 230, 20));
    EXPECT_EQ(window.PB_OK1()->geometry(), QRect(551, 205, 88, 22));
    EXPECT_EQ(window.ScreenTitle()->text(), "Your software is up to date.");
    EXPECT_TRUE(window.ScreenTitle()->font().bold());
    EXPECT_EQ(window.StaticText2()->text(),
              "The newest version of the software is already installed on this computer.");
    EXPECT_EQ(window.mCurrent()->text(), "Installed Version: 6.2") << "filled before the first paint";
    // Only the label stands here until the check supplies a version, whereas the installed version
    // is known at construction.
    EXPECT_EQ(window.mLatest()->text(), "Latest Version:");
    EXPECT_EQ(window.PB_OK1()->text(), "OK");
    EXPECT_EQ(window.windowTitle(), "ZentyrCal 6.2");
    EXPECT_FALSE(window.Canvas1()->backdrop().isNull());
    EXPECT_FALSE(window.autoFillBackground()) << "the window paints its background itself";
    EXPECT_NE(window.windowModality(), Qt::NonModal);
    // The position is read only after showing. The Manhattan length adds the horizontal and
    // vertical offsets, so together they may be at most 4 pixels.
    window.show();
    const QPoint offCentre =
        window.geometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 4) << "centred on the main screen";
}

TEST_F(UpToDateWindowTest, PaintCoversTheLastColumnAndRow)
{
    SoftwareUpdateCurrent window(context, environment);
    const QImage shot = window.grab().toImage();
    // The pixel positions below hold only if the image has one pixel per window unit, so another
    // size stops the test here.
    ASSERT_EQ(shot.size(), QSize(659, 249));
    // The last column is 659 - 1 = 658 and the last row 249 - 1 = 248. The point (300, 150) lies
    // below the version lines, which end at 82 + 20 = 102, and above the button at 205, so it
    // shows bare background.
    for (const QPoint at : {QPoint(0, 0), QPoint(658, 0), QPoint(0, 248), QPoint(658, 248), QPoint(300, 150)})
        EXPECT_EQ(shot.pixelColor(at), QColor(0x2F, 0x2F, 0x2F)) << at.x() << "," << at.y();
}

TEST_F(UpToDateWindowTest, LatestLineFromTheCheckAndTheBuildWhileCtrlIsHeld)
{
    EXPECT_EQ(shownLines(), std::make_pair(QString("Installed Version: 6.2"), QString("Latest Version: 6.3")));
    // Each call opens a new window, so the changed key state reaches both lines: the installed one
    // gains build 3, the latest one build 17.
    running.ctrl = true;
    EXPECT_EQ(shownLines(), std::make_pair(QString("Installed Version: 6.2-3"), QString("Latest Version: 6.3-17")));
}

TEST_F(UpToDateWindowTest, EscapeClosesItAsOkDoesAndReturnDoesNot)
{
    SoftwareUpdateCurrent window(context, environment);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_TRUE(window.isVisible()) << "no default button";
    // Qt reports the keypad Enter as a key of its own, so it is tested apart from Return.
    QTest::keyClick(&window, Qt::Key_Enter);
    EXPECT_TRUE(window.isVisible());
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    // Closing only hides this window, which lives on the stack, so the same object can be shown
    // again for the button.
    window.show();
    window.PB_OK1()->click();
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace zentyr::net
