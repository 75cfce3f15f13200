// The recalibration page's target summary, line by line, over a target that holds what it is given.
#include "zentyrcal/pages/RecalibrationSummary.h"

#include <gtest/gtest.h>

namespace zentyr::pages::test {
namespace {

// The setters below do nothing, so the state changes only when a test writes the public fields
// directly. The defaults describe a complete target: gamma 2.2, 6500 K and 120 under luminance
// mode 1.
class HeldTarget : public plugins::IGammaTarget {
public:
    double gamma = 2.2;
    QString curve;
    int32_t kelvin = 6500;
    XYZ white{0.9505, 1.0, 1.089};
    int64_t luminanceMode = 1;
    double luminance = 120;

    int64_t GetMonitorType() const override { return 0; }
    uint32_t GetMonitorHandle() const override { return 1; }
    double GetTargetGamma() const override { return gamma; }
    void SetTargetGammaExt(double) override {}
    // Name and path give the same string, so these tests cannot tell which of the two the gamma
    // line reads.
    QString GetCurveName() const override { return curve; }
    QString GetCurvePath() const override { return curve; }
    int32_t OpenCurveFile(const QString&, int32_t) override { return 0; }
    QString GetTargetName() const override { return {}; }
    QString GetTargetPath() const override { return {}; }
    bool GetTargetCurve(int32_t, std::vector<double>&) const override { return false; }
    void SetTargetCurve(int32_t, const std::vector<double>&) override {}
    void SetTargetName(const QString&) override {}
    int32_t GetTargetKelvin() const override { return kelvin; }
    XYZ GetTargetWhitePoint() const override { return white; }
    void SetTargetWhitePoint(int32_t) override {}
    void SetTargetWhitePoint(const XYZ&) override {}
    double GetTargetWhiteLuminance() const override { return luminance; }
    int64_t mLuminanceMode() const override { return luminanceMode; }
    void setLuminanceMode(int64_t) override {}
    void SetUserWhiteLuminance(double) override {}
    void SetUserBlackLuminance(double) override {}
    void SetTargetFileWhiteLuminance(double) override {}
    void SetTargetFileBlackLuminance(double) override {}
};

// "Native" serves both gamma 0 and luminance mode 0.
const SummaryTexts kTexts{"Native", "Uncorrected", "to be determined"};

TEST(RecalibrationSummary, GammaLine)
{
    // A positive gamma prints as a number and keeps one decimal when whole (2.0 gives "2.0"), 0
    // gives the native text, and -1 falls back to the curve name. A .crv or .tgt ending is dropped
    // in either case, but "crv" without a dot stays whole.
    const struct {
        double gamma;
        const char* curve;
        const char* line;
    } cases[] = {{2.2, "", "2.2"},   {2.0, "", "2.0"},         {1.8, "", "1.8"},         {2.25, "", "2.25"},
                 {0, "", "Native"},  {-1, "Film.crv", "Film"}, {-1, "Film.CRV", "Film"}, {-1, "Film.tgt", "Film"},
                 {-1, "Flm", "Flm"}, {-1, "Film", "Film"},     {-1, "crv", "crv"}};
    for (const auto& c : cases) {
        HeldTarget target;
        target.gamma = c.gamma;
        target.curve = c.curve;
        EXPECT_EQ(summaryGamma(target, kTexts), c.line) << c.gamma << " " << c.curve;
    }
}

TEST(RecalibrationSummary, WhitePointLine)
{
    // Positive values are kelvins, -65 and -50 name D65 and D50, -1 means uncorrected, and 0 turns
    // to the XYZ white.
    const struct {
        int32_t kelvin;
        const char* line;
    } cases[] = {{6500, "6500K"}, {-65, "D65"}, {-50, "D50"}, {-1, "Uncorrected"}, {0, "x 0.313 y 0.329"}};
    for (const auto& c : cases) {
        HeldTarget target;
        target.kelvin = c.kelvin;
        // The components sum to 100, so x is 31.27 / 100 = 0.3127, shown as 0.313. The other rows
        // carry the same white and must ignore it.
        target.white = {0.3127 * 100, 0.329 * 100, (1 - 0.3127 - 0.329) * 100};
        EXPECT_EQ(summaryWhitePoint(target, kTexts), c.line) << c.kelvin;
    }
}

TEST(RecalibrationSummary, LuminanceLineAndTheThreeJoined)
{
    // One target is changed step by step, so the order matters: the joined summary at the end sees
    // mode 0.
    HeldTarget target;
    EXPECT_EQ(summaryLuminance(target, kTexts), "120");
    target.luminance = -1;
    EXPECT_EQ(summaryLuminance(target, kTexts), "to be determined");
    target.luminanceMode = 0;
    // A valid luminance is set again to show that mode 0 wins over it.
    target.luminance = 140;
    EXPECT_EQ(summaryLuminance(target, kTexts), "Native");
    EXPECT_EQ(settingsSummary(target, kTexts), "2.2\n6500K\nNative");
}

}  // namespace
}  // namespace zentyr::pages::test
