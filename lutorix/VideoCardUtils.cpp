/*
 * Converts between gamma entries on the 0..255 scale and the floating-point channel tables of the
 * display layer. Writing tests the table's top and middle entries before anything is sent to the
 * device, and reading resamples whatever size the display returns to 256 bytes per channel.
 * GetDevGammaTable is built on GetVideoCardGamma, so both see the same source: the ramp this
 * process loaded if there is one, else the table the display reports.
 */
#include "lutorix/VideoCardUtils.h"

#include "lutorix/Displays.h"
#include "lutorix/HostCallbacks.h"

#include <cmath>
#include <memory>
#include <new>

namespace zentyr::lutorix {
namespace {

constexpr const char* kSourceFile = "VideoCardUtils";

// An error that carries code 0 is turned into kErrNoSuchDisplay, because callers read 0 as
// success.
int16_t systemCode(const base::Error& error)
{
    const int code = error.code;
    return code == 0 ? kErrNoSuchDisplay : static_cast<int16_t>(code);
}

bool below(const GammaEntry& e, uint16_t limit) { return e.red < limit || e.green < limit || e.blue < limit; }
bool above(const GammaEntry& e, uint16_t limit) { return e.red > limit || e.green > limit || e.blue > limit; }

// Channel value at entry i of 256, from a table of any size, interpolated linearly.
double sample(const QVector<float>& channel, int i)
{
    const int n = static_cast<int>(channel.size());
    if (n == kGammaTableEntries)
        return channel[i];
    // Interpolation needs two points: a single value is used for the whole range, and an empty
    // channel reads as 0.
    if (n < 2)
        return n == 1 ? channel[0] : 0.0;
    // Maps entry 0 to the first point and entry 255 to the last. With 1024 points, entry 128 falls
    // at 128 * 1023 / 255 = 513.5, about halfway between points 513 and 514.
    const double at = i * double(n - 1) / (kGammaTableEntries - 1);
    const int lo = static_cast<int>(at);
    // At entry 255 lo is already the last point, so hi stays on it instead of reading past the
    // end.
    const int hi = lo + 1 < n ? lo + 1 : lo;
    return channel[lo] + (channel[hi] - channel[lo]) * (at - lo);
}

uint8_t toByte(double value)
{
    const double scaled = std::round(value * 255.0);  // halves away from zero
    // Written as a negated test so that a NaN also gives 0; converting one to an integer would be
    // undefined.
    if (!(scaled > 0.0))
        return 0;
    return scaled > 255.0 ? 255 : static_cast<uint8_t>(scaled);
}

}  // namespace

int16_t SetDevGammaTable(const QString& uuid, const GammaTable* table, int32_t order)
{
    const std::optional<display::DisplayId> id = displayIdForUuid(uuid);
    const int count = table ? table->count : 0;
    // A null table counts as 0 entries, so it is refused here, before the entries are read.
    if (count < 1 || count > kGammaTableEntries)
        return kErrNoSuchDisplay;
    // The last entry is the drive for full white: one channel below 64 there refuses the whole
    // table. This and the next test come before the display is looked up, so a bad table is
    // reported even for an unknown display.
    if (below(table->entries[count - 1], 64)) {
        DisplayError("SetDevGammaTable - Black LUT", kErrBlackLUT, kSourceFile, __LINE__, 0, 0);
        return kErrBlackLUT;
    }
    // The middle entry guards the other end. A linear table of 256 has 128 there and passes; a
    // channel above 192 is refused.
    if (above(table->entries[count / 2], 192)) {
        DisplayError("SetDevGammaTable - White LUT", kErrWhiteLUT, kSourceFile, __LINE__, 0, 0);
        return kErrWhiteLUT;
    }
    if (!id)
        return kErrNoSuchDisplay;
    QVector<float> red(count), green(count), blue(count);
    for (int i = 0; i < count; ++i) {
        red[i] = static_cast<float>(table->entries[i].red / 255.0);
        green[i] = static_cast<float>(table->entries[i].green / 255.0);
        blue[i] = static_cast<float>(table->entries[i].blue / 255.0);
    }
    display::TransferTables tables;
    if (order == 1)
        tables = {green, blue, red};
    else
        tables = {red, green, blue};
    // Our own ramp, until the display's calibration is shown again (the one owner decides).
    const base::Status status = colorDevice().setOwnRamp(*id, tables);
    return status.ok() ? 0 : systemCode(status.error());
}

int16_t GetVideoCardGamma(const QString& uuid, VideoCardGammaRecord* record, int32_t* size)
{
    if (!record) {
        if (size)
            *size = sizeof(VideoCardGammaRecord);
        return 0;
    }
    const std::optional<display::DisplayId> id = displayIdForUuid(uuid);
    if (!id)
        return kErrNoSuchDisplay;
    // The table this process loaded (the calibration's), never one another program of the session
    // (a night light) wrote over it since: that would be saved as the profile's vcgt.
    const std::optional<display::TransferTables> own = displays()->ownTables(*id);
    const base::Result<display::TransferTables> tables =
        own ? base::Result<display::TransferTables>(*own) : displays()->transferTables(*id);
    // The record is overwritten only after this test, so a failed read leaves the caller's data as
    // it was.
    if (!tables.ok())
        return systemCode(tables.error());
    *record = VideoCardGammaRecord{};
    // The channels are stored one after the other: red in bytes 0-255, green in 256-511, blue in
    // 512-767.
    const QVector<float>* channels[3] = {&tables.value().red, &tables.value().green, &tables.value().blue};
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < kGammaTableEntries; ++i)
            record->data[c * kGammaTableEntries + i] = toByte(sample(*channels[c], i));
    return 0;
}

int16_t GetDevGammaTable(const QString& uuid, GammaTable* table)
{
    int32_t size = 0;
    GetVideoCardGamma(uuid, nullptr, &size);
    std::unique_ptr<VideoCardGammaRecord> record(new (std::nothrow) VideoCardGammaRecord{});
    if (!record)
        return kErrNoMemory;
    if (const int16_t code = GetVideoCardGamma(uuid, record.get(), nullptr))
        return code;
    int16_t code = 0;
    // Each later test overwrites the code of an earlier one, so the last mismatch is the one
    // returned, and the table is filled only when none is found.
    if (record->type != 0)
        code = kErrRecordType;
    if (record->channels != 3)
        code = kErrRecordChannels;
    if (record->entriesPerChannel != kGammaTableEntries)
        code = kErrRecordEntries;
    if (record->bytesPerEntry != 1)
        code = kErrRecordEntrySize;
    if (code)
        return code;
    table->count = static_cast<int16_t>(record->entriesPerChannel);
    for (int i = 0; i < kGammaTableEntries; ++i)
        table->entries[i] = {0, record->data[i], record->data[kGammaTableEntries + i],
                             record->data[2 * kGammaTableEntries + i]};
    return 0;
}

int16_t GetGammaTableSize(int32_t* entries, int32_t* entrySize)
{
    *entries = kGammaTableEntries;
    *entrySize = sizeof(GammaEntry);
    return 0;
}

// Passes both tests of SetDevGammaTable: its last entry is 255 and its middle entry 128.
GammaTable linearGammaTable()
{
    GammaTable table;
    for (int i = 0; i < kGammaTableEntries; ++i)
        table.entries[i] = {0, uint16_t(i), uint16_t(i), uint16_t(i)};
    return table;
}

}  // namespace zentyr::lutorix
