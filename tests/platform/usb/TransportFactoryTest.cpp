/*
 * Checks which transport the process-wide factory hands out: an installed one first, then that of
 * a registered simulation provider, and otherwise a libusb transport. These choices are global
 * state, so the fixture clears them after each test.
 */
#include "platform/usb/TransportFactory.h"
#include "platform/usb/LibusbTransport.h"
#include "platform/usb/ScriptedTransport.h"

#include <gtest/gtest.h>

using namespace zentyr::usb;

namespace {

// The provider is a free function without parameters, so the transport it returns has to be
// reachable through this global.
std::shared_ptr<Transport> g_simulated;
std::shared_ptr<Transport> simulatedTransport() { return g_simulated; }

class TransportFactoryTest : public testing::Test {
protected:
    void TearDown() override
    {
        // Without this reset a later test, such as the one for the libusb default, would still get
        // this test's transport.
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
    EXPECT_NE(dynamic_cast<LibusbTransport*>(currentTransport().get()), nullptr);
    installTransport(scripted);
    EXPECT_EQ(currentTransport(), scripted);
    installTransport(nullptr);
    EXPECT_NE(currentTransport(), scripted);
}

TEST_F(TransportFactoryTest, SimulationProviderServesWhileRegistered)
{
    g_simulated = std::make_shared<ScriptedTransport>();
    // Creating the simulated transport changes nothing until its provider is registered.
    EXPECT_NE(currentTransport(), g_simulated);
    setSimulatedTransportProvider(&simulatedTransport);
    EXPECT_EQ(currentTransport(), g_simulated);
    // An installed transport still comes first.
    auto scripted = std::make_shared<ScriptedTransport>();
    ScopedTransport scope(scripted);
    EXPECT_EQ(currentTransport(), scripted);
}
