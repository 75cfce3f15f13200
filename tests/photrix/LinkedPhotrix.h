#pragma once
// A PluginHost that registers the sensor library linked into the test, so the test can reach
// the library's own code (native hooks, error reports) through the same tables.
#include "photrix/HostCallbacks.h"
#include "photrix/PluginTables.h"
#include "platform/plugin/PluginHost.h"

#include <gtest/gtest.h>

namespace zentyr::photrix::test {

inline void loadLinked(ZPHost* host, ZPResolver resolver)
{
    libraryHost().bind(host, resolver);
    PluginEntry();
}
inline const ZPModule kLinkedPhotrix = {ZP_INTERFACE_VERSION, "Photrix", &loadLinked};

class LinkedPhotrixTest : public testing::Test {
protected:
    void SetUp() override
    {
        const auto status = host.loadLinkedModule(kLinkedPhotrix);
        ASSERT_TRUE(status.ok()) << status.error().message;
        RBA_SetObject_Photrix(nullptr);
    }
    void TearDown() override { RBA_SetObject_Photrix(nullptr); }

    plugin::PluginHost host;
};

}  // namespace zentyr::photrix::test
