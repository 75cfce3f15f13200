// The wait for a patch on a real X server, at every scale a desktop offers: a first paint the
// screen never showed is drawn again, the display's centre is found in the toolkit's pixels,
// and what the check sees with a window kept over the patch: anything over the sensor's disc,
// however small or thin, at its middle or far from it, is not the patch; a small window beyond
// the disc, even over a point of the grid about it, is. A window that came and went over the
// middle after the wait saw the patch spoils the reading. A window over the middle is then
// raised over.
#include "tests/support/RigTools.h"
#include "tests/support/TempHome.h"
#include "tests/support/XvfbSession.h"

#include <gtest/gtest.h>

namespace zentyr::ui {
namespace {

TEST(PatchOnScreen, TheWaitSeesThePatchWhereTheSensorSitsAtEveryScale)
{
    test::XvfbSession xvfb("1920x1080x24");
    if (!xvfb.available())
        ZENTYR_MISSING_TOOL(zentyr::test::rig::xvfb, "it did not start");
    for (const char* scale : {"1", "1.25", "1.5", "2", "3"}) {
        SCOPED_TRACE(std::string("scale ") + scale);
        QByteArray output;
        ASSERT_EQ(xvfb.run(test::binPath("patch_showing_helper"), {scale, "1920", "1080"}, 60000, &output), 0)
            << output.constData();
        for (const char* line :
             {"device centre at the screen's centre\n", "first paint lost shown\n", "nothing over seen as patch\n",
              "beyond the disc seen as patch\n", "grid point seen as patch\n", "in the disc seen as something else\n",
              "middle seen as something else\n", "5 x 5 seen as something else\n", "7 x 7 seen as something else\n",
              "strip across seen as something else\n", "strip down seen as something else\n",
              "cross seen as something else\n", "disc rim seen as something else\n",
              "nothing over seen throughout: yes\n", "come and gone seen throughout: no\n", "main window seen\n",
              "main window raised over shown\n"})
            EXPECT_TRUE(output.contains(line)) << line << " in:\n" << output.constData();
    }
}

}  // namespace
}  // namespace zentyr::ui
