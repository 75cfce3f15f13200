/*
 * Checks the functions that turn colours and delta E values into text and back, under the C locale
 * and under a German one whose decimal mark is a comma. The fixture switches both the C library
 * and Qt to the locale before a test and restores them afterwards, so every test runs twice with
 * the same expectations. The writers are checked against fixed strings, the readers against whole
 * and damaged input, and a last test sends random values through both. An expectation that holds
 * in one run and fails in the other points to a dependence on the locale.
 */
#include "zentyrcalqorvel/valuetexts/ValueTexts.h"
#include "tests/support/RigTools.h"

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <random>
#include <string>

namespace zentyr::qorvel {
namespace {

using colour::LabColor;
using colour::XYZColor;

// The writers' cases, run once under the C locale and once under a German one (decimal comma),
// built into a temporary folder so the test does not depend on the machine's locales.
class ValueTexts : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        // The run under the C locale changes nothing; m_previous stays empty and tells TearDown
        // there is no C locale to restore.
        if (!GetParam())
            return;
        const QString localePath = m_folder.path() + "/de_DE.UTF-8";
        if (QProcess::execute("localedef", {"-i", "de_DE", "-f", "UTF-8", localePath}) != 0)
            ZENTYR_MISSING_TOOL(zentyr::test::rig::germanLocale, "localedef cannot build de_DE here");
        // The name is copied into a string because a later setlocale call may overwrite the buffer
        // behind the returned pointer.
        m_previous = std::setlocale(LC_NUMERIC, nullptr);
        // The C library looks for compiled locales in LOCPATH, so it has to be set before the next
        // setlocale call.
        qputenv("LOCPATH", QFile::encodeName(m_folder.path()));
        ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
        // Qt keeps its own default locale, which setlocale does not touch, so it is switched
        // separately.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        char probe[16];
        // Without this probe the German run could pass while still formatting with a point, and
        // would prove nothing.
        std::snprintf(probe, sizeof probe, "%.1f", 2.5);
        ASSERT_STREQ(probe, "2,5") << "the locale really has a decimal comma";
    }
    void TearDown() override
    {
        // gtest calls TearDown even when SetUp stopped at a failed assertion, so a half-finished
        // switch is undone as well.
        if (!m_previous.empty())
            std::setlocale(LC_NUMERIC, m_previous.c_str());
        qunsetenv("LOCPATH");
        QLocale::setDefault(QLocale::c());
    }

private:
    QTemporaryDir m_folder;
    std::string m_previous;
};

TEST_P(ValueTexts, WritersUseThePointFourDecimalsAndSemicolons)
{
    struct Case {
        const char* name;
        QString text;
        const char* expected;
    };
    // Rounding example: 1.23456 * 10^4 = 12345.6, which rounds to 12346 and is written 1.2346. For
    // the large value, doubles of that size lie 16 apart and the nearest one to ...678 is ...680,
    // hence the digits expected. RGB channels are padded to three digits, and bits above the
    // lowest 24 are dropped.
    const Case cases[] = {
        {"white point", XYZ2Str({95.04, 100, 108.883}), "95.0400;100.0000;108.8830"},
        {"Lab with a negative a", Lab2Str({53.2, -0.5, 12}), "53.2000;-0.5000;12.0000"},
        {"small XYZ", XYZ2Str({0.5, 1, 2}), "0.5000;1.0000;2.0000"},
        {"negative component", XYZ2Str({-0.0012, 0, 0}), "-0.0012;0.0000;0.0000"},
        {"no grouping", XYZ2Str({1234.5, 0, 0}), "1234.5000;0.0000;0.0000"},
        {"more than four decimals rounded", XYZ2Str({1.23456, 2.00004, 0.99999}), "1.2346;2.0000;1.0000"},
        // Beyond 9e15 the formatter prints the digits itself; the locale's comma must not reach them.
        {"large value", XYZ2Str({123456789012345678.0, 0, 0}), "123456789012345680.0000;0.0000;0.0000"},
        {"RGB", RGB2Str((255 << 16) | (0 << 8) | 128), "255;000;128"},
        {"RGB with a small blue", RGB2Str((255 << 16) | (128 << 8) | 7), "255;128;007"},
        {"RGB higher bits not written", RGB2Str((int64_t{0x7f} << 24) | 5), "000;000;005"},
        {"delta E", DeltaE2Str(1.23456), "1.2346"},
        {"delta E zero", DeltaE2Str(0), "0.0000"},
        // Halves: the formatter rounds value * 10^4 half away from zero, so what decides is
        // that product as a double: 0.00015 is stored a little below the half.
        {"halves", XYZ2Str({1.00005, 0.00015, -2.00025}), "1.0001;0.0001;-2.0003"},
        {"negative rounding to zero has no sign", Lab2Str({-0.00004, 0, 0}), "0.0000;0.0000;0.0000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text.toStdString(), c.expected) << c.name;
        // A comma would come from the locale's decimal mark or its grouping, a blank from grouping
        // or padding.
        EXPECT_FALSE(c.text.contains(QLatin1Char(','))) << c.name;
        EXPECT_FALSE(c.text.contains(QLatin1Char(' '))) << c.name;
    }
}

TEST_P(ValueTexts, ReadersTakeTheLeadingNumberOfEachField)
{
    struct Case {
        const char* text;
        XYZColor expected;
    };
    // A field counts up to the first character that no longer fits a number: 3.5.1 gives 3.5, 5e
    // gives 5 and 2,5 gives 2. A field that is missing, or starts with anything else, even a
    // blank, gives 0, and a fourth field is ignored.
    const Case cases[] = {
        {"2,5;1;0", {2, 1, 0}},
        {"", {0, 0, 0}},
        {"1;2", {1, 2, 0}},
        {"1;2;3;4", {1, 2, 3}},
        {"abc;x1;.", {0, 0, 0}},
        {"95.0400;100.0000;108.8830", {95.04, 100, 108.883}},
        {"-0.5;+2;.25", {-0.5, 2, 0.25}},
        {"7kg;3.5.1;1e3", {7, 3.5, 1000}},
        {"1e-3;2E+2;5e", {0.001, 200, 5}},
        {"1.5e1x;-2.5E-1;1e+", {15, -0.25, 1}},
        {" 4;-;-x", {0, 0, 0}},
    };
    // Both readers get the same text, with X, Y and Z standing for L, a and b.
    for (const Case& c : cases) {
        const XYZColor xyz = Str2XYZ(QString::fromLatin1(c.text));
        EXPECT_DOUBLE_EQ(xyz.X, c.expected.X) << c.text;
        EXPECT_DOUBLE_EQ(xyz.Y, c.expected.Y) << c.text;
        EXPECT_DOUBLE_EQ(xyz.Z, c.expected.Z) << c.text;
        const LabColor lab = Str2Lab(QString::fromLatin1(c.text));
        EXPECT_DOUBLE_EQ(lab.L, c.expected.X) << c.text;
        EXPECT_DOUBLE_EQ(lab.a, c.expected.Y) << c.text;
        EXPECT_DOUBLE_EQ(lab.b, c.expected.Z) << c.text;
    }
    // The delta E reader differs from the field readers: a comma is taken as a decimal mark, so
    // 1,5 is 1.5 here and not 1.
    EXPECT_DOUBLE_EQ(Str2DeltaE("1,5"), 1.5);
    EXPECT_DOUBLE_EQ(Str2DeltaE("1.2346"), 1.2346);
    EXPECT_DOUBLE_EQ(Str2DeltaE("none"), 0.0);
    EXPECT_DOUBLE_EQ(Str2DeltaE("2,5e-1"), 0.25);
    EXPECT_DOUBLE_EQ(Str2DeltaE(""), 0.0);
}

TEST_P(ValueTexts, RgbKeepsUnlimitedChannelsOnSixtyFourBits)
{
    // The channels are packed as red * 65536 + green * 256 + blue: 16711680 + 32768 + 7 =
    // 16744455.
    EXPECT_EQ(Str2RGB("255;128;7"), 16744455);
    EXPECT_EQ(RGB2Str(Str2RGB("255;128;7")), "255;128;007");
    EXPECT_EQ(Str2RGB("255;128;007"), 16744455);
    EXPECT_EQ(Str2RGB("300;0;0"), 19660800);
    // A negative channel is not clamped: -65536 + 1280 = -64256.
    EXPECT_EQ(Str2RGB("-1;5;0"), -64256);
    // Fractions are cut toward zero, so -0.9 becomes 0 and not -1.
    EXPECT_EQ(Str2RGB("1.9;2.9;-0.9"), (1 << 16) | (2 << 8));
    // 70000 * 65536 = 4587520000 does not fit in 32 bits, so both the result and the shift have to
    // be 64 bits wide.
    EXPECT_EQ(Str2RGB("70000;0;0"), int64_t{70000} << 16) << "beyond 32 bits";
    EXPECT_EQ(Str2RGB(""), 0);
    EXPECT_EQ(Str2RGB("a;b;c"), 0);
}

TEST_P(ValueTexts, WriteThenReadGivesTheValueRoundedToFourDecimals)
{
    // The fixed seed makes each run draw the same values, so a failure can be repeated.
    std::mt19937_64 random(20108);
    std::uniform_real_distribution<double> component(-200.0, 2000.0);
    std::uniform_int_distribution<int64_t> channel(0, 255);
    const auto rounded = [](double value) { return std::round(value * 10000.0) / 10000.0; };
    for (int i = 0; i < 500; ++i) {
        const XYZColor xyz{component(random), component(random), component(random)};
        const XYZColor backXyz = Str2XYZ(XYZ2Str(xyz));
        // The tolerance is far below the last written digit of 0.0001, so a value rounded to the
        // wrong neighbour fails.
        EXPECT_NEAR(backXyz.X, rounded(xyz.X), 1e-9);
        EXPECT_NEAR(backXyz.Y, rounded(xyz.Y), 1e-9);
        EXPECT_NEAR(backXyz.Z, rounded(xyz.Z), 1e-9);
        const LabColor lab{component(random) / 20, component(random) / 10, component(random) / 10};
        const LabColor backLab = Str2Lab(Lab2Str(lab));
        EXPECT_NEAR(backLab.L, rounded(lab.L), 1e-9);
        EXPECT_NEAR(backLab.a, rounded(lab.a), 1e-9);
        EXPECT_NEAR(backLab.b, rounded(lab.b), 1e-9);
        // The absolute value keeps delta E at 0 or above; dividing by 50 brings it to 40 at most.
        const double deltaE = std::fabs(component(random)) / 50;
        EXPECT_NEAR(Str2DeltaE(DeltaE2Str(deltaE)), rounded(deltaE), 1e-9);
        const int64_t rgb = (channel(random) << 16) | (channel(random) << 8) | channel(random);
        EXPECT_EQ(Str2RGB(RGB2Str(rgb)), rgb);
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, ValueTexts, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // The returned text ends the test's name, so a failure shows which
                             // locale it happened under.
                             return info.param ? "GermanDecimalComma" : "CLocale";
                         });

}  // namespace
}  // namespace zentyr::qorvel
