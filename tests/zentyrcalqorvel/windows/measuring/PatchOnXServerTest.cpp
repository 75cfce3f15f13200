// Under Xvfb the simulated sensor at the display's centre reads the patch colour, within one
// code value, as soon as Refresh has returned.
#include "tests/support/RigTools.h"
#include "tests/support/TempHome.h"
#include "tests/support/XvfbSession.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace zentyr::qorvel {
namespace {

TEST(PatchOnXServer, TheSensorReadsThePatchOnceRefreshReturns)
{
    test::XvfbSession xvfb("800x600x24");
    if (!xvfb.available())
        ZENTYR_MISSING_TOOL(zentyr::test::rig::xvfb, "it did not start");
    QByteArray output;
    ASSERT_EQ(xvfb.run(test::binPath("qorvel_patch_helper"), {"0.125,0.5,0.75", "1,0,0.3", "0,0,0"}, 60000, &output), 0)
        << output.constData();
    const int wanted[][3] = {{32, 128, 191}, {255, 0, 77}, {0, 0, 0}};
    const QList<QByteArray> lines = output.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3) << output.constData();
    for (int i = 0; i < 3; ++i) {
        const QList<QByteArray> fields = lines[i].split(' ');
        ASSERT_EQ(fields.size(), 8) << lines[i].constData();
        for (int c = 0; c < 3; ++c) {
            EXPECT_LE(std::abs(fields[1 + c].toInt() - wanted[i][c]), 1) << "sampled: " << lines[i].constData();
            EXPECT_LE(std::abs(fields[5 + c].toInt() - wanted[i][c]), 1) << "on the server: " << lines[i].constData();
        }
    }
}

}  // namespace
}  // namespace zentyr::qorvel
