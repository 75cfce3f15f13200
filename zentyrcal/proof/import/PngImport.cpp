/*
 * Decodes a PNG through libpng, row by row, into a LargeImage. State holds libpng's structs, the
 * open source and a single row buffer. The order is fixed: open reads signature and header,
 * ApplyOptions sets the transforms and allocates the row, then ReadRowInto takes the rows from 0
 * upward. Header parsing, set-up and row reads run in guarded functions that turn libpng's error
 * jump into false. loadPng runs the whole sequence and gives fillRows a callback that reads one
 * row.
 */
#include "zentyrcal/proof/import/PngImport.h"

#include "zentyrcal/proof/import/ImageSource.h"
#include "zentyrcal/proof/import/ImportResult.h"

#include <png.h>

#include <cstring>

namespace zentyr::proof::import {

// libpng reports a fatal error by jumping to png_jmpbuf; the guarded functions below hold no
// C++ object across the jump.
struct PngReader::State {
    // Not owned. It must outlive this State, whose destructor still frees libpng's blocks through
    // it.
    ImageMemory* memory = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    ImageSource source;
    // Non-null also marks that the layout has been set: ApplyOptions then refuses to run again,
    // and ReadRowInto refuses to run without it.
    png_bytep row = nullptr;
    size_t rowBytes = 0;
    int64_t rowFormat = kImageFormatRGBA;  // RGB for an opaque file read without a filler
    int passes = 1;
    bool gathered = false;
    int64_t nextRow = 0;

    ~State()
    {
        if (png) {
            // The row goes first, since png_free needs the read struct that the next call
            // destroys.
            if (row)
                png_free(png, row);
            png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        }
    }
};

namespace {

using State = PngReader::State;

png_voidp allocateFor(png_structp png, png_alloc_size_t bytes)
{
    auto* memory = static_cast<ImageMemory*>(png_get_mem_ptr(png));
    auto block = memory->allocate(bytes);
    // A refusal becomes null, which png_malloc turns into a libpng error and so into a jump.
    return block ? block.value() : nullptr;
}

void releaseFor(png_structp png, png_voidp block)
{
    static_cast<ImageMemory*>(png_get_mem_ptr(png))->release(static_cast<uint8_t*>(block));
}

// libpng requires its error callback not to return; the jump lands in the guarded function that
// last called setjmp.
[[noreturn]] void jumpOut(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void quiet(png_structp, png_const_charp) {}

bool guardedInfo(State& s)
{
    // Each guarded function sets the jump point anew, because one left by a function that has
    // returned is no longer valid.
    if (setjmp(png_jmpbuf(s.png)))
        return false;
    // The limits have to be in place before png_read_info, which already allocates for the chunks
    // ahead of the image data.
    png_set_chunk_malloc_max(s.png, kPngChunkMallocMax);
    png_set_chunk_cache_max(s.png, kPngChunkCacheMax);
    png_init_io(s.png, s.source.stream());
    // open has consumed the 8 signature bytes, so libpng must start at the first chunk.
    png_set_sig_bytes(s.png, 8);
    png_read_info(s.png, s.info);
    return true;
}

bool guardedOptions(State& s, bool allowDamaged, bool expandGray, double gamma, double screenGamma)
{
    if (setjmp(png_jmpbuf(s.png)))
        return false;
    if (allowDamaged)
        png_set_crc_action(s.png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    // Palette entries become RGB, gray below 8 bits widens to 8 and tRNS becomes alpha; with
    // 16-bit samples scaled down, a sample is one byte.
    png_set_expand(s.png);
    png_set_scale_16(s.png);
    if (expandGray)
        png_set_gray_to_rgb(s.png);
    // An opaque file read in one pass gets no filler only to have it dropped again: its RGB rows
    // go into the picture as they are.
    const int colourType = png_get_color_type(s.png, s.info);
    const bool opaque = !(colourType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(s.png, s.info, PNG_INFO_tRNS);
    // Unexpanded gray would not have three bytes a pixel, and interlaced rows need the four-byte
    // layout that loadBack fills.
    const bool threeBytes = opaque && expandGray && png_get_interlace_type(s.png, s.info) == PNG_INTERLACE_NONE;
    s.rowFormat = threeBytes ? kImageFormatRGB : kImageFormatRGBA;
    if (!threeBytes)
        png_set_filler(s.png, 0xFF, PNG_FILLER_AFTER);
    if (gamma > 0 && screenGamma > 0)
        png_set_gamma(s.png, screenGamma, gamma);
    s.passes = png_set_interlace_handling(s.png);
    // Comes after the transform calls and before png_get_rowbytes, which then reports the
    // transformed row: with gray expanded, a width of 100 gives 300 or 400 bytes.
    png_read_update_info(s.png, s.info);
    s.rowBytes = png_get_rowbytes(s.png, s.info);
    s.row = static_cast<png_bytep>(png_malloc(s.png, s.rowBytes));
    return true;
}

// `row` null: the row is decoded and dropped.
bool guardedRow(State& s, png_bytep row)
{
    if (setjmp(png_jmpbuf(s.png)))
        return false;
    png_read_row(s.png, row, nullptr);
    return true;
}

base::Status corrupt() { return importError(ImportError::Corrupt, "the PNG data is damaged"); }

}  // namespace

PngReader::PngReader(ImageMemory* memory) : m_state(std::make_unique<State>())
{
    m_state->memory = memory ? memory : &ImageMemory::heap();
}

PngReader::~PngReader() = default;

bool PngReader::OpenFile(const QString& path) { return open(false, path, {}); }
bool PngReader::OpenData(QByteArray bytes) { return open(true, {}, std::move(bytes)); }

bool PngReader::open(bool fromBytes, const QString& path, QByteArray bytes)
{
    ImageMemory* memory = m_state->memory;
    // Reopening frees the old State with its libpng structs; the memory and the two option flags
    // carry over.
    m_state = std::make_unique<State>();
    m_state->memory = memory;
    m_opened = false;
    m_width = m_height = 0;
    State& s = *m_state;
    auto source = fromBytes ? ImageSource::fromBytes(std::move(bytes)) : ImageSource::openFile(path);
    if (!source)
        return false;
    s.source = std::move(source.value());
    png_byte signature[8] = {};
    if (std::fread(signature, 1, sizeof signature, s.source.stream()) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0)
        return false;
    s.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, jumpOut, quiet, memory, allocateFor, releaseFor);
    if (!s.png)
        return false;
    s.info = png_create_info_struct(s.png);
    if (!s.info || !guardedInfo(s))
        return false;
    m_width = png_get_image_width(s.png, s.info);
    m_height = png_get_image_height(s.png, s.info);
    // Set last, so after a failed step ApplyOptions and ReadICCProfile refuse and the size stays 0
    // x 0.
    m_opened = true;
    return true;
}

bool PngReader::ApplyOptions(double gamma, double screenGamma)
{
    State& s = *m_state;
    if (!m_opened || s.row)
        return false;
    if (!guardedOptions(s, m_allowDamaged, m_expandGray, gamma, screenGamma))
        return false;
    m_width = png_get_image_width(s.png, s.info);
    m_height = png_get_image_height(s.png, s.info);
    // Refuses other layouts: opaque gray left unexpanded has gray and filler only, so a width of
    // 100 gives 200 bytes, not 400.
    return s.rowBytes == static_cast<size_t>(m_width) * (s.rowFormat == kImageFormatRGB ? 3 : 4);
}

bool PngReader::ReadICCProfile(QByteArray& name, int& compression, QByteArray& profile)
{
    State& s = *m_state;
    if (!m_opened)
        return false;
    png_charp profileName = nullptr;
    int method = 0;
    png_bytep data = nullptr;
    png_uint_32 length = 0;
    if (png_get_iCCP(s.png, s.info, &profileName, &method, &data, &length) != PNG_INFO_iCCP)
        return false;
    // libpng owns the name and data it hands out and frees them with its structs, so both are
    // copied.
    name = QByteArray(profileName);
    compression = method;
    profile = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
    return true;
}

namespace {

// The picture's row as four bytes a pixel, so that a pass adds its pixels to what is there.
void loadBack(const LargeImage& picture, int64_t row, png_bytep rgba, int64_t width)
{
    const std::vector<uint8_t> rgb = picture.rowRGB(row);
    if (rgb.empty())
        return;
    for (int64_t x = 0; x < width; ++x) {
        std::memcpy(rgba + 4 * x, rgb.data() + 3 * x, 3);
        rgba[4 * x + 3] = 0xFF;
    }
}

}  // namespace

// Runs all passes but the last over the full height, because libpng counts a read for every row in
// every pass. A row with pixels in the pass is loaded, merged by libpng and written back; the
// others are read with a null buffer. Of seven passes, 0 to 5 run here and ReadRowInto does 6.
base::Status PngReader::gatherEarlierPasses(LargeImage& picture)
{
    State& s = *m_state;
    for (int pass = 0; pass < s.passes - 1; ++pass) {
        // A narrow picture can miss a pass altogether: pass 1 starts at column 4, so a width of 4
        // has none of its pixels.
        const bool hasColumns = PNG_PASS_COLS(static_cast<png_uint_32>(m_width), pass) != 0;
        for (int64_t y = 0; y < m_height; ++y) {
            const bool inPass = hasColumns && PNG_ROW_IN_INTERLACE_PASS(static_cast<png_uint_32>(y), pass);
            if (inPass)
                loadBack(picture, y, s.row, m_width);
            if (!guardedRow(s, inPass ? s.row : nullptr))
                return corrupt();
            if (inPass) {
                if (base::Status written = picture.setRowInFormat(y, kImageFormatRGBA, {s.row, s.rowBytes}); !written)
                    return importError(ImportError::Corrupt, written.error().message);
            }
        }
    }
    s.gathered = true;
    return {};
}

base::Status PngReader::ReadRowInto(LargeImage& picture, int64_t row)
{
    State& s = *m_state;
    // libpng decodes forwards only, hence the strict order. The width match also keeps a row
    // decoded in place within the picture's own row.
    if (!s.row || picture.width() != m_width || row != s.nextRow || row >= m_height)
        return importError(ImportError::Aborted, "rows out of order or no row layout set");
    const bool interlaced = s.passes > 1;
    if (interlaced && !s.gathered) {
        if (base::Status gathered = gatherEarlierPasses(picture); !gathered)
            return gathered;
    }
    // The last pass adds pixels to odd rows only. Without this load, row 4 would be written with
    // what the buffer still held from row 3.
    if (interlaced)
        loadBack(picture, row, s.row, m_width);
    // RGB rows of a picture in memory are decoded where they go.
    uint8_t* own = s.rowFormat == kImageFormatRGB ? picture.rowInMemory(row) : nullptr;
    if (!guardedRow(s, own ? own : s.row))
        return corrupt();
    // Advanced once libpng has consumed the row, even if the write below fails, so both counts
    // stay in step.
    ++s.nextRow;
    if (own)
        return {};
    if (base::Status written = picture.setRowInFormat(row, s.rowFormat, {s.row, s.rowBytes}); !written)
        return importError(ImportError::Corrupt, written.error().message);
    return {};
}

bool probePng(PngReader& reader, int64_t& width, int64_t& height)
{
    width = height = 0;
    if (!reader.ReadHeader())
        return false;
    width = reader.Width();
    height = reader.Height();
    return true;
}

base::Status loadPng(std::unique_ptr<PngReader>& reader, const std::function<bool(PngReader&)>& open,
                     LoadTarget& target)
{
    target.progressShown = false;
    if (!reader)
        return importError(ImportError::Aborted, "no PNG reader");
    if (!open(*reader))
        return importError(ImportError::NotDecodable, "not a readable PNG");
    // Both flags must be set before ApplyOptions, which passes them to libpng.
    reader->setAllowDamaged(false);
    reader->setExpandGrayToRGB(true);
    if (!reader->ApplyOptions(0.0, -1.0))
        return importError(ImportError::NotDecodable, "the PNG's rows cannot be laid out");
    QByteArray name;
    int compression = 0;
    // ReadICCProfile leaves its outputs alone when there is no profile, so an earlier load's
    // profile would otherwise remain.
    target.profileData.clear();
    reader->ReadICCProfile(name, compression, target.profileData);
    const int64_t width = reader->Width(), height = reader->Height();
    SliceProgress progress(height, !target.inMemoryOnly(), target.clock, target.window, target.progressShown);
    // Waits until the header and row layout have been accepted, so a file refused above leaves the
    // target's picture as it was.
    if (base::Status replaced = replacePicture(target, width, height); !replaced)
        return replaced;
    // The reader is taken from the caller's variable for every row, as the picture is.
    auto readRow = [&](int64_t i) -> base::Result<bool> {
        if (!reader)
            return importError(ImportError::Aborted, "the reader went during the load");
        if (base::Status read = reader->ReadRowInto(*target.picture, i); !read)
            return read.error();
        return true;
    };
    return fillRows(target, progress, height, readRow, [] {});
}

}  // namespace zentyr::proof::import
