// What the test windows' Cancel buttons reach through their services: the stop request and the
// main window's first page, over the recording main window.
#include "tests/zentyrcalqorvel/windows/measuring/RecordingMainWindow.h"
#include "zentyrcalqorvel/windows/measuring/TestWindowServices.h"

#include <gtest/gtest.h>

namespace zentyr::qorvel {
namespace {

TEST(TestServices, StopAndStartPageReachTheRunAndTheMainWindow)
{
    std::atomic<bool> stopThread{false};
    test::RecordingMainWindow main;
    TestWindowServices services;
    services.stopThread = &stopThread;
    services.main = &main;
    services.stopTests();
    services.showStartPage();
    EXPECT_TRUE(stopThread.load());
    EXPECT_EQ(main.calls, QStringList({"setPage 0", "Show"})) << "the page first, then shown";

    TestWindowServices alone;  // no run, no main window: nothing to do
    alone.stopTests();
    alone.showStartPage();
}

}  // namespace
}  // namespace zentyr::qorvel
