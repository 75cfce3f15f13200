/*
 * Writes small JPEG and PNG files from a fixed pixel formula and decodes such files back to plain
 * bytes, so that a test can compare pixels without stored images. sample gives the value of each
 * channel, jpegRow and pngRow arrange the values as the library wants them, and the compress
 * functions encode them. Library errors leave by longjmp, which runs no destructors, so the rows
 * and output buffers belong to the callers of the compress and decompress functions. The public
 * functions turn a failure into an empty result.
 */
#include "tests/support/ImageFixtures.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
#include <png.h>

namespace zentyr::test::images {

// The top left corner is a flat patch: 128 for one to three channels, 0 for four, which means no
// ink in CMYK and full transparency in RGBA. Elsewhere the value varies with position and channel:
// outside the patch, x = 20, y = 10, c = 1 gives 100 + 110 + 67 + 200 % 7 = 281, kept to 8 bits as
// 25.
uint8_t sample(int x, int y, int c, int channels)
{
    if (x < kPatchSize && y < kPatchSize)
        return channels == 4 ? 0 : 128;
    return static_cast<uint8_t>((x * 5 + y * 11 + c * 67 + (x * y) % 7) & 0xFF);
}

namespace {

struct JpegErrors {
    // Must stay the first member: libjpeg holds a pointer to it, and jumpOut casts that pointer
    // back to the whole struct.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return, and its own version ends the process. The jump
// goes back to the setjmp of the function that made the call.
[[noreturn]] void jumpOut(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->jump, 1); }
void quiet(j_common_ptr, int) {}

int channelsOf(JpegKind kind)
{
    switch (kind) {
    case JpegKind::Gray: return 1;
    case JpegKind::TwoComponents: return 2;
    case JpegKind::RgbAsRgb:
    case JpegKind::YCbCr: return 3;
    // The remaining kinds are the CMYK and YCCK ones, with four channels.
    default: return 4;
    }
}

// The fixture's samples as libjpeg is handed them: Adobe files get the inverted CMYK.
std::vector<uint8_t> jpegRow(JpegKind kind, int width, int y)
{
    const int channels = channelsOf(kind);
    const bool inverted = kind == JpegKind::CmykAdobe || kind == JpegKind::YcckAdobe;
    std::vector<uint8_t> row(static_cast<size_t>(width * channels));
    for (int x = 0; x < width; ++x)
        for (int c = 0; c < channels; ++c) {
            const uint8_t v = sample(x, y, c, channels);
            // Adobe files store ink inverted, so a sample of 0, no ink, is handed over as 255.
            row[static_cast<size_t>(x * channels + c)] = inverted ? static_cast<uint8_t>(255 - v) : v;
        }
    return row;
}

bool compressJpeg(JpegKind kind, const JpegOptions& options, unsigned char** out, unsigned long* size,
                  std::vector<std::vector<uint8_t>>& rows)
{
    jpeg_compress_struct cinfo{};
    JpegErrors errors{};
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = jumpOut;
    // Set before the first library call that can fail. The struct was zeroed above, so destroying
    // it is harmless even if creating it was what failed.
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, out, size);
    cinfo.image_width = static_cast<JDIMENSION>(options.width);
    cinfo.image_height = static_cast<JDIMENSION>(options.height);
    cinfo.input_components = channelsOf(kind);
    // The input colour space has to be set before jpeg_set_defaults, which derives the file's
    // colour space and component settings from it.
    switch (kind) {
    case JpegKind::Gray: cinfo.in_color_space = JCS_GRAYSCALE; break;
    case JpegKind::RgbAsRgb:
    case JpegKind::YCbCr: cinfo.in_color_space = JCS_RGB; break;
    case JpegKind::TwoComponents: cinfo.in_color_space = JCS_UNKNOWN; break;
    default: cinfo.in_color_space = JCS_CMYK; break;
    }
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    // The defaults would convert RGB input to YCbCr; this stores the RGB samples themselves.
    if (kind == JpegKind::RgbAsRgb)
        jpeg_set_colorspace(&cinfo, JCS_RGB);
    // The input stays CMYK and libjpeg converts it to YCCK while writing.
    if (kind == JpegKind::YcckAdobe)
        jpeg_set_colorspace(&cinfo, JCS_YCCK);
    // For CMYK the defaults turn the Adobe marker on, so the plain kind has to turn it off after
    // them.
    if (kind == JpegKind::CmykPlain)
        cinfo.write_Adobe_marker = FALSE;
    if (kind == JpegKind::TwoComponents)
        jpeg_set_colorspace(&cinfo, JCS_UNKNOWN);
    // Comes after the colour space calls because the scan script is built from the components
    // chosen there.
    if (options.progressive)
        jpeg_simple_progression(&cinfo);
    // Counted in MCU rows: 1 puts a restart marker after each row, 0 writes none.
    cinfo.restart_in_rows = options.restartRows;
    jpeg_start_compress(&cinfo, TRUE);
    // The profile goes into marker segments, which libjpeg accepts only between the start of
    // compression and the first scanline.
    if (!options.profile.isEmpty())
        jpeg_write_icc_profile(&cinfo, reinterpret_cast<const JOCTET*>(options.profile.constData()),
                               static_cast<unsigned int>(options.profile.size()));
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW line = rows[cinfo.next_scanline].data();
        jpeg_write_scanlines(&cinfo, &line, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

bool decompressJpeg(const QByteArray& file, int outSpace, std::vector<uint8_t>& pixels, bool& adobe)
{
    jpeg_decompress_struct cinfo{};
    JpegErrors errors{};
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = jumpOut;
    // Warnings about damaged data are dropped here. They do not stop the decoding, so a file with
    // such damage can still return pixels.
    errors.pub.emit_message = quiet;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    // libjpeg reads straight from the array's memory, so the file must stay unchanged until
    // decoding ends.
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(file.constData()),
                 static_cast<unsigned long>(file.size()));
    jpeg_read_header(&cinfo, TRUE);
    adobe = cinfo.saw_Adobe_marker;
    // Reading the header picks a default output space, so the caller's choice must come after it
    // and before decompression starts.
    cinfo.out_color_space = static_cast<J_COLOR_SPACE>(outSpace);
    jpeg_start_decompress(&cinfo);
    // The output size and component count are final only once decompression has started.
    const size_t stride = static_cast<size_t>(cinfo.output_width) * static_cast<size_t>(cinfo.output_components);
    pixels.resize(stride * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW line = pixels.data() + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &line, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

}  // namespace

QByteArray writeJpeg(JpegKind kind, const JpegOptions& options)
{
    std::vector<std::vector<uint8_t>> rows;
    for (int y = 0; y < options.height; ++y)
        rows.push_back(jpegRow(kind, options.width, y));
    unsigned char* out = nullptr;
    unsigned long size = 0;
    QByteArray file;
    if (compressJpeg(kind, options, &out, &size, rows))
        file = QByteArray(reinterpret_cast<const char*>(out), static_cast<qsizetype>(size));
    // jpeg_mem_dest allocates its buffer with malloc and leaves it to the caller. The QByteArray
    // above has already taken a copy.
    std::free(out);
    return file;
}

std::vector<uint8_t> decodeJpeg(const QByteArray& file, int outSpace, bool* adobe)
{
    std::vector<uint8_t> pixels;
    bool sawAdobe = false;
    // On failure the result is empty and the caller's adobe flag keeps its earlier value.
    if (!decompressJpeg(file, outSpace, pixels, sawAdobe))
        return {};
    if (adobe)
        *adobe = sawAdobe;
    return pixels;
}

namespace {

// libpng's error handler must not return either; this one jumps to the setjmp of the running
// compress or decompress function.
[[noreturn]] void pngJumpOut(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void pngQuiet(png_structp, png_const_charp) {}

void appendBytes(png_structp png, png_bytep data, size_t length)
{
    static_cast<QByteArray*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
}
// There is nothing to flush in memory, but a null callback would make libpng treat the array as a
// FILE.
void flushNothing(png_structp) {}

struct PngLayout {
    int colorType;
    // Bits per channel, not per pixel: Rgb16 has depth 16 and 3 channels, so 48 bits per pixel.
    int depth;
    int channels;
};

PngLayout layoutOf(PngKind kind)
{
    switch (kind) {
    case PngKind::Gray1: return {PNG_COLOR_TYPE_GRAY, 1, 1};
    case PngKind::Gray2: return {PNG_COLOR_TYPE_GRAY, 2, 1};
    case PngKind::Gray4: return {PNG_COLOR_TYPE_GRAY, 4, 1};
    case PngKind::Gray8: return {PNG_COLOR_TYPE_GRAY, 8, 1};
    case PngKind::Gray16: return {PNG_COLOR_TYPE_GRAY, 16, 1};
    case PngKind::GrayAlpha: return {PNG_COLOR_TYPE_GRAY_ALPHA, 8, 2};
    case PngKind::Palette:
    case PngKind::PaletteTrns: return {PNG_COLOR_TYPE_PALETTE, 8, 1};
    case PngKind::Rgb8: return {PNG_COLOR_TYPE_RGB, 8, 3};
    case PngKind::Rgb16: return {PNG_COLOR_TYPE_RGB, 16, 3};
    case PngKind::Rgba: return {PNG_COLOR_TYPE_RGB_ALPHA, 8, 4};
    }
    return {PNG_COLOR_TYPE_RGB, 8, 3};
}

// One row packed as the file holds it (bit depths below 8 packed, 16 bits big-endian).
std::vector<uint8_t> pngRow(PngKind kind, int width, int y)
{
    const PngLayout layout = layoutOf(kind);
    const int bitsPerPixel = layout.depth * layout.channels;
    // Rounded up to whole bytes: 10 pixels of 1 bit take (10 + 7) / 8 = 2 bytes, with the spare
    // bits left at 0.
    std::vector<uint8_t> row(static_cast<size_t>((width * bitsPerPixel + 7) / 8), 0);
    for (int x = 0; x < width; ++x) {
        for (int c = 0; c < layout.channels; ++c) {
            // The remainder keeps palette indices within the 16 entries that compressPng writes.
            const uint8_t v = kind == PngKind::Palette || kind == PngKind::PaletteTrns
                ? static_cast<uint8_t>(sample(x, y, 0, 1) % 16)
                : sample(x, y, c, layout.channels);
            if (layout.depth == 16) {
                const size_t at = static_cast<size_t>((x * layout.channels + c) * 2);
                row[at] = v;
                // The low byte always differs from the high one, so swapped bytes change the
                // value.
                row[at + 1] = static_cast<uint8_t>(v ^ 0x5A);
            } else if (layout.depth == 8) {
                row[static_cast<size_t>(x * layout.channels + c)] = v;
            } else {
                const int bit = x * layout.depth;
                // The top bits of the sample are kept and the leftmost pixel goes into the highest
                // bits. At depth 2, x = 5 starts at bit 10, which is byte 1 with a shift of 8 - 2
                // - 2 = 4.
                const auto packed = static_cast<uint8_t>(v >> (8 - layout.depth));
                row[static_cast<size_t>(bit / 8)] |= static_cast<uint8_t>(packed << (8 - layout.depth - bit % 8));
            }
        }
    }
    return row;
}

bool compressPng(PngKind kind, const PngOptions& options, QByteArray& file, std::vector<std::vector<uint8_t>>& rows)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngJumpOut, pngQuiet);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Later libpng errors land here, so both structs must already exist for the cleanup.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &file, appendBytes, flushNothing);
    const PngLayout layout = layoutOf(kind);
    png_set_IHDR(png, info, static_cast<png_uint_32>(options.width), static_cast<png_uint_32>(options.height),
                 layout.depth, layout.colorType, options.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    png_byte alpha[16];
    // Entry 15 is (240, 120, 75) with alpha 255 and entry 0 is fully transparent; the alpha steps
    // by 17 to span the whole range.
    for (int i = 0; i < 16; ++i) {
        palette[i] = {static_cast<png_byte>(i * 16), static_cast<png_byte>(255 - i * 9), static_cast<png_byte>(i * 5)};
        alpha[i] = static_cast<png_byte>(i * 17);
    }
    if (layout.colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(png, info, palette, 16);
    if (kind == PngKind::PaletteTrns)
        png_set_tRNS(png, info, alpha, 16, nullptr);
    if (!options.profile.isEmpty())
        png_set_iCCP(png, info, "fixture", PNG_COMPRESSION_TYPE_BASE,
                     reinterpret_cast<png_const_bytep>(options.profile.constData()),
                     static_cast<png_uint_32>(options.profile.size()));
    png_write_info(png, info);
    // Seven passes for Adam7 and one otherwise. Each pass is given all the full rows, and libpng
    // takes the pixels that belong to it.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (auto& row : rows)
            png_write_row(png, row.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

struct ReadBuffer {
    const QByteArray* file;
    // Offset of the next unread byte.
    qsizetype at = 0;
};

void readBytes(png_structp png, png_bytep data, size_t length)
{
    auto* buffer = static_cast<ReadBuffer*>(png_get_io_ptr(png));
    // A truncated file ends in a libpng error, and so in a failed decode, before any byte beyond
    // the array is copied.
    if (buffer->at + static_cast<qsizetype>(length) > buffer->file->size())
        png_error(png, "read past the end");
    std::memcpy(data, buffer->file->constData() + buffer->at, length);
    buffer->at += static_cast<qsizetype>(length);
}

bool decompressPng(const QByteArray& file, std::vector<uint8_t>& rgba, png_uint_32& width, png_uint_32& height)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngJumpOut, pngQuiet);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    ReadBuffer buffer{&file};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &buffer, readBytes);
    png_read_info(png, info);
    // Together these steps bring every layout to four 8-bit channels: palettes, low bit depths and
    // tRNS are expanded, 16 bits scaled to 8, gray spread to RGB, and an opaque fourth byte added
    // where there is no alpha.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    // Has to follow the transformations, so that the row size read below is that of the converted
    // pixels.
    png_read_update_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    const size_t stride = png_get_rowbytes(png, info);
    rgba.assign(stride * height, 0);
    // Each pass fills in more pixels of the same rows, so the buffer must keep its content between
    // passes.
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, rgba.data() + stride * y, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

QByteArray writePng(PngKind kind, const PngOptions& options)
{
    std::vector<std::vector<uint8_t>> rows;
    for (int y = 0; y < options.height; ++y)
        rows.push_back(pngRow(kind, options.width, y));
    QByteArray file;
    // A failure may leave the first part of a file in the array, so an empty one is returned
    // instead.
    if (!compressPng(kind, options, file, rows))
        return {};
    return file;
}

std::vector<uint8_t> decodePng(const QByteArray& file)
{
    std::vector<uint8_t> rgba;
    png_uint_32 width = 0, height = 0;
    if (!decompressPng(file, rgba, width, height))
        return {};
    std::vector<uint8_t> rgb;
    rgb.reserve(static_cast<size_t>(width) * height * 3);
    // The fourth byte is dropped without blending, so a transparent pixel still shows its stored
    // colour.
    for (size_t i = 0; i < rgba.size(); i += 4)
        rgb.insert(rgb.end(), rgba.begin() + static_cast<std::ptrdiff_t>(i),
                   rgba.begin() + static_cast<std::ptrdiff_t>(i + 3));
    return rgb;
}

// The smallest profile is 132 bytes, a 128-byte header and a tag count of 0; smaller sizes are
// raised to that. The space must supply four characters, hence the trailing blank in "RGB ".
QByteArray fakeProfile(const char* space, int size)
{
    QByteArray profile(size < 132 ? 132 : size, '\0');
    auto put32 = [&profile](int at, uint32_t v) {
        // ICC numbers are big-endian, so the highest byte is written first.
        for (int k = 0; k < 4; ++k)
            profile[at + k] = static_cast<char>((v >> (24 - 8 * k)) & 0xFF);
    };
    put32(0, static_cast<uint32_t>(profile.size()));
    put32(8, 0x02100000);  // version 2.1
    std::memcpy(profile.data() + 12, "mntr", 4);
    std::memcpy(profile.data() + 16, space, 4);
    std::memcpy(profile.data() + 20, "XYZ ", 4);
    std::memcpy(profile.data() + 36, "acsp", 4);
    put32(68, 0x0000F6D6);  // the D50 illuminant
    put32(72, 0x00010000);
    put32(76, 0x0000D32D);
    put32(128, 0);  // no tags
    // Bytes past the tag count get a pattern in place of zeros: byte 132 is 132 * 31 + 7 = 4099,
    // stored as 3.
    for (int i = 132; i < profile.size(); ++i)
        profile[i] = static_cast<char>(i * 31 + 7);
    return profile;
}

// Replaces an existing file. A failed open or a short write gives false, while empty input leaves
// an empty file and gives true.
bool writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

}  // namespace zentyr::test::images
