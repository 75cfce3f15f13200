/*
 * Checks how a picture of three-byte RGB pixels is allocated, filled, read back and released, both
 * in plain memory and in a backing file that is mapped one block at a time. Most tests go through
 * allocatePicture, which chooses between the two; those that need a certain block size or the
 * error code call LargeImage::fileBacked themselves. The fixture's counting memory links the two
 * sides: limits() passes it to the code under test, and a test then reads its live and peak bytes
 * or makes it refuse requests. The mapped size and the address space are read from /proc, so those
 * tests rely on Linux.
 */
#include "tests/support/AddressSanitizer.h"
#include "tests/zentyrcal/proof/import/ImportTestSupport.h"
#include "zentyrcal/proof/import/ImportFrame.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#ifdef ZENTYR_ADDRESS_SANITIZER
// A refused allocation answers null here, as it does without the sanitizer: the tests below
// limit the address space and expect the picture's memory to be refused, not the process ended.
// ASAN_OPTIONS given at the run still take precedence. The HEIC fixtures meet x265's own leak:
// the stacks are unwound in full for its suppression (tests/support/FullLeakStacks.cpp).
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "allocator_may_return_null=1:fast_unwind_on_malloc=0";
}
#endif

using namespace zentyr;
using namespace zentyr::proof::import;

namespace {

// The limits hold only the address of memory, so a picture made with them must not outlive the
// fixture. The tests keep their pictures as locals, which are destroyed before it.
class LargeImageTest : public testing::Test {
protected:
    // Gives the path only and creates nothing, so a test can also check that no file appeared. The
    // space in the name matters to mappedBytesOf, which has to match such a path.
    QString backing() const { return dir.filePath("SoftProof VM"); }
    ImportLimits limits(int64_t budget = kDefaultMemoryBudget)
    {
        ImportLimits l;
        l.memoryBudget = budget;
        l.memory = &memory;
        return l;
    }
    QTemporaryDir dir;
    CountingImageMemory memory;
};

TEST_F(LargeImageTest, FormatArgumentIsIgnoredAndRowsHoldRGB)
{
    Picture picture;
    ASSERT_TRUE(allocatePicture(4, 2, 7, picture, limits()));
    ASSERT_TRUE(picture);
    // 4 x 2 pixels at three bytes make 24, although 7 was passed as the format.
    EXPECT_EQ(memory.live(), 4u * 2 * 3) << "three bytes a pixel whatever format was asked";
    // The 99 in every fourth place is the alpha byte. It must be gone from the row that is read
    // back, which leaves 12 of the 16 bytes.
    const std::vector<uint8_t> rgba = {1, 2, 3, 99, 4, 5, 6, 99, 7, 8, 9, 99, 10, 11, 12, 99};
    ASSERT_TRUE(picture->setRowInFormat(1, kImageFormatRGBA, rgba));
    EXPECT_EQ(picture->rowRGB(1), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(picture->rowRGB(0), std::vector<uint8_t>(12, 0));
    // Rows count from 0, so row 2 is the first one past a picture two rows high. The next call is
    // one byte short of the 12 that a row of four RGB pixels takes.
    EXPECT_FALSE(picture->setRowInFormat(2, kImageFormatRGB, std::vector<uint8_t>(12)));
    EXPECT_FALSE(picture->setRowInFormat(0, kImageFormatRGB, std::vector<uint8_t>(11))) << "short row";
}

TEST_F(LargeImageTest, ReleaseOverloads)
{
    Picture none;
    freePicture(none);
    EXPECT_FALSE(none) << "releasing nothing does nothing";

    Picture picture;
    ASSERT_TRUE(allocatePicture(3, 3, 1, picture, limits()));
    freePicture(picture);
    EXPECT_FALSE(picture);
    EXPECT_EQ(memory.live(), 0u);
}

TEST_F(LargeImageTest, BudgetDecidesBetweenMemoryAndBackingFile)
{
    // The picture is 10 x 10 x 3 = 300 bytes. A budget of 100 sends it to the file without asking
    // memory, so the peak stays 0. With failAbove at 10 the request is made and refused:
    // kOutOfMemory leads on to the file, while any other code, here 42, is returned as the error.
    const struct {
        const char* name;
        int64_t budget;
        size_t failAbove;
        int failCode;
        bool statusOk, fileBacked;
        size_t peak;
    } rows[] = {
        {"within the budget: in memory", kDefaultMemoryBudget, SIZE_MAX, kOutOfMemory, true, false, 300},
        {"over the budget: file-backed at once", 100, SIZE_MAX, kOutOfMemory, true, true, 0},
        {"out of memory: falls back to the file", kDefaultMemoryBudget, 10, kOutOfMemory, true, true, 0},
        {"another failure reaches the caller", kDefaultMemoryBudget, 10, 42, false, false, 0},
    };
    for (const auto& row : rows) {
        memory.failAbove = row.failAbove;
        memory.failCode = row.failCode;
        // One counting memory serves all the rows, so without the reset the 300 bytes of the first
        // row would still show as the peak of the later ones.
        memory.resetPeak();
        Picture picture;
        QString file = backing();
        const base::Status status = allocatePicture(10, 10, 1, picture, file, limits(row.budget));
        EXPECT_EQ(status.ok(), row.statusOk) << row.name;
        EXPECT_EQ(static_cast<bool>(picture), row.statusOk) << row.name;
        if (picture) {
            EXPECT_EQ(picture->isFileBacked(), row.fileBacked) << row.name;
        }
        EXPECT_EQ(memory.peak(), row.peak) << row.name;
        EXPECT_EQ(file, backing());
    }
}

TEST_F(LargeImageTest, SizesOverTheLimitsAllocateNothing)
{
    // The first size has 2^62 pixels, which still fits in int64_t, but its three bytes a pixel do
    // not. In the last row the pixel count itself overflows.
    const struct {
        const char* name;
        int64_t width, height;
    } rows[] = {
        {"2^31 x 2^31", int64_t{1} << 31, int64_t{1} << 31},
        {"400,000,001 pixels", 400'000'001, 1},
        {"zero width", 0, 10},
        {"negative height", 10, -1},
        {"product overflows", INT64_MAX / 2, 3},
    };
    for (const auto& row : rows) {
        Picture inMemory, backed;
        // A refused size is no error: the status is good and the picture stays empty. A caller has
        // to test the picture as well as the status.
        EXPECT_TRUE(allocatePicture(row.width, row.height, 1, inMemory, limits()));
        // A budget of 0 sends any valid size to the backing file, so this call shows that the size
        // is checked before the file is created.
        EXPECT_TRUE(allocatePicture(row.width, row.height, 1, backed, backing(), limits(0)));
        EXPECT_FALSE(inMemory) << row.name;
        EXPECT_FALSE(backed) << row.name;
        EXPECT_EQ(memory.peak(), 0u) << row.name;
        EXPECT_FALSE(QFileInfo::exists(backing())) << row.name << ": no backing file grown";
    }
}

TEST_F(LargeImageTest, BackingFileIsPrivateAndOutlivesTheRelease)
{
    // Each pass releases through another overload of freePicture. The second pass finds the file
    // left by the first and must take it over with the same mode and size.
    for (const bool closing : {true, false}) {
        Picture picture;
        QString file = backing();
        ASSERT_TRUE(allocatePicture(50, 40, 1, picture, file, limits(0)));
        ASSERT_TRUE(picture && picture->isFileBacked());
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
        // The mask drops the file type bits and leaves the permissions: read and write for the
        // owner, nothing for others.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        // 6,000 bytes, the pixels alone: the file is not rounded up to a whole page.
        EXPECT_EQ(info.st_size, 50 * 40 * 3);
        if (closing)
            freePicture(picture);
        else
            freePicture(picture, file);
        EXPECT_FALSE(picture);
        EXPECT_TRUE(QFileInfo::exists(backing())) << "the file stays on disk";
        EXPECT_EQ(file, backing()) << "the variable is unchanged";
    }
}

TEST_F(LargeImageTest, NoBackingFileToBeHadLeavesThePictureEmpty)
{
    Picture picture;
    QString missing = dir.filePath("no folder/SoftProof VM");
    EXPECT_TRUE(allocatePicture(10, 10, 1, picture, missing, limits(0)));
    EXPECT_FALSE(picture);
    // The link points at a name that does not exist, so following it would create a file
    // elsewhere.
    QFile::link(dir.filePath("elsewhere"), backing());
    EXPECT_TRUE(allocatePicture(10, 10, 1, picture, backing(), limits(0)));
    EXPECT_FALSE(picture) << "a link under the backing file's name is not followed";
}

TEST_F(LargeImageTest, DiskWithoutRoomForThePictureLeavesNoFile)
{
    struct statvfs disk {};
    ASSERT_EQ(::statvfs(QFile::encodeName(dir.path()).constData(), &disk), 0);
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize. With 900 bytes
    // free, the width below is 900 / 3 * 2 + 3 = 603 pixels, or 1,809 bytes.
    const auto free = static_cast<int64_t>(disk.f_bavail) * static_cast<int64_t>(disk.f_frsize);
    // Twice the free space, as one row of pixels.
    const int64_t width = free / 3 * 2 + 3;
    ImportLimits l = limits(0);
    // Lifts the pixel cap so that the disk, not the cap, refuses the picture. A quarter of
    // INT64_MAX still leaves room to multiply by three bytes a pixel.
    l.maxPixels = INT64_MAX / 4;
    auto made = LargeImage::fileBacked(width, 1, kBackingBlockSize, backing(), l);
    ASSERT_FALSE(made);
    // fileBacked reports the reason as an error code. The same shortage met through
    // allocatePicture, further down, gives a good status and an empty picture.
    EXPECT_EQ(made.error().code, static_cast<int>(PictureError::NoDiskSpace));
    EXPECT_FALSE(QFileInfo::exists(backing())) << "the failed backing file is removed at once";
    // Out of memory, then no room for the file either: the fallback leaves nothing behind.
    memory.failAbove = 10;
    Picture picture;
    ImportLimits inMemoryFirst = limits();
    inMemoryFirst.maxPixels = l.maxPixels;
    // With no budget in the way the memory is asked first. It refuses anything over 10 bytes, and
    // only then is the file tried.
    inMemoryFirst.memoryBudget = INT64_MAX;
    EXPECT_TRUE(allocatePicture(width, 1, 1, picture, backing(), inMemoryFirst));
    EXPECT_FALSE(picture);
    EXPECT_FALSE(QFileInfo::exists(backing()));
}

TEST_F(LargeImageTest, AFailedFallbackLeavesAnExistingFileOfAnotherKindAlone)
{
    // Not a regular file: not ours to remove.
    ASSERT_TRUE(QDir(dir.path()).mkdir("SoftProof VM"));
    EXPECT_FALSE(LargeImage::fileBacked(10, 10, kBackingBlockSize, backing(), limits(0)));
    EXPECT_TRUE(QFileInfo(backing()).isDir());
}

TEST_F(LargeImageTest, RowsStraddlingMappedBlocksReadBackWhole)
{
    // Blocks of one page; rows of 21 bytes cross from one block into the next.
    auto made = LargeImage::fileBacked(7, 400, 4096, backing(), limits());
    ASSERT_TRUE(made);
    LargeImage& picture = *made.value();
    for (int64_t y = 0; y < 400; ++y) {
        std::vector<uint8_t> rgba(28);
        for (size_t k = 0; k < rgba.size(); ++k)
            rgba[k] = static_cast<uint8_t>(y * 40 + static_cast<int64_t>(k));
        ASSERT_TRUE(picture.setRowInFormat(y, kImageFormatRGBA, rgba));
    }
    // Asked for on the same path while the first picture is still in use. The loop below also
    // shows that the refused call left that picture's rows intact.
    EXPECT_FALSE(LargeImage::fileBacked(7, 400, 1000, backing(), limits())) << "blocks are whole pages";
    for (int64_t y = 0; y < 400; ++y) {
        const std::vector<uint8_t> row = picture.rowRGB(y);
        ASSERT_EQ(row.size(), 21u);
        // The source steps four bytes a pixel and the result three. For y = 1, x = 2, c = 1 the
        // value is 40 + 8 + 1 = 49; larger sums wrap at 256 on both sides.
        for (int64_t x = 0; x < 7; ++x)
            for (int64_t c = 0; c < 3; ++c)
                EXPECT_EQ(row[static_cast<size_t>(x * 3 + c)], static_cast<uint8_t>(y * 40 + x * 4 + c));
    }
}

// Bytes of this process's address space mapped from `file`, as /proc/self/maps lists them.
int64_t mappedBytesOf(const QString& file)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    // -1 keeps a list that could not be read apart from 0, which means that nothing is mapped.
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QByteArray path = QFile::encodeName(QFileInfo(file).absoluteFilePath());
    int64_t bytes = 0;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        // The path is the last field of a line and may hold spaces, so it is matched at the end of
        // the line, not split off.
        if (!line.endsWith(path))
            continue;
        // A line starts with the range in hex, its end exclusive: 1000-4000 is 0x3000, or 12,288
        // bytes. Summing the ranges works whether the kernel lists neighbouring blocks singly or
        // as one.
        const QList<QByteArray> range = line.left(line.indexOf(' ')).split('-');
        bytes += static_cast<int64_t>(range[1].toULongLong(nullptr, 16) - range[0].toULongLong(nullptr, 16));
    }
    return bytes;
}

TEST_F(LargeImageTest, BackingFileKeepsOnlyTheBudgetsBlocksMapped)
{
    // 120 blocks of one page; the budget holds three of them.
    const int64_t width = 1024, height = 160, page = 4096;
    auto made = LargeImage::fileBacked(width, height, page, backing(), limits(3 * page + 100));
    ASSERT_TRUE(made);
    LargeImage& picture = *made.value();
    const auto rowOf = [&](int64_t y) {
        std::vector<uint8_t> row(static_cast<size_t>(width * 3));
        for (size_t k = 0; k < row.size(); ++k)
            row[k] = static_cast<uint8_t>(y * 7 + static_cast<int64_t>(k) / 5);
        return row;
    };
    for (int64_t y = 0; y < height; ++y)
        ASSERT_TRUE(picture.setRowInFormat(y, kImageFormatRGB, rowOf(y))) << y;
    EXPECT_EQ(mappedBytesOf(backing()), 3 * page) << "after writing";
    // Read back out of order: every block comes back from the file as written.
    for (int64_t y : {int64_t{0}, height - 1, int64_t{41}, int64_t{1}, height / 2, int64_t{0}})
        EXPECT_EQ(picture.rowRGB(y), rowOf(y)) << y;
    // Walks back through the whole file, so blocks dropped long ago have to be mapped again with
    // their contents kept.
    for (int64_t y = height - 1; y >= 0; --y)
        ASSERT_EQ(picture.rowRGB(y), rowOf(y)) << y;
    EXPECT_LE(mappedBytesOf(backing()), 3 * page) << "after reading";
    picture.Close();
    EXPECT_EQ(mappedBytesOf(backing()), 0) << "closed";
}

// This process's address space now, in bytes.
uint64_t addressSpaceBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // The first field of statm is the total size in pages, hence the factor.
    return statm.readAll().split(' ').value(0).toULongLong() * static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
}

// Under a limit on the address space that the picture's 120 MB do not fit in, while one block
// of 100 MiB does: memory refuses the picture, the backing file takes it, and its rows are
// written and read back through the blocks the address space still takes. Run in a child, so
// that the limit ends with it.
TEST_F(LargeImageTest, PictureMemoryRefusesIsPagedWithinTheAddressSpaceLeft)
{
    const int64_t width = 8000, height = 5000;
    const QString file = backing();
    // Ends the process on every path, so it may only run inside EXPECT_EXIT. The exit code names
    // the step that failed: 10 the limit, 11 the allocation, 12 a picture not in a file, 13 a
    // write, 14 a row read back wrong. _exit runs no destructors, so the child leaves the
    // fixture's folder to the parent.
    const auto paged = [&](bool throughAllocation) {
        // 110 MiB is 115,343,360 bytes: less than the picture's 120,000,000, more than one block's
        // 104,857,600.
        const rlimit limit{addressSpaceBytes() + (uint64_t{110} << 20), RLIM_INFINITY};
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(10);
        Picture picture;
        if (throughAllocation) {
            if (!allocatePicture(width, height, 1, picture, file, ImportLimits{}) || !picture)
                ::_exit(11);
        } else {
            // The default budget would map both blocks; the second must make room.
            auto made = LargeImage::fileBacked(width, height, kBackingBlockSize, file, ImportLimits{});
            if (!made)
                ::_exit(11);
            picture = std::move(made.value());
        }
        if (!picture->isFileBacked())
            ::_exit(12);
        std::vector<uint8_t> row(static_cast<size_t>(width * 3));
        // Row 4,369 has its first 1,600 bytes in the first block and the other 22,400 in the
        // second, so a single write has to change blocks halfway.
        for (int64_t y = 0; y < height; ++y) {
            std::fill(row.begin(), row.end(), static_cast<uint8_t>(y * 3));
            if (!picture->setRowInFormat(y, kImageFormatRGB, row))
                ::_exit(13);
        }
        // The last row lies in the second block and the others in the first, so this order makes
        // the blocks change places.
        for (int64_t y : {int64_t{0}, height - 1, int64_t{1}, height / 2})
            if (picture->rowRGB(y) != std::vector<uint8_t>(row.size(), static_cast<uint8_t>(y * 3)))
                ::_exit(14);
        ::_exit(0);
    };
    // The fast style forks and runs the statement at once, so the child starts with the parent's
    // address space, which the limit is measured from.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(paged(true), testing::ExitedWithCode(0), "") << "through the allocation";
    EXPECT_EXIT(paged(false), testing::ExitedWithCode(0), "") << "with a window the address space cannot take";
    QFile::remove(file);
}

TEST_F(LargeImageTest, DrawPictureRGBCopiesIntoTheTopLeftCorner)
{
    Picture picture;
    ASSERT_TRUE(allocatePicture(4, 3, 1, picture, limits()));
    // Two columns wider and one row lower than the picture, so only the 4 x 2 pixels they share
    // are copied.
    QImage drawn(6, 2, QImage::Format_RGB32);
    drawn.fill(QColor(10, 20, 30));
    picture->DrawPictureRGB(drawn);
    EXPECT_EQ(picture->rowRGB(0), (std::vector<uint8_t>{10, 20, 30, 10, 20, 30, 10, 20, 30, 10, 20, 30}));
    EXPECT_EQ(picture->rowRGB(2), std::vector<uint8_t>(12, 0)) << "rows below the drawn picture stay";
}

}  // namespace
