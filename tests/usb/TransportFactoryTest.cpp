/*
 * Checks which transport currentTransport() hands out when several sources compete. An installed
 * transport comes first, then the simulation provider if the environment asks for it, and
 * otherwise a libusb transport. All of these settings outlive a single test, so the fixture clears
 * them after each one.
 */
#include "platform/usb/LibusbTransport.h"
#include "platform/usb/ScriptedTransport.h"
#include "platform/usb/TransportFactory.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace zentyr::usb;

namespace {

// The provider is a plain function with no captures, so the transport it returns is kept at
// namespace scope.
std::shared_ptr<Transport> g_simulated;
std::shared_ptr<Transport> simulatedTransport() { return g_simulated; }

class TransportFactoryTest : public testing::Test {
protected:
    // Provider and installed transport are dropped before g_simulated, so the factory no longer
    // refers to it when it is released.
    void TearDown() override
    {
        unsetenv("ZENTYR_SIMULATE");
        setSimulatedTransportProvider(nullptr);
        installTransport(nullptr);
        g_simulated.reset();
    }
};

}  // namespace

TEST_F(TransportFactoryTest, DefaultsToLibusb)
{
    auto transport = currentTransport();
    ASSERT_NE(transport, nullptr);
    EXPECT_NE(dynamic_cast<LibusbTransport*>(transport.get()), nullptr);
    EXPECT_EQ(currentTransport(), transport);  // made once and kept
}

TEST_F(TransportFactoryTest, InstalledTransportWinsUntilRemoved)
{
    auto scripted = std::make_shared<ScriptedTransport>();
    {
        ScopedTransport scope(scripted);
        EXPECT_EQ(currentTransport(), scripted);
    }
    // The end of the scope alone restores the default, with no explicit removal.
    EXPECT_NE(dynamic_cast<LibusbTransport*>(currentTransport().get()), nullptr);
    installTransport(scripted);
    EXPECT_EQ(currentTransport(), scripted);
    installTransport(nullptr);
    EXPECT_NE(currentTransport(), scripted);
}

TEST_F(TransportFactoryTest, SimulationProviderServesOnlyWhenAskedFor)
{
    g_simulated = std::make_shared<ScriptedTransport>();
    setSimulatedTransportProvider(&simulatedTransport);
    EXPECT_NE(currentTransport(), g_simulated);  // ZENTYR_SIMULATE unset
    // The value counts, not just the variable's presence: "0" leaves simulation off.
    setenv("ZENTYR_SIMULATE", "0", 1);
    EXPECT_FALSE(simulationRequested());
    EXPECT_NE(currentTransport(), g_simulated);
    setenv("ZENTYR_SIMULATE", "1", 1);
    EXPECT_TRUE(simulationRequested());
    // The default transport was already handed out above, yet it does not block the switch to
    // simulation.
    EXPECT_EQ(currentTransport(), g_simulated);
    // An installed transport still comes first.
    auto scripted = std::make_shared<ScriptedTransport>();
    ScopedTransport scope(scripted);
    EXPECT_EQ(currentTransport(), scripted);
}
