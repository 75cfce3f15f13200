/*
 * Reads and sets a display's gamma ramps, either as integer channel arrays or as one white level
 * of 0 to 255 per channel. The public getters are thin fronts for two shared readers, whose flag
 * chooses between the system's tables and the program's own. The setters turn their input into
 * tables of fractions and hand them to the colour device, which keeps them as the program's own
 * ramp. A result of 0 is success; failures of the display layer come back as nonzero codes. The
 * beep sink is the one piece of state kept here, guarded by a mutex.
 */
#include "common/store/device/VideoLut.h"

#include "common/store/prefs/StoreMessages.h"
#include "platform/colordevice/ColorDevice.h"
#include "platform/colordevice/Vcgt.h"

#include <QMutex>

#include <algorithm>
#include <cmath>

namespace zentyr::store::DeviceSupport {
namespace {

// Added before readLUT truncates. A level that comes out as 511.99997 would otherwise drop to 511,
// while a real fraction such as 511.5 still goes down.
constexpr double kFloatSlack = 1e-3;

// An error carrying code 0 is turned into 1, because callers take 0 as success.
int64_t codeOf(const base::Error& error) { return error.code != 0 ? error.code : 1; }

// Created on first use. The reference may be used only while beepMutex is held.
BeepSink& beepSink()
{
    static BeepSink sink;
    return sink;
}

QMutex& beepMutex()
{
    static QMutex mutex;
    return mutex;
}

// The sink is copied under the lock and called after its release. A sink that calls setBeepSink
// would otherwise deadlock, as the mutex is not recursive.
void beep()
{
    BeepSink sink;
    {
        QMutexLocker lock(&beepMutex());
        sink = beepSink();
    }
    if (sink)
        sink();
}

void fillIdentity(ChannelArray& channel, int64_t count)
{
    channel.resize(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i)
        channel[static_cast<size_t>(i)] = static_cast<uint32_t>(i);
}

}  // namespace

// Hands back the sink it replaces, so a caller can put it back later. An empty sink turns the beep
// off.
BeepSink setBeepSink(BeepSink sink)
{
    QMutexLocker lock(&beepMutex());
    std::swap(beepSink(), sink);
    return sink;
}

// Estimates the value that means full brightness from the last entry of each channel, the largest
// of the three deciding. Earlier entries are not looked at, so a ramp that peaks before its end is
// judged by its end.
uint64_t lutScale(const ChannelArray& red, const ChannelArray& green, const ChannelArray& blue, int64_t entryCount)
{
    uint32_t top = 0;
    for (const ChannelArray* channel : {&red, &green, &blue}) {
        if (!channel->empty())
            top = std::max(top, channel->back());
    }
    // A ramp shorter than 256 entries (a 16-bit screen's 64) is read at its own length, so its
    // own top is its full scale; taken at 255 its white would be a quarter of the display's.
    if (entryCount >= 2 && entryCount - 1 < 255 && top <= uint64_t(entryCount - 1))
        return uint64_t(entryCount - 1);
    // Takes the smallest of 255, 511, 1023 and so on that covers the top entry: a top of 240 gives
    // 255, 1023 gives 1023, and 1024 gives 2047.
    for (int bits = 8; bits < 32; ++bits) {
        const uint64_t scale = (uint64_t{1} << bits) - 1;
        if (scale >= top)
            return scale;
    }
    return 0xFFFFFFFFu;
}

// Tells the user itself when it refuses a table, so callers need only pass on a status.
bool SanityCheckLUT(const display::TransferTables& tables)
{
    const colordevice::LutPlausibility check = colordevice::plausibleVideoLut(tables);
    if (!check.plausible)
        userMessage(QString("SanityCheckLUT FAILED %1, %2, %3").arg(check.red).arg(check.green).arg(check.blue));
    return check.plausible;
}

namespace {

// The program's own tables are used only when asked for and present; otherwise the system's are
// read.
base::Result<display::TransferTables> tablesOf(display::DisplayServices& displays, display::DisplayId id, bool loaded)
{
    if (loaded) {
        if (std::optional<display::TransferTables> own = displays.ownTables(id))
            return *own;
    }
    return displays.transferTables(id);
}

int64_t readLUT(display::DisplayServices& displays, display::DisplayId id, bool loaded, ChannelArray& red,
                ChannelArray& green, ChannelArray& blue, int64_t& entryCount)
{
    const auto info = displays.display(id);
    if (!info)
        return codeOf(info.error());
    // The arrays take the display's capacity and a straight ramp before the tables are read, so a
    // failed read still leaves usable entries. With an unknown display the outputs stay as they
    // were.
    entryCount = info.value().gammaCapacity;
    for (ChannelArray* channel : {&red, &green, &blue})
        fillIdentity(*channel, entryCount);

    const auto tables = tablesOf(displays, id, loaded);
    if (!tables)
        return codeOf(tables.error());
    // A differing sample count is only logged. The loop below runs over the capacity, so missing
    // samples become 0 and surplus ones are not read.
    if (tables.value().size() != entryCount)
        debugMessage("DeviceSupportMac.GetLUT_Mac - sampleCount <> entryCount");

    const display::TransferTables& t = tables.value();
    const std::pair<const QVector<float>*, ChannelArray*> channels[] = {
        {&t.red, &red}, {&t.green, &green}, {&t.blue, &blue}};
    for (const auto& [source, target] : channels) {
        for (int64_t i = 0; i < entryCount; ++i) {
            // A slot the system did not fill counts as 0. Truncated, never rounded, but a level
            // that single precision holds a hair below its integer (i / 1023 * 1023) keeps it.
            const double value = i < source->size() ? source->at(static_cast<int>(i)) : 0.0;
            // With a capacity of 256, a value of 0.5 gives 127.501 and is stored as 127. The clamp
            // keeps the conversion to 32 bits defined for values below 0 or beyond the range.
            const double scaled =
                std::clamp(value * static_cast<double>(entryCount - 1) + kFloatSlack, 0.0, 4294967295.0);
            (*target)[static_cast<size_t>(i)] = static_cast<uint32_t>(scaled);
        }
    }
    return 0;
}

int64_t readWhitepointLUT(display::DisplayServices& displays, display::DisplayId id, bool loaded, int64_t& red,
                          int64_t& green, int64_t& blue)
{
    const auto tables = tablesOf(displays, id, loaded);
    if (!tables)
        return codeOf(tables.error());
    // The table is taken at 256 entries whatever the display holds, so the sample count
    // always fits; a table too short to resample is an error.
    if (tables.value().size() < 2) {
        userMessage(QString("GetWhitepointLUT: CGGetDisplayTransferByTable returned sampleCount = %1")
                        .arg(tables.value().size()));
        return codeOf(display::displayFailure(display::DisplayError::BadTable, "no table"));
    }
    // The last of the 256 entries is the level of white. It is rounded here, where readLUT
    // truncates: 0.5 gives 128. The outputs are written only after every check has passed.
    const display::TransferTables top = tables.value().resampled(256);
    red = std::lround(255.0 * top.red.last());
    green = std::lround(255.0 * top.green.last());
    blue = std::lround(255.0 * top.blue.last());
    return 0;
}

}  // namespace

int64_t GetLUT(display::DisplayServices& displays, display::DisplayId id, ChannelArray& red, ChannelArray& green,
               ChannelArray& blue, int64_t& entryCount)
{
    return readLUT(displays, id, false, red, green, blue, entryCount);
}

// Gives the same answer as GetLUT when the program has no tables of its own for the display.
int64_t GetLoadedLUT(display::DisplayServices& displays, display::DisplayId id, ChannelArray& red,
                     ChannelArray& green, ChannelArray& blue, int64_t& entryCount)
{
    return readLUT(displays, id, true, red, green, blue, entryCount);
}

int64_t SetLUT(display::DisplayServices& displays, display::DisplayId id, const ChannelArray& red,
               const ChannelArray& green, const ChannelArray& blue, int64_t entryCount, bool sanityCheck,
               std::optional<int> bitDepth)
{
    // A mismatch is reported but does not end the call. If red is longer, its first entryCount
    // entries are used; if it is shorter, the next check refuses it.
    if (entryCount != static_cast<int64_t>(red.size())) {
        userMessage(
            QString("DeviceSupportMac.SetLUT_Mac - length(red) <> entryCount (%1 %2)").arg(red.size()).arg(entryCount));
    }
    const auto count = static_cast<size_t>(std::max<int64_t>(entryCount, 0));
    if (red.size() < count || green.size() < count || blue.size() < count)
        return kLutArraysTooShort;

    // A known bit depth is better than the estimate: a dimmed 10-bit ramp ending at 500 would be
    // scaled by 511 instead of 1023 and come out about twice as bright. A depth outside 1 to 32 is
    // ignored. The 64-bit shift is needed for depth 32, and neither branch can give a scale of 0.
    const double scale = bitDepth && *bitDepth >= 1 && *bitDepth <= 32
        ? static_cast<double>((uint64_t{1} << *bitDepth) - 1)
        : static_cast<double>(lutScale(red, green, blue, entryCount));
    display::TransferTables tables;
    const std::pair<const ChannelArray*, QVector<float>*> channels[] = {
        {&red, &tables.red}, {&green, &tables.green}, {&blue, &tables.blue}};
    for (const auto& [source, target] : channels) {
        target->resize(static_cast<int>(count));
        for (size_t i = 0; i < count; ++i)
            (*target)[static_cast<int>(i)] = static_cast<float>((*source)[i] / scale);
    }
    // Checked on the scaled fractions and before the write, so a refused ramp leaves the display
    // as it was.
    if (sanityCheck && !SanityCheckLUT(tables))
        return kLutRefusedImplausible;
    // A ramp of ours until the display's calibration is shown again (the colour device decides).
    const auto written = colordevice::colorDeviceFor(displays).setOwnRamp(id, tables);
    return written ? 0 : codeOf(written.error());
}

int64_t GetWhitepointLUT(display::DisplayServices& displays, display::DisplayId id, int64_t& red, int64_t& green,
                         int64_t& blue)
{
    return readWhitepointLUT(displays, id, false, red, green, blue);
}

int64_t GetLoadedWhitepointLUT(display::DisplayServices& displays, display::DisplayId id, int64_t& red,
                               int64_t& green, int64_t& blue)
{
    return readWhitepointLUT(displays, id, true, red, green, blue);
}

int64_t SetWhitepointLUT(display::DisplayServices& displays, display::DisplayId id, int64_t red, int64_t green,
                         int64_t blue)
{
    // Three zeros would turn the whole screen black, so the request is answered with a beep and a
    // result of 0, and the ramp is not changed. One or two zero channels are accepted.
    if (red == 0 && green == 0 && blue == 0) {
        beep();
        return 0;
    }
    const auto info = displays.display(id);
    if (!info)
        return codeOf(info.error());
    const int count = info.value().gammaCapacity;
    display::TransferTables tables;
    // Straight ramps (gamma 1) from 0 to each channel's maximum.
    const std::pair<int64_t, QVector<float>*> channels[] = {
        {red, &tables.red}, {green, &tables.green}, {blue, &tables.blue}};
    for (const auto& [value, target] : channels) {
        // A level of 204 gives a maximum of 0.8. With 256 entries, entry 128 then holds 0.8 × 128
        // / 255, about 0.402, and the last entry holds 0.8.
        const auto maximum = static_cast<float>(value / 255.0);
        target->resize(count);
        for (int i = 0; i < count; ++i)
            (*target)[i] = static_cast<float>(maximum * (static_cast<double>(i) / (count - 1)));
    }
    // A ramp of ours until the display's calibration is shown again (the colour device decides).
    const auto written = colordevice::colorDeviceFor(displays).setOwnRamp(id, tables);
    return written ? 0 : codeOf(written.error());
}

}  // namespace zentyr::store::DeviceSupport
