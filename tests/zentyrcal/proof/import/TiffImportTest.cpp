/*
 * Loads TIFF files built in memory through probeTiff and loadTiff and compares the result with
 * what decodeTiff makes of the same bytes. openBytes supplies the bytes to a reader, loadTiff
 * fills the LoadVariables target, and the tests then inspect the picture, the profile, the status
 * and the reader. Two kinds of failure differ: a refused file leaves the caller's picture in
 * place, while damaged strips or a refused allocation leave no picture. In the second kind the
 * band read has to be ended too, which is shown by beginning another on the same reader.
 */
#include "zentyrcal/proof/import/TiffImport.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/TiffFixtures.h"
#include "tests/zentyrcal/proof/import/ImportTestSupport.h"
#include "zentyrcal/proof/import/ImportResult.h"

#include <gtest/gtest.h>

using namespace zentyr;
using namespace zentyr::proof::import;
using namespace zentyr::test;
using namespace zentyr::test::images;
using std::chrono::microseconds;

namespace {

auto openBytes(const QByteArray& file)
{
    // The closure holds its own QByteArray, so a caller may pass a temporary, as the probes of
    // literal text do.
    return [file](TiffReader& reader) { return reader.OpenData(file); };
}

// The reader goes in and out by reference, so a test can hand in one that is already open or
// examine the one the load leaves behind.
base::Status loadBytes(const QByteArray& file, LoadVariables& vars, std::shared_ptr<TiffReader>& reader)
{
    return loadTiff(reader, openBytes(file), vars.target);
}

base::Status loadBytes(const QByteArray& file, LoadVariables& vars)
{
    // Starts null and is dropped on return, for the tests that look only at the variables and the
    // status.
    std::shared_ptr<TiffReader> reader;
    return loadBytes(file, vars, reader);
}

TEST(TiffImportTest, EveryLayoutAndColourModelGivesLibtiffsOwnRGBA)
{
    const QByteArray cmykProfile = fakeProfile("CMYK", 900);
    const struct {
        const char* name;
        TiffKind kind;
        QByteArray profile;
        bool fourSamples;
        bool lab;
    } cases[] = {
        {"RGB strips, LZW", TiffKind::Rgb8Strips, {}, false, false},
        {"RGB tiled", TiffKind::Rgb8Tiled, {}, false, false},
        {"RGB planar-separate", TiffKind::Rgb8Planar, {}, false, false},
        {"RGB 16 bits, Deflate", TiffKind::Rgb16Deflate, {}, false, false},
        {"gray 8 bits", TiffKind::Gray8, {}, false, false},
        {"bilevel", TiffKind::Bilevel1, {}, false, false},
        {"palette 4 bits", TiffKind::Palette4, {}, false, false},
        {"RGB with alpha: not four colour samples", TiffKind::Rgba8, {}, false, false},
        {"CMYK with its profile", TiffKind::Cmyk8, cmykProfile, true, false},
        {"CIELab", TiffKind::Lab8, {}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray file = writeTiff(c.kind, {.profile = c.profile});
        ASSERT_FALSE(file.isEmpty());
        TiffInfo info;
        ASSERT_TRUE(probeTiff(openBytes(file), info));
        // Only the profile is passed to writeTiff, so 37 by 19 is the fixture's default size.
        EXPECT_EQ(info.width, 37);
        EXPECT_EQ(info.height, 19);
        EXPECT_EQ(info.fourSamples, c.fourSamples);
        EXPECT_EQ(info.lab, c.lab);

        LoadVariables vars;
        // Left over on purpose: in the rows without a profile the load has to empty this, not just
        // skip it.
        vars.profileData = "the previous image's";
        ASSERT_TRUE(loadBytes(file, vars));
        ASSERT_TRUE(vars.picture);
        const std::vector<uint8_t> expected = decodeTiff(file);
        // Without this check two empty results would compare equal below and the row would pass
        // with nothing decoded.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(pictureBytes(*vars.picture), expected);
        EXPECT_EQ(vars.profileData, c.profile) << "the file's profile, whatever its space; empty when none";
    }
}

TEST(TiffImportTest, TwoPagesShowTheFirst)
{
    const QByteArray file = writeTiff(TiffKind::Rgb8Strips, {.secondPage = true});
    TiffInfo info;
    ASSERT_TRUE(probeTiff(openBytes(file), info));
    EXPECT_EQ(info.width, 37);
    LoadVariables vars;
    ASSERT_TRUE(loadBytes(file, vars));
    // The expected pixels come from a separate file with one page, so a picture taken from the
    // second page would differ.
    EXPECT_EQ(pictureBytes(*vars.picture), decodeTiff(writeTiff(TiffKind::Rgb8Strips)));
}

TEST(TiffImportTest, RefusalsLeaveTheCallersVariablesAlone)
{
    const struct {
        const char* name;
        QByteArray file;
        // Held as a plain int because the expected codes come from two enums, TiffError and
        // ImportError.
        int code;
    } cases[] = {
        {"12 bits", writeTiff(TiffKind::Bits12), static_cast<int>(TiffError::UnsupportedBitDepth)},
        {"32 bits", writeTiff(TiffKind::Bits32), static_cast<int>(TiffError::UnsupportedBitDepth)},
        {"three inks: no RGBA reading", writeTiff(TiffKind::Separated3), static_cast<int>(TiffError::NoBandRead)},
        {"a text file", QByteArray("just some notes, no image\n"), static_cast<int>(ImportError::NotDecodable)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.file.isEmpty());
        LoadVariables vars;
        ASSERT_TRUE(allocatePicture(2, 2, 1, vars.picture, {}));
        // The address is compared later, so even a new picture with the same content would count
        // as a change.
        const LargeImage* before = vars.picture.get();
        vars.backingFile = "kept";
        vars.profileData = "kept";
        const base::Status loaded = loadBytes(c.file, vars);
        EXPECT_EQ(loaded.code(), c.code);
        EXPECT_EQ(vars.picture.get(), before);
        EXPECT_EQ(vars.backingFile, "kept");
        EXPECT_EQ(vars.profileData, "kept");
    }
    // Filled with non-zero values first, so the zeros below prove that a failed probe resets the
    // structure.
    TiffInfo info{5, 5, true, true};
    EXPECT_FALSE(probeTiff(openBytes("just some notes, no image\n"), info));
    EXPECT_EQ(info.width, 0);
    EXPECT_EQ(info.height, 0);
    EXPECT_FALSE(info.fourSamples);
}

TEST(TiffImportTest, BandsCoverEveryRowOnceInTheFilesOrder)
{
    const struct {
        // The parts add up to the height: 1005 is 10 bands of 100 rows and a final 5, 29 is 14
        // bands of 2 and a final 1. A height of 7, too small for ten bands, becomes one band of 7.
        int height;
        int64_t rows, count, final;
    } cases[] = {{1000, 100, 10, 0}, {1005, 100, 10, 5}, {29, 2, 14, 1}, {7, 7, 1, 0}, {10, 1, 10, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        const TiffBands bands(c.height);
        EXPECT_EQ(bands.bandRows, c.rows);
        EXPECT_EQ(bands.bandCount, c.count);
        EXPECT_EQ(bands.finalRows, c.final);
        // Every row differs (the fixture's rows step by 11), so a row out of place shows.
        const QByteArray file = writeTiff(TiffKind::Rgb8Strips, {.width = 3, .height = c.height});
        LoadVariables vars;
        ASSERT_TRUE(loadBytes(file, vars));
        EXPECT_EQ(pictureBytes(*vars.picture), decodeTiff(file));
    }
}

// 3 and 5 ticks for the first band.
constexpr microseconds kThreeTicks{50'000};
// Five ticks of a sixtieth of a second are 83,333.3 microseconds. The value is rounded up because
// 83,333 would fall just short of the fifth tick.
constexpr microseconds kFiveTicks{83'334};

TEST(TiffImportTest, ProgressIsDecidedAtTheStartOfTheSecondBand)
{
    const QStringList shown = {"SetPreviewVisibility(false,true)", "ProgressSetMax(10,-10,1)", "ProgressShow",
                               "ProgressHide"};
    // The estimate is the first band's ticks times the ten bands: 3 gives 30 and shows nothing, 5
    // gives 50 and shows the bar. The 1005-row file has a final band of 5 rows, yet the increments
    // stay at 10.
    const struct {
        const char* name;
        int height;
        microseconds firstBand;
        int64_t memoryOnly;
        QStringList calls;
        int64_t increments;
    } rows[] = {
        {"estimate 30", 1000, kThreeTicks, 0, {}, 0},
        {"estimate 50", 1000, kFiveTicks, 0, shown, 10},
        {"final band: no advance", 1005, kFiveTicks, 0, shown, 10},
        {"memory only", 1000, kFiveTicks, 1, {}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WatchedLoad load(row.firstBand, row.memoryOnly);
        ASSERT_TRUE(loadBytes(writeTiff(TiffKind::Gray8, {.width = 2, .height = row.height}), load.vars));
        EXPECT_EQ(load.window.calls, row.calls);
        EXPECT_EQ(load.window.increments, row.increments);
        EXPECT_EQ(load.vars.progressShown, !row.calls.isEmpty());
    }
}

TEST(TiffImportTest, DamagedDataEndsTheLoadCleanly)
{
    const QByteArray whole = writeTiff(TiffKind::Rgb8Strips, {.width = 40, .height = 1000});
    // The directory sits at the end; cut the strips' bytes out of the middle of the file.
    QByteArray file = whole;
    // Overwriting keeps the file's length and offsets, so it still opens and fails only when the
    // strips are decoded. Starting a third of the way in leaves intact rows before the damage.
    for (qsizetype i = whole.size() / 3; i < whole.size() / 2; ++i)
        file[i] = static_cast<char>(0xFF);
    // A first band of one second is 60 ticks, an estimate of 600 over ten bands, so the bar is up
    // before the damage is met.
    WatchedLoad load(microseconds{1'000'000}, 0);
    LoadVariables& vars = load.vars;
    vars.profileData = "kept";
    std::shared_ptr<TiffReader> reader;
    const base::Status loaded = loadBytes(file, vars, reader);
    EXPECT_TRUE(isImportError(loaded, ImportError::Corrupt)) << loaded.ok();
    EXPECT_FALSE(vars.picture);
    EXPECT_EQ(vars.profileData, "kept");
    EXPECT_TRUE(vars.progressShown);
    EXPECT_EQ(load.window.calls.back(), "ProgressHide") << "the bar it showed is hidden again";
    QString why;
    EXPECT_TRUE(reader->ReadRGBMemoryBegin(why)) << "the band read was ended, so it begins again";
}

TEST(TiffImportTest, ReaderHeldElsewhereStaysOpen)
{
    const QByteArray file = writeTiff(TiffKind::Gray8);
    auto held = std::make_shared<TiffReader>();
    ASSERT_TRUE(held->OpenData(writeTiff(TiffKind::Rgb8Strips)));
    // A second owner of the same reader: the load may replace this pointer but must not close the
    // object, which held still uses.
    std::shared_ptr<TiffReader> reader = held;
    LoadVariables vars;
    ASSERT_TRUE(loadBytes(file, vars, reader));
    EXPECT_NE(reader, held);
    EXPECT_TRUE(held->isOpen()) << "dropped, not closed";
}

TEST(TiffImportTest, AllocationRefusedEndsTheBandRead)
{
    CountingImageMemory memory;
    ImportLimits limits;
    // The limits keep a bare pointer, so memory is declared ahead of vars and outlives the
    // pictures counted in it.
    limits.memory = &memory;
    // Enough for the 2 by 2 picture allocated next, far too little for the 10,000 pixels of the
    // file.
    limits.memoryBudget = 1000;
    LoadVariables vars(1, limits);
    ASSERT_TRUE(allocatePicture(2, 2, 1, vars.picture, limits));
    std::shared_ptr<TiffReader> reader;
    const base::Status loaded = loadBytes(writeTiff(TiffKind::Rgb8Strips, {.width = 100, .height = 100}), vars, reader);
    EXPECT_TRUE(isImportError(loaded, ImportError::TooLarge));
    EXPECT_FALSE(vars.picture);
    QString why;
    EXPECT_TRUE(reader->ReadRGBMemoryBegin(why)) << "the band read was ended";
    // Zero live blocks means that the earlier 2 by 2 picture was given back as well as anything
    // the failed load took.
    EXPECT_EQ(memory.live(), 0u);
}

}  // namespace
