/*
 * Checks when a load shows its progress bar, using a clock that moves on by a fixed step at each
 * reading, so the measured time of the first slice is chosen by the test. The same cases run for
 * the JPEG and the PNG loader through one load() helper. A recording window gives back the calls
 * it received, which are compared as text with the list from shown(). Other tests cover a load in
 * memory, a window that cannot be found and a load that fails with the bar up.
 */
#include "tests/support/HostileImages.h"
#include "tests/support/ImageFixtures.h"
#include "tests/zentyrcal/proof/import/ImportTestSupport.h"
#include "zentyrcal/proof/import/ImportResult.h"
#include "zentyrcal/proof/import/JpegImport.h"
#include "zentyrcal/proof/import/PngImport.h"

#include <QtEndian>
#include <gtest/gtest.h>

using namespace zentyr;
using namespace zentyr::proof::import;
using namespace zentyr::test;
using namespace zentyr::test::images;
using std::chrono::microseconds;

namespace {

enum class Loader { Jpeg, Png };

// The images are only a few pixels wide because the progress logic depends on the number of rows.
// The colour model 2 passed to loadJpeg goes with the YCbCr fixture.
base::Status load(Loader loader, int height, LoadTarget& target)
{
    if (loader == Loader::Jpeg) {
        JpegReader reader;
        reader.setData(writeJpeg(JpegKind::YCbCr, {.width = 8, .height = height}));
        return loadJpeg(reader, 2, target);
    }
    auto reader = std::make_unique<PngReader>();
    const QByteArray file = writePng(PngKind::Rgb8, {.width = 2, .height = height});
    return loadPng(
        reader, [&file](PngReader& opening) { return opening.OpenData(file); }, target);
}

// The full list of calls for a bar that was shown and hidden once. Ten slices give
// ProgressSetMax(10,-10,1): the step is the negated slice count.
QStringList shown(int64_t slices)
{
    return {"SetPreviewVisibility(false,true)", QStringLiteral("ProgressSetMax(%1,%2,1)").arg(slices).arg(-slices),
            "ProgressShow", "ProgressHide"};
}

// 4.0 and 4.1 ticks for the first slice: ten slices estimate 40 (not shown) and 41 (shown).
constexpr microseconds kRoundsTo40{66'667};
// A tick is a sixtieth of a second, so 0.068333 s is 4.09998 ticks. Ten slices make 40.9998, which
// counts as 41 only if the estimate is rounded and not cut.
constexpr microseconds kRoundsTo41{68'333};
constexpr microseconds kSlow{1'000'000};

class ImportProgressTest : public testing::TestWithParam<Loader> {};

TEST_P(ImportProgressTest, ShownOnlyWhenTheFirstSlicePromisesASlowLoad)
{
    const struct {
        const char* name;
        int height;
        microseconds firstSlice;
        int64_t memoryOnly;
        QStringList calls;
        // 1005 rows make ten slices of 100 with 5 rows over, which brings 11 increments against a
        // maximum of 10. With 15 rows, 15 / 10 is 1 in whole numbers, so each row is a slice of
        // its own.
        int64_t increments;
    } rows[] = {
        {"1000 rows, estimate 40", 1000, kRoundsTo40, 0, {}, 0},
        {"1000 rows, estimate 41", 1000, kRoundsTo41, 0, shown(10), 10},
        {"1005 rows, slow", 1005, kSlow, 0, shown(10), 11},
        {"15 rows, slow: every row a check row", 15, kSlow, 0, shown(15), 15},
        {"9 rows, slow: never", 9, kSlow, 0, {}, 0},
        {"memory only, slow: never", 1000, kSlow, 1, {}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WatchedLoad load(row.firstSlice, row.memoryOnly);
        // The local variable load hides the helper of the same name, hence the leading colons.
        ASSERT_TRUE(::load(GetParam(), row.height, load.vars.target));
        EXPECT_EQ(load.window.calls, row.calls);
        EXPECT_EQ(load.window.increments, row.increments);
        EXPECT_EQ(load.vars.progressShown, !row.calls.isEmpty());
    }
}

TEST_P(ImportProgressTest, MemoryOnlyLoadNeverLooksForAWindow)
{
    SteppingClock clock(kSlow);
    LoadVariables vars(1);
    // The slow clock would make progress due in a file-backed load of this height, so the window
    // is left alone because of the memory-only setting and not because of the speed.
    vars.target.clock = &clock;
    bool looked = false;
    vars.target.window = [&looked]() -> ImportProgress* {
        looked = true;
        return nullptr;
    };
    EXPECT_TRUE(load(GetParam(), 1000, vars.target));
    EXPECT_FALSE(looked);
    EXPECT_FALSE(vars.progressShown);
}

TEST_P(ImportProgressTest, ProgressDueWithNoWindowEndsTheLoadAndReleasesThePicture)
{
    SteppingClock clock(kSlow);
    LoadVariables vars(0);
    vars.backingFile = scratchPath("progress VM");
    vars.target.clock = &clock;
    // A null window when progress is due is treated like a cancel. The flag is already set by
    // then, so progressShown stays true although no bar appeared.
    vars.target.window = []() -> ImportProgress* { return nullptr; };
    const base::Status loaded = load(GetParam(), 1000, vars.target);
    EXPECT_TRUE(isImportError(loaded, ImportError::Aborted));
    EXPECT_TRUE(vars.progressShown);
    EXPECT_FALSE(vars.picture);
}

INSTANTIATE_TEST_SUITE_P(Loaders, ImportProgressTest, testing::Values(Loader::Jpeg, Loader::Png),
                         [](const testing::TestParamInfo<Loader>& info) {
                             // The name becomes the end of the test's full name, where GoogleTest
                             // accepts no spaces or punctuation marks.
                             return info.param == Loader::Jpeg ? "Jpeg" : "Png";
                         });

TEST(ImportProgressFailureTest, FailedLoadHidesTheBarItShowed)
{
    // The compressed data without its last bytes: fails near the end, long after row 100.
    const QByteArray whole = writePng(PngKind::Rgb8, {.width = 2, .height = 1000});
    // A PNG chunk starts with a 4-byte length before its type, so stepping back 4 from the type
    // finds the start of the chunk.
    const qsizetype idat = whole.indexOf("IDAT") - 4;
    const auto length = static_cast<qsizetype>(qFromBigEndian<quint32>(whole.constData() + idat));
    // Rebuilds the chunk around data 6 bytes shorter: the 4-byte zlib checksum and the last 2
    // bytes of the compressed stream go. The final 12 bytes are the empty IEND chunk, made of
    // length, type and checksum. This relies on the fixture having a single IDAT chunk.
    const QByteArray file = whole.left(idat) + pngChunk("IDAT", whole.mid(idat + 8, length - 6)) + whole.right(12);

    SteppingClock clock(kSlow);
    RecordingProgress window;
    LoadVariables vars(0);
    vars.backingFile = scratchPath("progress VM");
    vars.target.clock = &clock;
    vars.target.window = [&window]() -> ImportProgress* { return &window; };
    auto reader = std::make_unique<PngReader>();
    const base::Status loaded = loadPng(
        reader, [&file](PngReader& opening) { return opening.OpenData(file); }, vars.target);
    EXPECT_TRUE(isImportError(loaded, ImportError::Corrupt));
    EXPECT_TRUE(vars.progressShown) << "left as it was reached";
    EXPECT_FALSE(vars.picture);
    EXPECT_EQ(window.calls, shown(10)) << "the bar it showed is hidden again";
    // Only a lower bound, since the exact count depends on the row at which the decoder notices
    // the cut.
    EXPECT_GE(window.increments, 2);
}

}  // namespace
