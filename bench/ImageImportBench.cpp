// MPix/s of the image import loading a 24 MP JPEG and PNG into the large picture, in memory
// and file-backed, beside libjpeg-turbo's and libpng's own decode of the same file into one
// memory buffer. And the resident size of a 200 MP picture paged through its backing file
// with the memory budget lowered to 256 MiB, while it is written and read back row by row.
#include "tests/support/ImageFixtures.h"
#include "zentyrcal/proof/import/JpegImport.h"
#include "zentyrcal/proof/import/LargeImage.h"
#include "zentyrcal/proof/import/PngImport.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

using namespace zentyr::proof::import;
using namespace zentyr::test::images;

namespace {

constexpr int kWidth = 6000, kHeight = 4000;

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
        Picture picture;
        QString file = backing;
        QByteArray profile;
        bool shown = false;
        ImportLimits limits;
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
    runImport(state, [](LoadTarget& target) {
        JpegReader reader;
        reader.setData(jpegFile());
        return loadJpeg(reader, 2, target).ok();
    });
}

void BM_JpegBareDecode(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeJpeg(jpegFile(), JCS_RGB));
    countPixels(state);
}

void BM_PngImport(benchmark::State& state)
{
    runImport(state, [](LoadTarget& target) {
        auto reader = std::make_unique<PngReader>();
        const QByteArray& file = pngFile();
        return loadPng(
                   reader, [&file](PngReader& opening) { return opening.OpenData(file); }, target)
            .ok();
    });
}

void BM_PngBareDecode(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(decodePng(pngFile()));
    countPixels(state);
}

// The process's resident bytes now.
double residentBytes()
{
    long pages = 0, resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return 0;
    const int read = std::fscanf(statm, "%ld %ld", &pages, &resident);
    std::fclose(statm);
    return read == 2 ? static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) : 0;
}

void BM_PagedPictureResident(benchmark::State& state)
{
    constexpr int64_t width = 20000, height = 10000;
    const QString backing = QDir::temp().filePath("ImageImportBench paged VM");
    ImportLimits limits;
    limits.memoryBudget = int64_t{256} << 20;
    double before = 0, peak = 0;
    for (auto _ : state) {
        before = residentBytes();
        peak = before;
        auto made = LargeImage::fileBacked(width, height, kBackingBlockSize, backing, limits);
        if (!made) {
            state.SkipWithError("no backing file");
            break;
        }
        LargeImage& picture = *made.value();
        std::vector<uint8_t> row(static_cast<size_t>(width * 3));
        for (int64_t y = 0; y < height; ++y) {
            std::fill(row.begin(), row.end(), static_cast<uint8_t>(y));
            if (!picture.setRowInFormat(y, kImageFormatRGB, row)) {
                state.SkipWithError("a row was refused");
                break;
            }
            if (y % 256 == 0)
                peak = std::max(peak, residentBytes());
        }
        for (int64_t y = 0; y < height; ++y) {
            benchmark::DoNotOptimize(picture.rowRGB(y));
            if (y % 256 == 0)
                peak = std::max(peak, residentBytes());
        }
    }
    QFile::remove(backing);
    state.counters["resident before MB"] = before / 1e6;
    state.counters["peak resident MB"] = peak / 1e6;
}

}  // namespace

// Argument: 1 in memory, 0 file-backed.
BENCHMARK(BM_JpegImport)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_JpegBareDecode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PngImport)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PngBareDecode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PagedPictureResident)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    // The files are written before any timing starts.
    jpegFile();
    pngFile();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
