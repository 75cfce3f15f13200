#include "zentyrcal/proof/import/HeifItems.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace zentyr::proof::import {
namespace {

// Big-endian fields of a byte range, each read checked against its end.
class Fields {
public:
    Fields(const QByteArray& bytes, int64_t begin, int64_t end) : m_bytes(bytes), m_at(begin), m_end(end) {}
    bool ok() const { return m_ok; }
    int64_t at() const { return m_at; }
    int64_t end() const { return m_end; }
    uint64_t read(int size)
    {
        if (size < 0 || size > 8 || m_end - m_at < size) {
            m_ok = false;
            m_at = m_end;
            return 0;
        }
        uint64_t value = 0;
        for (int i = 0; i < size; ++i)
            value = value << 8 | uint8_t(m_bytes[qsizetype(m_at + i)]);
        m_at += size;
        return value;
    }
    void skip(int64_t size)
    {
        if (size < 0 || m_end - m_at < size) {
            m_ok = false;
            m_at = m_end;
        } else {
            m_at += size;
        }
    }

private:
    const QByteArray& m_bytes;
    int64_t m_at, m_end;
    bool m_ok = true;
};

// Width x height, held at the largest int64 where it would pass it.
int64_t area(uint64_t width, uint64_t height)
{
    constexpr auto kMost = uint64_t(std::numeric_limits<int64_t>::max());
    return width != 0 && height > kMost / width ? std::numeric_limits<int64_t>::max() : int64_t(width * height);
}

struct Box {
    QByteArray type;
    int64_t begin = 0, end = 0;  // the payload, after the head
};

// The boxes one after another in [begin, end); false when one's size leaves the range.
bool readBoxes(const QByteArray& bytes, int64_t begin, int64_t end, QList<Box>& boxes)
{
    Fields fields(bytes, begin, end);
    while (fields.at() < end) {
        const int64_t start = fields.at();
        uint64_t size = fields.read(4);
        const QByteArray type = bytes.mid(qsizetype(fields.at()), 4);
        fields.skip(4);
        if (size == 1)
            size = fields.read(8);
        else if (size == 0)
            size = uint64_t(end - start);
        if (!fields.ok() || size < uint64_t(fields.at() - start) || size > uint64_t(end - start))
            return false;
        boxes.append({type, fields.at(), start + int64_t(size)});
        fields.skip(start + int64_t(size) - fields.at());
    }
    return true;
}

const Box* find(const QList<Box>& boxes, const char* type)
{
    for (const Box& box : boxes)
        if (box.type == type)
            return &box;
    return nullptr;
}

struct Extent {
    int method = 0;  // 0: file offsets, 1: the 'idat' box's
    int64_t offset = 0, length = 0;
};

struct Items {
    QHash<uint32_t, QByteArray> types;          // 'infe': item type
    QHash<uint32_t, QList<Extent>> extents;     // 'iloc'
    QHash<uint32_t, QList<int>> properties;     // 'ipma': indexes into 'ipco', from 1
    QList<Box> propertyBoxes;                   // 'ipco'
    int64_t idatBegin = 0, idatEnd = 0;
};

bool readItemTypes(const QByteArray& bytes, const Box& iinf, Items& items)
{
    Fields fields(bytes, iinf.begin, iinf.end);
    const int version = int(fields.read(1));
    fields.skip(3);
    fields.skip(version == 0 ? 2 : 4);
    QList<Box> entries;
    if (!fields.ok() || !readBoxes(bytes, fields.at(), iinf.end, entries))
        return false;
    for (const Box& infe : entries) {
        if (infe.type != "infe")
            continue;
        Fields entry(bytes, infe.begin, infe.end);
        const int entryVersion = int(entry.read(1));
        entry.skip(3);
        if (entryVersion < 2)
            continue;  // no item type: no image
        const auto id = uint32_t(entry.read(entryVersion == 2 ? 2 : 4));
        entry.skip(2);
        const QByteArray type = bytes.mid(qsizetype(entry.at()), 4);
        entry.skip(4);
        if (!entry.ok())
            return false;
        items.types.insert(id, type);
    }
    return true;
}

bool readLocations(const QByteArray& bytes, const Box& iloc, Items& items)
{
    Fields fields(bytes, iloc.begin, iloc.end);
    const int version = int(fields.read(1));
    fields.skip(3);
    const auto sizes = int(fields.read(1));
    const auto more = int(fields.read(1));
    const int offsetSize = sizes >> 4, lengthSize = sizes & 15, baseSize = more >> 4;
    const int indexSize = version >= 1 ? more & 15 : 0;
    const uint64_t count = fields.read(version < 2 ? 2 : 4);
    for (uint64_t n = 0; n < count && fields.ok(); ++n) {
        const auto id = uint32_t(fields.read(version < 2 ? 2 : 4));
        const int method = version >= 1 ? int(fields.read(2) & 15) : 0;
        fields.skip(2);  // data reference
        const auto base = int64_t(fields.read(baseSize));
        const uint64_t extentCount = fields.read(2);
        QList<Extent>& extents = items.extents[id];
        for (uint64_t e = 0; e < extentCount && fields.ok(); ++e) {
            fields.read(indexSize);
            const auto offset = int64_t(fields.read(offsetSize));
            const auto length = int64_t(fields.read(lengthSize));
            if (offset < 0 || length < 0 || base < 0)
                return false;
            extents.append({method, base + offset, length});
        }
    }
    return fields.ok();
}

bool readProperties(const QByteArray& bytes, const Box& iprp, Items& items)
{
    QList<Box> boxes;
    if (!readBoxes(bytes, iprp.begin, iprp.end, boxes))
        return false;
    const Box* ipco = find(boxes, "ipco");
    if (ipco && !readBoxes(bytes, ipco->begin, ipco->end, items.propertyBoxes))
        return false;
    for (const Box& ipma : boxes) {
        if (ipma.type != "ipma")
            continue;
        Fields fields(bytes, ipma.begin, ipma.end);
        const int version = int(fields.read(1));
        const uint64_t flags = fields.read(3);
        const uint64_t count = fields.read(4);
        for (uint64_t n = 0; n < count && fields.ok(); ++n) {
            const auto id = uint32_t(fields.read(version < 1 ? 2 : 4));
            const uint64_t associations = fields.read(1);
            for (uint64_t a = 0; a < associations && fields.ok(); ++a) {
                const uint64_t value = fields.read(flags & 1 ? 2 : 1);
                items.properties[id].append(int(value & (flags & 1 ? 0x7fff : 0x7f)));
            }
        }
        if (!fields.ok())
            return false;
    }
    return true;
}

// The item's properties of one type, as its associations name them.
QList<Box> propertiesOf(const Items& items, uint32_t id, const char* type)
{
    QList<Box> found;
    for (const int index : items.properties.value(id))
        if (index >= 1 && index <= items.propertyBoxes.size() && items.propertyBoxes[index - 1].type == type)
            found.append(items.propertyBoxes[index - 1]);
    return found;
}

// The item's data, its extents one after another; nothing when one leaves the file or the 'idat'.
std::optional<QByteArray> itemData(const QByteArray& bytes, const Items& items, uint32_t id)
{
    QByteArray data;
    for (const Extent& extent : items.extents.value(id)) {
        const int64_t begin = extent.method == 1 ? items.idatBegin + extent.offset : extent.offset;
        const int64_t end = extent.method == 1 ? items.idatEnd : int64_t(bytes.size());
        if ((extent.method != 0 && extent.method != 1) || begin < 0 || begin > end || extent.length > end - begin)
            return std::nullopt;
        data.append(bytes.mid(qsizetype(begin), qsizetype(extent.length)));
    }
    return data;
}

// Width x height of a grid's or an overlay's canvas from its data; nothing when it is cut short.
std::optional<int64_t> canvasPixels(const QByteArray& data, bool overlay)
{
    Fields fields(data, 0, data.size());
    fields.skip(1);
    const uint64_t flags = fields.read(1);
    fields.skip(overlay ? 8 : 2);  // the canvas's fill (four 16-bit values), or rows and columns
    const int size = flags & 1 ? 4 : 2;
    const uint64_t width = fields.read(size), height = fields.read(size);
    if (!fields.ok())
        return std::nullopt;
    return area(width, height);
}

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

constexpr int kSpsType = 33;

// The largest coded picture of the sequence parameter sets in an 'hvcC' box and in the item's
// own data (length-prefixed NAL units, which the decoder reads after the box's).
std::optional<int64_t> hevcPixels(const QByteArray& bytes, const Box& hvcC, const std::optional<QByteArray>& data)
{
    int64_t largest = 0;
    const auto take = [&](const QByteArray& nal) {
        if (nal.size() < 2 || ((uint8_t(nal[0]) >> 1) & 0x3f) != kSpsType)
            return true;
        const std::optional<int64_t> pixels = spsPixels(nal);
        largest = std::max(largest, pixels.value_or(0));
        return pixels.has_value();
    };
    Fields fields(bytes, hvcC.begin, hvcC.end);
    fields.skip(21);
    const int lengthSize = int(fields.read(1) & 3) + 1;
    const uint64_t arrays = fields.read(1);
    for (uint64_t a = 0; a < arrays && fields.ok(); ++a) {
        fields.skip(1);
        const uint64_t count = fields.read(2);
        for (uint64_t n = 0; n < count && fields.ok(); ++n) {
            const auto size = int64_t(fields.read(2));
            const QByteArray nal = bytes.mid(qsizetype(fields.at()), qsizetype(std::min(size, fields.end() - fields.at())));
            fields.skip(size);
            if (fields.ok() && !take(nal))
                return std::nullopt;
        }
    }
    if (!fields.ok())
        return std::nullopt;
    if (data) {
        Fields units(*data, 0, data->size());
        while (units.at() < units.end()) {
            const auto size = int64_t(units.read(lengthSize));
            if (!units.ok() || size > units.end() - units.at())
                break;  // the decoder stops there too
            if (!take(data->mid(qsizetype(units.at()), qsizetype(size))))
                return std::nullopt;
            units.skip(size);
        }
    }
    return largest;
}

}  // namespace

std::optional<int64_t> heifLargestDeclaredPixels(const QByteArray& file)
{
    QList<Box> top;
    if (!readBoxes(file, 0, file.size(), top))
        return std::nullopt;
    const Box* meta = find(top, "meta");
    if (!meta)
        return std::nullopt;
    QList<Box> boxes;
    if (!readBoxes(file, meta->begin + 4, meta->end, boxes))
        return std::nullopt;
    Items items;
    const Box* iinf = find(boxes, "iinf");
    const Box* iloc = find(boxes, "iloc");
    const Box* iprp = find(boxes, "iprp");
    if (const Box* idat = find(boxes, "idat")) {
        items.idatBegin = idat->begin;
        items.idatEnd = idat->end;
    }
    if (!iinf || !readItemTypes(file, *iinf, items) || (iloc && !readLocations(file, *iloc, items)) ||
        (iprp && !readProperties(file, *iprp, items)))
        return std::nullopt;

    int64_t largest = 0;
    for (auto item = items.types.cbegin(); item != items.types.cend(); ++item) {
        const uint32_t id = item.key();
        const QByteArray& type = item.value();
        const bool derived = type == "grid" || type == "iovl";
        if (derived || type == "hvc1") {
            const std::optional<QByteArray> data = itemData(file, items, id);
            if (derived) {
                const std::optional<int64_t> canvas = data ? canvasPixels(*data, type == "iovl") : std::nullopt;
                if (!canvas)
                    return std::nullopt;
                largest = std::max(largest, *canvas);
            }
            for (const Box& hvcC : propertiesOf(items, id, "hvcC")) {
                const std::optional<int64_t> coded = hevcPixels(file, hvcC, data);
                if (!coded)
                    return std::nullopt;
                largest = std::max(largest, *coded);
            }
        }
        for (const Box& ispe : propertiesOf(items, id, "ispe")) {
            Fields fields(file, ispe.begin, ispe.end);
            fields.skip(4);
            const uint64_t width = fields.read(4), height = fields.read(4);
            if (!fields.ok())
                return std::nullopt;
            largest = std::max(largest, area(width, height));
        }
    }
    return largest;
}

}  // namespace zentyr::proof::import
