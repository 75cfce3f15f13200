/*
 * Loads a recognisable ramp into a display's LUT and polls the table until the ramp appears or
 * gives way to something else. Both waits share matchingEntries, which reads the table back and
 * counts how far it follows the ramp, and they differ only in which count ends them. They return
 * nothing, so a caller cannot tell a timeout from success. SetKnownLUT has to come before a wait
 * for the comparison to mean anything.
 */
#include "zentyrcal/app/AppLutWaits.h"

#include "common/base/Utils.h"
#include "common/store/device/VideoLut.h"
#include "platform/system/Clock.h"
#include "zentyrcal/app/AppFoldersFlags.h"

#include <QThread>

#include <algorithm>

namespace zentyr::app {
namespace {

using std::chrono::milliseconds;

// Code 0 means success and stays silent, so callers can pass every result through without testing
// it.
void reportToDebugSink(const char* operation, int64_t code)
{
    if (code != 0)
        base::Utils::DebugMsgBox(QStringLiteral("%1 (%2)").arg(QLatin1String(operation)).arg(code));
}

// Between its pauses a wait lets other threads go on, never the event loop: the interface
// stays blocked for the whole wait, so nothing the user does can land in the middle of it.
void letBackgroundWorkRun() { QThread::yieldCurrentThread(); }

}  // namespace

int64_t AppLutWaits::ticks() const
{
    // Sixty ticks make a second, rounded down: 2,500,000 microseconds give 150 ticks, and
    // kLimitTicks of 300 is 5 seconds.
    return std::chrono::duration_cast<std::chrono::microseconds>(m_env.clock.now()).count() * 60 / 1000000;
}

// The main thread sleeps: the interface does not respond during a pause.
void AppLutWaits::pause() { m_env.clock.block(milliseconds(kPauseMs)); }

void AppLutWaits::AllowEventsFor(int64_t ticks) { system::allowEventsFor(m_env.clock, ticks); }

void AppLutWaits::SetKnownLUT(display::DisplayId displayID)
{
    if (!m_env.displays)
        return;
    store::ChannelArray red(kKnownRampEntries), green(kKnownRampEntries), blue(kKnownRampEntries);
    const uint32_t last = kKnownRampEntries - 1;
    // Green runs one step and blue two steps ahead of red, so the channels differ: entry 0 holds
    // 0, 1, 2. The clamp stops them at the end: entry 1022 holds 1022, 1023, 1023.
    for (uint32_t i = 0; i <= last; ++i) {
        red[i] = i;
        green[i] = std::min(i + 1, last);
        blue[i] = std::min(i + 2, last);
    }
    reportToDebugSink(
        "SetKnownLUT",
        store::DeviceSupport::SetLUT(*m_env.displays, displayID, red, green, blue, kKnownRampEntries, true));
}

int64_t AppLutWaits::matchingEntries(display::DisplayId displayID, const char* logText, int64_t& count)
{
    store::ChannelArray red, green, blue;
    count = 0;
    if (m_env.displays)
        reportToDebugSink(logText, store::DeviceSupport::GetLUT(*m_env.displays, displayID, red, green, blue, count));
    // Takes the smallest of the reported count and the three array sizes, so the loop cannot read
    // past a short channel. The result is then below `count`, which WaitForKnownLUT treats as no
    // match.
    const int64_t available =
        std::min<int64_t>({count, int64_t(red.size()), int64_t(green.size()), int64_t(blue.size())});
    // The clamp follows the count read back, not kKnownRampEntries: with 256 entries, entry 254 is
    // expected to hold 254, 255, 255. At count 0 this is -1, but the loop does not run.
    const int64_t top = count - 1;
    for (int64_t i = 0; i < available; ++i) {
        const auto expected = [&](int64_t value) { return static_cast<uint16_t>(std::min(value, top)); };
        AppFoldersFlags::LogWrite(QLatin1String(logText) + QString::number(expected(i + 2)), true, 0, 0);
        if (static_cast<uint16_t>(red[i]) != expected(i) || static_cast<uint16_t>(green[i]) != expected(i + 1) ||
            static_cast<uint16_t>(blue[i]) != expected(i + 2))
            return i;
    }
    return available;
}

void AppLutWaits::WaitForKnownLUT(display::DisplayId displayID)
{
    const int64_t start = ticks();
    bool waited = false;
    for (;;) {
        int64_t count = 0;
        const int64_t matched = matchingEntries(displayID, "WaitForKnownLUT ", count);
        // Without the count test, a table that could not be read would give 0 == 0 and pass for
        // the ramp.
        if (count > 0 && matched == count)
            break;  // the ramp is there
        waited = true;
        pause();
        // Tested after the pause, so a last pause can carry the wait past the limit by its own
        // length.
        if (ticks() - start > kLimitTicks)
            break;
        letBackgroundWorkRun();
    }
    // A ramp found on the first read still gets one pause, so every call blocks for at least one.
    if (!waited)
        pause();
}

void AppLutWaits::WaitForLUT(display::DisplayId displayID)
{
    const int64_t start = ticks();
    int64_t matched = 0;
    for (;;) {
        int64_t count = 0;
        matched = matchingEntries(displayID, "WaitForLUT ", count);
        // One differing entry is enough. An empty table does not count as replaced, so the wait
        // goes on until the limit.
        if (count > 0 && matched < count)
            break;  // another table has replaced the ramp
        pause();
        if (ticks() - start > kLimitTicks)
            break;
        letBackgroundWorkRun();
    }
    // One further pause when the last read matched nothing from entry 0 on, or had no entries. A
    // table that departs from the ramp only later, say at entry 5, returns at once.
    if (matched == 0)
        pause();
}

}  // namespace zentyr::app
