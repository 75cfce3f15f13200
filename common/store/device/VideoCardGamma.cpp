/*
 * Moves the calibration table of a display's current profile between tag bytes and three channel
 * arrays. Reading opens the profile, picks the kept copy or the live tag, and has the bytes parsed
 * over a default table set beforehand. Writing builds the complete tag image in memory, compares
 * it with what the profile holds and replaces the tag only if they differ. Tag changes stay in the
 * open profile until ICC_UpdateProfile saves them, so the paths that change a tag finish with that
 * call.
 */
#include "common/store/device/VideoCardGamma.h"

#include "common/store/prefs/StoreMessages.h"
#include "platform/colordevice/Vcgt.h"

#include <QtEndian>

#include <cmath>

namespace zentyr::store::ICCSupport {
namespace {

constexpr OSType kVcgt = tagSignature("vcgt");
constexpr OSType kQV00 = tagSignature("QV00");
constexpr OSType kTCPt = tagSignature("TCPt");

// The zero fill already provides the reserved field at 4 and the tag type 0 (table) at 8, so only
// the nonzero fields are written.
QByteArray headImage(uint16_t entryCount, uint16_t entrySize)
{
    QByteArray image(kVcgtHeadSize, '\0');
    auto* bytes = reinterpret_cast<uchar*>(image.data());
    qToBigEndian<uint32_t>(kVcgt, bytes);
    qToBigEndian<uint16_t>(3, bytes + 12);
    qToBigEndian<uint16_t>(entryCount, bytes + 14);
    qToBigEndian<uint16_t>(entrySize, bytes + 16);
    return image;
}

// Guards the image builders, which index the arrays without checking their length. Longer arrays
// pass; their surplus entries are not used.
bool holds(const ChannelArray& red, const ChannelArray& green, const ChannelArray& blue, size_t count)
{
    return red.size() >= count && green.size() >= count && blue.size() >= count;
}

// Compares the whole tag byte for byte. A missing or unreadable tag counts as different, so the
// caller goes on to write it.
bool holdsTag(const ICCProfile& profile, OSType tag, const QByteArray& bytes)
{
    if (!ICC_TagExists(profile, tag))
        return false;
    int64_t status = 0;
    const QByteArray current = readWholeTag(profile, tag, status);
    return status == 0 && current == bytes;
}

// Keeps the untouched calibration as QV00 on a profile of this system that lacks it.
int64_t keepCopyOfVcgt(ICCProfile& profile)
{
    int64_t status = 0;
    const QByteArray vcgt = readWholeTag(profile, kVcgt, status);
    if (status != 0)
        return status;
    status = ICC_SetTagData(profile, kQV00, static_cast<uint32_t>(vcgt.size()), vcgt.constData());
    if (status != 0)
        return status;
    // The status of the save is not passed on: a copy that cannot reach the file does not by
    // itself fail the read that asked for it.
    ICC_UpdateProfile(profile);
    return 0;
}

// Opens the profile afresh for each update, so the image is compared with the tag the display's
// profile holds now, not with an earlier read.
int64_t updateTag(colordevice::ColorDevice& device, display::DisplayId id, const QByteArray& image)
{
    ICCProfile profile;
    int64_t status = ICC_OpenMonitorProfile(device, id, profile);
    if (status != 0)
        return status;
    if (holdsTag(profile, kVcgt, image))
        return 0;                   // nothing changes, so nothing is written
    ICC_DeleteTag(profile, kVcgt);  // a profile without one is fine
    status = ICC_SetTagData(profile, kVcgt, static_cast<uint32_t>(image.size()), image.constData());
    // A failed set returns before the save, so this path does not write out a profile whose old
    // table was just deleted.
    if (status != 0)
        return status;
    return ICC_UpdateProfile(profile);
}

}  // namespace

void SetDefaultLUTData(ChannelArray& red, ChannelArray& green, ChannelArray& blue, int64_t& entrySize,
                       int64_t& entryCount)
{
    for (ChannelArray* channel : {&red, &green, &blue}) {
        channel->resize(256);
        for (uint32_t i = 0; i < 256; ++i)
            (*channel)[i] = i;
    }
    entrySize = 1;
    entryCount = 256;
}

// What the outputs hold depends on the result: some failures leave them untouched, some put in the
// default table, and short data reports the sizes the head promised. Callers must look at the
// status before using the entries as a calibration.
int64_t VCGTTableFromTag(const QByteArray& tag, ChannelArray& red, ChannelArray& green, ChannelArray& blue,
                         int64_t& entrySize, int64_t& entryCount)
{
    const colordevice::VcgtRead read = colordevice::readVcgt(tag);
    // Only a table is read: its callers edit entries of one size; a formula has none.
    if (read.formula || read.error == colordevice::VcgtError::UnknownType)
        return kVcgtNotATable;
    switch (read.error) {
    // A tag reported as too short gives 0, not a failure: the default table the caller put in
    // beforehand stands as the answer.
    case colordevice::VcgtError::TooShort: return 0;
    case colordevice::VcgtError::NotThreeChannels: return kVcgtNotThreeChannels;
    case colordevice::VcgtError::BadEntrySize:
        SetDefaultLUTData(red, green, blue, entrySize, entryCount);
        return kVcgtBadEntrySize;
    case colordevice::VcgtError::DataTooShort:
        // Only the sizes come from the tag here, no entries. If the head promises 1024 entries,
        // resizing the default table leaves 0 to 255 in the first 256 slots and zeros after them.
        entrySize = read.entrySize;
        entryCount = read.entryCount;
        for (ChannelArray* channel : {&red, &green, &blue})
            channel->resize(read.entryCount);
        userMessage(QString("ICCSupport:GetVCGT%1: dataSize (%2) < expectedSize (%3)")
                        .arg(read.entrySize == 1 ? 8 : 16)
                        .arg(read.dataSize)
                        .arg(read.expectedSize));
        return kVcgtDataTooShort;
    default: break;
    }
    // A table that would leave the display near black is refused as SetLUT refuses it.
    if (read.entryCount >= 2 &&
        !DeviceSupport::SanityCheckLUT(read.transferTables(static_cast<int>(read.entryCount)))) {
        // The refused entries never reach the outputs; the caller gets the straight default ramp
        // together with the status.
        SetDefaultLUTData(red, green, blue, entrySize, entryCount);
        return kVcgtImplausible;
    }
    entrySize = read.entrySize;
    entryCount = read.entryCount;
    red = read.entries[0];
    green = read.entries[1];
    blue = read.entries[2];
    return 0;
}

int64_t GetVCGT(colordevice::ColorDevice& device, display::DisplayId id, const QString& tagName, ChannelArray& red,
                ChannelArray& green, ChannelArray& blue, int64_t& entrySize, int64_t& entryCount)
{
    // Set before anything can fail, so that an early return still leaves a usable table.
    // VCGTTableFromTag also relies on finding it there.
    SetDefaultLUTData(red, green, blue, entrySize, entryCount);
    ICCProfile profile;
    int64_t status = ICC_OpenMonitorProfile(device, id, profile);
    if (status != 0)
        return status;
    // A name that is not four Latin-1 characters gives signature 0, which matches none of the tags
    // handled specially below.
    OSType tag = tagSignature(tagName);
    // The copy is made only while QV00 is absent. One that exists is not overwritten here, so
    // later changes to vcgt do not reach it.
    if (tag == kQV00 && !ICC_TagExists(profile, kQV00) && ICC_TagExists(profile, kTCPt)) {
        status = keepCopyOfVcgt(profile);
        if (status != 0)
            return status;
    }
    // Tested again because the step above may just have added QV00: then the copy is read,
    // otherwise vcgt stands in for it.
    if (tag == kQV00 && !ICC_TagExists(profile, kQV00))
        tag = kVcgt;
    const QByteArray bytes = readWholeTag(profile, tag, status);
    if (status != 0)
        return status;
    const int64_t result = VCGTTableFromTag(bytes, red, green, blue, entrySize, entryCount);
    if (result == kVcgtNotATable || result == kVcgtNotThreeChannels)
        SetDefaultLUTData(red, green, blue, entrySize, entryCount);
    return result;
}

QByteArray VCGTFromArrays(const ChannelArray& red, const ChannelArray& green, const ChannelArray& blue)
{
    QByteArray image = headImage(256, 1);
    // Growing a QByteArray leaves the new bytes undefined; the loop fills all of them. The size is
    // 18 + 3 × 256 = 786, with green starting 256 bytes and blue 512 bytes after red.
    image.resize(kVcgt8TagSize);
    char* data = image.data() + kVcgtHeadSize;
    for (int i = 0; i < 256; ++i) {
        // The arrays hold 0..255; higher bits are dropped, not clamped.
        data[i] = static_cast<char>(red[i] & 0xFF);
        data[256 + i] = static_cast<char>(green[i] & 0xFF);
        data[512 + i] = static_cast<char>(blue[i] & 0xFF);
    }
    return image;
}

QByteArray VCGTFromArrays16(const ChannelArray& red, const ChannelArray& green, const ChannelArray& blue)
{
    QByteArray image = headImage(1024, 2);
    image.resize(kVcgt16TagSize);
    auto* data = reinterpret_cast<uchar*>(image.data()) + kVcgtHeadSize;
    // Offsets count entries, not bytes, and are doubled when the entry is stored: green starts
    // 2048 bytes after the head.
    const std::pair<const ChannelArray*, int> channels[] = {{&red, 0}, {&green, 1024}, {&blue, 2048}};
    for (const auto& [channel, offset] : channels) {
        for (int i = 0; i < 1024; ++i) {
            // The divisor is the table size: 1023 becomes 65471, 1024 would give 65535.
            float f = static_cast<float>((*channel)[i]);
            f = f / 1024.0f;
            f = f * 65535.0f;
            // Entry 512 becomes 32767.5 and rounds up to 32768. The mask wraps instead of
            // clamping: 1025 becomes 65599 and is stored as 63.
            const auto entry = static_cast<uint16_t>(std::llround(f) & 0xFFFF);
            qToBigEndian<uint16_t>(entry, data + 2 * (offset + i));
        }
    }
    return image;
}

int64_t UpdateVCGT(colordevice::ColorDevice& device, display::DisplayId id, const ChannelArray& red,
                   const ChannelArray& green, const ChannelArray& blue, int64_t tableSize)
{
    if (tableSize != 256 && tableSize != 1024) {
        userMessage(QString("UpdateVCGT: tabSize = %1").arg(tableSize));
        return kVcgtBadTableSize;
    }
    // Checked before the profile is opened, so arrays that are too short leave the profile
    // untouched.
    if (!holds(red, green, blue, static_cast<size_t>(tableSize)))
        return kVcgtArraysTooShort;
    return updateTag(device, id,
                     tableSize == 256 ? VCGTFromArrays(red, green, blue) : VCGTFromArrays16(red, green, blue));
}

int64_t RestoreVCGT(colordevice::ColorDevice& device, display::DisplayId id)
{
    ICCProfile profile;
    int64_t status = ICC_OpenMonitorProfile(device, id, profile);
    if (status != 0)
        return status;
    if (!ICC_TagExists(profile, kQV00))
        return 0;
    const QByteArray kept = readWholeTag(profile, kQV00, status);
    if (status != 0)
        return status;
    if (holdsTag(profile, kVcgt, kept))
        return 0;  // nothing changes, so nothing is written
    // Replaces the data of vcgt in place. QV00 itself stays in the profile, so the same table can
    // be restored again later.
    status = ICC_SetTagData(profile, kVcgt, static_cast<uint32_t>(kept.size()), kept.constData());
    if (status != 0)
        return status;
    return ICC_UpdateProfile(profile);
}

}  // namespace zentyr::store::ICCSupport
