#include "zentyrcal/proof/import/JpegImport.h"

#include "zentyrcal/proof/import/ImageSource.h"
#include "zentyrcal/proof/import/ImportResult.h"
#include "zentyrcal/proof/import/PixelConversion.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace zentyr::proof::import {

// libjpeg reports a fatal error by calling error_exit, which jumps back to the guard of the
// call in progress. The guarded functions below hold no C++ object across the jump.
struct JpegReader::State {
    struct Errors {
        jpeg_error_mgr pub;
        std::jmp_buf jump;
        bool tooManyScans = false;
        bool fileEnded = false;   ///< the source ran out and libjpeg went on as if at the end marker
        bool dataMissed = false;  ///< the decoder needed data that was not there
        /// Cut short: decoding went past the file's end. A file that lacks only its end marker
        /// reaches the end too, reading ahead, but its picture is whole.
        bool cutShort() const { return fileEnded && dataMissed; }
    };
    jpeg_decompress_struct cinfo{};
    Errors errors{};
    jpeg_progress_mgr progress{};
    ImageSource source;
    bool created = false;
    bool started = false;
    JSAMPARRAY row = nullptr;
    size_t rowBytes = 0;
    bool invertRows = false;
};

namespace {

using State = JpegReader::State;

[[noreturn]] void jumpOut(j_common_ptr cinfo)
{
    auto* errors = reinterpret_cast<State::Errors*>(cinfo->err);
    std::longjmp(errors->jump, 1);
}

// Messages stay quiet, but a file that ends before its image data does is noted: libjpeg only
// warns of it and decodes the rest of the picture as grey.
void noteWarning(j_common_ptr cinfo, int level)
{
    if (level >= 0)
        return;
    auto* errors = reinterpret_cast<State::Errors*>(cinfo->err);
    if (cinfo->err->msg_code == JWRN_JPEG_EOF)
        errors->fileEnded = true;
    else if (cinfo->err->msg_code == JWRN_HIT_MARKER)
        errors->dataMissed = true;
}

void quietOutput(j_common_ptr) {}

// A progressive file of thousands of tiny scans costs a full pass over the image each.
void limitScans(j_common_ptr cinfo)
{
    if (!cinfo->is_decompressor)
        return;
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kJpegMaxScans) {
        reinterpret_cast<State::Errors*>(cinfo->err)->tooManyScans = true;
        jumpOut(cinfo);
    }
}

bool guardedCreate(State& s)
{
    s.cinfo.err = jpeg_std_error(&s.errors.pub);
    s.errors.pub.error_exit = jumpOut;
    s.errors.pub.emit_message = noteWarning;
    s.errors.pub.output_message = quietOutput;
    if (setjmp(s.errors.jump))
        return false;
    jpeg_create_decompress(&s.cinfo);
    s.cinfo.mem->max_memory_to_use = kJpegMaxWorkingMemory;
    s.progress.progress_monitor = limitScans;
    s.cinfo.progress = &s.progress;
    return true;
}

bool guardedHeader(State& s, std::FILE* stream, bool saveProfile)
{
    if (setjmp(s.errors.jump))
        return false;
    jpeg_stdio_src(&s.cinfo, stream);
    // Only the ICC profile's APP2 markers are kept; XMP and Exif (APP1) are skipped unread.
    jpeg_save_markers(&s.cinfo, JPEG_APP0 + 1, 0);
    jpeg_save_markers(&s.cinfo, JPEG_APP0 + 2, saveProfile ? 0xFFFF : 0);
    jpeg_read_header(&s.cinfo, TRUE);
    return true;
}

bool guardedProfile(State& s, JOCTET** data, unsigned int* length)
{
    if (setjmp(s.errors.jump))
        return false;
    return jpeg_read_icc_profile(&s.cinfo, data, length);
}

bool guardedStart(State& s)
{
    if (setjmp(s.errors.jump))
        return false;
    jpeg_start_decompress(&s.cinfo);
    s.rowBytes = static_cast<size_t>(s.cinfo.output_width) * static_cast<size_t>(s.cinfo.output_components);
    s.row = (*s.cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&s.cinfo), JPOOL_IMAGE,
                                         static_cast<JDIMENSION>(s.rowBytes), 1);
    return true;
}

// 1 when a row came into `target`, 0 at the end, -1 on a decoder failure.
int guardedRow(State& s, JSAMPROW target)
{
    if (setjmp(s.errors.jump))
        return -1;
    if (s.cinfo.output_scanline >= s.cinfo.output_height)
        return 0;
    JSAMPROW rows[1] = {target};
    return static_cast<int>(jpeg_read_scanlines(&s.cinfo, rows, 1));
}

J_COLOR_SPACE outputSpace(int mode)
{
    switch (mode) {
    case kJpegModeRGB: return JCS_RGB;
    case kJpegModeCMYK: return JCS_CMYK;
    case kJpegModeGray: return JCS_GRAYSCALE;
    default: return JCS_UNKNOWN;
    }
}

}  // namespace

JpegReader::JpegReader() : m_state(std::make_unique<State>()) {}

JpegReader::~JpegReader()
{
    if (m_state->created)
        jpeg_destroy_decompress(&m_state->cinfo);
}

void JpegReader::setFile(const QString& path)
{
    m_path = path;
    m_fromBytes = false;
    m_bytes.clear();
}

void JpegReader::setData(QByteArray bytes)
{
    m_bytes = std::move(bytes);
    m_fromBytes = true;
}

void JpegReader::fail()
{
    const bool scans = m_state->errors.tooManyScans;
    m_status = scans ? base::Status(importError(ImportError::Aborted, "more than 500 scans"))
                     : base::Status(importError(ImportError::Corrupt, "the JPEG data is damaged"));
    FinishJPEG();
}

bool JpegReader::begin(bool saveProfile)
{
    FinishJPEG();
    m_status = {};
    m_width = m_height = 0;
    m_colorSpace = 0;
    State& s = *m_state;
    s.errors.tooManyScans = false;
    s.errors.fileEnded = s.errors.dataMissed = false;
    if (!s.created) {
        if (!guardedCreate(s))
            return false;
        s.created = true;
    }
    auto source = m_fromBytes ? ImageSource::fromBytes(m_bytes) : ImageSource::openFile(m_path);
    if (!source) {
        m_status = source.error();
        return false;
    }
    s.source = std::move(source.value());
    if (!guardedHeader(s, s.source.stream(), saveProfile)) {
        m_status = importError(ImportError::NotDecodable, "no JPEG header");
        FinishJPEG();
        return false;
    }
    m_width = s.cinfo.image_width;
    m_height = s.cinfo.image_height;
    m_colorSpace = static_cast<int>(s.cinfo.jpeg_color_space);
    return true;
}

bool JpegReader::ReadHeader() { return begin(false); }

bool JpegReader::InitJPEG(const ImportLimits& limits)
{
    m_profile.clear();
    if (!begin(m_readProfile))
        return false;
    State& s = *m_state;
    if (m_readProfile) {
        JOCTET* data = nullptr;
        unsigned int length = 0;
        if (guardedProfile(s, &data, &length) && data)
            m_profile = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
        std::free(data);
    }
    const J_COLOR_SPACE wanted = outputSpace(m_mode);
    if (wanted != JCS_UNKNOWN)
        s.cinfo.out_color_space = wanted;
    // Adobe's CMYK files store the samples inverted; the rows are delivered with 0 = no ink.
    s.invertRows = s.cinfo.out_color_space == JCS_CMYK && s.cinfo.saw_Adobe_marker;
    if (!pictureBytes(m_width, m_height, limits))
        return true;  // the allocation refuses it; nothing worth decoding
    if (!guardedStart(s)) {
        const bool scans = s.errors.tooManyScans;
        // A progressive or multi-scan file keeps every coefficient of the image while it decodes:
        // above the decoder's working memory that is no room for the image, as for the picture.
        const bool noRoom =
            s.errors.pub.msg_code == JERR_NO_BACKING_STORE || s.errors.pub.msg_code == JERR_OUT_OF_MEMORY;
        fail();
        if (noRoom)
            m_status = importError(ImportError::TooLarge, "the JPEG needs more working memory than it may have");
        else if (!scans)
            m_status = importError(ImportError::NotDecodable, "the JPEG cannot be decoded in this mode");
        return false;
    }
    s.started = true;
    m_width = s.cinfo.output_width;
    m_height = s.cinfo.output_height;
    return true;
}

int JpegReader::LoopJPEG()
{
    State& s = *m_state;
    return s.started ? LoopJPEGInto(s.row[0]) : 1;
}

int JpegReader::LoopJPEGInto(uint8_t* target)
{
    State& s = *m_state;
    if (!s.started || !target)
        return 1;
    const int got = guardedRow(s, target);
    if (got < 0) {
        fail();
        return -1;
    }
    if (got == 0)
        return 1;
    if (s.invertRows) {
        for (size_t k = 0; k < s.rowBytes; ++k)
            target[k] = static_cast<JSAMPLE>(255 - target[k]);
    }
    return 0;
}

void JpegReader::FinishJPEG()
{
    State& s = *m_state;
    if (s.created)
        jpeg_abort_decompress(&s.cinfo);
    s.started = false;
    s.row = nullptr;
    s.rowBytes = 0;
    s.source = ImageSource();
}

bool JpegReader::CutShort() const { return m_state->errors.cutShort(); }

std::span<const uint8_t> JpegReader::PictureData() const
{
    const State& s = *m_state;
    if (!s.row)
        return {};
    return {s.row[0], s.rowBytes};
}

int64_t jpegColorModel(int colorSpace) { return colorSpace >= 1 && colorSpace <= 5 ? colorSpace - 1 : -1; }

bool probeJpeg(JpegReader& reader, JpegInfo& info)
{
    info = JpegInfo{};
    if (!reader.ReadHeader())
        return false;
    info.width = reader.Width();
    info.height = reader.Height();
    info.colorModel = jpegColorModel(reader.ColorSpace());
    reader.FinishJPEG();
    return true;
}

namespace {

// The one RGB row of gray and four-channel files, from the import's memory.
class RowBuffer {
public:
    explicit RowBuffer(ImageMemory& memory) : m_memory(memory) {}
    ~RowBuffer() { m_memory.release(m_block); }
    RowBuffer(const RowBuffer&) = delete;
    RowBuffer& operator=(const RowBuffer&) = delete;
    base::Status make(size_t bytes)
    {
        auto block = m_memory.allocate(bytes);
        if (!block)
            return block.error();
        m_block = block.value();
        m_bytes = bytes;
        return {};
    }
    std::span<uint8_t> bytes() { return {m_block, m_bytes}; }

private:
    ImageMemory& m_memory;
    uint8_t* m_block = nullptr;
    size_t m_bytes = 0;
};

int modeFor(int64_t colorModel)
{
    switch (colorModel) {
    case 0: return kJpegModeGray;
    case 1:
    case 2: return kJpegModeRGB;
    case 3:
    case 4: return kJpegModeCMYK;
    default: return 0;
    }
}

}  // namespace

base::Status loadJpeg(JpegReader& reader, int64_t colorModel, LoadTarget& target)
{
    target.progressShown = false;
    const int mode = modeFor(colorModel);
    if (mode != 0)
        reader.setMode(mode);
    const bool needsBuffer = colorModel == 0 || colorModel == 3 || colorModel == 4;
    reader.setReadProfileData(true);
    if (!reader.InitJPEG(target.limits))
        return reader.status().ok() ? base::Status(importError(ImportError::NotDecodable, "no JPEG")) : reader.status();
    target.profileData = reader.ProfileData();
    const int64_t width = reader.Width(), height = reader.Height();

    RowBuffer buffer(target.limits.memoryOrHeap());
    if (needsBuffer && pictureBytes(width, 1, target.limits)) {
        if (base::Status made = buffer.make(static_cast<size_t>(width) * 3); !made) {
            reader.FinishJPEG();
            return made;
        }
    }
    SliceProgress progress(height, !target.inMemoryOnly(), target.clock, target.window, target.progressShown);
    if (base::Status replaced = replacePicture(target, width, height); !replaced) {
        reader.FinishJPEG();
        return replaced;
    }
    // RGB rows of a picture in memory are decoded where they go, not copied there.
    const bool inPlace =
        (colorModel == 1 || colorModel == 2) && reader.PictureData().size() == static_cast<size_t>(width) * 3;
    auto readRow = [&](int64_t i) -> base::Result<bool> {
        uint8_t* own = inPlace ? target.picture->rowInMemory(i) : nullptr;
        if (own) {
            if (reader.LoopJPEGInto(own) != 0) {
                if (!reader.status())
                    return reader.status().error();
                return false;
            }
            return true;
        }
        if (reader.LoopJPEG() != 0) {  // no row: a decoder failure, or the index passed over
            if (!reader.status())
                return reader.status().error();
            return false;
        }
        const std::span<const uint8_t> row = reader.PictureData();
        base::Status written;
        switch (colorModel) {
        case 0:
            ExpandGrayPixelsToRGBPixels(row, buffer.bytes(), width);
            written = target.picture->setRowInFormat(i, kImageFormatRGB, buffer.bytes());
            break;
        case 1:
        case 2: written = target.picture->setRowInFormat(i, kImageFormatRGB, row); break;
        case 3:
        case 4:
            // libjpeg has already turned YCCK into CMYK in this mode.
            ConvertCMYKPixelsToRGBPixels(row, buffer.bytes(), width);
            written = target.picture->setRowInFormat(i, kImageFormatRGB, buffer.bytes());
            break;
        default: break;
        }
        if (!written)
            return importError(ImportError::Corrupt, written.error().message);
        return true;
    };
    return fillRows(target, progress, height, readRow, [&reader] { reader.FinishJPEG(); });
}

}  // namespace zentyr::proof::import
