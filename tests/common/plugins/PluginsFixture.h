/*
 * Loads both libraries into a new PluginHost before each test; a library that fails to load ends
 * the set-up and skips the test body. make() then wraps a new instance in an ObjectRef.
 */
#pragma once
// A host with the real calibration and sensor libraries loaded.
#include "platform/plugin/PluginHost.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

namespace zentyr::test {

class PluginsFixture : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* module : {"liblutorix.so", "libphotrix.so"}) {
            const auto loaded = host.loadModule(binPath(module).toStdString());
            ASSERT_TRUE(loaded.ok()) << loaded.error().message;
        }
    }
    plugin::ObjectRef make(const char* className) { return plugin::ObjectRef(host.newInstance(className)); }

    plugin::PluginHost host;
};

}  // namespace zentyr::test
