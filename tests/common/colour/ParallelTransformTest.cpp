// The banded, threaded run of one lcms2 transform gives the bytes of one single-threaded
// cmsDoTransform over the whole picture, for any worker count and picture shape, including
// rows wider than their pixels, a one-channel input and a gamut-check proof with its alarm codes.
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

// Opens both ends of the transforms for one test and closes them when its scope ends, also after a
// failed ASSERT, which returns early. A profile that does not open leaves a null handle, so each
// test checks the handles or the transform made from them.
struct Profiles {
    Profiles()
    {
        const QByteArray& adobe = adobeRgb1998Profile();
        source = cmsOpenProfileFromMem(adobe.constData(), static_cast<cmsUInt32Number>(adobe.size()));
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

// The standard fixes the output of mt19937 for a seed, so a failure repeats with the same bytes on
// any platform. Each byte is the top eight bits of one 32-bit draw.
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
    // The shapes cover fewer rows than workers, rows of a single pixel, one long row, and a large
    // picture whose 4001 rows do not divide evenly: 7 workers leave 4001 - 7 * 571 = 4 rows over.
    for (const Shape shape : {Shape{1, 1}, Shape{1, 9999}, Shape{9999, 1}, Shape{6000, 4001}}) {
        const size_t pixels = shape.width * shape.height;
        const std::vector<uint8_t> input = noise(pixels * 3, static_cast<unsigned>(shape.width));
        std::vector<uint8_t> expected(input.size());
        // The rows have no padding, so the picture is one unbroken run of pixels and a single call
        // covers it.
        cmsDoTransform(transform, input.data(), expected.data(), static_cast<cmsUInt32Number>(pixels));
        for (unsigned workers : {1u, 2u, 7u, 16u}) {
            SCOPED_TRACE(testing::Message() << shape.width << " x " << shape.height << ", " << workers << " workers");
            // Each worker count needs a fresh copy: the run writes over its own input, and a
            // second run would transform pixels already transformed.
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
    // The gray profile holds its own copy of the curve, so the curve can go before the profile is
    // used.
    cmsFreeToneCurve(linear);
    cmsHTRANSFORM transform =
        cmsCreateTransform(linearGray, TYPE_GRAY_8, profiles.display, TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC, 0);
    ASSERT_TRUE(transform);
    // Input rows carry 3 spare bytes and output rows 5 (903 pixel bytes in a stride of 908), so
    // mixing up the two strides shows. The 97 rows leave 97 - 7 * 13 = 6 over for 7 workers.
    const size_t width = 301, height = 97, inStride = 304, outStride = width * 3 + 5;
    const std::vector<uint8_t> input = noise(inStride * height, 7);
    std::vector<uint8_t> output(outStride * height, 0xAB);
    parallelTransform(transform, {input.data(), output.data(), width, height, inStride, outStride}, 7);
    std::vector<uint8_t> row(width * 3);
    for (size_t y = 0; y < height; ++y) {
        // cmsDoTransform takes consecutive pixels and knows no stride, so the reference goes row
        // by row; one call over the whole buffer would read the padding as pixels.
        cmsDoTransform(transform, input.data() + y * inStride, row.data(), static_cast<cmsUInt32Number>(width));
        ASSERT_EQ(std::memcmp(row.data(), output.data() + y * outStride, row.size()), 0) << "row " << y;
        for (size_t pad = width * 3; pad < outStride; ++pad)
            ASSERT_EQ(output[y * outStride + pad], 0xAB) << "the padding stays untouched";
    }
    cmsDeleteTransform(transform);
    cmsCloseProfile(linearGray);
}

// A printer far narrower than Adobe RGB: most of a noise picture is out of its gamut.
cmsHPROFILE narrowPrinter()
{
    const cmsCIExyY white = {0.3457, 0.3585, 1.0};
    const cmsCIExyYTRIPLE primaries = {{0.45, 0.35, 1.0}, {0.33, 0.45, 1.0}, {0.25, 0.25, 1.0}};
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    cmsToneCurve* curves[3] = {gamma, gamma, gamma};
    cmsHPROFILE printer = cmsCreateRGBProfile(&white, &primaries, curves);
    // The three entries of curves are the same pointer, so the curve is freed once, after the
    // profile has copied it.
    cmsFreeToneCurve(gamma);
    return printer;
}

TEST(ParallelTransformTest, GamutCheckProofTakesItsOwnAlarmCodesOnEveryWorkerCount)
{
    Profiles profiles;
    cmsHPROFILE printer = narrowPrinter();
    ASSERT_TRUE(profiles.source && profiles.display && printer);
    // With the gamut check flag lcms2 writes the alarm colour in place of a pixel the printer
    // cannot reach. The codes are read when the transform runs, not when it is created, so one
    // proof serves both cases.
    cmsHTRANSFORM proof = cmsCreateProofingTransform(
        profiles.source, TYPE_RGB_8, profiles.display, TYPE_RGB_8, printer, INTENT_RELATIVE_COLORIMETRIC,
        INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_SOFTPROOFING | cmsFLAGS_GAMUTCHECK);
    ASSERT_TRUE(proof);
    const size_t width = 997, height = 613, rowBytes = width * 3 + 1;
    const std::vector<uint8_t> input = noise(rowBytes * height, 3);
    struct Case {
        uint16_t red, green, blue;
    };
    for (const Case c : {Case{0xFF00, 0, 0xFF00}, Case{0x1200, 0x3400, 0x5600}}) {
        AlarmCodes codes{};
        codes[0] = c.red, codes[1] = c.green, codes[2] = c.blue;
        cmsSetAlarmCodes(codes.data());
        // Starting from the input keeps the spare byte at the end of each row defined; the
        // transform writes only the 2991 pixel bytes before it.
        std::vector<uint8_t> expected = input;
        for (size_t y = 0; y < height; ++y)
            cmsDoTransform(proof, input.data() + y * rowBytes, expected.data() + y * rowBytes,
                           static_cast<cmsUInt32Number>(width));
        // lcms2 rounds a 16-bit code to 8 bits as (v * 65281 + 2^23) >> 24: 0xFF00 gives 254.
        const auto eight = [](uint16_t v) { return static_cast<uint8_t>((v * 65281u + 8388608u) >> 24); };
        // The second case rounds to (18, 52, 86): 0x1200 is 4608, and (4608 * 65281 + 8388608) >>
        // 24 = 18. An alarmed pixel must match in all three channels.
        size_t alarmed = 0;
        for (size_t y = 0; y < height; ++y)
            for (size_t x = 0; x < width; ++x) {
                const uint8_t* p = expected.data() + y * rowBytes + 3 * x;
                alarmed += p[0] == eight(c.red) && p[1] == eight(c.green) && p[2] == eight(c.blue);
            }
        // Without enough alarmed pixels the comparison below could pass with the codes ignored.
        // The bound is 997 * 613 / 4 = 152790 pixels.
        ASSERT_GT(alarmed, width * height / 4) << "the picture shows the alarm colour";
        // Another colour left in the global codes must not reach the run.
        AlarmCodes other{};
        // 0x8000 would show as grey 128, unlike either alarm colour, so a run that read the global
        // codes would differ from the expected picture.
        other.fill(0x8000);
        cmsSetAlarmCodes(other.data());
        for (unsigned workers : {1u, 3u, 16u}) {
            std::vector<uint8_t> picture = input;
            ASSERT_TRUE(transformRgbInPlaceWithAlarm(proof, picture.data(), width, height, rowBytes, codes, workers));
            for (size_t y = 0; y < height; ++y)
                ASSERT_EQ(std::memcmp(picture.data() + y * rowBytes, expected.data() + y * rowBytes, width * 3), 0)
                    << workers << " workers, row " << y;
        }
    }
    cmsDeleteTransform(proof);
    cmsCloseProfile(printer);
}

}  // namespace
}  // namespace zentyr::colour
