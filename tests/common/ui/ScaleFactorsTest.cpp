// A scale factor Qt cannot use, given to a program's start on a real X server: said once on
// standard error, and the program paints its window at 1. Usable ones are kept without a word.
// Qt multiplies the two variables: a product beyond the bounds is refused as a factor is.
#include "tests/support/RigTools.h"
#include "tests/support/TempHome.h"
#include "tests/support/XvfbSession.h"

#include <gtest/gtest.h>

namespace zentyr::ui {
namespace {

TEST(ScaleFactors, AFactorQtCannotUseIsSaidOnceAndTheProgramRunsAtOne)
{
    test::XvfbSession xvfb("1280x1024x24");
    if (!xvfb.available())
        ZENTYR_MISSING_TOOL(zentyr::test::rig::xvfb, "it did not start");
    const struct {
        const char* variable;
        const char* value;
        const char* ratio;            // the window's where the factor is kept; none: refused, and the ratio is 1
        const char* other = nullptr;  // QT_SCREEN_SCALE_FACTORS beside QT_SCALE_FACTOR
        const char* said = nullptr;   // what is said of a refused product
    } rows[] = {
        {"QT_SCALE_FACTOR", "-1", nullptr},
        {"QT_SCALE_FACTOR", "0", nullptr},
        {"QT_SCALE_FACTOR", "nan", nullptr},
        {"QT_SCALE_FACTOR", "inf", nullptr},
        {"QT_SCALE_FACTOR", "1e9", nullptr},
        {"QT_SCALE_FACTOR", "1e-9", nullptr},
        {"QT_SCALE_FACTOR", "two", nullptr},
        {"QT_SCREEN_SCALE_FACTORS", "-1", nullptr},
        {"QT_SCREEN_SCALE_FACTORS", "screen=0", nullptr},
        {"QT_SCREEN_SCALE_FACTORS", "1;nan", nullptr},
        {"QT_SCALE_FACTOR", "2", "2"},
        {"QT_SCALE_FACTOR", "1.5", "1.5"},
        {"QT_SCREEN_SCALE_FACTORS", "2", "2"},
        {"QT_SCALE_FACTOR", "0.0625", nullptr, "0.0625",
         "QT_SCALE_FACTOR=0.0625 with QT_SCREEN_SCALE_FACTORS=0.0625 scales a screen by 0.00390625"},
        {"QT_SCALE_FACTOR", "16", nullptr, "16",
         "QT_SCALE_FACTOR=16 with QT_SCREEN_SCALE_FACTORS=16 scales a screen by 256"},
        {"QT_SCALE_FACTOR", "2", "3", "1.5"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.variable) + "=" + row.value +
                     (row.other ? std::string(" with ") + row.other : ""));
        QStringList arguments{row.variable, row.value};
        if (row.other)
            arguments << "QT_SCREEN_SCALE_FACTORS" << row.other;
        QByteArray output;
        const int code = xvfb.run(test::binPath("scale_factor_helper"), arguments, 60000, &output);
        EXPECT_EQ(code, 0) << "3: no paint in 20 s, -1: a hang\n" << output.constData();
        if (code != 0)
            continue;
        const QByteArray said =
            row.said ? QByteArray(row.said) : QByteArray(row.variable) + "=" + row.value + " is not a scale factor";
        if (row.ratio) {
            EXPECT_FALSE(output.contains("is not a scale factor")) << output.constData();
            EXPECT_FALSE(output.contains("scales a screen by")) << output.constData();
            EXPECT_TRUE(output.contains(QByteArray("painted at ratio ") + row.ratio + "\n")) << output.constData();
            continue;
        }
        EXPECT_EQ(output.count(said), 1) << output.constData();
        EXPECT_TRUE(output.contains("it runs at 1\n")) << output.constData();
        EXPECT_TRUE(output.contains("painted at ratio 1\n")) << output.constData();
    }
}

}  // namespace
}  // namespace zentyr::ui
