// The banded, threaded run of one lcms2 transform gives the bytes of one single-threaded
// cmsDoTransform over the whole picture, for any worker count and picture shape, including
// rows wider than their pixels and a one-channel input.
#include "common/colour/ParallelTransform.h"
#include "common/colour/AdobeRgbProfile.h"

#include <gtest/gtest.h>

#include <QFile>

#include <lcms2.h>

#include <cstring>
#include <random>
#include <vector>

namespace zentyr::colour {
namespace {

// Owns both profile handles for the length of a test. A failed open leaves a null handle instead
// of throwing, so the tests assert before relying on it.
struct Profiles {
    Profiles()
    {
        const QByteArray& adobe = adobeRgb1998Profile();
        source = cmsOpenProfileFromMem(adobe.constData(), static_cast<cmsUInt32Number>(adobe.size()));
        // The panel profile is found through an environment variable; without it the path becomes
        // /panel-reference.icc.
        const QByteArray panel = QFile::encodeName(qEnvironmentVariable("ZENTYR_TEST_DATA") + "/panel-reference.icc");
        display = cmsOpenProfileFromFile(panel.constData(), "r");
    }
    ~Profiles()
    {
        cmsCloseProfile(source);
        cmsCloseProfile(display);
    }
    cmsHPROFILE source = nullptr;
    cmsHPROFILE display = nullptr;
};

// A fixed seed gives the same bytes on each run, so a failure can be repeated. The shift keeps the
// top 8 of the generator's 32 bits.
std::vector<uint8_t> noise(size_t bytes, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<uint8_t> data(bytes);
    for (uint8_t& b : data)
        b = static_cast<uint8_t>(random() >> 24);
    return data;
}

TEST(ParallelTransformTest, EqualsOneTransformOverTheWholePicture)
{
    Profiles profiles;
    ASSERT_TRUE(profiles.source && profiles.display);
    cmsHTRANSFORM transform =
        cmsCreateTransform(profiles.source, TYPE_RGB_8, profiles.display, TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC, 0);
    ASSERT_TRUE(transform);
    struct Shape {
        size_t width, height;
    };
    // The shapes cover a single pixel, one column, one row (fewer rows than workers) and a picture
    // of 24 million pixels whose 4001 rows do not divide evenly by 2, 7 or 16.
    for (const Shape shape : {Shape{1, 1}, Shape{1, 9999}, Shape{9999, 1}, Shape{6000, 4001}}) {
        const size_t pixels = shape.width * shape.height;
        const std::vector<uint8_t> input = noise(pixels * 3, static_cast<unsigned>(shape.width));
        std::vector<uint8_t> expected(input.size());
        // Rows have no padding here, so the whole picture can pass as one run of pixels.
        cmsDoTransform(transform, input.data(), expected.data(), static_cast<cmsUInt32Number>(pixels));
        for (unsigned workers : {1u, 2u, 7u, 16u}) {
            SCOPED_TRACE(testing::Message() << shape.width << " x " << shape.height << ", " << workers << " workers");
            // Input and output are the same buffer, so each worker count needs a fresh copy of the
            // noise.
            std::vector<uint8_t> inPlace = input;
            parallelTransform(
                transform,
                {inPlace.data(), inPlace.data(), shape.width, shape.height, shape.width * 3, shape.width * 3}, workers);
            EXPECT_TRUE(inPlace == expected) << "in place";
        }
    }
    cmsDeleteTransform(transform);
}

TEST(ParallelTransformTest, KeepsToPaddedRowsAndOneChannelInput)
{
    Profiles profiles;
    cmsToneCurve* linear = cmsBuildGamma(nullptr, 1.0);
    cmsHPROFILE linearGray = cmsCreateGrayProfile(cmsD50_xyY(), linear);
    // The gray profile keeps its own copy of the curve, so the curve can go at once.
    cmsFreeToneCurve(linear);
    cmsHTRANSFORM transform =
        cmsCreateTransform(linearGray, TYPE_GRAY_8, profiles.display, TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC, 0);
    ASSERT_TRUE(transform);
    // Input rows carry 3 bytes of padding (304 − 301), output rows 5 (908 − 903). The differing
    // strides expose any mix-up of the two.
    const size_t width = 301, height = 97, inStride = 304, outStride = width * 3 + 5;
    const std::vector<uint8_t> input = noise(inStride * height, 7);
    // The 0xAB fill makes a write into the padding visible.
    std::vector<uint8_t> output(outStride * height, 0xAB);
    parallelTransform(transform, {input.data(), output.data(), width, height, inStride, outStride}, 7);
    std::vector<uint8_t> row(width * 3);
    for (size_t y = 0; y < height; ++y) {
        // cmsDoTransform knows no stride, so the reference is made row by row, each starting at
        // its own offset.
        cmsDoTransform(transform, input.data() + y * inStride, row.data(), static_cast<cmsUInt32Number>(width));
        ASSERT_EQ(std::memcmp(row.data(), output.data() + y * outStride, row.size()), 0) << "row " << y;
        for (size_t pad = width * 3; pad < outStride; ++pad)
            ASSERT_EQ(output[y * outStride + pad], 0xAB) << "the padding stays untouched";
    }
    cmsDeleteTransform(transform);
    cmsCloseProfile(linearGray);
}

}  // namespace
}  // namespace zentyr::colour
