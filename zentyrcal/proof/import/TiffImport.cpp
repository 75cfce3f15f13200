/*
 * Reads a TIFF through libtiff as 8-bit RGBA and fills the target's picture in horizontal bands,
 * so that the pixel buffer beside the picture is one band's. TiffReader wraps one open libtiff
 * handle over an ImageSource stream, and its band reads must stand between ReadRGBMemoryBegin and
 * ReadRGBMemoryEnd. loadTiff opens a new reader, turns away bit depths and compressions that are
 * not handled, lets loadTiffBands do the reading and then takes the colour profile. Along the way
 * BandProgress decides, from the time of the first band, whether progress appears.
 */
#include "zentyrcal/proof/import/TiffImport.h"

#include "platform/system/Clock.h"
#include "zentyrcal/proof/import/ImageSource.h"
#include "zentyrcal/proof/import/ImportResult.h"

#include <tiffio.h>

#include <bit>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace zentyr::proof::import {

// libtiff's packed RGBA words are read as bytes R, G, B, A (format code 2).
static_assert(std::endian::native == std::endian::little);

// libtiff keeps the address of this object as its stream handle and for its messages, so a State
// stays where it was allocated and is replaced whole, not moved.
struct TiffReader::State {
    ImageSource source;
    TIFF* tiff = nullptr;
    TIFFRGBAImage image{};
    bool reading = false;
    QString message;

    ~State()
    {
        // The RGBA reader works on the open handle, so it ends before TIFFClose; `source` is a
        // member and goes after both.
        if (reading)
            TIFFRGBAImageEnd(&image);
        if (tiff)
            TIFFClose(tiff);
    }
};

namespace {

using State = TiffReader::State;

std::FILE* streamOf(thandle_t handle) { return static_cast<State*>(handle)->source.stream(); }

tmsize_t readFrom(thandle_t handle, void* buffer, tmsize_t size)
{
    return static_cast<tmsize_t>(std::fread(buffer, 1, static_cast<size_t>(size), streamOf(handle)));
}

tmsize_t writeNothing(thandle_t, void*, tmsize_t) { return 0; }

toff_t seekIn(thandle_t handle, toff_t offset, int whence)
{
    std::FILE* stream = streamOf(handle);
    // toff_t is unsigned, so an offset above INT64_MAX would turn negative in off_t; it is refused
    // with the -1 that libtiff takes for a failed seek.
    if (offset > static_cast<toff_t>(INT64_MAX) || ::fseeko(stream, static_cast<off_t>(offset), whence) != 0)
        return static_cast<toff_t>(-1);
    return static_cast<toff_t>(::ftello(stream));
}

// The stream belongs to `source`, so TIFFClose must not close it.
int closeNothing(thandle_t) { return 0; }

toff_t sizeOf(thandle_t handle)
{
    std::FILE* stream = streamOf(handle);
    const off_t here = ::ftello(stream);
    ::fseeko(stream, 0, SEEK_END);
    const off_t end = ::ftello(stream);
    ::fseeko(stream, here, SEEK_SET);
    return end < 0 ? 0 : static_cast<toff_t>(end);
}

int mapNothing(thandle_t, void**, toff_t*) { return 0; }
void unmapNothing(thandle_t, void*, toff_t) {}

// Errors and warnings alike are kept, never printed; non-zero keeps libtiff's global handler out.
int keepMessage(TIFF*, void* user, const char* module, const char* format, va_list args)
{
    char text[512];
    // A text longer than 511 bytes is cut. Each message replaces the one before it, so lastMessage
    // gives the latest, be it an error or a warning.
    std::vsnprintf(text, sizeof text, format, args);
    auto* state = static_cast<State*>(user);
    state->message = QString::fromUtf8(module ? module : "") + QStringLiteral(": ") + QString::fromUtf8(text);
    return 1;
}

uint16_t field16(TIFF* tiff, uint32_t tag, uint16_t fallback)
{
    uint16_t value = fallback;
    TIFFGetFieldDefaulted(tiff, tag, &value);
    return value;
}

}  // namespace

TiffReader::TiffReader() : m_state(std::make_unique<State>()) {}
TiffReader::~TiffReader() = default;

bool TiffReader::OpenFile(const QString& path) { return open(false, path, {}); }
bool TiffReader::OpenData(QByteArray bytes) { return open(true, {}, std::move(bytes)); }
bool TiffReader::isOpen() const { return m_state->tiff != nullptr; }

void TiffReader::Close()
{
    // Destroying the old State closes its handle and stream, and a fresh one takes its place so
    // that m_state is not left null. References to the old State dangle from here.
    m_state = std::make_unique<State>();
    m_width = m_height = m_bitsPerSample = m_samplesPerPixel = m_compression = 0;
}

bool TiffReader::open(bool fromBytes, const QString& path, QByteArray bytes)
{
    Close();
    State& s = *m_state;
    auto source = fromBytes ? ImageSource::fromBytes(std::move(bytes)) : ImageSource::openFile(path);
    if (!source)
        return false;
    s.source = std::move(source.value());
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options)
        return false;
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, kTiffMaxSingleAllocation);
    TIFFOpenOptionsSetErrorHandlerExtR(options, keepMessage, &s);
    TIFFOpenOptionsSetWarningHandlerExtR(options, keepMessage, &s);
    // "m": no memory mapping, every read goes through our stream.
    s.tiff = TIFFClientOpenExt("image", "rm", &s, readFrom, writeNothing, seekIn, closeNothing, sizeOf, mapNothing,
                               unmapNothing, options);
    TIFFOpenOptionsFree(options);
    if (!s.tiff)
        return false;
    uint32_t width = 0, height = 0;
    if (!TIFFGetField(s.tiff, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(s.tiff, TIFFTAG_IMAGELENGTH, &height)) {
        Close();
        return false;
    }
    m_width = width;
    m_height = height;
    m_bitsPerSample = field16(s.tiff, TIFFTAG_BITSPERSAMPLE, 1);
    m_samplesPerPixel = field16(s.tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    m_compression = field16(s.tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    return true;
}

TiffInfo TiffReader::info() const
{
    TiffInfo info;
    if (!isOpen())
        return info;
    info.width = m_width;
    info.height = m_height;
    TIFF* tiff = m_state->tiff;
    uint16_t photometric = 0;
    if (!TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric))
        return info;
    uint16_t extras = 0;
    uint16_t* kinds = nullptr;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &extras, &kinds);
    // Extra samples such as alpha are left out of the count: 5 samples with 1 extra are four inks
    // and give true, 5 inks without extras give false.
    info.fourSamples = photometric == PHOTOMETRIC_SEPARATED && m_samplesPerPixel - extras == 4;
    info.lab =
        photometric == PHOTOMETRIC_CIELAB || photometric == PHOTOMETRIC_ICCLAB || photometric == PHOTOMETRIC_ITULAB;
    return info;
}

bool TiffReader::ReadRGBMemoryBegin(QString& error)
{
    State& s = *m_state;
    error.clear();
    if (!s.tiff)
        return false;
    ReadRGBMemoryEnd();
    char reason[1024] = {};
    // The 1 tells libtiff to stop at the first damaged data instead of going on, which is what
    // lets ReadRGBMemoryStep report a failure.
    if (!TIFFRGBAImageOK(s.tiff, reason) || !TIFFRGBAImageBegin(&s.image, s.tiff, 1, reason)) {
        error = QString::fromUtf8(reason);
        return false;
    }
    s.reading = true;
    return true;
}

bool TiffReader::ReadRGBMemoryStep(int64_t firstRow, int64_t rows, uint32_t* band)
{
    State& s = *m_state;
    // With a height of 25, 5 rows from row 20 are accepted and 6 rows from there are refused.
    // `band` must have room for width * rows words, which this method cannot check.
    if (!s.reading || firstRow < 0 || rows <= 0 || firstRow + rows > m_height)
        return false;
    s.image.row_offset = static_cast<int>(firstRow);
    s.image.col_offset = 0;
    return TIFFRGBAImageGet(&s.image, band, static_cast<uint32_t>(m_width), static_cast<uint32_t>(rows)) != 0;
}

void TiffReader::ReadRGBMemoryEnd()
{
    State& s = *m_state;
    // A second call does nothing, so Begin and the failure paths can call this without knowing
    // whether a read is under way.
    if (!s.reading)
        return;
    TIFFRGBAImageEnd(&s.image);
    s.image = {};
    s.reading = false;
}

QByteArray TiffReader::GetColorProfile() const
{
    uint32_t length = 0;
    void* data = nullptr;
    if (!m_state->tiff || !TIFFGetField(m_state->tiff, TIFFTAG_ICCPROFILE, &length, &data) || !data)
        return {};
    // libtiff owns `data` until the file is closed; the QByteArray made here is a copy and
    // outlives the reader.
    return QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(length));
}

QString TiffReader::lastMessage() const { return m_state->message; }

bool probeTiff(const std::function<bool(TiffReader&)>& open, TiffInfo& info)
{
    info = {};
    TiffReader reader;
    if (!open(reader))
        return false;
    info = reader.info();
    reader.Close();
    return true;
}

TiffBands::TiffBands(int64_t height)
{
    // Integer division gives 10 to 19 full bands and a shorter rest. A height of 95 gives 10 bands
    // of 9 rows and 5 final rows; 19 gives 19 bands of 1 row and no rest; 7, below ten, is one
    // band of 7.
    bandRows = height / 10;
    if (bandRows == 0) {
        bandRows = height;
        bandCount = height > 0 ? 1 : 0;
        return;
    }
    bandCount = height / bandRows;
    finalRows = height % bandRows;
}

namespace {

// The decision once, at the start of band 1: shown when the first band's time, times the bands
// (the final one as its fraction), passes 40 ticks. One advance per full band after that.
class BandProgress {
public:
    // m_bands and m_shown are references: the bands must outlive this object, and setting m_shown
    // writes the target's progressShown for the caller to see. In memory-only loads, or without a
    // clock, the calls below do nothing.
    BandProgress(const TiffBands& bands, const LoadTarget& target)
        : m_bands(bands), m_enabled(!target.inMemoryOnly() && target.clock), m_clock(target.clock),
          m_window(target.window), m_shown(target.progressShown)
    {
    }

    void start()
    {
        if (m_enabled)
            m_start = tickCountD(*m_clock);
    }

    base::Status beforeBand(int64_t k)
    {
        // A picture of one band never reaches k = 1, so it shows no progress. With two or more
        // bands bandRows is at least 1, so the fraction below has a divisor.
        if (!m_enabled || k != 1)
            return {};
        const double elapsed = tickCountD(*m_clock) - m_start;
        const double bands = static_cast<double>(m_bands.bandCount);
        const double fraction = static_cast<double>(m_bands.finalRows) / static_cast<double>(m_bands.bandRows);
        // With 95 rows and a first band of 5 ticks this is 5 * 10 + 5 / 9 * 5, rounded to 53, and
        // progress is shown; with 3 ticks it is 32 and is not.
        if (std::round(elapsed * bands + fraction * elapsed) <= kProgressThresholdTicks)
            return {};
        m_shown = true;
        const int64_t count = m_bands.bandCount;
        return onWindow([count](ImportProgress& window) {
            window.SetPreviewVisibility(false, true);
            window.ProgressSetMax(count, -count, 1);
            window.ProgressShow();
            // Counts band 0, which was read before the progress was shown. The full bands from 1
            // on add one each, so 10 bands end at 10.
            window.ProgressIncrementBy(1);
        });
    }

    base::Status afterFullBand()
    {
        if (!m_enabled || !m_shown)
            return {};
        return onWindow([](ImportProgress& window) { window.ProgressIncrementBy(1); });
    }

    base::Status finish()
    {
        if (!m_enabled || !m_shown || m_hidden)
            return {};
        // Set before the call, so when hiding fails and loadTiffBands runs its failure path, it is
        // not tried again.
        m_hidden = true;
        return onWindow([](ImportProgress& window) { window.ProgressHide(); });
    }

private:
    base::Status onWindow(const std::function<void(ImportProgress&)>& call)
    {
        ImportProgress* window = m_window ? m_window() : nullptr;
        if (!window)
            return importError(ImportError::Aborted, "progress is due and no device preview is open");
        call(*window);
        return {};
    }

    const TiffBands& m_bands;
    bool m_enabled;
    const system::Clock* m_clock;
    ProgressWindow m_window;
    bool& m_shown;
    double m_start = 0;
    bool m_hidden = false;
};

base::Status tiffError(TiffError code, std::string message)
{
    return base::Error{static_cast<int>(code), std::move(message)};
}

// The band buffer's rows, bottom-up, into picture rows first .. first + rows - 1.
base::Status storeBand(LargeImage& picture, const uint32_t* band, int64_t first, int64_t rows, int64_t width)
{
    const auto rowBytes = static_cast<size_t>(width) * 4;
    const auto* bytes = reinterpret_cast<const uint8_t*>(band);
    for (int64_t i = 0; i < rows; ++i) {
        // libtiff puts the band's lowest row first: of 3 rows, i = 0 takes stored row 2 and i = 2
        // takes stored row 0.
        const uint8_t* stored = bytes + static_cast<size_t>(rows - 1 - i) * rowBytes;
        if (base::Status set = picture.setRowInFormat(first + i, kImageFormatRGBA, {stored, rowBytes}); !set)
            return importError(ImportError::Corrupt, set.error().message);
    }
    return {};
}

}  // namespace

base::Status loadTiffBands(const std::shared_ptr<TiffReader>& reader, LoadTarget& target)
{
    target.progressShown = false;
    if (!reader || !reader->isOpen())
        return importError(ImportError::Aborted, "no TIFF reader");
    const int64_t width = reader->Width(), height = reader->Height();
    const TiffBands bands(height);
    QString why;
    // Comes before replacePicture, so a TIFF that libtiff cannot convert leaves the old picture in
    // place.
    if (!reader->ReadRGBMemoryBegin(why))
        return tiffError(TiffError::NoBandRead, "libtiff cannot read the image as RGBA: " + why.toStdString());
    if (base::Status replaced = replacePicture(target, width, height); !replaced) {
        reader->ReadRGBMemoryEnd();
        return replaced;
    }
    ImageMemory& memory = target.limits.memoryOrHeap();
    // The picture's allocation bounds width x band rows, so this size cannot overflow.
    auto allocated = memory.allocate(static_cast<size_t>(width) * static_cast<size_t>(bands.bandRows) * 4);
    // One block serves every band, the final one too, as finalRows is smaller than bandRows.
    uint8_t* block = allocated ? allocated.value() : nullptr;
    BandProgress progress(bands, target);
    // `block` is captured by reference: after the normal release it is null, so a failure in
    // hiding the progress does not release the memory twice.
    auto fail = [&](base::Status why) {
        memory.release(block);
        reader->ReadRGBMemoryEnd();
        // A window already gone has nothing left to hide.
        [[maybe_unused]] const base::Status hidden = progress.finish();
        releaseAfterFailure(target);
        return why;
    };
    if (!block)
        return fail(importError(ImportError::TooLarge, "no memory for a band of the TIFF"));
    auto* buffer = reinterpret_cast<uint32_t*>(block);
    auto readBand = [&](int64_t first, int64_t rows) -> base::Status {
        if (!target.picture)
            return importError(ImportError::Aborted, "the picture went during the load");
        if (!reader->ReadRGBMemoryStep(first, rows, buffer))
            return importError(ImportError::Corrupt,
                               "the TIFF data is damaged: " + reader->lastMessage().toStdString());
        return storeBand(*target.picture, buffer, first, rows, width);
    };
    progress.start();
    for (int64_t k = 0; k < bands.bandCount; ++k) {
        if (base::Status decided = progress.beforeBand(k); !decided)
            return fail(decided);
        if (base::Status read = readBand(k * bands.bandRows, bands.bandRows); !read)
            return fail(read);
        if (base::Status advanced = progress.afterFullBand(); !advanced)
            return fail(advanced);
    }
    if (bands.finalRows > 0) {
        if (base::Status read = readBand(bands.bandCount * bands.bandRows, bands.finalRows); !read)
            return fail(read);
    }
    memory.release(block);
    block = nullptr;
    reader->ReadRGBMemoryEnd();
    if (base::Status hidden = progress.finish(); !hidden)
        return fail(hidden);
    if (!target.picture)
        return importError(ImportError::Aborted, "the picture went during the load");
    return {};
}

base::Status loadTiff(std::shared_ptr<TiffReader>& reader, const std::function<bool(TiffReader&)>& open,
                      LoadTarget& target)
{
    // Whoever else holds the old reader keeps it open.
    reader.reset();
    auto opened = std::make_shared<TiffReader>();
    if (!open(*opened))
        return importError(ImportError::NotDecodable, "not a readable TIFF");
    // The caller gets the reader before the checks below, so it stays open to them even when the
    // bit depth or compression is refused.
    reader = opened;
    const int64_t bits = reader->BitsPerSample();
    if (bits > 8 && bits != 16)
        return tiffError(TiffError::UnsupportedBitDepth, std::to_string(bits) + " bits per sample");
    // libtiff opens a file of any compression and fails only at its first strip.
    if (const int64_t scheme = reader->Compression(); !TIFFIsCODECConfigured(static_cast<uint16_t>(scheme)))
        return tiffError(TiffError::UnsupportedCompression,
                         "its compression (scheme " + std::to_string(scheme) + ") is not supported");
    if (base::Status loaded = loadTiffBands(reader, target); !loaded)
        return loaded;
    // Taken only after a full load, so a failed one leaves the earlier profile alone. An image
    // without a profile sets it empty.
    target.profileData = reader->GetColorProfile();
    return {};
}

}  // namespace zentyr::proof::import
