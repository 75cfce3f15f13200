#pragma once
// The boxes of an ISO base media file (HEIF) and their big-endian fields, each read checked
// against the end of its range: what the HEIF checks read the file's structure with.
#include <QByteArray>
#include <QList>

#include <cstdint>

namespace zentyr::proof::import::heif {

// Big-endian fields of a byte range, each read checked against its end.
class Fields {
public:
    Fields(const QByteArray& bytes, int64_t begin, int64_t end) : m_bytes(bytes), m_at(begin), m_end(end) {}
    bool ok() const { return m_ok; }
    int64_t at() const { return m_at; }
    int64_t end() const { return m_end; }
    // An unsigned field of 0 to 8 bytes; 0, and the range spent, past its end.
    uint64_t read(int size);
    void skip(int64_t size);

private:
    const QByteArray& m_bytes;
    int64_t m_at, m_end;
    bool m_ok = true;
};

uint64_t bigEndian(const QByteArray& bytes);

// Width x height, held at the largest int64 where it would pass it.
int64_t area(uint64_t width, uint64_t height);

struct Box {
    QByteArray type;
    int64_t start = 0;           // the head
    int64_t begin = 0, end = 0;  // the payload, after the head
};

// The boxes one after another in [begin, end); false when one's size leaves the range.
bool readBoxes(const QByteArray& bytes, int64_t begin, int64_t end, QList<Box>& boxes);
const Box* find(const QList<Box>& boxes, const char* type);

}  // namespace zentyr::proof::import::heif
