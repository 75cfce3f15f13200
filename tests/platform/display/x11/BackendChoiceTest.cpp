// The factory's rules, one row per kind of session.
#include "platform/display/BackendChoice.h"
#include "platform/display/UnsupportedDisplayServices.h"
#include "platform/display/X11DisplayServices.h"

#include <gtest/gtest.h>

using namespace zentyr::display;

namespace {

// The session's facts, in the order the factory learns them.
DisplaySession session(bool simulate, bool wayland, bool x11Display, bool x11Reachable, bool randrGamma,
                       const QString& x11Problem = {})
{
    // Set by name, since five bools in a row are easily swapped at a call. xvfb is not among the
    // parameters and keeps its default; the function below sets it.
    DisplaySession facts;
    facts.simulate = simulate;
    facts.wayland = wayland;
    facts.x11Display = x11Display;
    facts.x11Reachable = x11Reachable;
    facts.randrGamma = randrGamma;
    facts.x11Problem = x11Problem;
    return facts;
}

// Works on its own copy, so it can wrap a session() call inside a table row.
DisplaySession xvfb(DisplaySession facts)
{
    facts.xvfb = true;
    return facts;
}

}  // namespace

// The rows fix which fact wins. Wayland outweighs a reachable X server with gamma, and Xvfb gets
// the simulated backend even with gamma. Simulating turns an unsupported session into a simulated
// one, but on X11 with gamma it keeps the real server and simulates only the panels.
TEST(BackendChoice, EachSessionGetsItsBackend)
{
    struct Row {
        const char* name;
        DisplaySession session;
        DisplayBackend backend;
    } rows[] = {
        {"no server", session(false, false, false, false, false), DisplayBackend::Simulated},
        {"no server, simulating", session(true, false, false, false, false), DisplayBackend::Simulated},
        {"X11 with gamma", session(false, false, true, true, true), DisplayBackend::X11},
        {"X11 with gamma, simulating", session(true, false, true, true, true), DisplayBackend::X11SimulatedPanels},
        {"X11 without gamma", session(false, false, true, true, false, "no ramps"), DisplayBackend::NotSupported},
        {"X11 without gamma, simulating", session(true, false, true, true, false), DisplayBackend::Simulated},
        {"DISPLAY names no server", session(false, false, true, false, false), DisplayBackend::Simulated},
        {"Wayland", session(false, true, true, true, true), DisplayBackend::NotSupported},
        {"Wayland, simulating", session(true, true, false, false, false), DisplayBackend::Simulated},
        {"Xvfb", xvfb(session(false, false, true, true, true)), DisplayBackend::Simulated},
        {"Xvfb, simulating", xvfb(session(true, false, true, true, true)), DisplayBackend::Simulated},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const BackendChoice choice = chooseDisplayBackend(row.session);
        EXPECT_EQ(choice.backend, row.backend);
        // Compares two bools: a reason is present exactly when the backend is NotSupported, so a
        // supported choice with a leftover reason fails as well.
        EXPECT_EQ(choice.reason.isEmpty(), row.backend != DisplayBackend::NotSupported);
    }
    // The reason has to name its cause: the session type here, and below the problem text handed
    // in with the facts.
    EXPECT_TRUE(chooseDisplayBackend(session(false, true, false, false, false)).reason.contains("Wayland"));
    EXPECT_TRUE(chooseDisplayBackend(session(false, false, true, true, false, "no ramps")).reason.contains("no ramps"));
}

TEST(BackendChoice, SessionTypeIsReadButNotTheSimulation)
{
    qputenv("ZENTYR_SIMULATE", "1");  // the simulation's attach reads it, not the factory
    qputenv("XDG_SESSION_TYPE", "wayland");
    // Only the presence of the variable counts for x11Display; no server has to answer at this
    // number.
    qputenv("DISPLAY", ":99");
    DisplaySession session = DisplaySession::fromEnvironment();
    EXPECT_FALSE(session.simulate);
    EXPECT_TRUE(session.wayland);
    EXPECT_TRUE(session.x11Display);
    qputenv("XDG_SESSION_TYPE", "x11");
    qunsetenv("DISPLAY");
    // Read a second time after the change, so values remembered from the first call would be
    // caught.
    session = DisplaySession::fromEnvironment();
    EXPECT_FALSE(session.wayland);
    EXPECT_FALSE(session.x11Display);
    // The environment belongs to the whole process, and later tests would see what is left in it.
    // DISPLAY is already unset above.
    qunsetenv("ZENTYR_SIMULATE");
    qunsetenv("XDG_SESSION_TYPE");
}

// The name "screen" counts only when it is the sole output; next to a second connector, or with no
// output at all, the answer is no.
TEST(BackendChoice, XvfbIsToldApartByItsOutputNames)
{
    const struct {
        const char* name;
        QStringList outputs;
        bool xvfb;
    } rows[] = {
        {"Xvfb's one output", {"screen"}, true},
        {"Xorg's dummy driver", {"DUMMY0", "DUMMY1"}, false},
        {"a desktop", {"DP-1", "eDP-1"}, false},
        {"a connector among others named screen", {"screen", "HDMI-1"}, false},
        {"no output", {}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Works from the list of names alone, so the rule can be tested without an X server.
        EXPECT_EQ(X11DisplayServices::isVirtualFramebufferOutputs(row.outputs), row.xvfb);
    }
}

TEST(BackendChoice, UnsupportedBackendSaysWhyEverywhere)
{
    UnsupportedDisplayServices services("Display calibration is not supported in a Wayland session.");
    EXPECT_TRUE(services.activeDisplays().isEmpty());
    // 0 stands for "no display", in line with the empty list above.
    EXPECT_EQ(services.mainDisplay(), 0u);
    // A read and a write answer in different types, so the read's error is wrapped in a Status to
    // go through the same loop. The table is valid and no display 1 exists, yet the answer must be
    // NotSupported, not NoSuchDisplay.
    for (const auto& status : {services.availability(), services.setTransferTables(1, TransferTables::identity(256)),
                               zentyr::base::Status(services.transferTables(1).error())}) {
        EXPECT_EQ(status.code(), static_cast<int>(DisplayError::NotSupported));
        EXPECT_EQ(status.error().message, "Display calibration is not supported in a Wayland session.");
    }
}
