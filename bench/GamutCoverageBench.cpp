// Time of one coverage computation of sRGB primaries against each reference space, in both
// planes (the profile overview makes four such calls in a row).
#include "common/colour/ColorSpaces.h"
#include "common/colour/GamutCoverage.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

using namespace zentyr::colour;

void coverage(benchmark::State& state, CoveragePlane plane)
{
    std::array<xyYColor, 3> rows;
    GetColorspaceSRGB_xyY(rows);
    const XYZColor red = xyY2XYZ(rows[0]), green = xyY2XYZ(rows[1]), blue = xyY2XYZ(rows[2]);
    const int64_t index = state.range(0);
    int64_t points = 0;
    for (auto _ : state) {
        const CoverageCount count = countCoverage(plane, index, red, green, blue);
        benchmark::DoNotOptimize(count.percent);
        points = count.pointsVisited;
    }
    state.counters["points"] = static_cast<double>(points);
    state.SetItemsProcessed(state.iterations() * points);
}

void BM_CoverageXy(benchmark::State& state) { coverage(state, CoveragePlane::xy); }
void BM_CoverageUv(benchmark::State& state) { coverage(state, CoveragePlane::uv); }

// The widest box the walk accepts: a corner at the ±4 limit (about 6e7 grid points).
void BM_CoverageWidestAcceptedBox(benchmark::State& state)
{
    const XYZColor red = {4, 4, -7}, green = {-4, -4, 9}, blue = {0.15, 0.06, 0.79};
    for (auto _ : state)
        benchmark::DoNotOptimize(countCoverage(CoveragePlane::xy, kSRGB, red, green, blue).pointsVisited);
}

// Arguments: 1 Adobe RGB, 2 sRGB, 3 NTSC, 4 P3.
BENCHMARK(BM_CoverageXy)->DenseRange(kAdobeRGB, kP3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoverageUv)->DenseRange(kAdobeRGB, kP3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoverageWidestAcceptedBox)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
