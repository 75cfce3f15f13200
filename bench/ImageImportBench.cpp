// MPix/s of the image import loading a 24 MP JPEG and PNG into the large picture, in memory
// and file-backed, beside libjpeg-turbo's and libpng's own decode of the same file into one
// memory buffer of 8-bit RGB, and each import as a ratio to that decode. And the resident size of a 200 MP picture paged through its backing file
// with the memory budget lowered to 256 MiB, while it is written and read back row by row.
#include "bench/BenchReport.h"
#include "tests/support/ImageFixtures.h"
#include "zentyrcal/proof/import/JpegImport.h"
#include "zentyrcal/proof/import/LargeImage.h"
#include "zentyrcal/proof/import/PngImport.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

using namespace zentyr::proof::import;
using namespace zentyr::test::images;

namespace {

// 24,000,000 pixels, the 24 MP of both test files.
constexpr int kWidth = 6000, kHeight = 4000;

// Encoded on the first call and kept until the process ends. main makes that call, so the encoding
// does not fall into a timed loop, and the reference stays valid for decoders that only point into
// the data.
const QByteArray& jpegFile()
{
    static const QByteArray file = writeJpeg(JpegKind::YCbCr, {.width = kWidth, .height = kHeight});
    return file;
}

const QByteArray& pngFile()
{
    static const QByteArray file = writePng(PngKind::Rgb8, {.width = kWidth, .height = kHeight});
    return file;
}

// The counter is given the megapixels of one iteration, 24. The flag multiplies it by the
// iteration count and divides by the time, so 5 iterations in one second show as 120 MPix/s.
void countPixels(benchmark::State& state)
{
    state.counters["MPix/s"] =
        benchmark::Counter(static_cast<double>(kWidth) * kHeight / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

// Loads once an iteration into a fresh picture: argument 1 in memory, 0 in the backing file
// (no memory budget).
template <typename Load>
void runImport(benchmark::State& state, Load&& load)
{
    const QString backing = QDir::temp().filePath("ImageImportBench VM");
    for (auto _ : state) {
        // The picture and the other locals are made anew in each pass, so nothing a load leaves in
        // them reaches the next one. Making and destroying them is part of the measured time.
        Picture picture;
        QString file = backing;
        QByteArray profile;
        bool shown = false;
        ImportLimits limits;
        // With a budget of 0 no picture fits in memory, which sends argument 0 to the backing
        // file; argument 1 keeps the default limits.
        if (state.range(0) != 1)
            limits.memoryBudget = 0;
        LoadTarget target{picture, file, profile, shown, state.range(0), limits};
        if (!load(target))
            state.SkipWithError("the image did not load");
    }
    countPixels(state);
    QFile::remove(backing);
}

void BM_JpegImport(benchmark::State& state)
{
    // The reader is created and given its data inside the timed loop, as the bare decode also sets
    // up its decompressor each time.
    runImport(state, [](LoadTarget& target) {
        JpegReader reader;
        reader.setData(jpegFile());
        return loadJpeg(reader, 2, target).ok();
    });
}

// libjpeg-turbo alone: the file from memory, RGB rows straight into one buffer.
std::vector<uint8_t> bareJpeg(const QByteArray& file)
{
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    // The error manager has to be in place before the create call, since libjpeg reports errors
    // through it from there on.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    // libjpeg keeps a pointer to these bytes and does not copy them, so `file` must outlive the
    // decode.
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(file.constData()),
                 static_cast<unsigned long>(file.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Belongs between these two calls: reading the header sets a default output colour space, and
    // starting the decompression fixes the choice.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    // The output size is known only once decompression has started. For the test file a row is
    // 6000 * 3 = 18,000 bytes and the whole buffer 72,000,000.
    const size_t stride = static_cast<size_t>(cinfo.output_width) * 3;
    std::vector<uint8_t> pixels(stride * cinfo.output_height);
    // jpeg_read_scanlines advances output_scanline itself, so the loop needs no counter of its
    // own; row 10 is written at byte 180,000.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW line = pixels.data() + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &line, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return pixels;
}

void BM_JpegBareDecode(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareJpeg(jpegFile()));
    countPixels(state);
}

void BM_PngImport(benchmark::State& state)
{
    // Unlike the JPEG loader, this one is given a function that opens the file on a reader, in
    // place of a reader that already has its data.
    runImport(state, [](LoadTarget& target) {
        auto reader = std::make_unique<PngReader>();
        const QByteArray& file = pngFile();
        return loadPng(
                   reader, [&file](PngReader& opening) { return opening.OpenData(file); }, target)
            .ok();
    });
}

// A read position in a file held in memory. The array is not owned and has to outlive the decode.
struct PngBytes {
    const QByteArray* file;
    qsizetype at = 0;
};

// libpng expects exactly `length` bytes or an error. png_error does not return, so the copy is not
// reached when too little is left: at byte 96 of a 100-byte file, a request for 8 finds 4 and ends
// the decode.
void readPngBytes(png_structp png, png_bytep data, size_t length)
{
    auto* bytes = static_cast<PngBytes*>(png_get_io_ptr(png));
    const size_t left = static_cast<size_t>(bytes->file->size() - bytes->at);
    if (length > left)
        png_error(png, "short file");
    std::memcpy(data, bytes->file->constData() + bytes->at, length);
    bytes->at += static_cast<qsizetype>(length);
}

// libpng alone: the file from memory, 8-bit RGB rows straight into one buffer.
std::vector<uint8_t> barePng(const QByteArray& file)
{
    // Without handlers of its own, libpng reports an error by jumping to the setjmp point below.
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    PngBytes bytes{&file};
    std::vector<uint8_t> pixels;
    // Errors from the calls below arrive here. The empty result differs from the pixels of a
    // loaded picture, so sameAsImport then returns false.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return {};
    }
    png_set_read_fn(png, &bytes, readPngBytes);
    png_read_info(png, info);
    // Transformations are requested after the header is read and before png_read_update_info,
    // which applies them to the row layout. Together they bring other formats to three 8-bit
    // samples a pixel, which the stride below relies on.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_strip_alpha(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    const size_t stride = static_cast<size_t>(width) * 3;
    pixels.resize(stride * height);
    for (png_uint_32 y = 0; y < height; ++y)
        png_read_row(png, pixels.data() + stride * y, nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return pixels;
}

void BM_PngBareDecode(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(barePng(pngFile()));
    countPixels(state);
}

// Both decodes give the import's own pixels, so the ratios compare like with like.
bool sameAsImport()
{
    // One target serves both loads, in memory and with the default limits. `whole` reads whatever
    // picture was loaded last, so it may be called only after a load has succeeded; the
    // short-circuit || and the early return see to that.
    Picture picture;
    QString file;
    QByteArray profile;
    bool shown = false;
    LoadTarget target{picture, file, profile, shown, 1, {}};
    JpegReader jpeg;
    jpeg.setData(jpegFile());
    std::vector<uint8_t> all;
    // Puts the rows together without padding, the layout of the bare decodes' buffers, so
    // comparing the vectors checks the size as well as each byte.
    const auto whole = [&] {
        all.clear();
        for (int64_t y = 0; y < picture->height(); ++y) {
            const std::vector<uint8_t> row = picture->rowRGB(y);
            all.insert(all.end(), row.begin(), row.end());
        }
        return all;
    };
    if (!loadJpeg(jpeg, 2, target).ok() || whole() != bareJpeg(jpegFile()))
        return false;
    auto png = std::make_unique<PngReader>();
    if (!loadPng(
             png, [](PngReader& opening) { return opening.OpenData(pngFile()); }, target)
             .ok())
        return false;
    return whole() == barePng(pngFile());
}

// 20,000 * 10,000 pixels at 3 bytes are 600,000,000 bytes of RGB, more than twice the budget of
// 268,435,456, so the picture cannot be held in memory whole within it.
void BM_PagedPictureResident(benchmark::State& state)
{
    constexpr int64_t width = 20000, height = 10000;
    const QString backing = QDir::temp().filePath("ImageImportBench paged VM");
    ImportLimits limits;
    limits.memoryBudget = int64_t{256} << 20;
    double before = 0, peak = 0;
    for (auto _ : state) {
        // Taken before the picture exists, so the difference between the two counters shows what
        // the picture adds to the process.
        before = zentyr::bench::residentBytes();
        peak = before;
        auto made = LargeImage::fileBacked(width, height, kBackingBlockSize, backing, limits);
        if (!made) {
            state.SkipWithError("no backing file");
            break;
        }
        LargeImage& picture = *made.value();
        std::vector<uint8_t> row(static_cast<size_t>(width * 3));
        for (int64_t y = 0; y < height; ++y) {
            // The cast keeps the low 8 bits, so the value repeats every 256 rows: row 300 is
            // filled with 44.
            std::fill(row.begin(), row.end(), static_cast<uint8_t>(y));
            if (!picture.setRowInFormat(y, kImageFormatRGB, row)) {
                state.SkipWithError("a row was refused");
                break;
            }
            // Sampled at rows 0, 256 and so on up to 9984, 40 times in each pass, which keeps the
            // reads of /proc few; a peak between two samples is not seen.
            if (y % 256 == 0)
                peak = std::max(peak, zentyr::bench::residentBytes());
        }
        for (int64_t y = 0; y < height; ++y) {
            benchmark::DoNotOptimize(picture.rowRGB(y));
            if (y % 256 == 0)
                peak = std::max(peak, zentyr::bench::residentBytes());
        }
    }
    // The picture is destroyed at the end of the loop body, so its file is removed only after it
    // is gone.
    QFile::remove(backing);
    // Decimal megabytes: the budget of 256 MiB corresponds to 268.4 here.
    state.counters["resident before MB"] = before / 1e6;
    state.counters["peak resident MB"] = peak / 1e6;
}

}  // namespace

// Argument: 1 in memory, 0 file-backed.
BENCHMARK(BM_JpegImport)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_JpegBareDecode)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PngImport)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PngBareDecode)->Unit(benchmark::kMillisecond)->Iterations(5);
// A single iteration, since the counters keep only the last pass and a second one would start from
// the memory the first had left behind.
BENCHMARK(BM_PagedPictureResident)->Unit(benchmark::kMillisecond)->Iterations(1);

namespace {

// The console report, then each import as a share of its library's own decode.
class RatioReporter : public zentyr::bench::TimingReporter {
public:
    // A run is named like "BM_JpegImport/1/iterations:5". Cutting at "/iterations" leaves
    // "BM_JpegImport/1", the key looked up below; cutting at the first "/" would merge the
    // in-memory and file-backed runs.
    RatioReporter() : TimingReporter("/iterations") {}
    // Called after the last run has been reported, when the inherited maps hold all the times.
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const struct {
            const char* name;
            const char* import;
            const char* bare;
        } pairs[] = {{"JPEG in memory", "BM_JpegImport/1", "BM_JpegBareDecode"},
                     {"JPEG file-backed", "BM_JpegImport/0", "BM_JpegBareDecode"},
                     {"PNG in memory", "BM_PngImport/1", "BM_PngBareDecode"},
                     {"PNG file-backed", "BM_PngImport/0", "BM_PngBareDecode"}};
        for (const auto& pair : pairs) {
            const auto import = m_times.find(pair.import), bare = m_times.find(pair.bare);
            // A benchmark left out by a command-line filter has no time, and its pairs are
            // skipped. The test on the import's time also keeps the division below from a zero.
            if (import == m_times.end() || bare == m_times.end() || import->second <= 0)
                continue;
            // Both times are in milliseconds because the benchmarks are registered with that unit.
            // Speed is the inverse of time: 150 ms for the library and 200 ms for the import give
            // 75 %.
            std::printf("%-17s import %7.1f ms, library alone %7.1f ms: %3.0f %% of the library's speed\n",
                        pair.name, import->second, bare->second, 100 * bare->second / import->second);
        }
        std::printf("load %s\n", zentyr::bench::loadAverage().c_str());
    }
};

}  // namespace

int main(int argc, char** argv)
{
    // The files are written before any timing starts.
    jpegFile();
    pngFile();
    // Checked before the benchmarks run, as a ratio between decodes with different results would
    // mean nothing.
    if (!sameAsImport()) {
        std::fprintf(stderr, "the bare decodes do not give the import's pixels\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
