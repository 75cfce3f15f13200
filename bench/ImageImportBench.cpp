// MPix/s of the image import loading a 24 MP JPEG and PNG into the large picture, in memory
// and file-backed, beside libjpeg-turbo's and libpng's own decode of the same file into one
// memory buffer.
#include "tests/support/ImageFixtures.h"
#include "zentyrcal/proof/import/JpegImport.h"
#include "zentyrcal/proof/import/PngImport.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <jpeglib.h>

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

// memoryOnly 1: in memory; 0 with no memory budget: in the backing file.
LoadTarget targetFor(int64_t memoryOnly, Picture& picture, QString& backing, QByteArray& profile, bool& shown)
{
    ImportLimits limits;
    if (memoryOnly != 1)
        limits.memoryBudget = 0;
    backing = QDir::temp().filePath("ImageImportBench VM");
    return {picture, backing, profile, shown, memoryOnly, limits};
}

void BM_JpegImport(benchmark::State& state)
{
    for (auto _ : state) {
        Picture picture;
        QString backing;
        QByteArray profile;
        bool shown = false;
        LoadTarget target = targetFor(state.range(0), picture, backing, profile, shown);
        JpegReader reader;
        reader.setData(jpegFile());
        if (!loadJpeg(reader, 2, target))
            state.SkipWithError("the JPEG did not load");
    }
    countPixels(state);
    QFile::remove(QDir::temp().filePath("ImageImportBench VM"));
}

void BM_JpegBareDecode(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeJpeg(jpegFile(), JCS_RGB));
    countPixels(state);
}

void BM_PngImport(benchmark::State& state)
{
    for (auto _ : state) {
        Picture picture;
        QString backing;
        QByteArray profile;
        bool shown = false;
        LoadTarget target = targetFor(state.range(0), picture, backing, profile, shown);
        auto reader = std::make_unique<PngReader>();
        const QByteArray& file = pngFile();
        if (!loadPng(
                reader, [&file](PngReader& opening) { return opening.OpenData(file); }, target))
            state.SkipWithError("the PNG did not load");
    }
    countPixels(state);
    QFile::remove(QDir::temp().filePath("ImageImportBench VM"));
}

void BM_PngBareDecode(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(decodePng(pngFile()));
    countPixels(state);
}

}  // namespace

// Argument: 1 in memory, 0 file-backed.
BENCHMARK(BM_JpegImport)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_JpegBareDecode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PngImport)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PngBareDecode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
