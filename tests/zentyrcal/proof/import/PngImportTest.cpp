/*
 * Loads PNG files from memory and compares the pictures with what the fixture's decodePng makes of
 * the same bytes. loadBytes hands loadPng a reader and a function that opens it, and the results
 * arrive in a LoadVariables: the picture, the profile and the backing file's path. The failure
 * tests set apart two stages: a file that cannot be opened as a PNG leaves those variables as they
 * were, while one that breaks off in its pixel data ends with the picture released.
 */
#include "zentyrcal/proof/import/PngImport.h"
#include "tests/support/HostileImages.h"
#include "tests/support/ImageFixtures.h"
#include "tests/zentyrcal/proof/import/ImportTestSupport.h"
#include "zentyrcal/proof/import/ImportResult.h"

#include <gtest/gtest.h>

using namespace zentyr;
using namespace zentyr::proof::import;
using namespace zentyr::test;
using namespace zentyr::test::images;

namespace {

// The opening function only borrows the file's bytes, so they have to stay alive for the whole
// load. The caller supplies the reader, which lets a test give it a memory of its own.
base::Status loadBytes(const QByteArray& file, LoadVariables& vars, std::unique_ptr<PngReader>& reader)
{
    return loadPng(
        reader, [&file](PngReader& opening) { return opening.OpenData(file); }, vars.target);
}

base::Status loadBytes(const QByteArray& file, LoadVariables& vars)
{
    auto reader = std::make_unique<PngReader>();
    return loadBytes(file, vars, reader);
}

TEST(PngImportTest, EveryColourTypeAndDepthGivesLibpngsOwnRGB)
{
    const struct {
        const char* name;
        PngKind kind;
        bool interlaced;
    } cases[] = {
        {"gray 1 bit", PngKind::Gray1, false},    {"gray 2 bits", PngKind::Gray2, false},
        {"gray 4 bits", PngKind::Gray4, false},   {"gray 8 bits", PngKind::Gray8, false},
        {"gray 16 bits", PngKind::Gray16, false}, {"gray with alpha", PngKind::GrayAlpha, false},
        {"palette", PngKind::Palette, false},     {"palette with tRNS", PngKind::PaletteTrns, false},
        {"RGB 8", PngKind::Rgb8, false},          {"RGB 16", PngKind::Rgb16, false},
        {"RGBA", PngKind::Rgba, false},           {"RGB Adam7", PngKind::Rgb8, true},
        {"RGB 16 Adam7", PngKind::Rgb16, true},   {"gray 2 bits Adam7", PngKind::Gray2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray file = writePng(c.kind, {.interlaced = c.interlaced});
        ASSERT_FALSE(file.isEmpty());
        PngReader probe;
        // Starts from values no image can have, so a probe that succeeds without setting them is
        // noticed.
        int64_t width = -1, height = -1;
        ASSERT_TRUE(probe.OpenData(file));
        ASSERT_TRUE(probePng(probe, width, height));
        // 23 pixels do not fill whole bytes at the low depths: at 1 bit a row takes 3 bytes with
        // one bit spare. Neither side is a multiple of 8, so the Adam7 passes end in partial
        // blocks as well.
        EXPECT_EQ(width, 23);
        EXPECT_EQ(height, 17);

        LoadVariables vars;
        ASSERT_TRUE(loadBytes(file, vars));
        ASSERT_TRUE(vars.picture);
        EXPECT_EQ(pictureBytes(*vars.picture), decodePng(file));
        EXPECT_TRUE(vars.profileData.isEmpty());
    }
}

TEST(PngImportTest, InterlacedFileNeedsNoSecondFullSizeCopy)
{
    const QByteArray file = writePng(PngKind::Rgba, {.width = 300, .height = 200, .interlaced = true});
    // Counts for both the picture and the reader, and is declared before them so that it is
    // destroyed after them.
    CountingImageMemory memory;
    ImportLimits limits;
    limits.memory = &memory;
    LoadVariables vars(1, limits);
    auto reader = std::make_unique<PngReader>(&memory);
    ASSERT_TRUE(loadBytes(file, vars, reader));
    EXPECT_EQ(pictureBytes(*vars.picture), decodePng(file));
    // The bound is 180,000 bytes of picture plus 60,000. A second copy of the image would take
    // 180,000 more as RGB or 240,000 as RGBA, and go over it.
    EXPECT_LT(memory.peak(), 300u * 200 * 3 + 300u * 200) << "the picture and libpng's rows, no image-sized buffer";
}

TEST(PngImportTest, EmbeddedProfileComesBackUnchangedAlsoWhenTheAllocationFails)
{
    const QByteArray profile = fakeProfile("RGB ", 4000);
    const QByteArray file = writePng(PngKind::Rgb8, {.profile = profile});
    LoadVariables loaded;
    ASSERT_TRUE(loadBytes(file, loaded));
    EXPECT_EQ(loaded.profileData, profile);

    ImportLimits tiny;
    // The image has 23 x 17 = 391 pixels, so the cap refuses it after its header and profile have
    // been read.
    tiny.maxPixels = 10;
    LoadVariables refused(1, tiny);
    const base::Status status = loadBytes(file, refused);
    EXPECT_TRUE(isImportError(status, ImportError::TooLarge));
    EXPECT_FALSE(refused.picture);
    EXPECT_EQ(refused.profileData, profile) << "the new file's profile, already read";
}

TEST(PngImportTest, FileThatIsNoPngLeavesThePictureAlone)
{
    // A sound image of another format, the eight signature bytes with nothing after them, and no
    // bytes at all.
    for (const QByteArray& bytes : {writeJpeg(JpegKind::YCbCr), QByteArray("\x89PNG\r\n\x1a\n", 8), QByteArray()}) {
        LoadVariables vars;
        ASSERT_TRUE(allocatePicture(2, 2, 1, vars.picture, {}));
        // Comparing the address shows that the earlier picture was neither released nor replaced
        // by another.
        LargeImage* before = vars.picture.get();
        vars.profileData = "kept";
        EXPECT_TRUE(isImportError(loadBytes(bytes, vars), ImportError::NotDecodable));
        EXPECT_EQ(vars.picture.get(), before);
        EXPECT_EQ(vars.profileData, "kept");
        PngReader probe;
        int64_t width = 5, height = 5;
        // Either step may be the one that refuses; a reader that did not open is not probed.
        EXPECT_FALSE(probe.OpenData(bytes) && probePng(probe, width, height));
    }
}

TEST(PngImportTest, MemoryOnlyValuesOtherThanOneBehaveAlike)
{
    const QByteArray file = writePng(PngKind::Rgb8);
    std::vector<uint8_t> first;
    for (const int64_t memoryOnly : {int64_t{0}, int64_t{2}, int64_t{-1}}) {
        ImportLimits limits;
        limits.memoryBudget = 0;  // so the picture goes to the backing file
        LoadVariables vars(memoryOnly, limits);
        // A path for each value, so no pass can read pixels that another one left in its file.
        vars.backingFile = scratchPath(QStringLiteral("png-memory-only-%1").arg(memoryOnly));
        ASSERT_TRUE(loadBytes(file, vars)) << memoryOnly;
        EXPECT_TRUE(vars.picture->isFileBacked()) << memoryOnly;
        const std::vector<uint8_t> bytes = pictureBytes(*vars.picture);
        // The first value's pixels become the reference for the other two.
        if (first.empty())
            first = bytes;
        EXPECT_EQ(bytes, first) << memoryOnly;
        // The picture still uses the file here. On POSIX systems only the name goes, and the data
        // lasts until the picture lets go of it.
        QFile::remove(vars.backingFile);
    }
}

TEST(PngImportTest, DamagedDataEndsTheLoadWithThePictureReleased)
{
    LoadVariables vars;
    const base::Status loaded = loadBytes(hostileImage("idat-cut-short.png"), vars);
    // Corrupt, not NotDecodable: the file opened as a PNG and failed later, in its data.
    EXPECT_TRUE(isImportError(loaded, ImportError::Corrupt));
    EXPECT_FALSE(vars.picture);
}

TEST(PngImportTest, AFailedLoadThroughTheBackingFileRemovesIt)
{
    // Paged because the budget says so, and because memory refused the picture.
    CountingImageMemory refusing;
    // Requests over 1,000 bytes are refused, so noMemory reaches the backing file by the fallback
    // although its budget is the default one.
    refusing.failAbove = 1000;
    ImportLimits overBudget, noMemory;
    overBudget.memoryBudget = 0;
    noMemory.memory = &refusing;
    for (const ImportLimits& limits : {overBudget, noMemory}) {
        LoadVariables vars(0, limits);
        vars.backingFile = scratchPath(QStringLiteral("png-failed-load VM"));
        const base::Status loaded = loadBytes(hostileImage("idat-cut-short.png"), vars);
        EXPECT_TRUE(isImportError(loaded, ImportError::Corrupt));
        EXPECT_FALSE(vars.picture);
        EXPECT_FALSE(QFile::exists(vars.backingFile)) << "left behind after budget " << limits.memoryBudget;
        // Both passes use the same path, so a file left by a failed expectation must not be
        // carried into the next one.
        QFile::remove(vars.backingFile);
    }
}

}  // namespace
