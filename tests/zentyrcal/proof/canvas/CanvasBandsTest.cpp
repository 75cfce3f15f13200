// The canvases' own steps made in row bands give the bytes of one pass: the resampler and the
// copies to and from framework pictures, over a picture in memory and the same one in a backing
// file (read on one thread).
#include "zentyrcal/proof/canvas/BoxScaler.h"
#include "zentyrcal/proof/canvas/CanvasPictures.h"
#include "zentyrcal/proof/import/LargeImage.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <span>

namespace zentyr::proof {
namespace {

constexpr int64_t kWidth = 1013, kHeight = 617;

class CanvasBands : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        memory = import::LargeImage::inMemory(kWidth, kHeight, {}).value();
        // Small blocks, so that rows lie across two of them.
        file = import::LargeImage::fileBacked(kWidth, kHeight, 1 << 16, folder.filePath("bands.vm"), {}).value();
        std::mt19937 random(29);
        std::vector<uint8_t> row(static_cast<size_t>(kWidth * 3));
        for (int64_t y = 0; y < kHeight; ++y) {
            for (uint8_t& byte : row)
                byte = static_cast<uint8_t>(random());
            ASSERT_TRUE(memory->setRowInFormat(y, import::kImageFormatRGB, std::span<const uint8_t>(row)));
            ASSERT_TRUE(file->setRowInFormat(y, import::kImageFormatRGB, std::span<const uint8_t>(row)));
        }
    }

    QTemporaryDir folder;
    std::unique_ptr<import::LargeImage> memory, file;
};

std::vector<uint8_t> rowsOf(const import::LargeImage& picture)
{
    std::vector<uint8_t> bytes;
    for (int64_t y = 0; y < picture.height(); ++y) {
        const std::vector<uint8_t> row = picture.rowRGB(y);
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    return bytes;
}

TEST_F(CanvasBands, TheResamplerGivesTheBytesOfOnePass)
{
    struct Case {
        int64_t left, top, width, height;  // of the clip
        int64_t toWidth, toHeight;
    };
    const Case cases[] = {
        {0, 0, kWidth, kHeight, 401, 257},    // reduced by factors that cut pixels
        {0, 0, kWidth, kHeight, 2500, 90},    // enlarged across, reduced down
        {0, 0, kWidth, kHeight, 7, 1000},     // fewer rows than bands would want, then more
        {13, 29, 700, 400, 333, 399},         // a clip off the corner
        {kWidth - 5, kHeight - 3, 5, 3, 1, 1} // one pixel from the last rows and columns
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << "," << c.top << " " << c.width << "x" << c.height << " to "
                                        << c.toWidth << "x" << c.toHeight);
        const PictureClip inMemory = clipOf(*memory, c.left, c.top, c.width, c.height).value();
        const PictureClip inFile = clipOf(*file, c.left, c.top, c.width, c.height).value();
        const PackedRgb one = boxScale(inMemory, c.toWidth, c.toHeight, 1);
        ASSERT_EQ(one.bytes.size(), static_cast<size_t>(c.toWidth * c.toHeight * 3));
        for (unsigned workers : {0u, 2u, 5u, 64u})
            EXPECT_EQ(boxScale(inMemory, c.toWidth, c.toHeight, workers).bytes, one.bytes) << workers << " workers";
        EXPECT_EQ(boxScale(inFile, c.toWidth, c.toHeight).bytes, one.bytes) << "from the backing file";

        // Written into a picture: where its rows lie in memory, and through its rows in a file.
        auto intoMemory = import::LargeImage::inMemory(c.toWidth, c.toHeight, {}).value();
        ASSERT_TRUE(boxScaleOnto(inMemory, *intoMemory));
        EXPECT_EQ(rowsOf(*intoMemory), one.bytes);
        auto intoFile =
            import::LargeImage::fileBacked(c.toWidth, c.toHeight, 1 << 16, folder.filePath("into.vm"), {}).value();
        ASSERT_TRUE(boxScaleOnto(inFile, *intoFile));
        EXPECT_EQ(rowsOf(*intoFile), one.bytes);
    }
}

TEST_F(CanvasBands, TheFrameworkCopiesGiveTheBytesOfOnePass)
{
    const QImage one = frameworkPictureOf(*memory, 1);
    ASSERT_FALSE(one.isNull());
    const std::vector<uint8_t> first = memory->rowRGB(0);
    EXPECT_EQ(one.pixel(0, 0), qRgb(first[0], first[1], first[2]));
    for (unsigned workers : {0u, 3u, 1000u})
        EXPECT_EQ(frameworkPictureOf(*memory, workers), one) << workers << " workers";
    EXPECT_EQ(frameworkPictureOf(*file), one) << "from the backing file";
    EXPECT_EQ(boxScale(*memory, 401, 257, 3).bytes, boxScale(*memory, 401, 257, 1).bytes) << "the whole picture";

    // And back to packed rows: the picture's own bytes, however many bands.
    const std::vector<uint8_t> own = rowsOf(*memory);
    for (unsigned workers : {1u, 0u, 7u}) {
        std::vector<uint8_t> packed(own.size());
        ASSERT_TRUE(copyPacked(one, kWidth, kHeight, packed, workers));
        EXPECT_EQ(packed, own) << workers << " workers";
    }
}

}  // namespace
}  // namespace zentyr::proof
