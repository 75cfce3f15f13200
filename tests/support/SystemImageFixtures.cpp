/*
 * Makes test pictures in memory: HEIC files encoded by libheif, HEIC grids whose boxes are put
 * together by hand around such an encoding, and linear DNG files written by libtiff. The quadrant
 * picture feeds the encoder, and the grid builder lifts the configuration box and coded data out
 * of the result. The damaged files start as good ones from the same writers and are then patched
 * or cut. An encoder or file that cannot be had shows as an empty array, so callers should check
 * for that before they use the bytes.
 */
#include "tests/support/SystemImageFixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <libheif/heif.h>
#include <tiffio.h>

#include <algorithm>
#include <vector>

namespace zentyr::test::images {

QImage quadrantImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    // The index adds 1 for the right half and 2 for the lower half. With an odd size the middle
    // goes right or down: at width 5, columns 0 and 1 are left and 2 to 4 are right.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, kQuadrantColours[size_t((y >= height / 2 ? 2 : 0) + (x >= width / 2 ? 1 : 0))]);
    return image;
}

// With `nclx` the file carries a colour profile with BT.709 primaries and the sRGB curve; without
// it the file is untagged. The result is empty when libheif has no HEVC encoder or a step fails.
QByteArray writeHeic(const QImage& source, bool nclx)
{
    if (!heif_have_encoder_for_format(heif_compression_HEVC))
        return {};
    const QImage rgb = source.convertToFormat(QImage::Format_RGB888);
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    heif_image* image = nullptr;
    QByteArray out;
    // The chain stops at the first failure. What was not made by then stays null, which the checks
    // before the releases at the end rely on.
    if (heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code == heif_error_Ok &&
        heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image).code ==
            heif_error_Ok &&
        heif_image_add_plane(image, heif_channel_interleaved, rgb.width(), rgb.height(), 8).code == heif_error_Ok) {
        int stride = 0;
        uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
        // Rows are copied one by one because the two strides may differ: a row of 5 pixels has 15
        // bytes, but QImage pads it to 16.
        for (int y = 0; y < rgb.height(); ++y)
            std::copy_n(rgb.constScanLine(y), size_t(rgb.width()) * 3, plane + ptrdiff_t(y) * stride);
        heif_encoder_set_lossless(encoder, 1);
        // Full chroma resolution keeps the colours apart at the quadrant edges; the usual 4:2:0
        // would blend them there even with a lossless encoder.
        heif_encoder_set_parameter(encoder, "chroma", "444");
        heif_encoding_options* options = heif_encoding_options_alloc();
        heif_color_profile_nclx* profile = nullptr;
        if (nclx) {
            profile = heif_nclx_color_profile_alloc();
            heif_nclx_color_profile_set_color_primaries(profile, heif_color_primaries_ITU_R_BT_709_5);
            heif_nclx_color_profile_set_transfer_characteristics(profile, heif_transfer_characteristic_IEC_61966_2_1);
            // The identity matrix stores the channels as they are, so no conversion to luma and
            // chroma rounds them.
            heif_nclx_color_profile_set_matrix_coefficients(profile, heif_matrix_coefficients_RGB_GBR);
            profile->full_range_flag = 1;
            options->output_nclx_profile = profile;
        } else {
            options->macOS_compatibility_workaround_no_nclx_profile = 1;
        }
        heif_image_handle* handle = nullptr;
        if (heif_context_encode_image(context, image, encoder, options, &handle).code == heif_error_Ok) {
            // The handle is only a reference; the encoded image belongs to the context, which is
            // written next.
            heif_image_handle_release(handle);
            // The lambda captures nothing, so it converts to the C callback that libheif wants,
            // and `out` reaches it through the user data pointer. It appends, so data handed over
            // in pieces also adds up.
            heif_writer writer{1, [](heif_context*, const void* data, size_t size, void* userdata) {
                                   static_cast<QByteArray*>(userdata)->append(static_cast<const char*>(data),
                                                                              qsizetype(size));
                                   return heif_error{heif_error_Ok, heif_suberror_Unspecified, "ok"};
                               }};
            // A failed write may already have appended something; clearing it keeps half a file
            // from passing for a whole one.
            if (heif_context_write(context, &writer, &out).code != heif_error_Ok)
                out.clear();
        }
        // The options only point to the profile, so it is freed on its own and after them.
        heif_encoding_options_free(options);
        if (profile)
            heif_nclx_color_profile_free(profile);
    }
    if (image)
        heif_image_release(image);
    if (encoder)
        heif_encoder_release(encoder);
    heif_context_free(context);
    return out;
}

namespace {

// Writes the lowest `bytes` bytes, highest first: 258 in 4 bytes gives 00 00 01 02. Higher bits
// are dropped without notice, so the value must fit.
void appendBigEndian(QByteArray& out, uint64_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xff));
}

// The size field counts its own 4 bytes and the 4 of the type, so a payload of 8 gives 16. `type`
// must be exactly four characters long.
QByteArray box(const char* type, const QByteArray& payload)
{
    QByteArray out;
    appendBigEndian(out, uint64_t(payload.size()) + 8, 4);
    return out + type + payload;
}

QByteArray fullBox(const char* type, int version, uint32_t flags, const QByteArray& payload)
{
    QByteArray head;
    // The version takes the top byte and the flags the other three: version 2 with flags 1 gives
    // 02 00 00 01.
    appendBigEndian(head, uint64_t(version) << 24 | flags, 4);
    return box(type, head + payload);
}

// The big-endian size at `at`.
qsizetype sizeAt(const QByteArray& bytes, qsizetype at)
{
    uint32_t size = 0;
    // The cast to uint8_t keeps bytes above 0x7f from being sign-extended into the sum. Four bytes
    // must exist from `at` on; the callers see to that.
    for (int i = 0; i < 4; ++i)
        size = size << 8 | uint8_t(bytes[at + i]);
    return qsizetype(size);
}

// Describes one grid file for gridMeta(). The tile's offset and the span are known only once the
// meta box has been measured, so gridFile() fills them in between two passes.
struct GridFile {
    int width = 0, height = 0;  // of the grid and its one tile
    QByteArray hvcC;            // the tile's configuration box
    qsizetype tileOffset = 0, tileLength = 0;
    int hiddenItems = 0, extentsEach = 0;
    qsizetype span = 0;  // each hidden extent's length
};

// The meta box of a 1 x 1 grid over one tile beside hidden items; its size does not depend on
// where the tile's data lies or how long the hidden extents are.
QByteArray gridMeta(const GridFile& grid)
{
    // Item ids run without a gap: 1 is the grid, 2 the tile, and hidden items follow, so 3 of them
    // make 5 items with ids 3 to 5.
    constexpr int kGrid = 1, kTile = 2;
    const int items = 2 + grid.hiddenItems;
    QByteArray gridData;  // version, flags, rows - 1, columns - 1, 16-bit width and height
    // One 4-byte zero covers the first four fields; rows and columns are stored less one, so 0 and
    // 0 mean 1 x 1.
    appendBigEndian(gridData, 0, 4);
    appendBigEndian(gridData, uint64_t(grid.width), 2);
    appendBigEndian(gridData, uint64_t(grid.height), 2);

    QByteArray iloc;  // version 1: 4-byte offsets and lengths, no base offset, no index
    // Each half of the byte is a field width: 4 bytes for offsets, 4 for lengths.
    appendBigEndian(iloc, 0x44, 1);
    appendBigEndian(iloc, 0x00, 1);
    appendBigEndian(iloc, uint64_t(items), 2);
    const auto location = [&iloc](int id, int method, const QList<std::pair<qsizetype, qsizetype>>& extents) {
        appendBigEndian(iloc, uint64_t(id), 2);
        appendBigEndian(iloc, uint64_t(method), 2);
        appendBigEndian(iloc, 0, 2);  // this file
        appendBigEndian(iloc, uint64_t(extents.size()), 2);
        for (const auto& [offset, length] : extents) {
            appendBigEndian(iloc, uint64_t(offset), 4);
            appendBigEndian(iloc, uint64_t(length), 4);
        }
    };
    // Method 1 counts from the start of the idat payload, where the grid's description lies;
    // method 0, used for the others, counts from the start of the file.
    location(kGrid, 1, {{0, gridData.size()}});
    location(kTile, 0, {{grid.tileOffset, grid.tileLength}});
    // Every extent covers the same bytes from offset 0, so the claimed data grows without the file
    // growing: 10 items of 100 extents over a file of 1 MB claim 1000 MB.
    const QList<std::pair<qsizetype, qsizetype>> spanning(grid.extentsEach, {0, grid.span});
    for (int id = kTile + 1; id <= items; ++id)
        location(id, 0, spanning);

    QByteArray entries;
    appendBigEndian(entries, uint64_t(items), 2);
    // A version 2 entry holds the id, a protection index of 0 for none, the four-character type
    // and an empty name with its ending zero.
    const auto entry = [&entries](int id, uint32_t flags, const char* type) {
        QByteArray infe;
        appendBigEndian(infe, uint64_t(id), 2);
        appendBigEndian(infe, 0, 2);
        infe.append(type, 4);
        infe.append('\0');
        entries += fullBox("infe", 2, flags, infe);
    };
    constexpr uint32_t kHidden = 1;
    entry(kGrid, 0, "grid");
    // The tile is hidden too, so that the grid is the only picture the file offers.
    for (int id = kTile; id <= items; ++id)
        entry(id, kHidden, "hvc1");

    QByteArray ispe;
    appendBigEndian(ispe, uint64_t(grid.width), 4);
    appendBigEndian(ispe, uint64_t(grid.height), 4);
    const QByteArray properties = grid.hvcC + fullBox("ispe", 0, 0, ispe);  // indexes 1 and 2
    QByteArray ipma;
    // Version 0 without flags means 16-bit item ids and one byte per association: the top bit
    // marks it essential, the other seven are the property's index, counted from 1. The grid gets
    // only the size; each coded item gets both properties.
    appendBigEndian(ipma, uint64_t(items), 4);
    appendBigEndian(ipma, kGrid, 2);
    appendBigEndian(ipma, 1, 1);
    appendBigEndian(ipma, 2, 1);
    for (int id = kTile; id <= items; ++id) {
        appendBigEndian(ipma, uint64_t(id), 2);
        appendBigEndian(ipma, 2, 1);
        appendBigEndian(ipma, 0x81, 1);  // the configuration, essential
        appendBigEndian(ipma, 2, 1);
    }

    QByteArray handler;
    appendBigEndian(handler, 0, 4);
    handler += "pict";
    // These are the 12 reserved bytes and the ending zero of an empty name.
    handler += QByteArray(13, '\0');
    QByteArray primary;
    appendBigEndian(primary, kGrid, 2);
    // The reference reads: from item 1, one target, item 2.
    QByteArray tiles;  // the grid's one tile
    appendBigEndian(tiles, kGrid, 2);
    appendBigEndian(tiles, 1, 2);
    appendBigEndian(tiles, kTile, 2);
    return fullBox("meta", 0, 0,
                   fullBox("hdlr", 0, 0, handler) + fullBox("pitm", 0, 0, primary) + box("idat", gridData) +
                       fullBox("iloc", 1, 0, iloc) + fullBox("iinf", 0, 0, entries) +
                       box("iprp", box("ipco", properties) + fullBox("ipma", 0, 0, ipma)) +
                       fullBox("iref", 0, 0, box("dimg", tiles)));
}

// A 1 x 1 grid over a tile of that size, libheif's own encoding (untagged: the grid takes no
// colour box from it), whose data begins with `tilePrefix`, beside hidden items of spanning
// extents, padded to `fileBytes` by a 'free' box.
QByteArray gridFile(int width, int height, const QByteArray& tilePrefix, int hiddenItems, int extentsEach,
                    qsizetype fileBytes)
{
    const QByteArray single = writeHeic(quadrantImage(width, height), false);
    // The search finds the type, and a box starts with its size 4 bytes earlier; hence the test
    // against 4 before anything is read there.
    const qsizetype hvcCType = single.indexOf("hvcC"), mdatType = single.indexOf("mdat");
    if (single.isEmpty() || hvcCType < 4 || mdatType < 4)
        return {};
    GridFile grid{.width = width,
                  .height = height,
                  .hvcC = single.mid(hvcCType - 4, sizeAt(single, hvcCType - 4)),
                  .hiddenItems = hiddenItems,
                  .extentsEach = extentsEach};
    // libheif writes the one image's data as its mdat's payload.
    const QByteArray tile = tilePrefix + single.mid(mdatType + 4, sizeAt(single, mdatType - 4) - 8);
    QByteArray brands("heic");
    appendBigEndian(brands, 0, 4);
    brands += "mif1heic";
    const QByteArray ftyp = box("ftyp", brands);
    // This first pass runs with zero offsets and serves only to measure the meta box. The 8 added
    // bytes are the header of the mdat box, which the tile's data follows.
    grid.tileOffset = ftyp.size() + gridMeta(grid).size() + 8;
    grid.tileLength = tile.size();
    const qsizetype used = grid.tileOffset + tile.size();
    // The box's own header takes 8 of the missing bytes: with 1000 used and 5000 wanted, the
    // payload is 3992. A file that is already long enough, or short by 8 bytes or less, gets no
    // padding.
    const QByteArray padding =
        used + 8 < fileBytes ? box("free", QByteArray(fileBytes - used - 8, '\0')) : QByteArray();
    // The span is the whole file's length, and it must be set before the second gridMeta() below
    // writes it into the extents.
    grid.span = used + padding.size();
    return ftyp + gridMeta(grid) + box("mdat", tile) + padding;
}

}  // namespace

QByteArray heicGridBesideSpanningItems(int hiddenItems, int extentsEach, qsizetype fileBytes)
{
    return gridFile(64, 64, {}, hiddenItems, extentsEach, fileBytes);
}

QByteArray heicGridOverTile(int width, int height, const QByteArray& tileDataPrefix)
{
    // No hidden items, and a wanted size of 0 turns the padding off. The prefix counts as part of
    // the tile's data, so the recorded length includes it.
    return gridFile(width, height, tileDataPrefix, 0, 0, 0);
}

QByteArray sequenceParameterSetOf(const QByteArray& heic)
{
    // hvcC: 22 bytes of configuration, the array count, then each array: its NAL unit type
    // (with two flags), the unit count, each unit's 16-bit length and bytes.
    const qsizetype type = heic.indexOf("hvcC");
    if (type < 4)
        return {};
    // The box's own size bounds the walk, so it does not run on into the boxes behind it.
    const qsizetype end = type - 4 + sizeAt(heic, type - 4);
    qsizetype at = type + 4 + 22;
    const int arrays = at < end ? uint8_t(heic[at++]) : 0;
    for (int a = 0; a < arrays && at + 3 <= end; ++a) {
        // The low six bits are the unit type; 33, looked for below, is HEVC's sequence parameter
        // set. The first one found is returned without its length field.
        const int unitType = uint8_t(heic[at]) & 0x3f;
        const int count = uint8_t(heic[at + 1]) << 8 | uint8_t(heic[at + 2]);
        at += 3;
        for (int n = 0; n < count && at + 2 <= end; ++n) {
            const int length = uint8_t(heic[at]) << 8 | uint8_t(heic[at + 1]);
            if (unitType == 33)
                return heic.mid(at + 2, length);
            at += 2 + length;
        }
    }
    return {};
}

// The left half is neutral and the right half reddish; at width 5 the neutral part is columns 0
// and 1.
QByteArray writeLinearDng(int width, int height)
{
    return writeLinearDng(width, height, [width](int x, int) -> std::array<uint16_t, 3> {
        if (x < width / 2)
            return {12000, 12000, 12000};
        return {30000, 9000, 6000};
    });
}

// `samples` is asked once per pixel, row by row, for linear 16-bit values. libtiff writes to a
// path here, so the file goes through a temporary folder that is removed on return.
QByteArray writeLinearDng(int width, int height, const LinearSamples& samples)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("linear.dng");
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tif)
        return {};
    const uint8_t version[4] = {1, 4, 0, 0};
    // The identity matrix takes camera values as XYZ, and the neutral of ones favours no channel,
    // so the samples are easy to follow through a decoder.
    const float matrix[9] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    const float neutral[3] = {1.0f, 1.0f, 1.0f};
    TIFFSetField(tif, TIFFTAG_SUBFILETYPE, 0);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 16);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, 34892);  // LinearRaw
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, height);
    TIFFSetField(tif, TIFFTAG_MAKE, "Zentyr");
    TIFFSetField(tif, TIFFTAG_MODEL, "Test DNG");
    TIFFSetField(tif, TIFFTAG_DNGVERSION, version);
    TIFFSetField(tif, TIFFTAG_UNIQUECAMERAMODEL, "Zentyr Test DNG");
    // These two tags vary in length, so libtiff wants the count before the values.
    TIFFSetField(tif, TIFFTAG_COLORMATRIX1, 9, matrix);
    TIFFSetField(tif, TIFFTAG_ASSHOTNEUTRAL, 3, neutral);
    TIFFSetField(tif, TIFFTAG_CALIBRATIONILLUMINANT1, 21);  // D65
    std::vector<uint16_t> row(size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::array<uint16_t, 3> pixel = samples(x, y);
            std::copy(pixel.begin(), pixel.end(), row.begin() + ptrdiff_t(x) * 3);
        }
        TIFFWriteScanline(tif, row.data(), uint32_t(y), 0);
    }
    // Closing writes out the directory, without which the file is not readable, so it has to come
    // before the file is read back.
    TIFFClose(tif);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each name needs its branch in hostileSystemImage(), which gives an empty array for a name it
// does not know.
QStringList hostileSystemImageNames()
{
    return {"heic-ispe-65536x65536.heic", "heic-cut-in-mdat.heic", "dng-truncated-strip.dng"};
}

QByteArray hostileSystemImage(const QString& name)
{
    if (name == "heic-ispe-65536x65536.heic") {
        QByteArray heic = writeHeic(quadrantImage(64, 48), true);
        // ispe: size, "ispe", version and flags, width, height (big-endian).
        const qsizetype box = heic.indexOf("ispe");
        // `box` is the position of the type, not of the size before it: 4 bytes of type, 4 of
        // version and flags and two 4-byte sizes make the 16 that must be there.
        if (box < 0 || box + 16 > heic.size())
            return {};
        // Big-endian 00 01 00 00 is 65536. The coded picture stays 64 x 48, so the declared size
        // and the data disagree. The length is passed because the bytes contain zeros.
        const char huge[4] = {0, 1, 0, 0};
        heic.replace(box + 8, 4, huge, 4);
        heic.replace(box + 12, 4, huge, 4);
        return heic;
    }
    if (name == "heic-cut-in-mdat.heic") {
        const QByteArray heic = writeHeic(quadrantImage(64, 48), true);
        const qsizetype mdat = heic.indexOf("mdat");
        // Keeps the 4 bytes of the type and 36 of the payload, while the box still declares its
        // full size: with the type at 500, the file ends at 540.
        return mdat < 0 ? QByteArray() : heic.left(mdat + 40);
    }
    if (name == "dng-truncated-strip.dng") {
        const QByteArray dng = writeLinearDng(40, 24);
        return dng.left(dng.size() / 2);
    }
    return {};
}

}  // namespace zentyr::test::images
