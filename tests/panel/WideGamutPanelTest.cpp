// Panels of the gamuts real displays have: each profile, made here with lcms2, gives a panel whose
// light matches lcms2's evaluation and whose spectra are display-like bands.
#include "sim/panel/SpectralLocus.h"
#include "sim/panel/Spectrum.h"
#include "sim/panel/VirtualPanel.h"
#include "tests/panel/GeneratedProfiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace zentyr::sim;
using namespace zentyr::sim::test;

namespace {

const char* const kChannelNames[] = {"red", "green", "blue"};
const Rgb kWhiteDrive{1, 1, 1};
const Rgb kPrimaryDrives[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

std::pair<double, double> chromaticity(const Xyz& c)
{
    const double sum = c.X + c.Y + c.Z;
    return {c.X / sum, c.Y / sum};
}

void expectSameLight(const Xyz& got, const Xyz& expected, double relative)
{
    EXPECT_NEAR(got.X, expected.X, relative * expected.Y);
    EXPECT_NEAR(got.Y, expected.Y, relative * expected.Y);
    EXPECT_NEAR(got.Z, expected.Z, relative * expected.Y);
}

void expectReproduces(const Spectrum& spectrum, const Xyz& target)
{
    const Xyz fitted = spectrum.integrate();
    EXPECT_NEAR(chromaticity(fitted).first, chromaticity(target).first, 1e-4);
    EXPECT_NEAR(chromaticity(fitted).second, chromaticity(target).second, 1e-4);
    EXPECT_NEAR(fitted.Y / target.Y, 1.0, 1e-3);
}

// A display's primary is one band some tens of nanometres wide, as an LCD filter or an OLED
// emitter gives: the run of samples above 1% of the peak around it carries at least 90% of the
// power (filters leak a little elsewhere), and at least three samples reach a tenth of the peak.
void expectDisplayBand(const Spectrum& spectrum)
{
    const auto& v = spectrum.values;
    const int top = static_cast<int>(std::max_element(v.begin(), v.end()) - v.begin());
    const double floor = 0.01 * v[top];
    int first = top, last = top;
    while (first > 0 && v[first - 1] >= floor)
        --first;
    while (last + 1 < kCieCount && v[last + 1] >= floor)
        ++last;
    double band = 0, total = 0;
    int strong = 0;
    for (int i = 0; i < kCieCount; ++i) {
        EXPECT_GE(v[i], 0.0);
        total += v[i];
        if (i >= first && i <= last)
            band += v[i];
        strong += v[i] >= 0.1 * v[top];
    }
    EXPECT_GE(band / total, 0.9);
    EXPECT_GE(strong, 3);
}

}  // namespace

TEST(WideGamutPanel, EachDisplayableGamutMakesAPanelThatEmitsItsProfile)
{
    // Display P3's red (0.680, 0.320) and every BT.2020 primary lie on the locus itself (z of 0,
    // or the monochromatic 630/532/467 nm): no band reaches them, so those panels are refused.
    struct Row {
        const char* gamut;
        const char* refusedPrimary;  // nullptr: the panel is made
    };
    const Row rows[] = {{"sRGB/BT.709", nullptr}, {"Display P3", "red"},        {"Adobe RGB (1998)", nullptr},
                        {"BT.2020", "red"},       {"OLED, deep blue", nullptr}, {"cool 9300 K white", nullptr}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.gamut);
        const QByteArray icc = matrixTrcProfile(displayGamut(row.gamut));
        auto profile = PanelProfile::fromBytes(icc, row.gamut);
        ASSERT_TRUE(profile) << profile.error().message;
        auto panel = VirtualPanel::create(profile.value());
        if (row.refusedPrimary) {
            ASSERT_FALSE(panel);
            EXPECT_EQ(panel.code(), int(SpectrumFitError::NotDisplayable));
            EXPECT_NE(panel.error().message.find(std::string("the ") + row.refusedPrimary + " primary ("),
                      std::string::npos)
                << panel.error().message;
            continue;
        }
        ASSERT_TRUE(panel) << panel.error().message;
        const std::vector<Xyz> byLcms =
            emittedByLcms(icc, {kWhiteDrive, kPrimaryDrives[0], kPrimaryDrives[1], kPrimaryDrives[2]});
        expectSameLight(panel.value().emittedForDrive(kWhiteDrive), byLcms[0], 1e-6);
        expectReproduces(panel.value().spectrumForDrive(kWhiteDrive), byLcms[0]);
        for (int channel = 0; channel < 3; ++channel) {
            SCOPED_TRACE(kChannelNames[channel]);
            expectSameLight(panel.value().emittedForDrive(kPrimaryDrives[channel]), byLcms[channel + 1], 1e-6);
            expectReproduces(panel.value().primarySpectrum(channel), byLcms[channel + 1]);
            expectDisplayBand(panel.value().primarySpectrum(channel));
        }
    }
}

TEST(WideGamutPanel, TheSameProfileGivesTheSameSpectra)
{
    const auto profile = PanelProfile::fromBytes(matrixTrcProfile(displayGamut("OLED, deep blue")), "oled");
    ASSERT_TRUE(profile);
    const auto first = VirtualPanel::create(profile.value());
    const auto second = VirtualPanel::create(profile.value());
    ASSERT_TRUE(first && second);
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_EQ(first.value().primarySpectrum(channel).values, second.value().primarySpectrum(channel).values);
}

// Every chromaticity from the margin up to twice it, under each channel's band: the fit reaches
// the whole displayable region, not only the gamuts above.
TEST(WideGamutPanel, EveryPrimaryInsideTheMarginHasASpectrum)
{
    int reached = 0;
    for (int ix = 0; ix <= 150; ++ix) {
        for (int iy = 1; iy <= 170; ++iy) {
            const double x = ix * 0.005, y = iy * 0.005;
            const double margin = spectralLocusMargin(x, y);
            if (margin < kDisplayableLocusMargin || margin > 2 * kDisplayableLocusMargin)
                continue;
            const Xyz target{x / y * 40, 40, (1 - x - y) / y * 40};
            for (int channel = 0; channel < 3; ++channel) {
                SCOPED_TRACE(testing::Message() << kChannelNames[channel] << " at " << x << ", " << y);
                const auto fitted = fitPrimarySpectrum(target, primaryShape(channel));
                ASSERT_TRUE(fitted) << fitted.error().message;
                expectReproduces(fitted.value(), target);
                EXPECT_GE(*std::min_element(fitted.value().values.begin(), fitted.value().values.end()), 0.0);
                ++reached;
            }
        }
    }
    EXPECT_GT(reached, 300) << "the sweep covers the locus all round";
}

TEST(WideGamutPanel, PrimariesADisplayCannotEmitAreRefusedByName)
{
    struct Row {
        const char* name;
        Gamut gamut;
        const char* message;
    };
    const Row rows[] = {
        {"green beyond the locus",
         {"", {0.64, 0.33}, {0.08, 0.85}, {0.15, 0.06}, kD65},
         "the green primary (x 0.0800, y 0.8500) is outside what a display can emit"},
        {"red below the locus",
         {"", {0.75, 0.10}, {0.30, 0.60}, {0.15, 0.06}, kD65},
         "the red primary (x 0.7500, y 0.1000) is outside what a display can emit"},
        {"blue on the locus",
         {"", {0.64, 0.33}, {0.30, 0.60}, {0.1741, 0.0050}, kD65},
         "the blue primary (x 0.1741, y 0.0050) is outside what a display can emit"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto profile = PanelProfile::fromBytes(matrixTrcProfile(row.gamut), "odd.icc");
        ASSERT_TRUE(profile) << profile.error().message;
        auto panel = VirtualPanel::create(profile.value());
        ASSERT_FALSE(panel);
        EXPECT_EQ(panel.code(), int(SpectrumFitError::NotDisplayable));
        EXPECT_EQ(panel.error().message.rfind(std::string("odd.icc: ") + row.message, 0), 0u) << panel.error().message;
    }
}
