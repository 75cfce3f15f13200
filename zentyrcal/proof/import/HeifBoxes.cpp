/*
 * Walks the boxes of a byte range and decodes their big-endian numbers. readBoxes reads each head
 * through Fields, whose failure flag stays set, so one ok() test covers several reads.
 */
#include "zentyrcal/proof/import/HeifBoxes.h"

#include <limits>

namespace zentyr::proof::import::heif {

uint64_t Fields::read(int size)
{
    if (size < 0 || size > 8 || m_end - m_at < size) {
        m_ok = false;
        // Spending the range makes later non-empty reads fail too.
        m_at = m_end;
        return 0;
    }
    uint64_t value = 0;
    // The cast to uint8_t keeps bytes of 0x80 and above from being sign-extended.
    for (int i = 0; i < size; ++i)
        value = value << 8 | uint8_t(m_bytes[qsizetype(m_at + i)]);
    m_at += size;
    return value;
}

void Fields::skip(int64_t size)
{
    if (size < 0 || m_end - m_at < size) {
        m_ok = false;
        m_at = m_end;
    } else {
        m_at += size;
    }
}

uint64_t bigEndian(const QByteArray& bytes)
{
    uint64_t value = 0;
    for (const char c : bytes)
        value = value << 8 | uint8_t(c);
    return value;
}

int64_t area(uint64_t width, uint64_t height)
{
    constexpr auto kMost = uint64_t(std::numeric_limits<int64_t>::max());
    // Dividing avoids the overflow it tests for: 2^32 x 2^31 is 2^63, one past the largest int64,
    // and is held there.
    return width != 0 && height > kMost / width ? std::numeric_limits<int64_t>::max() : int64_t(width * height);
}

bool readBoxes(const QByteArray& bytes, int64_t begin, int64_t end, QList<Box>& boxes)
{
    Fields fields(bytes, begin, end);
    while (fields.at() < end) {
        const int64_t start = fields.at();
        uint64_t size = fields.read(4);
        const QByteArray type = bytes.mid(qsizetype(fields.at()), 4);
        fields.skip(4);
        // A size of 1 means a 64-bit size follows the type; 0 means the box runs to the end of the
        // range.
        if (size == 1)
            size = fields.read(8);
        else if (size == 0)
            size = uint64_t(end - start);
        // The size counts the head, so a smaller one is refused; a box of size 24 at 100 has its
        // payload from 108 to 124. Boxes read before a failure stay in the list.
        if (!fields.ok() || size < uint64_t(fields.at() - start) || size > uint64_t(end - start))
            return false;
        boxes.append({type, start, fields.at(), start + int64_t(size)});
        fields.skip(start + int64_t(size) - fields.at());
    }
    return true;
}

// Gives the first match, as a pointer into the list that holds only while the list is unchanged.
const Box* find(const QList<Box>& boxes, const char* type)
{
    for (const Box& box : boxes)
        if (box.type == type)
            return &box;
    return nullptr;
}

}  // namespace zentyr::proof::import::heif
