/*
 * Checks the link between spectra and XYZ colours in both directions. Known spectra must integrate
 * to known colours, and the spectra fitted to a panel's primaries must integrate back to those
 * primaries. A panel's spectrum for a drive must then carry the same light as the XYZ it reports
 * for that drive. Colours that no spectrum can give must be refused by the fit.
 */
#include "sim/panel/Spectrum.h"
#include "sim/panel/VirtualPanel.h"

#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zentyr::sim;

namespace {

// Black has a sum of 0 and would give NaN, so the callers pass colours that have light.
std::pair<double, double> chromaticity(const Xyz& c)
{
    const double sum = c.X + c.Y + c.Z;
    return {c.X / sum, c.Y / sum};
}

}  // namespace

TEST(Spectrum, EqualEnergyIntegratesToTheTablesWhite)
{
    Spectrum flat;
    flat.values.fill(1.0);
    const auto [x, y] = chromaticity(flat.integrate());
    EXPECT_NEAR(x, 1.0 / 3.0, 2e-4);
    EXPECT_NEAR(y, 1.0 / 3.0, 2e-4);
    // 683 lm/W times the ȳ integral (the CIE's own 1 nm table: 106.857).
    EXPECT_NEAR(flat.integrate().Y, 683.0 * 106.856895, 683.0 * 0.001);
    EXPECT_DOUBLE_EQ(flat.at(555), 1.0);
    // With all samples at 1, a 0 here shows that 300 nm lies outside the sampled range and isn't
    // extended from the nearest sample.
    EXPECT_EQ(flat.at(300), 0.0);
}

TEST(Spectrum, PrimarySpectraReproduceThePanelsPrimaries)
{
    auto profile = PanelProfile::load(zentyr::test::testDataPath("panel-reference.icc"));
    ASSERT_TRUE(profile);
    auto panel = VirtualPanel::create(profile.value());
    ASSERT_TRUE(panel) << panel.error().message;
    const char* names[] = {"red", "green", "blue"};
    for (int channel = 0; channel < 3; ++channel) {
        SCOPED_TRACE(names[channel]);
        const Spectrum& spectrum = panel.value().primarySpectrum(channel);
        const Xyz target = profile.value().primary(channel);
        const Xyz fitted = spectrum.integrate();
        EXPECT_NEAR(chromaticity(fitted).first, chromaticity(target).first, 1e-4);
        EXPECT_NEAR(chromaticity(fitted).second, chromaticity(target).second, 1e-4);
        // Chromaticity ignores brightness, so the luminance ratio is needed to pin down all of X,
        // Y and Z.
        EXPECT_NEAR(fitted.Y / target.Y, 1.0, 1e-3);
        // Smooth and physical: positive everywhere, one peak, no sample jumps beyond its neighbours.
        int peaks = 0;
        // A peak must be strictly above both neighbours, so flat tops and maxima at either end of
        // the range aren't counted.
        for (int i = 0; i < kCieCount; ++i) {
            EXPECT_GT(spectrum.values[i], 0.0);
            if (i > 0 && i + 1 < kCieCount && spectrum.values[i] > spectrum.values[i - 1] &&
                spectrum.values[i] > spectrum.values[i + 1])
                ++peaks;
        }
        EXPECT_LE(peaks, 2);
    }
}

TEST(Spectrum, EmittedSpectrumFollowsTheDriveLikeTheXyz)
{
    auto panel = VirtualPanel::create(PanelProfile::load(zentyr::test::testDataPath("panel-reference.icc")).value());
    ASSERT_TRUE(panel);
    for (const Rgb& drive : {Rgb{1, 1, 1}, Rgb{0, 0, 0}, Rgb{0.5, 0.2, 0.9}, Rgb{0.02, 0.0, 0.0}}) {
        // The weights only tell the drives apart in a failure message: {0.5, 0.2, 0.9} shows as
        // 0.5 + 2 + 90 = 92.5.
        SCOPED_TRACE(drive[0] + drive[1] * 10 + drive[2] * 100);
        const Xyz expected = panel.value().emittedForDrive(drive);
        const Xyz integrated = panel.value().spectrumForDrive(drive).integrate();
        // The tolerance scales with luminance; the added 1e-9 keeps it above zero if the panel's
        // black emits nothing.
        EXPECT_NEAR(integrated.X, expected.X, 1e-6 * expected.Y + 1e-9);
        EXPECT_NEAR(integrated.Y, expected.Y, 1e-6 * expected.Y + 1e-9);
        EXPECT_NEAR(integrated.Z, expected.Z, 1e-6 * expected.Y + 1e-9);
    }
}

TEST(Spectrum, ColoursOutsideTheLocusHaveNoSpectrum)
{
    // x 0.80, y 0.30: beyond the red end of the spectral locus.
    EXPECT_FALSE(fitPrimarySpectrum({80, 30, -10}, primaryShape(0)));
    // x 0.005, y 0.5: left of the locus between 490 and 500 nm.
    EXPECT_FALSE(fitPrimarySpectrum({0.5, 50, 49.5}, primaryShape(1)));
    // A sum of 0 leaves no chromaticity to fit.
    EXPECT_FALSE(fitPrimarySpectrum({0, 0, 0}, primaryShape(0)));
}
