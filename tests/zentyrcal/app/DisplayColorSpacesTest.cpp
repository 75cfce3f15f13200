// The patch's colour space as the program answers it: the current profile of the display
// that shows the window.
#include "zentyrcal/app/DisplayColorSpaces.h"
#include "platform/colordevice/ColorDevice.h"
#include "tests/support/SimulatedRig.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

using namespace zentyr;

TEST(DisplayColorSpaces, TheProfileOfTheDisplayThatShowsTheWindow)
{
    test::SimulatedRig rig(test::SimulatedRig::builtInPanels({256, 256}));
    app::DisplayColorSpaces colorSpaces(rig.displays(), rig.colorDevice());

    const QByteArray wide = QColorSpace(QColorSpace::AdobeRgb).iccProfile();
    const QString folder = colordevice::profileFolders().user;
    QDir().mkpath(folder);
    QFile file(folder + "/Wide.icc");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(wide);
    file.close();
    ASSERT_TRUE(rig.colorDevice().setProfile(rig.display(1).id, file.fileName()));

    QWidget window;
    window.setGeometry(rig.display(1).bounds.adjusted(100, 100, -100, -100));
    const auto onSecond = colorSpaces.colorSpaceFor(window);
    ASSERT_TRUE(onSecond);
    EXPECT_EQ(onSecond->profile, wide);
    EXPECT_EQ(onSecond->space.primaries(), QColorSpace::Primaries::AdobeRgb);

    // The first display has only its generated default profile, which counts.
    window.setGeometry(rig.display(0).bounds.adjusted(100, 100, -100, -100));
    const auto onFirst = colorSpaces.colorSpaceFor(window);
    ASSERT_TRUE(onFirst);
    EXPECT_NE(onFirst->profile, wide);
    EXPECT_TRUE(onFirst->space.isValid());
}
