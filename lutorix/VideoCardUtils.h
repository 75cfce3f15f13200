#pragma once
// The video-card LUT: the in-memory gamma table that carries a correction, writing it into a
// display's transfer table behind two sanity checks (and in green-blue-red order for displays
// that need it), and reading the transfer table back as an 8-bit video-card gamma record.
#include <QString>

#include <cstdint>

namespace zentyr::lutorix {

constexpr int kGammaTableEntries = 256;

struct GammaEntry {
    uint16_t reserved = 0;
    uint16_t red = 0;
    uint16_t green = 0;
    uint16_t blue = 0;
};

// Channel values on the 8-bit scale 0..255, held in 16 bits.
struct GammaTable {
    int16_t count = kGammaTableEntries;
    GammaEntry entries[kGammaTableEntries];
};
static_assert(sizeof(GammaTable) == 2050);

// The table form of a video-card gamma tag, as the profile writer stores it.
struct __attribute__((packed)) VideoCardGammaRecord {
    uint32_t type = 0;
    uint16_t channels = 3;
    uint16_t entriesPerChannel = kGammaTableEntries;
    uint16_t bytesPerEntry = 1;
    uint8_t data[3 * kGammaTableEntries] = {};  // red, then green, then blue
};
static_assert(sizeof(VideoCardGammaRecord) == 778);

constexpr int16_t kErrBlackLUT = -1333;
constexpr int16_t kErrWhiteLUT = -1444;
constexpr int16_t kErrNoMemory = 12;
constexpr int16_t kErrRecordType = 1110;
constexpr int16_t kErrRecordChannels = 1111;
constexpr int16_t kErrRecordEntries = 1112;
constexpr int16_t kErrRecordEntrySize = 1113;
// A display the system does not know, or a display service that refused (16-bit codes).
constexpr int16_t kErrNoSuchDisplay = -50;

// order 1: green-blue-red (the green array goes to red, blue to green, red to blue).
int16_t SetDevGammaTable(const QString& uuid, const GammaTable* table, int32_t order);
// Without a record: *size = 778 and 0. With one: the display's table, 256 bytes per channel.
int16_t GetVideoCardGamma(const QString& uuid, VideoCardGammaRecord* record, int32_t* size);
int16_t GetDevGammaTable(const QString& uuid, GammaTable* table);
int16_t GetGammaTableSize(int32_t* entries, int32_t* entrySize);

// A table whose entry i is (0, i, i, i).
GammaTable linearGammaTable();

}  // namespace zentyr::lutorix
