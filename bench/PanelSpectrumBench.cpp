// Time of making one virtual panel (the three primaries' spectral fits), which every program
// that simulates a display does at start, for the gamuts real displays have; and of one fit of a
// primary just inside the displayable margin, the fit's hardest case.
#include "sim/panel/SpectralLocus.h"
#include "sim/panel/Spectrum.h"
#include "sim/panel/VirtualPanel.h"
#include "tests/panel/GeneratedProfiles.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zentyr::sim;

void BM_CreatePanel(benchmark::State& state, const char* gamut)
{
    const auto profile = PanelProfile::fromBytes(test::matrixTrcProfile(test::displayGamut(gamut)), gamut);
    if (!profile) {
        state.SkipWithError(profile.error().message.c_str());
        return;
    }
    for (auto _ : state) {
        auto panel = VirtualPanel::create(profile.value());
        benchmark::DoNotOptimize(panel);
    }
}
BENCHMARK_CAPTURE(BM_CreatePanel, sRGB, "sRGB/BT.709");
BENCHMARK_CAPTURE(BM_CreatePanel, AdobeRGB, "Adobe RGB (1998)");
BENCHMARK_CAPTURE(BM_CreatePanel, OledDeepBlue, "OLED, deep blue");
BENCHMARK_CAPTURE(BM_CreatePanel, Cool9300K, "cool 9300 K white");

// Green at x 0.08 moved up to just inside the margin next to the 510-520 nm locus, under the
// red band's prior: the farthest the fit has to reshape its band.
void BM_FitAtTheMargin(benchmark::State& state)
{
    const double x = 0.08;
    double y = 0.85;
    while (spectralLocusMargin(x, y) < kDisplayableLocusMargin)
        y -= 0.0005;
    const Xyz target{x / y * 50, 50, (1 - x - y) / y * 50};
    for (auto _ : state) {
        auto fitted = fitPrimarySpectrum(target, primaryShape(0));
        if (!fitted) {
            state.SkipWithError(fitted.error().message.c_str());
            return;
        }
        benchmark::DoNotOptimize(fitted);
    }
}
BENCHMARK(BM_FitAtTheMargin);

}  // namespace

BENCHMARK_MAIN();
