/*
 * Builds TIFF bytes in two ways: sound files through libtiff and damaged ones byte by byte, since
 * a library would refuse to write some of them. For a sound file the kind picks a layout, packed
 * rows go into strips or tiles of a temporary file, and the closed file is read back. Decoding
 * goes through libtiff's own RGBA reader, which gives tests a result to compare with. Failures
 * come back as empty results, and libtiff's messages are silenced.
 */
#include "tests/support/TiffFixtures.h"

#include "tests/support/ImageFixtures.h"

#include <QFile>
#include <QTemporaryFile>

#include <tiffio.h>

#include <algorithm>
#include <cstring>

namespace zentyr::test::images {

namespace {

// The defaults describe 8-bit RGB, which the kinds without a case of their own in layoutOf share;
// those differ in storage, not in samples.
struct Layout {
    uint16_t photometric = PHOTOMETRIC_RGB;
    uint16_t samples = 3;
    uint16_t bits = 8;
    uint16_t extras = 0;
};

Layout layoutOf(TiffKind kind)
{
    switch (kind) {
    case TiffKind::Rgb16Deflate: return {PHOTOMETRIC_RGB, 3, 16};
    case TiffKind::Gray8: return {PHOTOMETRIC_MINISBLACK, 1, 8};
    case TiffKind::Bilevel1: return {PHOTOMETRIC_MINISBLACK, 1, 1};
    case TiffKind::Palette4: return {PHOTOMETRIC_PALETTE, 1, 4};
    case TiffKind::Rgba8: return {PHOTOMETRIC_RGB, 4, 8, 1};
    case TiffKind::Cmyk8: return {PHOTOMETRIC_SEPARATED, 4, 8};
    case TiffKind::Lab8: return {PHOTOMETRIC_CIELAB, 3, 8};
    case TiffKind::Separated3: return {PHOTOMETRIC_SEPARATED, 3, 8};
    case TiffKind::Bits12: return {PHOTOMETRIC_RGB, 3, 12};
    case TiffKind::Bits32: return {PHOTOMETRIC_RGB, 3, 32};
    default: return {};
    }
}

// One row of samples, interleaved, packed at the layout's depth.
std::vector<uint8_t> packedRow(const Layout& layout, int width, int y, int onlySample = -1)
{
    // With onlySample set, the row holds one plane of a planar image instead of interleaved
    // channels.
    const int channels = onlySample >= 0 ? 1 : layout.samples;
    const size_t bits = static_cast<size_t>(width) * channels * layout.bits;
    // Rounded up to whole bytes: five 4-bit samples are 20 bits and take 3 bytes.
    std::vector<uint8_t> row((bits + 7) / 8);
    size_t bit = 0;
    for (int x = 0; x < width; ++x)
        for (int c = 0; c < channels; ++c) {
            const int channel = onlySample >= 0 ? onlySample : c;
            const uint8_t v = sample(x, y, channel, layout.samples);
            if (layout.bits == 8) {
                row[bit / 8] = v;
            } else if (layout.bits == 16) {
                const uint16_t wide = static_cast<uint16_t>(v * 257 + (x % 3));
                std::memcpy(&row[bit / 8], &wide, 2);
            } else if (layout.bits < 8) {
                // Keeps the top bits and fills each byte from its high end. At 4 bits, 200 becomes
                // 12; at bit 0 it is shifted by 4 into the upper half, at bit 4 by 0 into the
                // lower half.
                const unsigned value = v >> (8 - layout.bits);
                row[bit / 8] = static_cast<uint8_t>(row[bit / 8] | (value << (8 - layout.bits - bit % 8)));
            }
            // Depths of 12 and 32 match no branch above, so their rows stay zero.
            bit += layout.bits;
        }
    return row;
}

// Writes one page. The tags come before the pixels because libtiff derives strip, tile and
// scanline sizes from them.
bool writeDirectory(TIFF* tiff, TiffKind kind, const TiffOptions& options, int width, int height)
{
    const Layout layout = layoutOf(kind);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(height));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, layout.samples);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, layout.bits);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, layout.photometric);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    const bool planar = kind == TiffKind::Rgb8Planar;
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, planar ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
    const bool lzw = kind == TiffKind::Rgb8Strips || kind == TiffKind::Rgb8Tiled;
    TIFFSetField(tiff, TIFFTAG_COMPRESSION,
                 lzw                                  ? COMPRESSION_LZW
                     : kind == TiffKind::Rgb16Deflate ? COMPRESSION_ADOBE_DEFLATE
                                                      : COMPRESSION_NONE);
    if (layout.extras) {
        // Associated alpha tells readers that the colours are already multiplied by it.
        const uint16_t kinds[] = {EXTRASAMPLE_ASSOCALPHA};
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, layout.extras, kinds);
    }
    if (layout.bits == 32)
        TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_IEEEFP);
    if (kind == TiffKind::Palette4) {
        uint16_t red[16], green[16], blue[16];
        for (int i = 0; i < 16; ++i) {
            // 15 * 4369 is 65535, so the 16 steps span the full 16-bit range. Red rises, green
            // falls, and blue takes each level once in mixed order: entry 3 gives 21 % 16 = 5. A
            // swapped channel or index therefore shows. The depth must be set before the map, as
            // libtiff takes the map's length from it.
            red[i] = static_cast<uint16_t>(i * 4369);
            green[i] = static_cast<uint16_t>((15 - i) * 4369);
            blue[i] = static_cast<uint16_t>((i * 7 % 16) * 4369);
        }
        TIFFSetField(tiff, TIFFTAG_COLORMAP, red, green, blue);
    }
    if (!options.profile.isEmpty())
        TIFFSetField(tiff, TIFFTAG_ICCPROFILE, static_cast<uint32_t>(options.profile.size()),
                     options.profile.constData());
    if (kind == TiffKind::Rgb8Tiled) {
        constexpr int tile = 16;
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, tile);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, tile);
        std::vector<uint8_t> buffer(static_cast<size_t>(tile * tile * 3));
        for (int ty = 0; ty < height; ty += tile)
            for (int tx = 0; tx < width; tx += tile) {
                // Tiles have their full size even at the right and bottom edges, so the part
                // outside the image must not keep pixels of the tile before.
                std::fill(buffer.begin(), buffer.end(), 0);
                for (int y = ty; y < std::min(height, ty + tile); ++y) {
                    const std::vector<uint8_t> row = packedRow(layout, width, y);
                    // At width 20 the second tile starts at 16 and takes 4 columns. One byte per
                    // sample and three samples make the offset tx * 3.
                    const int columns = std::min(width - tx, tile);
                    std::memcpy(&buffer[static_cast<size_t>((y - ty) * tile * 3)], &row[static_cast<size_t>(tx * 3)],
                                static_cast<size_t>(columns * 3));
                }
                if (TIFFWriteTile(tiff, buffer.data(), static_cast<uint32_t>(tx), static_cast<uint32_t>(ty), 0, 0) < 0)
                    return false;
            }
        // Closes this page; tags set afterwards belong to a new one.
        return TIFFWriteDirectory(tiff) != 0;
    }
    // Few rows per strip make even a small image span several: 10 rows give strips of 4, 4 and 2.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 4);
    // A planar image stores all rows of one sample before the next sample. Otherwise a single pass
    // writes whole pixels.
    for (int s = 0; s < (planar ? layout.samples : 1); ++s)
        for (int y = 0; y < height; ++y) {
            std::vector<uint8_t> row = packedRow(layout, width, y, planar ? s : -1);
            // These depths are written as zeros, in a row of the length libtiff itself expects.
            if (layout.bits == 12 || layout.bits == 32)
                row.assign(static_cast<size_t>(TIFFScanlineSize(tiff)), 0);
            if (TIFFWriteScanline(tiff, row.data(), static_cast<uint32_t>(y), static_cast<uint16_t>(s)) < 0)
                return false;
        }
    return TIFFWriteDirectory(tiff) != 0;
}

// A result other than 0 tells libtiff the message is dealt with, so its global handlers stay
// silent.
int quietHandler(TIFF*, void*, const char*, const char*, va_list) { return 1; }

TIFF* openQuietly(const QByteArray& path, const char* mode)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, quietHandler, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, quietHandler, nullptr);
    TIFF* tiff = TIFFOpenExt(path.constData(), mode, options);
    // The options are needed only for the opening; the handlers stay with the opened file.
    TIFFOpenOptionsFree(options);
    return tiff;
}

}  // namespace

QByteArray writeTiff(TiffKind kind, const TiffOptions& options)
{
    QTemporaryFile file;
    if (!file.open())
        return {};
    const QByteArray path = QFile::encodeName(file.fileName());
    TIFF* tiff = openQuietly(path, "w");
    if (!tiff)
        return {};
    bool written = writeDirectory(tiff, kind, options, options.width, options.height);
    // The second page differs in kind and size, so a reader that takes the wrong page is noticed:
    // beside a 40 x 30 first page it is 43 x 32. It gets default options and so not the first
    // page's profile.
    if (written && options.secondPage)
        written = writeDirectory(tiff, TiffKind::Gray8, {}, options.width + 3, options.height + 2);
    // Closing writes out what libtiff still holds, so it comes before the file is read back.
    TIFFClose(tiff);
    if (!written)
        return {};
    file.seek(0);
    return file.readAll();
}

// Gives three bytes per pixel, rows from the top, with alpha dropped.
std::vector<uint8_t> decodeTiff(const QByteArray& bytes)
{
    QTemporaryFile file;
    // Flushed because libtiff opens the file by its name and would miss bytes still in Qt's
    // buffer.
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return {};
    TIFF* tiff = openQuietly(QFile::encodeName(file.fileName()), "r");
    if (!tiff)
        return {};
    uint32_t width = 0, height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    std::vector<uint32_t> raster(static_cast<size_t>(width) * height);
    std::vector<uint8_t> rgb;
    // The last argument 0 lets libtiff go on after a read error, so damaged data may still yield
    // pixels.
    if (TIFFReadRGBAImageOriented(tiff, width, height, raster.data(), ORIENTATION_TOPLEFT, 0)) {
        rgb.reserve(raster.size() * 3);
        for (uint32_t pixel : raster) {
            rgb.push_back(static_cast<uint8_t>(TIFFGetR(pixel)));
            rgb.push_back(static_cast<uint8_t>(TIFFGetG(pixel)));
            rgb.push_back(static_cast<uint8_t>(TIFFGetB(pixel)));
        }
    }
    TIFFClose(tiff);
    return rgb;
}

namespace {

// A little-endian TIFF of one directory right after the header, its strip data after that.
struct Entry {
    // The type is the TIFF field type: 3 is a 16-bit and 4 a 32-bit unsigned number. The value is
    // the number itself or, where it does not fit, an offset.
    uint16_t tag, type;
    uint32_t count, value;
};

// Nothing is checked here, so entries may contradict each other or the data, which the hostile
// files rely on.
QByteArray rawTiff(std::vector<Entry> entries, const QByteArray& data, bool nextIsItself = false)
{
    // The length is given because the literal holds a zero byte, at which a plain string would
    // end.
    QByteArray file("II*\0", 4);
    auto put16 = [&file](uint16_t v) { file.append(static_cast<char>(v & 0xFF)).append(static_cast<char>(v >> 8)); };
    auto put32 = [&put16](uint32_t v) {
        put16(static_cast<uint16_t>(v & 0xFFFF));
        put16(static_cast<uint16_t>(v >> 16));
    };
    // The first directory starts at byte 8, right after this header.
    put32(8);
    // TIFF wants the entries in ascending tag order, so callers may append theirs anywhere.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
    put16(static_cast<uint16_t>(entries.size()));
    for (const Entry& e : entries) {
        put16(e.tag);
        put16(e.type);
        put32(e.count);
        // A single 16-bit value sits in the first two bytes of the four-byte field, and the rest
        // is padding.
        if (e.type == 3 && e.count == 1) {
            put16(static_cast<uint16_t>(e.value));
            put16(0);
        } else {
            put32(e.value);
        }
    }
    // The offset of the next directory: 0 ends the chain, while 8 leads back to this one and makes
    // it endless.
    put32(nextIsItself ? 8 : 0);
    file.append(data);
    return file;
}

// Gray 8-bit, 16 x 16, one strip at `stripOffset` (0: right after the directory).
std::vector<Entry> grayEntries(uint32_t bits, uint32_t stripOffset)
{
    // Header 8, entry count 2, nine entries of 12 bytes and next offset 4 make 122, where the
    // strip data begins. Adding or removing an entry below changes this sum.
    const uint32_t directoryEnd = 8 + 2 + 12 * 9 + 4;
    // The byte count follows the depth: 256 at 8 bits, 384 at 12.
    return {{256, 3, 1, 16}, {257, 3, 1, 16}, {258, 3, 1, bits},
            {259, 3, 1, 1},  {262, 3, 1, 1},  {273, 4, 1, stripOffset ? stripOffset : directoryEnd},
            {277, 3, 1, 1},  {278, 3, 1, 16}, {279, 4, 1, 16 * 16 * bits / 8}};
}

}  // namespace

// Each name must match a comparison in hostileTiff, which returns empty bytes for a name it does
// not know.
QStringList hostileTiffNames()
{
    return {"strip-offset-past-end.tif", "tile-size-zero.tif",    "ifd-loop.tif",
            "bits-per-sample-12.tif",    "compression-65000.tif", "samples-per-pixel-65535.tif"};
}

QByteArray hostileTiff(const QString& name)
{
    // Enough for 16 bits per pixel; each case cuts off the length it needs.
    const QByteArray pixels(16 * 16 * 2, '\x40');
    // The file is only 122 + 256 = 378 bytes long, so this offset lies far beyond its end.
    if (name == "strip-offset-past-end.tif")
        return rawTiff(grayEntries(8, 0x7FFF0000), pixels.left(256));
    if (name == "tile-size-zero.tif") {
        std::vector<Entry> entries = grayEntries(8, 0);
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [](const Entry& e) { return e.tag == 273 || e.tag == 278 || e.tag == 279; }),
                      entries.end());
        entries.push_back({322, 3, 1, 0});                   // TileWidth
        entries.push_back({323, 3, 1, 0});                   // TileLength
        entries.push_back({324, 4, 1, 8 + 2 + 12 * 9 + 4});  // TileOffsets
        entries.push_back({325, 4, 1, 256});                 // TileByteCounts
        return rawTiff(entries, pixels.left(256));
    }
    if (name == "ifd-loop.tif")
        return rawTiff(grayEntries(8, 0), pixels.left(256), true);
    // The 384 bytes are what 256 samples of 12 bits take, so the depth alone is unusual here.
    if (name == "bits-per-sample-12.tif")
        return rawTiff(grayEntries(12, 0), pixels.left(384));
    // One tag changed: a compression no decoder knows, or samples the strip cannot hold.
    const auto withTag = [&pixels](uint16_t tag, uint32_t value) {
        std::vector<Entry> entries = grayEntries(8, 0);
        for (Entry& e : entries)
            if (e.tag == tag)
                e.value = value;
        return rawTiff(entries, pixels.left(256));
    };
    if (name == "compression-65000.tif")
        return withTag(259, 65000);
    // A strip of 16 x 16 pixels would then need 16776960 bytes, against the 256 it declares and
    // has.
    if (name == "samples-per-pixel-65535.tif")
        return withTag(277, 65535);
    return {};
}

}  // namespace zentyr::test::images
