/*
 * Builds the two calibration tags, `TCPt` and `QV02`, that go into a display profile, and decodes
 * both again. WritePrivateTag allocates one zeroed record and passes it through five steps, each
 * of which adds the fields of one record version at fixed offsets. The header goes through the
 * encoder shared with other callers, while the data part is copied in host byte order. The steps
 * also read from and write back to the Gamma object: the sensor serial and display name that enter
 * the record are kept there too. WriteQV02Tag prefers text left in the Gamma object and otherwise
 * formats the uncorrected measurements.
 */
#include "lutorix/PrivateTags.h"

#include "lutorix/CLocale.h"
#include "lutorix/ColorSpaces.h"
#include "lutorix/HostCallbacks.h"
#include "lutorix/ICCDisplayProfile.h"
#include "lutorix/LibraryUtils.h"
#include "lutorix/RawMeasurements.h"
#include "platform/plugin/TextBuffer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

namespace zentyr::lutorix {
namespace {

// Eleven words fill offsets 108 to 151; the word at 152, before kPrefFileVersion at 156, stays
// zero from the allocation.
constexpr uint32_t kFixedValueTable[11] = {15, 0, 1, 2, 1, 1, 0, 0, 0, 2, 2};
// Twelve numbers with four decimals, X;Y;Z for red, green, blue and white in that order; the
// argument list in WriteQV02Tag has to keep the same order.
constexpr const char* kQV02Format =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Uncorrected><R>%0.4lf;%0.4lf;%0.4lf</R><G>%0.4lf;%0.4lf;%0.4lf</G>"
    "<B>%0.4lf;%0.4lf;%0.4lf</B><W>%0.4lf;%0.4lf;%0.4lf</W></Uncorrected>";

// The width written is the size of T, so callers name T explicitly instead of letting the
// argument's type decide it. Copying bytes avoids any alignment demand on the offset and leaves
// the value in host byte order.
template <typename T>
void put(uint8_t* record, uint32_t offset, T value)
{
    std::memcpy(record + offset, &value, sizeof(T));
}

void putText(uint8_t* record, uint32_t offset, size_t field, std::string_view text)
{
    plugin::copyTextCut(reinterpret_cast<char*>(record + offset), field, text);
}

// Fits the 32-byte host text fields only, such as 76 to 107 and 204 to 235; a larger size would
// run into the next field.
void putHostText(uint8_t* record, uint32_t offset, int32_t id)
{
    RBA_GetStringVal(id, reinterpret_cast<char*>(record + offset), 32);
}

// Writes one measurement set: four 12-byte stamps, four counts, then four ramps of 768 bytes. For
// the uncorrected set that is 236, 284 and 300, ending at 3372, exactly where the corrected set
// begins.
void putRawSet(uint8_t* record, uint32_t stamps, uint32_t counts, uint32_t ramps, const Gamma& gamma, bool corrected)
{
    char stampText[4][12];
    int32_t count[4];
    // Zeroed because whole ramps are copied whatever the counts say, so entries that are not
    // filled reach the record as zeros.
    CMFixedXYZColor samples[4][kMaxRampSamples] = {};
    if (corrected)
        gamma.GetRawCorrected(stampText, count, samples[0], samples[1], samples[2], samples[3]);
    else
        gamma.GetRawUncorrected(stampText, count, samples[0], samples[1], samples[2], samples[3]);
    std::memcpy(record + stamps, stampText, sizeof stampText);
    std::memcpy(record + counts, count, sizeof count);
    for (int c = 0; c < 4; ++c)
        std::memcpy(record + ramps + c * tcpt::kRampBytes, samples[c], tcpt::kRampBytes);
}

}  // namespace

// Splits by truncation, so 120.5 gives 120 and 0.5 * 65536 = 32768. The upper bound keeps the
// fraction at 65535 or less, and NaN becomes 0 first because clamp would pass it through to the
// integer conversion.
void splitLuminance(double value, uint16_t* integer, uint16_t* fraction)
{
    // 16 bits hold no more than 65535 and no sign: larger or negative values are held there.
    const double held = std::clamp(std::isnan(value) ? 0.0 : value, 0.0, 65535.0 + 65535.0 / 65536.0);
    const double whole = std::trunc(held);
    *integer = uint16_t(whole);
    *fraction = uint16_t((held - whole) * 65536.0);
}

// Fills all 32 header bytes, big-endian. The sign of whitePointCode picks the field: -1 sets the
// native flag alone, -6500 stores daylight 6500, 6500 stores kelvin 6500, and 0 sets no
// white-point flag. A luminance of exactly -1.0 means absent, leaving its flag clear and its parts
// zero.
void encodePrivateHeader(uint8_t* record, uint32_t version, int32_t whitePointCode, double black, double white)
{
    std::memcpy(record, "TCPt", 4);
    putBE32(record + 4, 0);
    putBE32(record + tcpt::kVersion, version);
    uint32_t flags = 0;
    uint32_t kelvin = 0, daylight = 0;
    if (whitePointCode == -1) {
        flags |= kFlagNative;
    } else if (whitePointCode < 0) {
        flags |= kFlagDaylight;
        // Widened to 64 bits before the negation, since negating INT32_MIN in 32 bits would
        // overflow.
        daylight = uint32_t(-int64_t(whitePointCode));
    } else if (whitePointCode > 0) {
        flags |= kFlagKelvin;
        kelvin = uint32_t(whitePointCode);
    }
    uint16_t parts[4] = {};
    if (black != -1.0) {
        flags |= kFlagBlack;
        splitLuminance(black, &parts[0], &parts[1]);
    }
    if (white != -1.0) {
        flags |= kFlagWhite;
        splitLuminance(white, &parts[2], &parts[3]);
    }
    putBE32(record + tcpt::kFlags, flags);
    putBE32(record + tcpt::kKelvin, kelvin);
    // The order of parts follows the offsets 20, 22, 24 and 26: black integer, black fraction,
    // white integer, white fraction.
    for (int i = 0; i < 4; ++i)
        putBE16(record + tcpt::kBlackInt + 2 * i, parts[i]);
    putBE32(record + tcpt::kDaylight, daylight);
}

// Reverses encodePrivateHeader field by field. A truncated tag is no error: fields past its end
// read as 0, so missing flags leave both luminances at -1.0.
PrivateRecordHeader decodePrivateHeader(const QByteArray& tag)
{
    const auto be32 = [&](uint32_t offset) -> uint32_t {
        return offset + 4 <= uint32_t(tag.size()) ? getBE32(reinterpret_cast<const uint8_t*>(tag.constData()) + offset)
                                                  : 0;
    };
    const auto be16 = [&](uint32_t offset) -> uint16_t {
        return offset + 2 <= uint32_t(tag.size()) ? getBE16(reinterpret_cast<const uint8_t*>(tag.constData()) + offset)
                                                  : 0;
    };
    PrivateRecordHeader h;
    h.version = be32(tcpt::kVersion);
    h.flags = be32(tcpt::kFlags);
    h.kelvin = be32(tcpt::kKelvin);
    h.daylight = be32(tcpt::kDaylight);
    if (h.flags & kFlagBlack)
        h.black = be16(tcpt::kBlackInt) + be16(tcpt::kBlackFrac) / 65536.0;
    // The fraction counts 1/65536 steps, so the parts 120 and 32768 give 120.5 again.
    if (h.flags & kFlagWhite)
        h.white = be16(tcpt::kWhiteInt) + be16(tcpt::kWhiteFrac) / 65536.0;
    return h;
}

// Turns the flags back into the signed code that encodePrivateHeader takes. Values are held to
// INT32_MAX before the cast so that the daylight negation stays in range; without a white-point
// flag it returns false and leaves *code untouched.
bool PrivateRecordHeader::whitePointCode(int32_t* code) const
{
    if (flags & kFlagDaylight)
        *code = -int32_t(std::min<uint32_t>(daylight, INT32_MAX));
    else if (flags & kFlagKelvin)
        *code = int32_t(std::min<uint32_t>(kelvin, INT32_MAX));
    else if (flags & kFlagNative)
        *code = -1;
    else
        return false;
    return true;
}

QByteArray qv02Tag(const QByteArray& text)
{
    // The explicit length keeps the four zero bytes after the type signature; a plain C string
    // would stop at the first of them.
    QByteArray tag("text\0\0\0\0", 8);
    tag.append(text).append('\0');
    return tag;
}

QByteArray readTextTag(const QByteArray& tag)
{
    if (tag.size() < 8)
        return {};
    if (tag.startsWith("mluc")) {
        const auto* p = reinterpret_cast<const uint8_t*>(tag.constData());
        // 28 bytes cover the 16-byte `mluc` head and one 12-byte name record; a record count of 0
        // means there is no text.
        if (tag.size() < 28 || getBE32(p + 8) == 0)
            return {};
        // Only the first name record is used, whatever its language. Its length is in bytes and
        // its offset counts from the start of the tag.
        const uint32_t length = getBE32(p + 20), offset = getBE32(p + 24);
        // The offset is checked first so that the subtraction cannot wrap around.
        if (offset > uint32_t(tag.size()) || length > uint32_t(tag.size()) - offset)
            return {};
        QString text;
        // Each step takes one UTF-16 unit of two bytes; an odd last byte is left out.
        for (uint32_t i = 0; i + 1 < length; i += 2)
            text.append(QChar(getBE16(p + offset + i)));
        return text.toUtf8();
    }
    // Any other type is read as plain text after the 8-byte head, up to the first zero or, without
    // one, to the end of the tag.
    QByteArray text = tag.mid(8);
    if (const qsizetype zero = text.indexOf('\0'); zero >= 0)
        text.truncate(zero);
    return text;
}

// Stamps version 5, the version of the complete record, and passes white-point code 0, so this
// header carries luminances only.
void ICCDisplayProfile::PrivateTagV1(uint8_t* record)
{
    encodePrivateHeader(record, 5, 0, mBlackLuminance, mWhiteLuminance);
}

void ICCDisplayProfile::PrivateTagV2(Gamma& gamma, uint8_t* record)
{
    using namespace tcpt;
    put<uint32_t>(record, 32, 0);
    put<uint32_t>(record, 68, 1);
    put<int32_t>(record, kHostVersion, RBA_GetIntegerVal(0));
    putHostText(record, kHostText3, 3);
    for (int i = 0; i < 11; ++i)
        put<uint32_t>(record, kFixedValues + 4 * i, kFixedValueTable[i]);
    put<int32_t>(record, kPrefFileVersion, RBA_GetPrefsVal(1));
    put<int32_t>(record, kPrefCamMode, RBA_GetPrefsVal(0));
    put<int32_t>(record, kPrefSensorType, RBA_GetPrefsVal(3));
    put<int32_t>(record, kPrefSensorPort, RBA_GetPrefsVal(4));
    putHostText(record, kSensorVersion, kTextSensorVersion);
    putHostText(record, kSensorSerial, kTextSensorSerial);
    putRawSet(record, kUncStamps, kUncCounts, kUncRamps, gamma, false);
    putRawSet(record, kCorStamps, kCorCounts, kCorRamps, gamma, true);
    put<int32_t>(record, kDisplayType, gamma.mMonitorType);
    put<int32_t>(record, kTargetKelvin, gamma.GetTargetKelvin());
    put<Fixed>(record, kTargetGamma, X2Fix(gamma.mTargetGamma));
    put<CMFixedXYZColor>(record, kTargetWhite, X2FixedXYZ(gamma.GetTargetWhitePoint()));
    put<Fixed>(record, kTargetWhiteLum, X2Fix(gamma.GetTargetWhiteLuminance()));
    put<Fixed>(record, kTargetBlack, X2Fix(gamma.GetTargetBlackLuminance()));
    put<uint32_t>(record, kLuminanceMode, uint32_t(gamma.mLuminanceMode));
    // Three curves of 256 bytes each fill 6544 to 7311, right up to kGammaOn.
    gamma.GetTargetCurves(record + kTargetCurves, record + kTargetCurves + 256, record + kTargetCurves + 512);
    put<int32_t>(record, kGammaOn, gamma.IsGammaOn());
    // Reads the serial back out of the record, so it must follow the putHostText call that stores
    // it there.
    plugin::copyTextCut(gamma.mProfileSensorSN,
                        plugin::bufferText(*reinterpret_cast<const char(*)[32]>(record + kSensorSerial)));
}

void ICCDisplayProfile::PrivateTagV3(Gamma& gamma, uint8_t* record)
{
    using namespace tcpt;
    // Written big-endian although the fields around it are in host order, so a reader can learn
    // the data part's byte order before decoding the rest.
    putBE32(record + kByteOrder, uint32_t(OSHostByteOrder()));
    put<uint32_t>(record, kGrayBalanced, uint32_t(gamma.mGrayBalanced));
    put<uint32_t>(record, kAmbientLight, uint32_t(gamma.mAmbientLight));
    const double ambient[3] = {gamma.mAmbientXYZ.X, gamma.mAmbientXYZ.Y, gamma.mAmbientXYZ.Z};
    std::memcpy(record + kAmbientXYZ, ambient, sizeof ambient);
    char name[1024] = {};
    gamma.GetTargetName(name);
    putText(record, kTargetName, 256, plugin::bufferText(name));
    put<int32_t>(record, kCalType, gamma.GetCalType());
}

void ICCDisplayProfile::PrivateTagV4(Gamma& gamma, uint8_t* record)
{
    using namespace tcpt;
    char name[1024] = {};
    gamma.GetCurveName(name);
    putText(record, kCurveName, 256, plugin::bufferText(name));
    char display[256] = {};
    gamma.mDisplayDescriptor.GetDisplayName(display);
    putText(record, kDisplayName, 256, plugin::bufferText(display));
    plugin::copyTextCut(gamma.mProfileMonitorName, plugin::bufferText(display));
}

// The last field: 12 bytes at 8140 end exactly at the record size of 8152.
void ICCDisplayProfile::PrivateTagV5(Gamma& gamma, uint8_t* record)
{
    put<CMFixedXYZColor>(record, tcpt::kUncWhiteTrue, X2FixedXYZ(gamma.mUncWhiteTrue));
}

int16_t ICCDisplayProfile::WritePrivateTag(Gamma& gamma)
{
    // The trailing parentheses zero the whole record, so gaps between fields hold zeros and not
    // stray memory.
    std::unique_ptr<uint8_t[]> record(new (std::nothrow) uint8_t[tcpt::kRecordSizeV5]());
    if (!record)
        return kErrNoMemory108;
    PrivateTagV1(record.get());
    PrivateTagV2(gamma, record.get());
    PrivateTagV3(gamma, record.get());
    PrivateTagV4(gamma, record.get());
    PrivateTagV5(gamma, record.get());
    // The byte array takes its own copy, so the record may be freed on return.
    return writeElement(sig("TCPt"), QByteArray(reinterpret_cast<const char*>(record.get()), tcpt::kRecordSizeV5));
}

int16_t ICCDisplayProfile::WriteQV02Tag(Gamma& gamma)
{
    // The length is bounded by the array, so text that fills it without a final zero is still read
    // correctly. The bytes are copied, which lets the source be cleared below before the tag is
    // written.
    QByteArray text(gamma.mQV02Text, qsizetype(strnlen(gamma.mQV02Text, sizeof gamma.mQV02Text)));
    const bool fromHost = !text.isEmpty();
    if (!fromHost) {
        const xyzColor& r = gamma.mUncorrectedRed;
        const xyzColor& g = gamma.mUncorrectedGreen;
        const xyzColor& b = gamma.mUncorrectedBlue;
        const xyzColor& w = gamma.mUncorrectedWhite;
        text =
            QByteArray::fromStdString(formatC(kQV02Format, r.X, r.Y, r.Z, g.X, g.Y, g.Z, b.X, b.Y, b.Z, w.X, w.Y, w.Z));
    }
    // A host's text goes into exactly one profile, whether or not this write succeeds.
    if (fromHost)
        std::memset(gamma.mQV02Text, 0, sizeof gamma.mQV02Text);
    return writeElement(sig("QV02"), qv02Tag(text));
}

}  // namespace zentyr::lutorix
