// Time of making one virtual panel (the three primaries' spectral fits), which every program
// that simulates a display does at start, for the gamuts real displays have (wide ones with
// primaries on the spectral locus among them); and of the fit's hardest cases: a primary on the
// locus far from its channel's band, and one just short of the band's room.
#include "sim/panel/SpectralLocus.h"
#include "sim/panel/Spectrum.h"
#include "sim/panel/VirtualPanel.h"
#include "tests/sim/panel/GeneratedProfiles.h"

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
BENCHMARK_CAPTURE(BM_CreatePanel, DisplayP3, "Display P3");
BENCHMARK_CAPTURE(BM_CreatePanel, BT2020, "BT.2020");
BENCHMARK_CAPTURE(BM_CreatePanel, QuantumDot, "quantum dot, between P3 and BT.2020");

// Green at x 0.08 moved down to the 510-520 nm locus, or to just short of the band's room
// inside it, under the red band's prior: the farthest the fit has to reshape its band.
void BM_FitNearTheLocus(benchmark::State& state, double margin)
{
    const double x = 0.08;
    double y = 0.85;
    while (spectralLocusMargin(x, y) < margin)
        y -= 0.0001;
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
BENCHMARK_CAPTURE(BM_FitNearTheLocus, OnIt, 0.0);
BENCHMARK_CAPTURE(BM_FitNearTheLocus, ShortOfTheBandsRoom, kBandRoom * 0.9);
BENCHMARK_CAPTURE(BM_FitNearTheLocus, AtTheBandsRoom, kBandRoom);

}  // namespace

BENCHMARK_MAIN();
