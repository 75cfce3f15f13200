/*
 * Builds each hostile file by writing a sound fixture, splitting it into JPEG segments or PNG
 * chunks, and damaging one chosen part. hostileImage picks the builder by file name. The JPEG
 * builders cut, repeat or patch bytes at the offsets jpegSegments finds, while the PNG builders
 * edit the list from pngChunks and put it together again with assemble. Because assemble
 * recomputes lengths and checksums, the damage lies in the content and a reader is not stopped
 * early by a bad CRC.
 */
#include "tests/support/HostileImages.h"

#include "tests/support/ImageFixtures.h"
#include "tests/support/TiffFixtures.h"

#include <QtEndian>

#include <csetjmp>
#include <png.h>
#include <zlib.h>

namespace zentyr::test::images {
namespace {

// Where the JPEG segment with marker `code` starts (at its 0xFF) and ends; -1 when absent.
struct Segment {
    qsizetype start = -1, end = -1;
};

// The marker segments up to the first scan, then each scan with its entropy-coded data.
QList<Segment> jpegSegments(const QByteArray& file, QList<uint8_t>& markers)
{
    // Segments and markers grow together, so the index of a marker in one list is the index of its
    // byte range in the other.
    QList<Segment> segments;
    qsizetype at = 2;  // after SOI
    while (at + 4 <= file.size() && static_cast<uint8_t>(file[at]) == 0xFF) {
        const auto marker = static_cast<uint8_t>(file[at + 1]);
        // The end-of-image marker ends the walk and is not listed, as it has no length field to
        // read.
        if (marker == 0xD9)
            break;
        const qsizetype length = (static_cast<uint8_t>(file[at + 2]) << 8) | static_cast<uint8_t>(file[at + 3]);
        // The length counts its own two bytes but not the marker's, hence at + 2 + length: a
        // segment at 20 with length 17 ends at 39.
        qsizetype end = at + 2 + length;
        if (marker == 0xDA) {  // entropy data runs to the next marker that is not a stuffed 0 or a restart
            while (end + 1 < file.size()) {
                const auto next = static_cast<uint8_t>(file[end + 1]);
                if (static_cast<uint8_t>(file[end]) == 0xFF && next != 0x00 && (next < 0xD0 || next > 0xD7))
                    break;
                ++end;
            }
        }
        segments.append({at, end});
        markers.append(marker);
        at = end;
    }
    return segments;
}

QByteArray truncatedAfterSof()
{
    const QByteArray file = writeJpeg(JpegKind::YCbCr);
    QList<uint8_t> markers;
    const QList<Segment> segments = jpegSegments(file, markers);
    // The default fixture is expected to be baseline, with a 0xC0 frame; a progressive one would
    // have 0xC2 and no match here.
    const qsizetype sof = markers.indexOf(0xC0);
    // The frame header is kept whole, so a reader learns the size and components but finds no scan
    // after them.
    return file.left(segments[sof].end);
}

// With libjpeg's default 2x2 chroma subsampling an MCU is 16 lines high, so 64 lines make the four
// rows.
QByteArray fourMcuRows() { return writeJpeg(JpegKind::YCbCr, {.width = 64, .height = 64}); }

// Cut in the middle of its one scan, the end-of-image marker gone with the rest.
QByteArray cutInScan()
{
    const QByteArray file = fourMcuRows();
    QList<uint8_t> markers;
    const QList<Segment> segments = jpegSegments(file, markers);
    const Segment scan = segments[markers.indexOf(0xDA)];
    return file.left((scan.start + scan.end) / 2);
}

// 65500 is the largest side libjpeg accepts, so the claimed size passes its limit while the data
// covers just the small fixture.
QByteArray sofGiant() { return withFrameSize(writeJpeg(JpegKind::YCbCr), 65500, 65500); }

QByteArray progressiveScans(int scans)
{
    const QByteArray file = writeJpeg(JpegKind::YCbCr, {.progressive = true});
    QList<uint8_t> markers;
    const QList<Segment> segments = jpegSegments(file, markers);
    // The smallest scan, repeated in place: libjpeg only warns about a repeated scan.
    qsizetype smallest = -1;
    // Taking the smallest scan keeps the file short even with thousands of copies.
    for (qsizetype i = 0; i < segments.size(); ++i)
        if (markers[i] == 0xDA &&
            (smallest < 0 || segments[i].end - segments[i].start < segments[smallest].end - segments[smallest].start))
            smallest = i;
    const Segment scan = segments[smallest];
    // The copies go directly behind the original, ahead of the segments that follow it, so they
    // are decoded with the Huffman tables already in force there.
    QByteArray out = file.left(scan.end);
    const QByteArray copy = file.mid(scan.start, scan.end - scan.start);
    // The scans already present count towards the total: a file with 10 scans asked for 2000 gets
    // 1990 copies. If it has enough already, none are added.
    for (qsizetype more = scans - markers.count(0xDA); more > 0; --more)
        out.append(copy);
    out.append(file.mid(scan.end));
    return out;
}

// The chunks of a PNG after its signature.
struct Chunk {
    QByteArray type, data;
};

QList<Chunk> pngChunks(const QByteArray& file)
{
    QList<Chunk> chunks;
    qsizetype at = 8;
    // Twelve bytes surround a chunk's data: length, type and CRC, four each. The CRC is not kept,
    // since assemble makes a new one.
    while (at + 12 <= file.size()) {
        const auto length = static_cast<qsizetype>(qFromBigEndian<quint32>(file.constData() + at));
        chunks.append({file.mid(at + 4, 4), file.mid(at + 8, length)});
        at += 12 + length;
    }
    return chunks;
}

QByteArray assemble(const QList<Chunk>& chunks)
{
    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    for (const Chunk& chunk : chunks)
        out.append(pngChunk(chunk.type.constData(), chunk.data));
    return out;
}

QByteArray idatCutShort()
{
    QList<Chunk> chunks = pngChunks(writePng(PngKind::Rgb8, {.width = 64, .height = 64}));
    for (Chunk& chunk : chunks)
        if (chunk.type == "IDAT")
            chunk.data.truncate(chunk.data.size() / 2);
    return assemble(chunks);
}

QByteArray ihdrTall()
{
    QList<Chunk> chunks = pngChunks(writePng(PngKind::Gray8, {.width = 1, .height = 1}));
    // The IHDR data begins with the width, so the height is at offset 4. The value is 2^31 - 1,
    // the largest a PNG may state, while the pixel data holds a single row.
    qToBigEndian<quint32>(2147483647u, chunks[0].data.data() + 4);
    return assemble(chunks);
}

// An iCCP whose profile header claims 1 GiB, followed by 16 MiB of zeros (about 16 KiB deflated).
QByteArray iccpGiant()
{
    QByteArray profile = fakeProfile("RGB ", 132);
    // The first four bytes of an ICC profile are its total size.
    qToBigEndian<quint32>(1u << 30, profile.data());
    profile.append(QByteArray(16 * 1024 * 1024, '\0'));
    // compressBound gives the worst case, so the output buffer has room. compress2 then replaces
    // packedSize with the real length, and the buffer is cut to that.
    uLongf packedSize = compressBound(static_cast<uLong>(profile.size()));
    QByteArray packed(static_cast<qsizetype>(packedSize), '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(profile.constData()),
              static_cast<uLong>(profile.size()), 9);
    packed.truncate(static_cast<qsizetype>(packedSize));
    QList<Chunk> chunks = pngChunks(writePng(PngKind::Rgb8));
    // Index 1 is directly after IHDR, since a profile must come before the palette and the image
    // data. The seven bytes are the name, its terminator and compression method 0.
    chunks.insert(1, Chunk{"iCCP", QByteArray("giant\0\0", 7) + packed});
    return assemble(chunks);
}

// A palette of 4 entries and indices up to 255.
QByteArray paletteIndexPastPlte()
{
    QList<Chunk> chunks = pngChunks(writePng(PngKind::Gray8));
    // Byte 9 of IHDR is the colour type. Gray and palette pixels both take one byte at depth 8, so
    // the existing image data stays valid and its gray values become indices.
    chunks[0].data[9] = PNG_COLOR_TYPE_PALETTE;
    chunks.insert(1, Chunk{"PLTE", QByteArray("\x10\x20\x30\x40\x50\x60\x70\x80\x90\xA0\xB0\xC0", 12)});
    return assemble(chunks);
}

}  // namespace

// The length field counts the data alone, while the CRC covers type and data but not the length,
// hence the offset of 4. Empty data gives a 12-byte chunk with length 0. The type must have at
// least four characters.
QByteArray pngChunk(const char* type, const QByteArray& data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(data.size()), chunk.data());
    chunk.append(type, 4).append(data);
    const uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(chunk.constData() + 4), static_cast<uInt>(chunk.size() - 4));
    QByteArray tail(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(crc), tail.data());
    return chunk + tail;
}

// Works on its own copy of the bytes. Each side is stored in 16 bits, so a value above 65535 would
// lose its high bits.
QByteArray withFrameSize(QByteArray jpeg, int width, int height)
{
    QList<uint8_t> markers;
    const QList<Segment> segments = jpegSegments(jpeg, markers);
    qsizetype frame = markers.indexOf(0xC0);
    if (frame < 0)
        frame = markers.indexOf(0xC2);
    if (frame < 0)
        return {};
    const qsizetype at = segments[frame].start;
    // FF Cn, length, precision, then height and width.
    qToBigEndian<quint16>(static_cast<quint16>(height), jpeg.data() + at + 5);
    qToBigEndian<quint16>(static_cast<quint16>(width), jpeg.data() + at + 7);
    return jpeg;
}

// Each name listed here or in hostilePngNames needs its branch in hostileImage, which otherwise
// returns an empty array for it.
QStringList hostileJpegNames()
{
    return {"truncated-after-sof.jpg",    "cut-in-scan.jpg",      "no-end-marker.jpg", "sof-65500x65500.jpg",
            "progressive-2000-scans.jpg", "cmyk-adobe-no-icc.jpg"};
}

QStringList hostilePngNames()
{
    return {"idat-cut-short.png", "ihdr-1x2147483647.png", "iccp-inflates-to-1gib.png", "palette-index-past-plte.png"};
}

QByteArray hostileImage(const QString& name)
{
    if (name == "truncated-after-sof.jpg")
        return truncatedAfterSof();
    if (name == "cut-in-scan.jpg")
        return cutInScan();
    if (name == "no-end-marker.jpg")
        return fourMcuRows().chopped(2);  // every scan whole, only FF D9 missing
    if (name == "sof-65500x65500.jpg")
        return sofGiant();
    if (name == "progressive-2000-scans.jpg")
        return progressiveScans(2000);
    // Nothing is broken afterwards here; the file is used just as the fixture writer makes it.
    if (name == "cmyk-adobe-no-icc.jpg")
        return writeJpeg(JpegKind::CmykAdobe);
    if (name == "idat-cut-short.png")
        return idatCutShort();
    if (name == "ihdr-1x2147483647.png")
        return ihdrTall();
    if (name == "iccp-inflates-to-1gib.png")
        return iccpGiant();
    if (name == "palette-index-past-plte.png")
        return paletteIndexPastPlte();
    // TIFF names are told by their suffix and left to hostileTiff, so this one function serves all
    // three formats.
    if (name.endsWith(".tif"))
        return hostileTiff(name);
    return {};
}

}  // namespace zentyr::test::images
