// The factory's rules, one row per kind of session.
#include "platform/display/BackendChoice.h"
#include "platform/display/UnsupportedDisplayServices.h"

#include <gtest/gtest.h>

using namespace zentyr::display;

TEST(BackendChoice, EachSessionGetsItsBackend)
{
    // Each row names just the fields that matter and leaves the others at their defaults.
    // Designated initialisers have to follow the order in which DisplaySession declares its
    // members.
    struct Row {
        const char* name;
        DisplaySession session;
        DisplayBackend backend;
    } rows[] = {
        {"no server", {}, DisplayBackend::Simulated},
        {"no server, simulating", {.simulate = true}, DisplayBackend::Simulated},
        {"X11 with gamma", {.x11Display = true, .x11Reachable = true, .randrGamma = true}, DisplayBackend::X11},
        {"X11 with gamma, simulating", {.simulate = true, .x11Display = true, .x11Reachable = true, .randrGamma = true},
         DisplayBackend::X11SimulatedPanels},
        {"X11 without gamma", {.x11Display = true, .x11Reachable = true, .x11Problem = "no ramps"},
         DisplayBackend::NotSupported},
        {"X11 without gamma, simulating", {.simulate = true, .x11Display = true, .x11Reachable = true},
         DisplayBackend::Simulated},
        {"DISPLAY names no server", {.x11Display = true}, DisplayBackend::Simulated},
        {"Wayland", {.wayland = true, .x11Display = true, .x11Reachable = true, .randrGamma = true},
         DisplayBackend::NotSupported},
        {"Wayland, simulating", {.simulate = true, .wayland = true}, DisplayBackend::Simulated},
    };
    // Wayland without simulating is refused even when an X server with gamma is reachable. An X
    // display that cannot be reached counts as no server and is simulated, even though simulating
    // was not asked for.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const BackendChoice choice = chooseDisplayBackend(row.session);
        EXPECT_EQ(choice.backend, row.backend);
        // A reason is given exactly when the backend is NotSupported, so the other rows must leave
        // it empty.
        EXPECT_EQ(choice.reason.isEmpty(), row.backend != DisplayBackend::NotSupported);
    }
    EXPECT_TRUE(chooseDisplayBackend({.wayland = true}).reason.contains("Wayland"));
    // The session's own problem text has to reach the reason shown for the refusal.
    EXPECT_TRUE(chooseDisplayBackend({.x11Display = true, .x11Reachable = true, .x11Problem = "no ramps"})
                    .reason.contains("no ramps"));
}

TEST(BackendChoice, EnvironmentIsRead)
{
    qputenv("ZENTYR_SIMULATE", "1");
    qputenv("XDG_SESSION_TYPE", "wayland");
    qputenv("DISPLAY", ":99");
    DisplaySession session = DisplaySession::fromEnvironment();
    EXPECT_TRUE(session.simulate);
    EXPECT_TRUE(session.wayland);
    EXPECT_TRUE(session.x11Display);
    // "0" has to switch simulating off, so the variable's mere presence is not enough.
    qputenv("ZENTYR_SIMULATE", "0");
    qputenv("XDG_SESSION_TYPE", "x11");
    qunsetenv("DISPLAY");
    session = DisplaySession::fromEnvironment();
    EXPECT_FALSE(session.simulate);
    EXPECT_FALSE(session.wayland);
    EXPECT_FALSE(session.x11Display);
    // DISPLAY was removed above, so all three variables end up unset. A later test in this process
    // that needs one must set it itself.
    qunsetenv("ZENTYR_SIMULATE");
    qunsetenv("XDG_SESSION_TYPE");
}

TEST(BackendChoice, UnsupportedBackendSaysWhyEverywhere)
{
    UnsupportedDisplayServices services("Display calibration is not supported in a Wayland session.");
    EXPECT_TRUE(services.activeDisplays().isEmpty());
    // 0 stands for no main display.
    EXPECT_EQ(services.mainDisplay(), 0u);
    // A braced list needs elements of one type, so the error from transferTables is wrapped in a
    // Status to go through the same checks as the other two.
    for (const auto& status : {services.availability(), services.setTransferTables(1, TransferTables::identity(256)),
                               zentyr::base::Status(services.transferTables(1).error())}) {
        EXPECT_EQ(status.code(), static_cast<int>(DisplayError::NotSupported));
        EXPECT_EQ(status.error().message, "Display calibration is not supported in a Wayland session.");
    }
}
