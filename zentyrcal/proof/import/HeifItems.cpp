#include "zentyrcal/proof/import/HeifItems.h"
#include "zentyrcal/proof/import/HeifBoxes.h"
#include "zentyrcal/proof/import/HevcSizes.h"

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QSet>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace zentyr::proof::import {
namespace {

using namespace heif;

// What the check reads beyond the boxes themselves (the extents it walks, a grid's head, each
// NAL unit's length and head, a sequence parameter set's first bytes), over the whole file.
class ReadBudget {
public:
    bool spend(int64_t bytes)
    {
        m_left -= std::max<int64_t>(bytes, 1);
        return m_left >= 0;
    }

private:
    int64_t m_left = int64_t{16} << 20;
};

// The data decoding the primary may read: tiles may share theirs, never the file over and over.
int64_t mostDecodedData(int64_t fileBytes) { return 2 * fileBytes + (int64_t{16} << 20); }

struct Location {
    int method = 0;  // 0: file offsets, 1: the 'idat' box's
    int64_t base = 0;
    int64_t extentsAt = 0;  // the first extent's fields
    uint64_t extentCount = 0;
};

struct Reference {
    QByteArray type;
    uint32_t from = 0;
    QList<uint32_t> to;
};

struct Items {
    QList<Box> entries;                   // 'iinf': its boxes in order,
    QList<std::optional<uint32_t>> ids;   // each one's item where it is an 'infe' that names one
    QHash<uint32_t, QByteArray> types;    // 'infe': item type
    QHash<uint32_t, Location> locations;  // 'iloc': an item's first entry, as the decoder takes it
    int offsetSize = 0, lengthSize = 0, indexSize = 0;
    int64_t locationsEnd = 0;
    QHash<uint32_t, QList<int>> properties;  // 'ipma': indexes into 'ipco', from 1
    QList<Box> propertyBoxes;                // 'ipco'
    QList<Reference> references;             // 'iref'
    uint32_t primary = 0;                    // 'pitm'
    int64_t idatBegin = 0, idatEnd = 0;
};

bool readItemEntries(const QByteArray& bytes, const Box& iinf, Items& items)
{
    Fields fields(bytes, iinf.begin, iinf.end);
    const int version = int(fields.read(1));
    fields.skip(3);
    fields.skip(version == 0 ? 2 : 4);
    if (!fields.ok() || !readBoxes(bytes, fields.at(), iinf.end, items.entries))
        return false;
    for (const Box& infe : std::as_const(items.entries)) {
        std::optional<uint32_t> id;
        Fields entry(bytes, infe.begin, infe.end);
        const int entryVersion = int(entry.read(1));
        entry.skip(3);
        if (infe.type == "infe" && entryVersion >= 2) {  // before 2 no item type: no image
            id = uint32_t(entry.read(entryVersion == 2 ? 2 : 4));
            entry.skip(2);
            const QByteArray type = bytes.mid(qsizetype(entry.at()), 4);
            entry.skip(4);
            if (!entry.ok())
                return false;
            items.types.insert(*id, type);
        }
        items.ids.append(id);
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
    items.offsetSize = sizes >> 4;
    items.lengthSize = sizes & 15;
    items.indexSize = version >= 1 ? more & 15 : 0;
    const int baseSize = more >> 4;
    const int extentSize = items.indexSize + items.offsetSize + items.lengthSize;
    const uint64_t count = fields.read(version < 2 ? 2 : 4);
    for (uint64_t n = 0; n < count && fields.ok(); ++n) {
        const auto id = uint32_t(fields.read(version < 2 ? 2 : 4));
        Location location;
        location.method = version >= 1 ? int(fields.read(2) & 15) : 0;
        fields.skip(2);  // data reference
        location.base = int64_t(fields.read(baseSize));
        location.extentCount = fields.read(2);
        location.extentsAt = fields.at();
        // Only the extents of what is decoded are read, later.
        fields.skip(int64_t(location.extentCount) * extentSize);
        if (location.base < 0)
            return false;
        if (!items.locations.contains(id))
            items.locations.insert(id, location);
    }
    items.locationsEnd = iloc.end;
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

bool readReferences(const QByteArray& bytes, const Box& iref, Items& items)
{
    Fields fields(bytes, iref.begin, iref.end);
    const int idSize = fields.read(1) == 0 ? 2 : 4;
    fields.skip(3);
    QList<Box> boxes;
    if (!fields.ok() || !readBoxes(bytes, fields.at(), iref.end, boxes))
        return false;
    for (const Box& box : std::as_const(boxes)) {
        Fields reference(bytes, box.begin, box.end);
        Reference read{box.type, uint32_t(reference.read(idSize)), {}};
        const uint64_t count = reference.read(2);
        for (uint64_t n = 0; n < count && reference.ok(); ++n)
            read.to.append(uint32_t(reference.read(idSize)));
        if (!reference.ok())
            return false;
        items.references.append(std::move(read));
    }
    return true;
}

bool readPrimary(const QByteArray& bytes, const Box& pitm, Items& items)
{
    Fields fields(bytes, pitm.begin, pitm.end);
    const int version = int(fields.read(1));
    fields.skip(3);
    items.primary = uint32_t(fields.read(version == 0 ? 2 : 4));
    return fields.ok();
}

// The items decoding the primary reads: the primary, the images each one is derived from
// ('dimg'), and the auxiliary images of each ('auxl': an alpha plane is decoded with its image).
QSet<uint32_t> decodedItems(const Items& items)
{
    QMultiHash<uint32_t, uint32_t> derivedFrom, auxiliaryOf;
    for (const Reference& reference : items.references) {
        for (const uint32_t to : reference.to) {
            if (reference.type == "dimg")
                derivedFrom.insert(reference.from, to);
            else if (reference.type == "auxl")
                auxiliaryOf.insert(to, reference.from);
        }
    }
    QSet<uint32_t> decoded{items.primary};
    QList<uint32_t> next{items.primary};
    while (!next.isEmpty()) {
        const uint32_t id = next.takeLast();
        for (const QMultiHash<uint32_t, uint32_t>* links : {&derivedFrom, &auxiliaryOf})
            for (auto link = links->constFind(id); link != links->cend() && link.key() == id; ++link)
                if (!decoded.contains(link.value())) {
                    decoded.insert(link.value());
                    next.append(link.value());
                }
    }
    return decoded;
}

// An item's data where it lies: its extents one after another, read only as far as asked.
class ItemData {
public:
    explicit ItemData(const QByteArray& file) : m_file(file) {}
    void add(int64_t begin, int64_t length)
    {
        if (length > 0)
            m_spans.push_back({m_size, begin, length});
        m_size += length;
    }
    int64_t size() const { return m_size; }
    // `count` bytes from `at`, fewer where the data ends.
    QByteArray read(int64_t at, int64_t count) const
    {
        QByteArray out;
        auto span = std::upper_bound(m_spans.begin(), m_spans.end(), at,
                                     [](int64_t position, const Span& s) { return position < s.at; });
        if (span != m_spans.begin())
            --span;
        for (; span != m_spans.end() && out.size() < count; ++span) {
            const int64_t from = std::max<int64_t>(at + out.size() - span->at, 0);
            if (from >= span->length)
                continue;
            const int64_t take = std::min<int64_t>(span->length - from, count - out.size());
            out.append(m_file.mid(qsizetype(span->begin + from), qsizetype(take)));
        }
        return out;
    }

private:
    struct Span {
        int64_t at, begin, length;  // its place in the data, in the file, its length
    };
    const QByteArray& m_file;
    std::vector<Span> m_spans;
    int64_t m_size = 0;
};

// The item's data; nothing when an extent leaves the file or the 'idat', or the data taken
// together passes what is left to decode, or the walk passes the budget.
std::optional<ItemData> itemData(const QByteArray& file, const Items& items, uint32_t id, int64_t& dataLeft,
                                 ReadBudget& budget)
{
    ItemData data(file);
    const auto found = items.locations.constFind(id);
    if (found == items.locations.cend())
        return data;
    const Location& location = *found;
    if (location.method != 0 && location.method != 1)
        return std::nullopt;
    Fields fields(file, location.extentsAt, items.locationsEnd);
    for (uint64_t e = 0; e < location.extentCount; ++e) {
        if (!budget.spend(items.indexSize + items.offsetSize + items.lengthSize))
            return std::nullopt;
        fields.read(items.indexSize);
        const auto offset = int64_t(fields.read(items.offsetSize));
        const auto length = int64_t(fields.read(items.lengthSize));
        const int64_t begin = location.method == 1 ? items.idatBegin + location.base + offset : location.base + offset;
        const int64_t end = location.method == 1 ? items.idatEnd : int64_t(file.size());
        if (!fields.ok() || offset < 0 || length < 0 || begin < 0 || begin > end || length > end - begin)
            return std::nullopt;
        dataLeft -= length;
        if (dataLeft < 0)
            return std::nullopt;
        data.add(begin, length);
    }
    return data;
}

// Width x height of a grid's or an overlay's canvas from the head of its data; nothing when it
// is cut short.
std::optional<int64_t> canvasPixels(const ItemData& data, bool overlay, ReadBudget& budget)
{
    // Version, flags, the canvas's fill (four 16-bit values) or rows and columns, two 32-bit sides.
    const QByteArray head = data.read(0, overlay ? 18 : 12);
    if (!budget.spend(head.size()))
        return std::nullopt;
    Fields fields(head, 0, head.size());
    fields.skip(1);
    const uint64_t flags = fields.read(1);
    fields.skip(overlay ? 8 : 2);
    const int size = flags & 1 ? 4 : 2;
    const uint64_t width = fields.read(size), height = fields.read(size);
    if (!fields.ok())
        return std::nullopt;
    return area(width, height);
}

// The largest coded picture of the sequence parameter sets in an item's data (length-prefixed
// NAL units, which the decoder reads after the configuration box's), reading only each unit's
// length and head and a parameter set's first bytes.
std::optional<int64_t> dataSpsPixels(const ItemData& data, int lengthSize, ReadBudget& budget)
{
    int64_t largest = 0;
    for (int64_t at = 0; at < data.size();) {
        const QByteArray length = data.read(at, lengthSize);
        if (!budget.spend(length.size()))
            return std::nullopt;
        const auto size = int64_t(bigEndian(length));
        if (length.size() < lengthSize || size > data.size() - at - lengthSize)
            break;  // the decoder stops there too
        const QByteArray head = data.read(at + lengthSize, std::min<int64_t>(size, 2));
        if (!budget.spend(head.size()))
            return std::nullopt;
        if (isSps(head)) {
            const QByteArray nal = data.read(at + lengthSize, std::min(size, kSpsHeadBytes));
            const std::optional<int64_t> pixels = budget.spend(nal.size()) ? spsPixels(nal) : std::nullopt;
            if (!pixels)
                return std::nullopt;
            largest = std::max(largest, *pixels);
        }
        at += lengthSize + size;
    }
    return largest;
}

// The most pixels of one item's own properties ('ispe', 'hvcC'), each box read once however many
// items it serves; and the size fields' length of its first 'hvcC'.
class PropertyPixels {
public:
    PropertyPixels(const QByteArray& file, const Items& items) : m_file(file), m_items(items) {}

    struct OfItem {
        int64_t largest = 0;
        std::optional<int> nalLengthSize;
    };
    std::optional<OfItem> of(uint32_t id)
    {
        OfItem item;
        for (const int index : m_items.properties.value(id)) {
            if (index < 1 || index > m_items.propertyBoxes.size())
                continue;
            auto known = m_read.constFind(index);
            if (known == m_read.cend())
                known = m_read.insert(index, read(m_items.propertyBoxes[index - 1]));
            if (!*known)
                return std::nullopt;
            item.largest = std::max(item.largest, (*known)->first);
            if (!item.nalLengthSize && (*known)->second)
                item.nalLengthSize = (*known)->second;
        }
        return item;
    }

private:
    using Read = std::optional<std::pair<int64_t, std::optional<int>>>;
    Read read(const Box& box) const
    {
        if (box.type == "hvcC") {
            const auto hvcC = hvcCPixels(m_file, box);
            return hvcC ? Read(std::pair{hvcC->first, std::optional<int>(hvcC->second)}) : std::nullopt;
        }
        if (box.type == "ispe") {
            Fields fields(m_file, box.begin, box.end);
            fields.skip(4);
            const uint64_t width = fields.read(4), height = fields.read(4);
            return fields.ok() ? Read(std::pair{area(width, height), std::nullopt}) : std::nullopt;
        }
        return std::pair{int64_t{0}, std::optional<int>()};
    }

    const QByteArray& m_file;
    const Items& m_items;
    QHash<int, Read> m_read;
};

// The file with only the decoded items' entries in its item list: the list shrinks in place and
// a 'free' box takes the rest of its room, so that no offset in the file moves.
QByteArray withOnlyItems(const QByteArray& file, const Box& iinf, const Items& items, const QSet<uint32_t>& kept)
{
    QByteArray entries;
    uint64_t count = 0;
    for (qsizetype i = 0; i < items.entries.size(); ++i) {
        if (items.ids[i] && kept.contains(*items.ids[i])) {
            const Box& entry = items.entries[i];
            entries += file.mid(qsizetype(entry.start), qsizetype(entry.end - entry.start));
            ++count;
        }
    }
    if (count == uint64_t(items.entries.size()))
        return file;
    const QByteArray versionAndFlags = file.mid(qsizetype(iinf.begin), 4);
    const int countSize = versionAndFlags[0] == 0 ? 2 : 4;
    const auto box = [](const char* type, const QByteArray& payload) {
        QByteArray out;
        const auto size = uint64_t(payload.size()) + 8;
        for (int shift = 24; shift >= 0; shift -= 8)
            out.append(char((size >> shift) & 0xff));
        return out + type + payload;
    };
    QByteArray counted;
    for (int shift = 8 * (countSize - 1); shift >= 0; shift -= 8)
        counted.append(char((count >> shift) & 0xff));
    const QByteArray list = box("iinf", versionAndFlags + counted + entries);
    const int64_t room = iinf.end - iinf.start;
    // Each entry left out is a box of at least its 8-byte head: the rest holds a 'free' box.
    QByteArray out = file;
    out.replace(qsizetype(iinf.start), qsizetype(room),
                list + box("free", QByteArray(qsizetype(room - list.size() - 8), '\0')));
    return out;
}

}  // namespace

std::optional<HeifForDecoding> heifForDecoding(const QByteArray& file)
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
    const Box* iref = find(boxes, "iref");
    const Box* pitm = find(boxes, "pitm");
    if (const Box* idat = find(boxes, "idat")) {
        items.idatBegin = idat->begin;
        items.idatEnd = idat->end;
    }
    if (!iinf || !pitm || !readItemEntries(file, *iinf, items) || !readPrimary(file, *pitm, items) ||
        (iloc && !readLocations(file, *iloc, items)) || (iprp && !readProperties(file, *iprp, items)) ||
        (iref && !readReferences(file, *iref, items)))
        return std::nullopt;

    const QSet<uint32_t> decoded = decodedItems(items);
    PropertyPixels properties(file, items);
    ReadBudget budget;
    int64_t dataLeft = mostDecodedData(file.size());
    int64_t largest = 0;
    for (const uint32_t id : decoded) {
        const std::optional<PropertyPixels::OfItem> own = properties.of(id);
        if (!own)
            return std::nullopt;
        largest = std::max(largest, own->largest);
        const QByteArray type = items.types.value(id);
        const bool derived = type == "grid" || type == "iovl";
        if (!derived && type != "hvc1")
            continue;
        const std::optional<ItemData> data = itemData(file, items, id, dataLeft, budget);
        if (!data)
            return std::nullopt;
        const std::optional<int64_t> pixels = derived ? canvasPixels(*data, type == "iovl", budget)
            : own->nalLengthSize                      ? dataSpsPixels(*data, *own->nalLengthSize, budget)
                                                      : std::optional<int64_t>(0);
        if (!pixels)
            return std::nullopt;
        largest = std::max(largest, *pixels);
    }
    return HeifForDecoding{largest, withOnlyItems(file, *iinf, items, decoded)};
}

}  // namespace zentyr::proof::import
