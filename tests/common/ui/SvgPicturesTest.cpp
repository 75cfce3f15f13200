// The SVG pictures of every program: the drawing's own size or a size at each ratio, transparent
// where the drawing leaves it, and nothing for a missing or broken file.
#include "common/ui/SvgPictures.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

namespace zentyr::ui {
namespace {

// 20 × 10, its left half opaque red, its right half empty.
constexpr char kHalfRed[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">
<rect x="0" y="0" width="10" height="10" fill="#ff0000"/></svg>)";

class SvgPicturesTest : public ::testing::Test {
protected:
    QString put(const char* name, const char* text)
    {
        const QString path = folder.filePath(QString::fromLatin1(name));
        std::ofstream(path.toStdString()) << text;
        return path;
    }
    QTemporaryDir folder;
};

TEST_F(SvgPicturesTest, TheDrawingsOwnSizeAsPixmapAndImage)
{
    const QString path = put("half.svg", kHalfRed);
    const QImage fromPixmap = svgPixmap(path).toImage();
    const QImage image = svgImage(path);
    for (const QImage& picture : {fromPixmap, image}) {
        ASSERT_EQ(picture.size(), QSize(20, 10));
        EXPECT_EQ(picture.pixelColor(2, 5), QColor(255, 0, 0));
        EXPECT_EQ(picture.pixelColor(17, 5).alpha(), 0);
    }
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
}

TEST_F(SvgPicturesTest, EachRatioGetsItsPixelsAndKeepsItsPoints)
{
    const std::vector<QImage> pictures = svgImages(put("half.svg", kHalfRed), QSize(8, 4), {1, 2});
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].size(), QSize(8, 4));
    EXPECT_EQ(pictures[1].size(), QSize(16, 8));
    EXPECT_EQ(pictures[1].devicePixelRatio(), 2.0);
    EXPECT_EQ(pictures[1].pixelColor(1, 4), QColor(255, 0, 0));
    EXPECT_EQ(pictures[1].pixelColor(14, 4).alpha(), 0);
}

TEST_F(SvgPicturesTest, AMissingOrBrokenFileGivesNothing)
{
    for (const QString& path : {folder.filePath("none.svg"), put("broken.svg", "<svg not closed")}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(svgPixmap(path).isNull());
        EXPECT_TRUE(svgImage(path).isNull());
        EXPECT_TRUE(svgImages(path, QSize(8, 4), {1, 2}).empty());
    }
}

}  // namespace
}  // namespace zentyr::ui
