// CIEDE2000: the published test pairs, the hue rules, and lcms2 as an independent reference.
#include "common/colour/Cie2000.h"

#include "common/colour/Cie2000_p.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace zentyr::colour {
namespace {

struct Pair {
    ::cmsCIELab first;
    ::cmsCIELab second;
};

double deltaE(const ::cmsCIELab& p, const ::cmsCIELab& q) { return DeltaE2000(p.L, p.a, p.b, q.L, q.a, q.b); }

// The three ones are the weights for lightness, chroma and hue, which lcms2 takes as arguments.
double lcms2DeltaE(const ::cmsCIELab& p, const ::cmsCIELab& q) { return ::cmsCIE2000DeltaE(&p, &q, 1, 1, 1); }

struct PublishedPair {
    // Position in the data file, counting blank and comment lines too, so a failure can be looked
    // up there directly.
    int line;
    Pair pair;
    double expected;
};

// Reads seven numbers per line: L, a, b of both colours, then the expected difference. The folder
// comes from ZENTYR_TEST_DATA, or is tests/data under the working directory. A file that cannot be
// opened gives an empty list and no error, so the caller has to check the size.
std::vector<PublishedPair> sharmaPairs()
{
    const char* dir = std::getenv("ZENTYR_TEST_DATA");
    std::ifstream in(std::string(dir ? dir : "tests/data") + "/ciede2000-sharma.txt");
    std::vector<PublishedPair> pairs;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (text.empty() || text[0] == '#')
            continue;
        std::istringstream fields(text);
        PublishedPair p{line, {}, 0.0};
        fields >> p.pair.first.L >> p.pair.first.a >> p.pair.first.b >> p.pair.second.L >> p.pair.second.a >>
            p.pair.second.b >> p.expected;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile
        // in a function that returns one.
        EXPECT_FALSE(fields.fail()) << "line " << line;
        pairs.push_back(p);
    }
    return pairs;
}

TEST(Cie2000, PublishedPairsInBothOrders)
{
    const auto pairs = sharmaPairs();
    ASSERT_EQ(pairs.size(), 34u);  // the whole of the published table
    for (const PublishedPair& p : pairs) {
        SCOPED_TRACE("data line " + std::to_string(p.line));
        // Half a unit in the fourth decimal, the precision of the published values.
        EXPECT_NEAR(deltaE(p.pair.first, p.pair.second), p.expected, 5e-5);
        EXPECT_NEAR(deltaE(p.pair.second, p.pair.first), p.expected, 5e-5);
        // Checks the reference too, so that the comparison in AgreesWithLcms2 rests on a library
        // that meets the same table.
        EXPECT_NEAR(lcms2DeltaE(p.pair.first, p.pair.second), p.expected, 5e-5);
    }
}

TEST(Cie2000, ColourAgainstItselfIsZero)
{
    // Neutral colours and black are included because they have no hue, and the result must still
    // be exactly zero and not NaN.
    for (const ::cmsCIELab& c : {::cmsCIELab{50, 0, 0}, ::cmsCIELab{60.2574, -34.0099, 36.2677}, ::cmsCIELab{0, 0, 0},
                                 ::cmsCIELab{100, 80, -100}})
        EXPECT_EQ(deltaE(c, c), 0.0) << c.L << " " << c.a << " " << c.b;
}

TEST(Cie2000, HueRules)
{
    using namespace cie2000;
    // The arguments come in the order of atan2, b before a. A neutral colour gets 0 by definition.
    EXPECT_EQ(hueAngle(0.0, 0.0), 0.0);
    EXPECT_NEAR(hueAngle(-1.0, 1.0), 315.0, 1e-12);  // negative angles come back into 0 … 360
    EXPECT_NEAR(hueAngle(1.0, -1.0), 135.0, 1e-12);

    struct Case {
        const char* name;
        // Here only zero or not zero matters: zero says that at least one of the colours is
        // neutral and its hue means nothing.
        double h1, h2, chromaProduct;
        double difference, mean;
    };
    // From 350 to 10 the raw difference is -340, and adding 360 gives 20; the sum 360 is brought
    // down to 0 before halving. For 300 and 20 the sum 320 is below 360, so the mean is (320 +
    // 360) / 2 = 340. With a neutral colour the mean is the plain sum, 0 + 120 = 120, and is not
    // halved. At exactly 180 nothing wraps.
    const Case cases[] = {
        {"neutral then chromatic", 0.0, 120.0, 0.0, 0.0, 120.0},
        {"chromatic then neutral", 250.0, 0.0, 0.0, 0.0, 250.0},
        {"across the wrap upward", 350.0, 10.0, 1.0, 20.0, 0.0},
        {"across the wrap downward", 10.0, 350.0, 1.0, -20.0, 0.0},
        {"wrap with a sum below 360", 300.0, 20.0, 1.0, 80.0, 340.0},
        {"exactly 180 apart", 10.0, 190.0, 1.0, 180.0, 100.0},
        {"plain", 30.0, 70.0, 1.0, 40.0, 50.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(hueDifference(c.h1, c.h2, c.chromaProduct), c.difference, 1e-12);
        EXPECT_NEAR(meanHue(c.h1, c.h2, c.chromaProduct), c.mean, 1e-12);
    }
}

// lcms2 compares |h1′ − h2′| with 180.000001 where the formula has 180: pairs that close to
// opposite hues are decided differently on purpose and left out.
bool nearOppositeHues(const ::cmsCIELab& p, const ::cmsCIELab& q)
{
    // The formula takes hues after stretching a by 1 + g, so the test must do the same to find the
    // pairs it means. g runs from 0.5 at zero chroma towards 0 for strong colours.
    const double meanC = (std::hypot(p.a, p.b) + std::hypot(q.a, q.b)) / 2.0;
    const double c7 = std::pow(meanC, 7.0);
    const double g = 0.5 * (1.0 - std::sqrt(c7 / (c7 + 6103515625.0)));
    const double h1 = cie2000::hueAngle(p.b, (1.0 + g) * p.a);
    const double h2 = cie2000::hueAngle(q.b, (1.0 + g) * q.a);
    return std::fabs(std::fabs(h1 - h2) - 180.0) < 1e-6;
}

std::vector<Pair> comparisonPairs()
{
    // The fixed seed makes a failing pair come back on the next run with the same standard
    // library.
    std::mt19937_64 random(20050101);
    std::uniform_real_distribution<double> lightness(0.0, 100.0), axis(-128.0, 128.0), small(-3.0, 3.0);
    std::vector<Pair> pairs;
    for (int i = 0; i < 2000; ++i)
        pairs.push_back(
            {{lightness(random), axis(random), axis(random)}, {lightness(random), axis(random), axis(random)}});
    // Close pairs, the range colour accuracy is rated in.
    for (int i = 0; i < 500; ++i) {
        const ::cmsCIELab c{lightness(random), axis(random), axis(random)};
        pairs.push_back({c, {c.L + small(random), c.a + small(random), c.b + small(random)}});
    }
    // Straddling the 0/360 hue wrap (positive a, b of either sign).
    for (int i = 0; i < 300; ++i) {
        // At least 1, so the first colour is never neutral and its hue lies just above 0 or
        // further up to 90. The negated b of the second puts its hue below 360 as long as its a
        // stays positive.
        const double a = std::fabs(axis(random)) + 1.0;
        pairs.push_back({{lightness(random), a, std::fabs(small(random))},
                         {lightness(random), a + small(random), -std::fabs(small(random))}});
    }
    // Neutral and zero-chroma colours, against each other and against chromatic ones.
    for (int i = 0; i < 300; ++i) {
        const ::cmsCIELab neutral{lightness(random), 0.0, 0.0};
        pairs.push_back({neutral, {lightness(random), axis(random), axis(random)}});
        pairs.push_back({{lightness(random), axis(random), axis(random)}, neutral});
        pairs.push_back({neutral, {lightness(random), 0.0, 0.0}});
        pairs.push_back({neutral, {lightness(random), 0.0, axis(random)}});  // a = 0 alone keeps a chroma
    }
    return pairs;
}

TEST(Cie2000, AgreesWithLcms2)
{
    int compared = 0;
    for (const Pair& p : comparisonPairs()) {
        if (nearOppositeHues(p.first, p.second))
            continue;
        ++compared;
        const double ours = deltaE(p.first, p.second);
        // ASSERT stops at the first mismatch instead of printing up to thousands of them.
        ASSERT_NEAR(ours, lcms2DeltaE(p.first, p.second), 1e-9)
            << "(" << p.first.L << ", " << p.first.a << ", " << p.first.b << ") against (" << p.second.L << ", "
            << p.second.a << ", " << p.second.b << ")";
        ASSERT_NEAR(ours, deltaE(p.second, p.first), 1e-9);
    }
    // comparisonPairs yields 2000 + 500 + 300 + 4 * 300 = 4000 pairs, so fewer than 1000 may be
    // left out.
    EXPECT_GT(compared, 3000);  // the exclusion stays rare
}

}  // namespace
}  // namespace zentyr::colour
