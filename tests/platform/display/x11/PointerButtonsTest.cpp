// The pointer's button state on a real X server, and no answer without one.
#include "platform/display/x11/PointerButtons.h"
#include "tests/support/RigTools.h"
#include "tests/support/XorgSession.h"

#include <gtest/gtest.h>

namespace zentyr::display::x11 {
namespace {

TEST(PointerButtons, UpOnAFreshServerAndUnknownWithoutOne)
{
    const PointerButtons nowhere(QStringLiteral(":999"));
    EXPECT_FALSE(nowhere.connected());
    EXPECT_EQ(nowhere.anyButtonDown(), std::nullopt);

    test::XorgSession server;
    if (!server.available())
        ZENTYR_MISSING_TOOL(server.missingTool(), server.problem().toStdString());
    const PointerButtons buttons(server.display());
    ASSERT_TRUE(buttons.connected());
    EXPECT_EQ(buttons.anyButtonDown(), std::optional<bool>(false));
}

}  // namespace
}  // namespace zentyr::display::x11
