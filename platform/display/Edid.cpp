/*
 * Reads a display's identity out of the first 128 bytes of its EDID. parseEdid() checks length,
 * header and checksum before it touches a field, so the fixed offsets that follow stay in bounds,
 * then walks the four descriptors for a name and a serial text.
 */
#include "platform/display/Edid.h"

#include "platform/display/DisplayServices.h"

namespace zentyr::display {

namespace {

constexpr int kBlockSize = 128;
constexpr int kFirstDescriptor = 54;
constexpr int kDescriptorSize = 18;
constexpr uint8_t kSerialTag = 0xFF;
constexpr uint8_t kNameTag = 0xFC;

// The cast matters where char is signed: 0xFF would otherwise widen to -1 and spoil the shifts and
// sums.
uint8_t byteAt(const QByteArray& bytes, int offset) { return static_cast<uint8_t>(bytes[offset]); }

// A text descriptor holds up to 13 characters, ended by a line feed and padded with blanks.
QString descriptorText(const QByteArray& bytes, int offset)
{
    // The text starts after five bytes of descriptor head, and 5 + 13 fills the 18 bytes exactly.
    QByteArray text = bytes.mid(offset + 5, 13);
    if (const int end = text.indexOf('\n'); end >= 0)
        text.truncate(end);
    // Bytes outside printable ASCII become question marks, so a damaged name cannot carry control
    // characters into messages.
    for (char& c : text)
        if (static_cast<uint8_t>(c) < 0x20 || static_cast<uint8_t>(c) > 0x7e)
            c = '?';
    return QString::fromLatin1(text).trimmed();
}

}  // namespace

base::Result<EdidIdentity> parseEdid(const QByteArray& bytes)
{
    // The length is given because the header begins with a zero byte, which would otherwise end
    // the string at once.
    static const QByteArray header("\x00\xff\xff\xff\xff\xff\xff\x00", 8);
    if (bytes.size() < kBlockSize)
        return displayFailure(DisplayError::BadEdid,
                              QString("%1 bytes, a block has %2").arg(bytes.size()).arg(kBlockSize));
    if (!bytes.startsWith(header))
        return displayFailure(DisplayError::BadEdid, "no EDID header");
    // The sum wraps at 256, and a valid block adds up to 0 with its checksum byte included.
    uint8_t sum = 0;
    for (int i = 0; i < kBlockSize; ++i)
        sum = static_cast<uint8_t>(sum + byteAt(bytes, i));
    if (sum != 0)
        return displayFailure(DisplayError::BadEdid, "checksum does not match");

    EdidIdentity id;
    id.manufacturerId = static_cast<uint16_t>(byteAt(bytes, 8) << 8 | byteAt(bytes, 9));
    // Three five-bit letters, 1 for A: bytes 04 43 make 0x0443, which splits into 1, 2, 3 and
    // reads "ABC". Values outside 1 to 26 show as "?".
    for (int shift : {10, 5, 0}) {
        const int letter = (id.manufacturerId >> shift) & 0x1f;
        id.manufacturer += letter >= 1 && letter <= 26 ? QChar('A' + letter - 1) : QChar('?');
    }
    // Product code and serial are stored low byte first, unlike the manufacturer id.
    id.productCode = static_cast<uint16_t>(byteAt(bytes, 10) | byteAt(bytes, 11) << 8);
    id.serialNumber = static_cast<uint32_t>(byteAt(bytes, 12)) | static_cast<uint32_t>(byteAt(bytes, 13)) << 8 |
        static_cast<uint32_t>(byteAt(bytes, 14)) << 16 | static_cast<uint32_t>(byteAt(bytes, 15)) << 24;
    id.week = byteAt(bytes, 16);
    id.year = 1990 + byteAt(bytes, 17);
    // Visits offsets 54, 72, 90 and 108; the last ends at 126, before the final two bytes of the
    // block. If a tag occurs twice, the later descriptor wins.
    for (int offset = kFirstDescriptor; offset + kDescriptorSize <= kFirstDescriptor + 4 * kDescriptorSize;
         offset += kDescriptorSize) {
        // A display descriptor starts with a zero pixel clock; a detailed timing does not.
        if (byteAt(bytes, offset) != 0 || byteAt(bytes, offset + 1) != 0)
            continue;
        const uint8_t tag = byteAt(bytes, offset + 3);
        if (tag == kNameTag)
            id.productName = descriptorText(bytes, offset);
        else if (tag == kSerialTag)
            id.serialText = descriptorText(bytes, offset);
    }
    return id;
}

}  // namespace zentyr::display
