#include "sim/panel/VirtualPanel.h"

#include "tests/sim/panel/GeneratedProfiles.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zentyr::sim;

namespace {

// A clock the test moves by hand.
struct ManualClock {
    std::shared_ptr<double> now = std::make_shared<double>(100.0);
    SimClock clock() const
    {
        auto shared = now;
        return [shared] { return *shared; };
    }
};

VirtualPanel makePanel(const ManualClock& time, uint64_t seed = 7, Rgb interaction = {0, 0, 0})
{
    auto profile = PanelProfile::load(zentyr::test::testDataPath("panel-reference.icc"));
    return VirtualPanel::create(profile.value(), {interaction, seed, time.clock()}).value();
}

double whiteX(const Xyz& c) { return c.X / (c.X + c.Y + c.Z); }

}  // namespace

TEST(PanelControls, DefaultsLeaveThePanelAsProfiled)
{
    ManualClock time;
    VirtualPanel panel = makePanel(time);
    for (const Rgb& drive : {Rgb{1, 1, 1}, Rgb{0, 0, 0}, Rgb{0.3, 0.6, 0.1}}) {
        const Xyz expected = panel.profile().emitted(drive);
        const Xyz emitted = panel.emittedForDrive(drive);
        EXPECT_DOUBLE_EQ(emitted.X, expected.X);
        EXPECT_DOUBLE_EQ(emitted.Y, expected.Y);
        EXPECT_DOUBLE_EQ(emitted.Z, expected.Z);
    }
    EXPECT_FALSE(panel.controls().settling());
}

TEST(PanelControls, EachControlChangesTheLightPlausibly)
{
    ManualClock time;
    const VirtualPanel reference = makePanel(time);
    const Xyz white = reference.emittedForDrive({1, 1, 1});
    const Xyz black = reference.emittedForDrive({0, 0, 0});
    const Xyz gray = reference.emittedForDrive({0.5, 0.5, 0.5});
    struct Row {
        const char* name;
        std::function<void(PanelControls&)> turn;
        std::function<void(const Xyz& white, const Xyz& black, const Xyz& gray)> check;
    } rows[] = {
        {"brightness down dims white and black alike", [](PanelControls& c) { c.setBrightness(50); },
         [&](const Xyz& w, const Xyz& b, const Xyz&) {
             EXPECT_NEAR(w.Y / white.Y, 0.55, 1e-9);
             EXPECT_NEAR(b.Y / black.Y, 0.55, 1e-9);
             EXPECT_NEAR(whiteX(w), whiteX(white), 1e-12);
         }},
        {"contrast up brightens the middle, white stays clipped", [](PanelControls& c) { c.setContrast(75); },
         [&](const Xyz& w, const Xyz& b, const Xyz& g) {
             EXPECT_NEAR(w.Y, white.Y, 1e-9);
             EXPECT_NEAR(b.Y, black.Y, 1e-12);
             EXPECT_GT(g.Y, gray.Y * 1.5);
         }},
        {"blue gain down warms the white",
         [](PanelControls& c) {
             c.setGains({100, 100, 60});
         },
         [&](const Xyz& w, const Xyz&, const Xyz&) {
             EXPECT_LT(w.Z, white.Z * 0.5);
             EXPECT_GT(whiteX(w), whiteX(white) + 0.02);
         }},
        {"the Cool preset lowers red and green", [](PanelControls& c) { EXPECT_TRUE(c.applyPreset("cool")); },
         [&](const Xyz& w, const Xyz&, const Xyz&) { EXPECT_LT(whiteX(w), whiteX(white)); }},
        {"an unknown preset changes nothing", [](PanelControls& c) { EXPECT_FALSE(c.applyPreset("Sunset")); },
         [&](const Xyz& w, const Xyz&, const Xyz&) { EXPECT_DOUBLE_EQ(w.Y, white.Y); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        VirtualPanel panel = makePanel(time);
        row.turn(panel.controls());
        *time.now += 600;  // long settled
        row.check(panel.emittedForDrive({1, 1, 1}), panel.emittedForDrive({0, 0, 0}),
                  panel.emittedForDrive({0.5, 0.5, 0.5}));
    }
}

TEST(PanelControls, LightSettlesAfterAChangeAsTheSeedSays)
{
    ManualClock time;
    VirtualPanel first = makePanel(time, 42);
    VirtualPanel same = makePanel(time, 42);
    VirtualPanel other = makePanel(time, 43);
    for (VirtualPanel* panel : {&first, &same, &other})
        panel->controls().setBrightness(30);
    const double settled = first.profile().emitted({1, 1, 1}).Y * (0.1 + 0.9 * 0.3);

    const double justAfter = first.emittedForDrive({1, 1, 1}).Y;
    EXPECT_TRUE(first.controls().settling());
    EXPECT_GT(std::fabs(justAfter / settled - 1.0), 1e-4);
    EXPECT_DOUBLE_EQ(same.emittedForDrive({1, 1, 1}).Y, justAfter);
    EXPECT_NE(other.emittedForDrive({1, 1, 1}).Y, justAfter);

    *time.now += 1.0;
    const double later = first.emittedForDrive({1, 1, 1}).Y;
    EXPECT_LT(std::fabs(later - settled), std::fabs(justAfter - settled));
    // Settled is a matter of how closely: a finer bound holds the light longer.
    *time.now += 40.0;
    EXPECT_FALSE(first.controls().settling());
    EXPECT_TRUE(first.controls().settling(1e-16));
    *time.now += 80.0;
    EXPECT_NEAR(first.emittedForDrive({1, 1, 1}).Y / settled, 1.0, 1e-9);
    EXPECT_FALSE(first.controls().settling());
}

TEST(PanelControls, ChannelInteractionSagsMixedColours)
{
    ManualClock time;
    VirtualPanel independent = makePanel(time, 1, {0, 0, 0});
    VirtualPanel coupled = makePanel(time, 1, {0.02, 0.02, 0.02});
    // Nothing driven: nothing sags, not even the black.
    EXPECT_DOUBLE_EQ(coupled.emittedForDrive({0, 0, 0}).Y, independent.emittedForDrive({0, 0, 0}).Y);
    // Red alone keeps its own light; only the black under green and blue sags, by half the coefficient.
    const Xyz red = coupled.emittedForDrive({1, 0, 0});
    const Xyz redAlone = independent.emittedForDrive({1, 0, 0});
    const Xyz blackOfOthers = {0,
                               independent.emittedForDrive({0, 0, 0}).Y -
                                   independent.profile().channelResponse(0, 0) * independent.profile().primary(0).Y,
                               0};
    EXPECT_NEAR(redAlone.Y - red.Y, 0.01 * blackOfOthers.Y, 1e-9);
    const Xyz white = coupled.emittedForDrive({1, 1, 1});
    EXPECT_NEAR(white.Y / independent.emittedForDrive({1, 1, 1}).Y, 0.98, 1e-9);
}

// Each channel has its own loss: with both others at full it gives its share less, with one of
// them half that, alone all of its light. A panel without black, so that a channel driven alone
// is its primary and nothing else.
TEST(PanelControls, EachChannelLosesItsOwnShareWithTheOthersOn)
{
    using zentyr::sim::test::displayGamut;
    using zentyr::sim::test::matrixTrcProfile;
    ManualClock time;
    const Rgb lost{0.02, 0.03, 0.04};
    auto profile = PanelProfile::fromBytes(matrixTrcProfile(displayGamut("sRGB/BT.709"), 180), "sRGB");
    ASSERT_TRUE(profile);
    const VirtualPanel independent = VirtualPanel::create(profile.value(), {{0, 0, 0}, 1, time.clock()}).value();
    const VirtualPanel coupled = VirtualPanel::create(profile.value(), {lost, 1, time.clock()}).value();
    const auto expectLight = [](const Xyz& got, const Xyz& expected) {
        EXPECT_NEAR(got.X, expected.X, 1e-9 * expected.Y);
        EXPECT_NEAR(got.Y, expected.Y, 1e-9 * expected.Y);
        EXPECT_NEAR(got.Z, expected.Z, 1e-9 * expected.Y);
    };
    // The light of each channel as it is alone: its share of the sum, weighed here by `kept`.
    const auto mix = [&](const Rgb& drive, const Rgb& kept) {
        Xyz sum;
        for (int channel = 0; channel < 3; ++channel) {
            Rgb alone{0, 0, 0};
            alone[channel] = drive[channel];
            const Xyz light = independent.emittedForDrive(alone);
            sum = {sum.X + kept[channel] * light.X, sum.Y + kept[channel] * light.Y, sum.Z + kept[channel] * light.Z};
        }
        return sum;
    };
    for (const Rgb& alone : {Rgb{1, 0, 0}, Rgb{0, 1, 0}, Rgb{0, 0, 0.5}})
        expectLight(coupled.emittedForDrive(alone), independent.emittedForDrive(alone));
    expectLight(coupled.emittedForDrive({1, 1, 1}), mix({1, 1, 1}, {0.98, 0.97, 0.96}));
    // Red and green at full, blue off: each of the two loses half its share.
    expectLight(coupled.emittedForDrive({1, 1, 0}), mix({1, 1, 0}, {0.99, 0.985, 1}));
    // A gray at half drive: each loses half its share, of its light at that drive.
    expectLight(coupled.emittedForDrive({0.5, 0.5, 0.5}), mix({0.5, 0.5, 0.5}, {0.99, 0.985, 0.98}));
}
