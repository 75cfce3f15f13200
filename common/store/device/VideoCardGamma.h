#pragma once
// The calibration table of a display profile: the video-card gamma tag "vcgt" in its table
// form and its kept copy QV00 (the same bytes), read into channel arrays (through the one vcgt
// reader, platform/colordevice/Vcgt.h), replaced from them, and restored from the copy. Tag
// layout, all fields big-endian:
//   0 "vcgt" | 4 reserved 0 | 8 tag type (0 table) | 12 channels | 14 entry count |
//   16 entry size (1 or 2 bytes) | 18 data: all red entries, then green, then blue.
// Written here: 3 × 256 one-byte entries (786 bytes) or 3 × 1024 two-byte entries (6162).
#include "common/store/device/ICCSupport.h"
#include "common/store/device/VideoLut.h"

#include <QByteArray>

#include <cstdint>

namespace zentyr::store::ICCSupport {

inline constexpr int kVcgtHeadSize = 18;
inline constexpr int kVcgt8TagSize = 786;
inline constexpr int kVcgt16TagSize = 6162;

// Results of GetVCGT beyond 0 and the profile statuses.
inline constexpr int64_t kVcgtBadEntrySize = 112233;      ///< entry size neither 1 nor 2
inline constexpr int64_t kVcgtDataTooShort = 332211;      ///< less data than the head promises
inline constexpr int64_t kVcgtNotThreeChannels = 223311;  ///< a head whose channel count is not 3
inline constexpr int64_t kVcgtNotATable = 113322;         ///< the formula form (or any type but 0)
inline constexpr int64_t kVcgtImplausible =
    DeviceSupport::kLutRefusedImplausible;  ///< near black: SanityCheckLUT refused it
// Results of UpdateVCGT beyond 0 and the profile statuses.
inline constexpr int64_t kVcgtBadTableSize = 1;    ///< neither 256 nor 1024 entries
inline constexpr int64_t kVcgtArraysTooShort = 2;  ///< fewer entries in an array than the table

// 256 entries of size 1, entry i holding i in all three channels.
void SetDefaultLUTData(ChannelArray& red, ChannelArray& green, ChannelArray& blue, int64_t& entrySize,
                       int64_t& entryCount);

// tagName "vcgt" or "QV00". Asked for QV00 on a profile of this system ("TCPt") without one,
// it first keeps a copy of "vcgt" as QV00; on a profile without QV00 it reads "vcgt".
int64_t GetVCGT(colordevice::ColorDevice& device, display::DisplayId id, const QString& tagName, ChannelArray& red,
                ChannelArray& green, ChannelArray& blue, int64_t& entrySize, int64_t& entryCount);
// The table of a whole tag's bytes; the arrays and outputs hold the default table when called.
int64_t VCGTTableFromTag(const QByteArray& tag, ChannelArray& red, ChannelArray& green, ChannelArray& blue,
                         int64_t& entrySize, int64_t& entryCount);

// tableSize 256 writes the 8-bit form, 1024 the 16-bit form (value v as round(v / 1024 × 65535)).
int64_t UpdateVCGT(colordevice::ColorDevice& device, display::DisplayId id, const ChannelArray& red,
                   const ChannelArray& green, const ChannelArray& blue, int64_t tableSize);
// The tag images; the arrays hold at least 256 (1024) entries.
QByteArray VCGTFromArrays(const ChannelArray& red, const ChannelArray& green, const ChannelArray& blue);
QByteArray VCGTFromArrays16(const ChannelArray& red, const ChannelArray& green, const ChannelArray& blue);

// Copies QV00 back over "vcgt"; 0 and nothing changed when there is no QV00.
int64_t RestoreVCGT(colordevice::ColorDevice& device, display::DisplayId id);

}  // namespace zentyr::store::ICCSupport
