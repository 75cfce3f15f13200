#pragma once
// What the profile window reads of a profile: the fourteen classification results, the header's
// platform field as four characters, and the header helpers that nothing calls (kept with the
// window's other operations). Signatures are unsigned 32-bit numbers whose most significant
// byte is the first character.
#include "zentyrtray/core/ProfileTexts.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace zentyr::tray {

constexpr uint32_t signature(const char (&text)[5])
{
    return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 | uint32_t(uint8_t(text[2])) << 8 |
        uint32_t(uint8_t(text[3]));
}

// The results in the order of DoTestProfile's arguments.
struct ProfileClass {
    bool isScanner = false;
    bool isDisplay = false;  ///< "mntr" without a "QV04" tag
    bool isTablet = false;   ///< a "QV04" tag
    bool isPrinter = false;
    bool isDeviceLink = false;
    bool isAbstract = false;
    bool isColorSpace = false;
    bool isNamedColor = false;
    bool isOrvanta = false;      ///< the copyright text names the maker
    bool isOrvantaQV03 = false;  ///< the maker's, with vcgt and "QV03"
    bool hasLUT = false;         ///< vcgt
    bool has3DLut = false;       ///< A2B0
    bool isRLS = false;          ///< the display name is a room-light set member's
    bool isZentyrTuned = false;  ///< "QV01"
};

ProfileClass DoTestProfile(const OpenedProfile& profile);
// The header's data colour space, "RGB " for the profiles the window lists.
uint32_t profileColorSpace(const OpenedProfile& profile);

// The signed big-endian value at offset 40 of the file's first 128 bytes; 0 for no file, a
// file that cannot be read or one shorter than the header.
int64_t GetPlatformFromProfileHeader(const QString& file);
// Four one-byte characters of the low 32 bits, most significant first, none replaced.
QString GetStringFrom4ByteInteger(int64_t value);

uint32_t SwapInt32BigToHost(uint32_t value);
uint32_t SwapOSTypeBigToHost(uint32_t code);
// Reads nothing: seconds 0 and the empty text.
QString ProfileCreationDateTime(const OpenedProfile& profile, double& seconds);
// Bytes 0-1 and 2-3 each as one text in Shift-JIS (language "JPN") or UTF-16, the rest UTF-8.
QString GetFixedDateTimeFromMixedString(const QByteArray& bytes, const QString& language);
QString GetFixedDateTimeFromMixedString(const QString& text);

}  // namespace zentyr::tray
