// Panels of the gamuts real displays have: each profile, made here with lcms2, gives a panel whose
// light matches lcms2's evaluation, with display-like bands where a primary has room inside the
// spectral locus and lines on it.
#include "sim/panel/SpectralLocus.h"
#include "sim/panel/Spectrum.h"
#include "sim/panel/VirtualPanel.h"
#include "tests/sim/panel/GeneratedProfiles.h"
#include "tests/sim/panel/PanelSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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

double xyDistance(const Xyz& a, const Xyz& b)
{
    return std::hypot(chromaticity(a).first - chromaticity(b).first, chromaticity(a).second - chromaticity(b).second);
}

// A primary on the locus is a line: all of its power at one wavelength or two neighbouring ones.
void expectLine(const Spectrum& spectrum)
{
    const auto& v = spectrum.values;
    const int top = static_cast<int>(std::max_element(v.begin(), v.end()) - v.begin());
    const double neighbour = std::max(top > 0 ? v[top - 1] : 0.0, top + 1 < kCieCount ? v[top + 1] : 0.0);
    double total = 0;
    for (double value : v)
        total += value;
    EXPECT_NEAR((v[top] + neighbour) / total, 1.0, 1e-12);
}

}  // namespace

// Every gamut real displays have makes a panel: those whose published primaries lie a hair
// beyond the locus (Display P3's red; BT.2020's three, monochromatic at 630, 532 and 467 nm)
// have them taken onto it, and say so.
TEST(WideGamutPanel, EveryRealGamutMakesAPanelThatEmitsItsProfile)
{
    struct Row {
        const char* gamut;
        std::vector<int> moved;  // channels taken onto the locus
    };
    const Row rows[] = {{"sRGB/BT.709", {}},
                        {"Display P3", {0}},
                        {"Adobe RGB (1998)", {}},
                        {"BT.2020", {0, 1, 2}},
                        {"OLED, deep blue", {}},
                        {"cool 9300 K white", {}},
                        {"quantum dot, between P3 and BT.2020", {0}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.gamut);
        const QByteArray icc = matrixTrcProfile(displayGamut(row.gamut));
        auto profile = PanelProfile::fromBytes(icc, row.gamut);
        ASSERT_TRUE(profile) << profile.error().message;
        auto made = VirtualPanel::create(profile.value());
        ASSERT_TRUE(made) << made.error().message;
        const VirtualPanel& panel = made.value();
        const std::vector<Xyz> byLcms =
            emittedByLcms(icc, {kWhiteDrive, kPrimaryDrives[0], kPrimaryDrives[1], kPrimaryDrives[2]});
        ASSERT_EQ(panel.moveNotes().size(), row.moved.size());
        double moves = 0;
        for (int channel = 0; channel < 3; ++channel) {
            SCOPED_TRACE(kChannelNames[channel]);
            const Xyz emitted = panel.emittedForDrive(kPrimaryDrives[channel]);
            const Xyz& lcms = byLcms[channel + 1];
            expectReproduces(panel.primarySpectrum(channel), emitted);
            const auto moved = std::find(row.moved.begin(), row.moved.end(), channel);
            if (moved == row.moved.end()) {
                expectSameLight(emitted, lcms, 1e-6);
            } else {
                // Onto the locus, by no more than the rounding of published values, at its luminance.
                const double distance = xyDistance(emitted, lcms);
                moves += distance;
                EXPECT_LE(distance, kLocusRoundingDistance);
                EXPECT_NEAR(spectralLocusMargin(chromaticity(emitted).first, chromaticity(emitted).second), 0, 1e-12);
                EXPECT_NEAR(emitted.Y, lcms.Y, 1e-6 * lcms.Y);
                const std::string& note = panel.moveNotes()[size_t(moved - row.moved.begin())];
                char expected[160];
                std::snprintf(expected, sizeof expected,
                              "%s: the %s primary (x %.4f, y %.4f) lies beyond the spectral locus; taken onto it, ",
                              row.gamut, kChannelNames[channel], chromaticity(lcms).first, chromaticity(lcms).second);
                EXPECT_EQ(note.rfind(expected, 0), 0u) << note;
                EXPECT_NEAR(std::stod(note.substr(std::strlen(expected))), distance, 6e-6) << note;
            }
            const double margin = spectralLocusMargin(chromaticity(emitted).first, chromaticity(emitted).second);
            if (margin >= kBandRoom)
                expectDisplayBand(panel.primarySpectrum(channel));
            else if (margin < 1e-12)
                expectLine(panel.primarySpectrum(channel));
        }
        const Xyz white = panel.emittedForDrive(kWhiteDrive);
        if (row.moved.empty()) {
            expectSameLight(white, byLcms[0], 1e-6);
        } else {
            EXPECT_LE(xyDistance(white, byLcms[0]), moves);
            EXPECT_NEAR(white.Y, byLcms[0].Y, 1e-6 * byLcms[0].Y);
        }
        expectReproduces(panel.spectrumForDrive(kWhiteDrive), white);
    }
}

// Towards the locus the band gives way to a line: along the way from D65 to BT.2020's green, the
// share of the power in the strongest two neighbouring wavelengths grows to all of it on the locus.
TEST(WideGamutPanel, ThePrimaryNarrowsToALineAsItNearsTheLocus)
{
    const LocusPoint locus = nearestLocusPoint(0.170, 0.797);
    const double wx = kD65.x, wy = kD65.y;
    double previous = 0;
    for (double along : {0.90, 0.97, 0.99, 0.995, 0.999, 1.0}) {
        SCOPED_TRACE(along);
        const double x = wx + along * (locus.x - wx), y = wy + along * (locus.y - wy);
        const Xyz target{x / y * 60, 60, (1 - x - y) / y * 60};
        const auto fitted = fitPrimarySpectrum(target, primaryShape(1));
        ASSERT_TRUE(fitted) << fitted.error().message;
        expectReproduces(fitted.value(), target);
        const auto& v = fitted.value().values;
        const int top = static_cast<int>(std::max_element(v.begin(), v.end()) - v.begin());
        double total = 0;
        for (double value : v)
            total += value;
        const double lineShare = (v[top] + std::max(v[top - 1], v[top + 1])) / total;
        EXPECT_GE(lineShare, previous);
        previous = lineShare;
        if (spectralLocusMargin(x, y) >= kBandRoom)
            expectDisplayBand(fitted.value());
    }
    EXPECT_NEAR(previous, 1.0, 1e-12);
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

// Every chromaticity from a rounding's width beyond the locus up to twice the band's room inside
// it, under each channel's band: the fit reaches the whole locus all round, not only the gamuts
// above, and what it emits is the target or its nearest locus point.
TEST(WideGamutPanel, EveryPrimaryOnOrNearTheLocusHasASpectrum)
{
    int reached = 0;
    for (int ix = 0; ix <= 75; ++ix) {
        for (int iy = 1; iy <= 85; ++iy) {
            const double x = ix * 0.01, y = iy * 0.01;
            const double margin = spectralLocusMargin(x, y);
            if (margin < -kLocusRoundingDistance || margin > 2 * kBandRoom)
                continue;
            const Xyz target{x / y * 40, 40, (1 - x - y) / y * 40};
            for (int channel = 0; channel < 3; ++channel) {
                SCOPED_TRACE(testing::Message() << kChannelNames[channel] << " at " << x << ", " << y);
                const auto fitted = fitPrimary(target, primaryShape(channel));
                ASSERT_TRUE(fitted) << fitted.error().message;
                const Xyz& emits = fitted.value().primary;
                expectReproduces(fitted.value().spectrum, emits);
                if (margin >= 0) {
                    expectSameLight(emits, target, 1e-12);
                } else {
                    EXPECT_NEAR(xyDistance(emits, target), -margin, 1e-12);
                    EXPECT_NEAR(fitted.value().movedBy, -margin, 1e-12);
                }
                EXPECT_GE(
                    *std::min_element(fitted.value().spectrum.values.begin(), fitted.value().spectrum.values.end()),
                    0.0);
                ++reached;
            }
        }
    }
    EXPECT_GT(reached, 150) << "the sweep covers the locus all round";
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
        {"blue beyond the purple line",
         {"", {0.64, 0.33}, {0.30, 0.60}, {0.30, 0.02}, kD65},
         "the blue primary (x 0.3000, y 0.0200) is outside what a display can emit"},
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

// The made panels of the set, as the sensor sees them: each channel alone follows its own gamma
// on top of its share of the black, the black has its own colour and luminance, and the white is
// the native one asked for.
TEST(WideGamutPanel, EachMadePanelFollowsItsChannelsGammasAndItsBlack)
{
    int tried = 0;
    for (const SetPanel& set : panelSet()) {
        if (!set.made)
            continue;
        ++tried;
        SCOPED_TRACE(set.name);
        const PanelDescription& asked = *set.made;
        auto profile = PanelProfile::fromBytes(displayProfile(asked), set.name);
        ASSERT_TRUE(profile) << profile.error().message;
        auto created = VirtualPanel::create(std::move(profile).value());
        ASSERT_TRUE(created) << created.error().message;
        const VirtualPanel& panel = created.value();

        const Xyz black = panel.emittedForDrive({0, 0, 0});
        if (asked.black) {
            EXPECT_NEAR(chromaticity(black).first, asked.black->colour.x, 2e-3);
            EXPECT_NEAR(chromaticity(black).second, asked.black->colour.y, 2e-3);
            EXPECT_NEAR(black.Y, asked.black->luminance, 0.01 * asked.black->luminance);
        } else {
            EXPECT_EQ(black.Y, 0.0);
        }
        const Xyz white = panel.emittedForDrive(kWhiteDrive);
        EXPECT_NEAR(white.Y, asked.luminance, 1e-3 * asked.luminance);
        // Where a primary was taken onto the locus the white moves with it, by thousandths.
        EXPECT_NEAR(chromaticity(white).first, asked.gamut.white.x, 1.5e-3);
        EXPECT_NEAR(chromaticity(white).second, asked.gamut.white.y, 1.5e-3);

        for (int channel = 0; channel < 3; ++channel) {
            SCOPED_TRACE(kChannelNames[channel]);
            const auto lightAbove = [&](double drive) {
                Rgb alone{0, 0, 0};
                alone[channel] = drive;
                return panel.emittedForDrive(alone).Y - black.Y;
            };
            const double full = lightAbove(1);
            for (double drive : {0.1, 0.5, 0.9}) {
                const double gamma = std::log(lightAbove(drive) / full) / std::log(drive);
                EXPECT_NEAR(gamma, asked.gammas[channel], 2e-3) << "at drive " << drive;
            }
        }
    }
    EXPECT_GT(tried, 0);
}
