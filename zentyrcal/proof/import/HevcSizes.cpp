#include "zentyrcal/proof/import/HevcSizes.h"

#include <algorithm>
#include <vector>

namespace zentyr::proof::import::heif {
namespace {

constexpr int kSpsType = 33;

// The bits of an HEVC NAL unit, its emulation-prevention bytes taken out.
class Bits {
public:
    explicit Bits(const QByteArray& nal)
    {
        int zeros = 0;
        for (const char c : nal) {
            const auto byte = uint8_t(c);
            if (zeros >= 2 && byte == 3) {
                zeros = 0;
                continue;
            }
            zeros = byte == 0 ? zeros + 1 : 0;
            m_bytes.push_back(byte);
        }
    }
    bool ok() const { return m_ok; }
    uint64_t read(int count)
    {
        uint64_t value = 0;
        for (int i = 0; i < count; ++i) {
            if (m_bit >= m_bytes.size() * 8) {
                m_ok = false;
                return 0;
            }
            value = value << 1 | ((m_bytes[m_bit / 8] >> (7 - m_bit % 8)) & 1);
            ++m_bit;
        }
        return value;
    }
    uint64_t readGolomb()
    {
        int zeros = 0;
        while (read(1) == 0 && m_ok)
            if (++zeros > 32) {
                m_ok = false;
                return 0;
            }
        return (uint64_t{1} << zeros) - 1 + read(zeros);
    }

private:
    std::vector<uint8_t> m_bytes;
    size_t m_bit = 0;
    bool m_ok = true;
};

}  // namespace

// The coded picture's width x height of an HEVC sequence parameter set (the NAL unit with its
// two-byte head); nothing when it is cut short.
std::optional<int64_t> spsPixels(const QByteArray& nal)
{
    Bits bits(nal);
    bits.read(16 + 4);  // NAL head, video parameter set
    const auto subLayers = int(bits.read(3));
    bits.read(1);
    bits.read(96);  // the general profile, tier and level
    std::vector<std::pair<bool, bool>> present;
    for (int i = 0; i < subLayers; ++i) {
        const bool profile = bits.read(1) != 0;
        present.emplace_back(profile, bits.read(1) != 0);
    }
    if (subLayers > 0)
        bits.read(2 * (8 - subLayers));
    for (const auto& [profile, level] : present)
        bits.read((profile ? 88 : 0) + (level ? 8 : 0));
    bits.readGolomb();
    if (bits.readGolomb() == 3)
        bits.read(1);
    const uint64_t width = bits.readGolomb(), height = bits.readGolomb();
    if (!bits.ok())
        return std::nullopt;
    return area(width, height);
}

bool isSps(const QByteArray& nal) { return nal.size() >= 2 && ((uint8_t(nal[0]) >> 1) & 0x3f) == kSpsType; }

// The largest coded picture of the sequence parameter sets in an 'hvcC' box, and the length of
// its NAL units' size fields in the item's data.
std::optional<std::pair<int64_t, int>> hvcCPixels(const QByteArray& bytes, const Box& hvcC)
{
    int64_t largest = 0;
    Fields fields(bytes, hvcC.begin, hvcC.end);
    fields.skip(21);
    const int lengthSize = int(fields.read(1) & 3) + 1;
    const uint64_t arrays = fields.read(1);
    for (uint64_t a = 0; a < arrays && fields.ok(); ++a) {
        fields.skip(1);
        const uint64_t count = fields.read(2);
        for (uint64_t n = 0; n < count && fields.ok(); ++n) {
            const auto size = int64_t(fields.read(2));
            const QByteArray nal =
                bytes.mid(qsizetype(fields.at()), qsizetype(std::min(size, fields.end() - fields.at())));
            fields.skip(size);
            if (fields.ok() && isSps(nal)) {
                const std::optional<int64_t> pixels = spsPixels(nal);
                if (!pixels)
                    return std::nullopt;
                largest = std::max(largest, *pixels);
            }
        }
    }
    if (!fields.ok())
        return std::nullopt;
    return std::pair{largest, lengthSize};
}

}  // namespace zentyr::proof::import::heif
