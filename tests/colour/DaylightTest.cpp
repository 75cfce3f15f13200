// The daylight white, against the worked example and lcms2's implementation of the CIE locus.
#include "common/colour/Daylight.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>

namespace zentyr::colour {
namespace {

xyColor chromaticity(const XYZColor& c)
{
    const double s = c.X + c.Y + c.Z;
    return {c.X / s, c.Y / s};
}

TEST(Daylight, WorkedExample)
{
    const XYZColor d = Kelvin2XYZ(6500);
    EXPECT_NEAR(d.X, 0.950166, 5e-7);
    EXPECT_EQ(d.Y, 1.0);
    EXPECT_NEAR(d.Z, 1.087654, 5e-7);
    EXPECT_NEAR(chromaticity(d).x, 0.312779, 5e-7);
    EXPECT_NEAR(chromaticity(d).y, 0.329183, 5e-7);
}

TEST(Daylight, AgreesWithTheCieLocusOfLcms2)
{
    for (int kelvin : {4000, 5000, 5003, 6500, 6504, 6999, 7001, 9300, 25000}) {
        SCOPED_TRACE(kelvin);
        ::cmsCIExyY reference;
        ASSERT_TRUE(cmsWhitePointFromTemp(&reference, kelvin));
        const xyColor xy = chromaticity(Kelvin2XYZ(kelvin));
        EXPECT_NEAR(xy.x, reference.x, 1e-12);
        EXPECT_NEAR(xy.y, reference.y, 1e-12);
    }
}

TEST(Daylight, SevenThousandTakesTheHighTemperatureForm)
{
    // CIE 15 (and lcms2) give exactly 7000 K to the low form; this one switches at 7000.
    // The two forms differ there by under 5e-7 in x.
    ::cmsCIExyY lowForm;
    ASSERT_TRUE(cmsWhitePointFromTemp(&lowForm, 7000));
    const double x = chromaticity(Kelvin2XYZ(7000)).x;
    const double t = 7000.0;
    EXPECT_NEAR(x, -2.0064e9 / (t * t * t) + 1.9018e6 / (t * t) + 0.24748e3 / t + 0.23704, 1e-15);
    EXPECT_NE(x, lowForm.x);
    EXPECT_NEAR(x, lowForm.x, 5e-7);
}

TEST(Daylight, TemperaturesBeyondSixteenBitsAreClampedNotWrapped)
{
    const XYZColor top = Kelvin2XYZ(32767);
    for (int64_t kelvin : {int64_t{32768}, int64_t{40000}, int64_t{65536 + 6500}, INT64_MAX}) {
        SCOPED_TRACE(kelvin);
        const XYZColor d = Kelvin2XYZ(kelvin);
        EXPECT_EQ(d.X, top.X);
        EXPECT_EQ(d.Z, top.Z);
    }
    const XYZColor bottom = Kelvin2XYZ(-32768);
    EXPECT_EQ(Kelvin2XYZ(INT64_MIN).X, bottom.X);
    // A wrapped 40000 would be −25536 K; the clamped one is a bluish white.
    EXPECT_GT(top.Z, top.X);
}

TEST(Daylight, ZeroKelvinIsNotANumber)
{
    const XYZColor d = Kelvin2XYZ(0);
    EXPECT_TRUE(std::isnan(d.X));
    EXPECT_TRUE(std::isnan(d.Z));
}

}  // namespace
}  // namespace zentyr::colour
