#pragma once
// The private calibration record `TCPt`: its header (big-endian, in every version) and the
// offsets of its data part (the writer's byte order, declared by the marker at 7316).
#include "lutorix/ProfileElements.h"

#include <QByteArray>

#include <cstdint>
#include <cstring>

namespace zentyr::lutorix {

namespace tcpt {
constexpr uint32_t kHeaderSize = 32;
constexpr uint32_t kRecordSizeV5 = 8152;
constexpr uint32_t kVersion = 8, kFlags = 12, kKelvin = 16, kBlackInt = 20, kBlackFrac = 22, kWhiteInt = 24,
                   kWhiteFrac = 26, kDaylight = 28;
constexpr uint32_t kHostVersion = 72, kHostText3 = 76, kFixedValues = 108, kPrefFileVersion = 156, kPrefCamMode = 160,
                   kPrefSensorType = 164, kPrefSensorPort = 168, kSensorVersion = 172, kSensorSerial = 204;
constexpr uint32_t kUncStamps = 236, kUncCounts = 284, kUncRamps = 300;  // red, green, blue, gray: 768 bytes apart
constexpr uint32_t kCorStamps = 3372, kCorCounts = 3420, kCorRamps = 3436;
constexpr uint32_t kRampBytes = 768;
constexpr uint32_t kTargetGamma = 6508, kTargetWhite = 6512, kTargetKelvin = 6524, kDisplayType = 6528,
                   kTargetBlack = 6532, kTargetWhiteLum = 6536, kLuminanceMode = 6540, kTargetCurves = 6544,
                   kGammaOn = 7312;
constexpr uint32_t kByteOrder = 7316, kGrayBalanced = 7320, kAmbientLight = 7324, kAmbientXYZ = 7328,
                   kTargetName = 7368, kCalType = 7624;
constexpr uint32_t kCurveName = 7628, kDisplayName = 7884;
constexpr uint32_t kUncWhiteTrue = 8140;
}  // namespace tcpt

constexpr uint32_t kFlagKelvin = 0x01, kFlagBlack = 0x02, kFlagWhite = 0x04, kFlagDaylight = 0x08, kFlagNative = 0x10;

// The header fields; a field beyond the tag's size reads as 0.
struct PrivateRecordHeader {
    uint32_t version = 0;
    uint32_t flags = 0;
    uint32_t kelvin = 0;
    uint32_t daylight = 0;
    double black = -1.0;  // -1 unless its flag is set
    double white = -1.0;
    // The white-point code the flags give: daylight first, then kelvin, then native.
    bool whitePointCode(int32_t* code) const;
};
PrivateRecordHeader decodePrivateHeader(const QByteArray& tag);

// Writes the version-1 header: signature, version, and the luminances and white-point fields.
void encodePrivateHeader(uint8_t* record, uint32_t version, int32_t whitePointCode, double black, double white);
// A luminance as its 16-bit integer part and 1/65536 fraction, held to 0..65535.99998.
void splitLuminance(double value, uint16_t* integer, uint16_t* fraction);

// Host-order fields of the data part, read only when they lie inside the tag.
template <typename T>
T recordField(const QByteArray& tag, uint32_t offset)
{
    T value{};
    if (uint64_t(offset) + sizeof(T) <= uint64_t(tag.size()))
        std::memcpy(&value, tag.constData() + offset, sizeof(T));
    return value;
}

// The text tag of `QV02`, and its text from either form (with or without the zero, `text` or `mluc`).
QByteArray qv02Tag(const QByteArray& text);
QByteArray readTextTag(const QByteArray& tag);

}  // namespace zentyr::lutorix
