// The keyboard's keymap on a real X server, keys pressed through XTEST as a user would hold
// them, and no answer without a server.
#include "platform/display/x11/KeyboardKeys.h"
#include "platform/system/KeyState.h"
#include "tests/support/RigTools.h"
#include "tests/support/XvfbSession.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

namespace zentyr::display::x11 {
namespace {

TEST(KeyboardKeys, HeldKeysOnARealServerAndNoneWithoutOne)
{
    const KeyboardKeys nowhere(QStringLiteral(":999"));
    EXPECT_FALSE(nowhere.connected());
    // No server gives an empty optional rather than all keys up, so unknown and not held stay
    // apart.
    EXPECT_FALSE(nowhere.held().has_value());
    EXPECT_EQ(system::makeX11KeyState(QStringLiteral(":999")), nullptr);

    // Declared before the readers that connect to it, so it is destroyed after them.
    test::XvfbSession server;
    if (!server.available())
        ZENTYR_MISSING_TOOL(zentyr::test::rig::xvfb, "it did not start");
    const KeyboardKeys keys(server.display());
    ASSERT_TRUE(keys.connected());
    ASSERT_TRUE(keys.held().has_value());
    EXPECT_FALSE(keys.held()->shift || keys.held()->space || keys.held()->control);

    if (!zentyr::test::onPath("xdotool"))
        ZENTYR_MISSING_TOOL(zentyr::test::rig::xdotool, "to press keys with");
    // A second reader of the same server; each row checks it beside keys, so the two must agree.
    const std::unique_ptr<system::KeyState> state = system::makeX11KeyState(server.display());
    ASSERT_NE(state, nullptr);
    const struct {
        const char* keysym;
        // The member this row reads. Left and right variants name the same field, so either key
        // alone must set it.
        bool HeldKeys::*held;
        system::Key key;
    } rows[] = {{"Shift_L", &HeldKeys::shift, system::Key::Shift},
                {"Shift_R", &HeldKeys::shift, system::Key::Shift},
                {"space", &HeldKeys::space, system::Key::Space},
                {"Control_L", &HeldKeys::control, system::Key::Control},
                {"Control_R", &HeldKeys::control, system::Key::Control}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.keysym);
        ASSERT_EQ(
            server.run(QStringLiteral("xdotool"), {QStringLiteral("keydown"), QString::fromLatin1(row.keysym)}, 10000),
            0);
        // The same keys object must follow the change, with no new one made per row.
        EXPECT_TRUE((*keys.held()).*row.held);
        EXPECT_TRUE(state->isDown(row.key));
        // Released before the next row: Shift_L must read up before Shift_R goes down, or the
        // shared flag could still be true from the left key.
        ASSERT_EQ(
            server.run(QStringLiteral("xdotool"), {QStringLiteral("keyup"), QString::fromLatin1(row.keysym)}, 10000),
            0);
        EXPECT_FALSE((*keys.held()).*row.held);
        EXPECT_FALSE(state->isDown(row.key));
    }
}

}  // namespace
}  // namespace zentyr::display::x11
