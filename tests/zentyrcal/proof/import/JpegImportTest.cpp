/*
 * Checks the JPEG loader against a second decode of the same bytes by libjpeg, converted as the
 * colour model demands. A probe first reports the size and the colour model, and that model is
 * then handed to the load, which runs on a reader of its own. Further tests cover input that is no
 * JPEG, a reader used twice and files cut off at various points. Most loads use the default
 * LoadVariables, which keep the picture in memory.
 */
#include "zentyrcal/proof/import/JpegImport.h"
#include "tests/support/ImageFixtures.h"
#include "tests/zentyrcal/proof/import/ImportTestSupport.h"
#include "zentyrcal/proof/import/ImportResult.h"
#include "zentyrcal/proof/import/PixelConversion.h"

#include <gtest/gtest.h>
#include <jpeglib.h>

using namespace zentyr;
using namespace zentyr::proof::import;
using namespace zentyr::test;
using namespace zentyr::test::images;

namespace {

// What the picture must hold: libjpeg's own decode, treated as the colour model says.
std::vector<uint8_t> expectedRows(const QByteArray& file, int64_t colorModel)
{
    switch (colorModel) {
    case 0: {
        const std::vector<uint8_t> gray = decodeJpeg(file, JCS_GRAYSCALE);
        std::vector<uint8_t> rgb(gray.size() * 3);
        // Each grey byte becomes three equal ones, so the pixel count is the size of the grey
        // buffer and the output is three times as long.
        ExpandGrayPixelsToRGBPixels(gray, rgb, static_cast<int64_t>(gray.size()));
        return rgb;
    }
    case 1:
    case 2: return decodeJpeg(file, JCS_RGB);
    case 3:
    case 4: {
        bool adobe = false;
        std::vector<uint8_t> cmyk = decodeJpeg(file, JCS_CMYK, &adobe);
        // With the marker present the decoded ink values are stored inverted, so 255 stands for no
        // ink. Turning them round, 255 to 0, gives the conversion the same sense in both cases.
        if (adobe)
            for (uint8_t& v : cmyk)
                v = static_cast<uint8_t>(255 - v);
        // Four bytes a pixel become three: a 37 x 19 image has 703 pixels, so 2812 bytes shrink to
        // 2109.
        std::vector<uint8_t> rgb(cmyk.size() / 4 * 3);
        ConvertCMYKPixelsToRGBPixels(cmyk, rgb, static_cast<int64_t>(cmyk.size() / 4));
        return rgb;
    }
    // An unknown model still loads, but leaves the picture black. The size is that of the default
    // fixture, 37 x 19, so this branch holds for no other size.
    default: return std::vector<uint8_t>(37 * 19 * 3, 0);  // nothing written
    }
}

// The model is both what the probe must report and what picks the conversion in expectedRows().
struct JpegCase {
    const char* name;
    JpegKind kind;
    JpegOptions options;
    int64_t colorModel;
};

TEST(JpegImportTest, ProbesAndDecodesEachColourModel)
{
    const QByteArray cmykProfile = fakeProfile("CMYK", 3000);
    const QByteArray rgbProfile = fakeProfile("RGB ", 700);
    const JpegCase cases[] = {
        {"gray", JpegKind::Gray, {}, 0},
        {"RGB stored as RGB, with a profile", JpegKind::RgbAsRgb, {.profile = rgbProfile}, 1},
        {"YCbCr baseline with restarts", JpegKind::YCbCr, {.restartRows = 1}, 2},
        {"YCbCr progressive with restarts", JpegKind::YCbCr, {.progressive = true, .restartRows = 1}, 2},
        {"CMYK without Adobe marker, CMYK profile", JpegKind::CmykPlain, {.profile = cmykProfile}, 3},
        {"CMYK with Adobe marker", JpegKind::CmykAdobe, {}, 3},
        {"YCCK", JpegKind::YcckAdobe, {}, 4},
        {"two components, unknown space", JpegKind::TwoComponents, {}, -1},
    };
    for (const JpegCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray file = writeJpeg(c.kind, c.options);
        ASSERT_FALSE(file.isEmpty());
        JpegReader probe;
        probe.setData(file);
        JpegInfo info;
        ASSERT_TRUE(probeJpeg(probe, info));
        EXPECT_EQ(info.width, 37);
        EXPECT_EQ(info.height, 19);
        EXPECT_EQ(info.colorModel, c.colorModel);

        LoadVariables vars;
        // Old contents that the load must replace, even with nothing: for a file without a profile
        // the result has to be empty and not "stale".
        vars.profileData = "stale";
        JpegReader reader;
        reader.setData(file);
        // Passes on the model the probe found, as a real caller would. For the two-component file
        // that is -1, and the load must still succeed.
        ASSERT_TRUE(loadJpeg(reader, info.colorModel, vars.target));
        ASSERT_TRUE(vars.picture);
        EXPECT_EQ(pictureBytes(*vars.picture), expectedRows(file, c.colorModel));
        EXPECT_EQ(vars.profileData, c.options.profile) << "the embedded profile byte for byte, or empty";
        EXPECT_FALSE(vars.progressShown);
    }
}

TEST(JpegImportTest, InkFreePatchIsWhiteWhateverTheMarker)
{
    for (const JpegKind kind : {JpegKind::CmykPlain, JpegKind::CmykAdobe, JpegKind::YcckAdobe}) {
        LoadVariables vars;
        JpegReader reader;
        reader.setData(writeJpeg(kind));
        ASSERT_TRUE(loadJpeg(reader, kind == JpegKind::YcckAdobe ? 4 : 3, vars.target));
        // Row 1, and below it bytes 3 to 5, make up the second pixel of the second row, one step
        // in from the corner of the patch without ink.
        const std::vector<uint8_t> top = vars.picture->rowRGB(1);
        // 250 and not 255, because lossy compression may shift the values a little. Inks read the
        // wrong way round would come out near 0 and fail clearly.
        for (int c = 0; c < 3; ++c)
            EXPECT_GE(top[static_cast<size_t>(3 + c)], 250) << "a patch without ink is white, not black";
    }
}

TEST(JpegImportTest, FilesThatAreNoJpegTouchNothing)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } rows[] = {
        {"a PNG named .jpg", writePng(PngKind::Rgb8)},
        {"text", QByteArray("not an image at all")},
        {"empty", QByteArray()},
    };
    for (const auto& row : rows) {
        JpegReader probe;
        probe.setData(row.bytes);
        // Filled with odd values so that the checks below prove the failed probe resets them, to a
        // width of 0 and a model of -1.
        JpegInfo info{1, 2, 3};
        EXPECT_FALSE(probeJpeg(probe, info)) << row.name;
        EXPECT_EQ(info.width, 0);
        EXPECT_EQ(info.colorModel, -1);

        LoadVariables vars;
        // A small picture from an earlier load. Comparing its address afterwards shows that a
        // refused file neither releases nor replaces it.
        ASSERT_TRUE(allocatePicture(2, 2, 1, vars.picture, {}));
        LargeImage* before = vars.picture.get();
        vars.profileData = "kept";
        JpegReader reader;
        reader.setData(row.bytes);
        const base::Status loaded = loadJpeg(reader, 2, vars.target);
        EXPECT_TRUE(isImportError(loaded, ImportError::NotDecodable)) << row.name;
        EXPECT_EQ(vars.picture.get(), before) << row.name << ": the caller's picture untouched";
        EXPECT_EQ(vars.profileData, "kept");
    }
}

TEST(JpegImportTest, ReaderCanBeDrivenAgainAfterALoad)
{
    JpegReader reader;
    // The second file differs in its number of components, so settings kept from the grey load
    // would spoil the colour one.
    for (const JpegKind kind : {JpegKind::Gray, JpegKind::YCbCr}) {
        LoadVariables vars;
        reader.setData(writeJpeg(kind));
        EXPECT_TRUE(loadJpeg(reader, kind == JpegKind::Gray ? 0 : 2, vars.target));
    }
}

TEST(JpegImportTest, TruncatedScanKeepsTheRowsDecodedAndLoads)
{
    const QByteArray whole = writeJpeg(JpegKind::YCbCr, {.width = 64, .height = 64});
    LoadVariables vars;
    JpegReader reader;
    // Cuts well inside the compressed data, so the lower rows are lost while the top ones have
    // been read in full.
    reader.setData(whole.left(whole.size() * 2 / 3));
    ASSERT_TRUE(loadJpeg(reader, 2, vars.target)) << "libjpeg pads the missing rows";
    ASSERT_TRUE(vars.picture);
    const std::vector<uint8_t> plain = decodeJpeg(whole, JCS_RGB);
    // Only the first row, 64 * 3 = 192 bytes, is compared, as it lies far ahead of the cut. The
    // padded rows further down have no defined contents to check.
    EXPECT_EQ(vars.picture->rowRGB(0), std::vector<uint8_t>(plain.begin(), plain.begin() + 64 * 3));
}

// A file cut inside its data is told from one that lacks only its end marker, whose rows are
// all there; both load.
TEST(JpegImportTest, AFileCutInsideItsDataIsCutShort)
{
    const QByteArray whole = writeJpeg(JpegKind::YCbCr, {.width = 64, .height = 64});
    const QByteArray progressive = writeJpeg(JpegKind::YCbCr, {.width = 64, .height = 64, .progressive = true});
    // The end marker is 2 bytes long, so dropping 2 loses no image data, while dropping 3 takes
    // the last byte of the scan with it. That one byte is the border between the two answers.
    const struct {
        const char* name;
        QByteArray bytes;
        bool cutShort;
    } rows[] = {
        {"whole", whole, false},
        {"end marker missing", whole.chopped(2), false},
        {"one data byte missing too", whole.chopped(3), true},
        {"cut at two thirds", whole.left(whole.size() * 2 / 3), true},
        {"progressive, cut at two thirds", progressive.left(progressive.size() * 2 / 3), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LoadVariables vars;
        JpegReader reader;
        reader.setData(row.bytes);
        ASSERT_TRUE(loadJpeg(reader, 2, vars.target));
        EXPECT_TRUE(vars.picture);
        // Asked after the load, which succeeds in every row here, so this call is the only way for
        // a caller to learn that part of the image was padded.
        EXPECT_EQ(reader.CutShort(), row.cutShort);
    }
}

}  // namespace
