// The sensor outline window: the picture centred at its own size, cut toward zero and by the
// edges; the title; full screen on the display under test; our own outline loaded once.
#include "common/texts/Qorvel_Strings1.h"
#include "tests/common/ui/PixelProbes.h"
#include "tests/zentyrcalqorvel/windows/measuring/TestWindowsWorld.h"

#include <gtest/gtest.h>

namespace zentyr::qorvel {
namespace {

// Drives the outline window through a TestWindowsWorld built anew for each case, whose services
// supply the picture and the number of the display under test. AnalysisTestWindows creates the
// window on demand, and the tests compare its geometry, grabbed pixels and title with exact
// values. The world is declared before the windows because the services point into it and have to
// outlive them.
constexpr QRgb kRed = 0xFFFF0000, kBlack = 0xFF000000;

TEST(TargetWindow, DrawsTheOutlineInTheMiddleAtItsOwnSize)
{
    // Each place is (window - picture) / 2 in whole numbers: 1920 - 301 = 1619 gives 809, and 1920
    // - 2001 = -81 gives -40, not -41.
    const struct {
        const char* name;
        QSize picture;
        QPoint place;
    } cases[] = {
        {"even difference", {300, 400}, {810, 340}},
        {"odd difference, half a pixel up and left", {301, 401}, {809, 339}},
        {"wider than the window", {2001, 100}, {-40, 490}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        test::TestWindowsWorld world;
        world.services.outline = [&row] {
            QPixmap picture(row.picture);
            picture.fill(Qt::red);
            return picture;
        };
        AnalysisTestWindows windows(world.services);
        windows.showTarget();
        wndTarget& target = windows.target();
        ASSERT_EQ(target.geometry(), QRect(0, 0, 1920, 1080));
        EXPECT_EQ(target.outlinePlace(), row.place);
        const QImage image = test::grabbed(target);
        // The picture 2001 wide hangs over both sides, so only 1920 x 100 = 192000 red pixels can
        // be counted.
        const QRect drawn = QRect(row.place, row.picture).intersected(target.rect());
        EXPECT_TRUE(test::filled(image, drawn, kRed));
        EXPECT_EQ(test::pixelsOf(image, kRed), drawn.width() * drawn.height()) << "nothing else, black around it";
        EXPECT_EQ(image.pixel(0, 0), drawn.contains(0, 0) ? kRed : kBlack);
    }
}

TEST(TargetWindow, IsTitledWithTheProgramAndCoversTheDisplayUnderTest)
{
    QCoreApplication::setApplicationName("ZentyrCalQorvel");
    QCoreApplication::setApplicationVersion("4.2.1");
    test::TestWindowsWorld world;
    // The service reads this field when asked, so it is set before target() creates the window.
    world.display = 2;
    AnalysisTestWindows windows(world.services);
    wndTarget& target = windows.target();
    EXPECT_EQ(target.windowTitle(), "ZentyrCal 4.2.1");
    EXPECT_NE(target.windowTitle(), texts::Qorvel_Strings1::kAppTitle());
    EXPECT_EQ(target.geometry(), QRect(1920, 0, 2560, 1600));
    EXPECT_TRUE(target.isVisible()) << "visible from creation";
    EXPECT_EQ(target.outline().size(), QSize(500, 427)) << "our own outline";
    EXPECT_EQ(&outlinePicture(), &outlinePicture());
    windows.hideTarget();
    EXPECT_FALSE(target.isVisible());
    windows.closeTarget();
    EXPECT_EQ(windows.openTarget(), nullptr);
    windows.closeTarget();  // closing what is not open does nothing
    // A different display, so a window kept from before would give itself away by its old
    // geometry.
    world.display = 1;
    EXPECT_EQ(windows.target().geometry(), QRect(0, 0, 1920, 1080)) << "a new one, placed again";
}

}  // namespace
}  // namespace zentyr::qorvel
