#pragma once
// Waits for the screen to settle: AllowEventsFor pauses while the event loop runs on; the LUT
// waits load a known ramp into a display's video LUT and wait, in 500 ms pauses up to 5 s, until
// it reads back as that ramp (or as anything else), blocking the interface all the while (no
// event runs). All of them run on the program's one clock.
#include "zentyrcal/app/AppEnvironment.h"

#include "platform/display/DisplayServices.h"

#include <cstdint>

namespace zentyr::app {

class AppLutWaits {
public:
    explicit AppLutWaits(const AppEnvironment& environment) : m_env(environment) {}

    void AllowEventsFor(int64_t ticks);
    void SetKnownLUT(display::DisplayId displayID);
    void WaitForKnownLUT(display::DisplayId displayID);
    void WaitForLUT(display::DisplayId displayID);

    static constexpr int kKnownRampEntries = 1024;
    static constexpr int64_t kPauseMs = 500;
    static constexpr int64_t kLimitTicks = 300;

private:
    // How many entries of the display's LUT match the known ramp before the first difference
    // (the entry count when all do); count is the table's entry count.
    int64_t matchingEntries(display::DisplayId displayID, const char* logText, int64_t& count);
    void pause();
    int64_t ticks() const;

    const AppEnvironment& m_env;
};

}  // namespace zentyr::app
