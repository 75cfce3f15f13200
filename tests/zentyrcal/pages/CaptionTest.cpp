// The full-screen caption: its size fitted by exact widths of a stand-in measurer, its centred
// place, and its drawing with the real font.
#include "zentyrcal/pages/CaptionMetrics.h"
#include "zentyrcal/pages/WizardProofer.h"

#include <gtest/gtest.h>

#include <QImage>

#include <optional>

namespace zentyr::proof {
namespace {

// A caption is as wide as its characters times its size; as high as its size; or fixed.
class StandInMetrics : public CaptionMetrics {
public:
    // When set, this size answers both measurements for any text and font, so a test can ask for a
    // width such as 1501 that no whole point size would give. While empty, the formulas below
    // apply.
    std::optional<QSizeF> fixed;
    double lineWidth(const QFont& font, const QString& text, const QImage&) const override
    {
        return fixed ? fixed->width() : static_cast<double>(text.size()) * font.pointSizeF();
    }
    double wrappedHeight(const QFont& font, const QString&, const QImage&) const override
    {
        return fixed ? fixed->height() : font.pointSizeF();
    }
};

struct Viewer : WizardProofer {
    Viewer() : WizardProofer(ProofViewerServices{}) {}
};

TEST(FullscreenCaption, FitsThePictureWidthPointByPointWithinTheBounds)
{
    struct Case {
        const char* name;
        int pictureWidth;
        QString text;
        double size;
        // Expected left offset; the integer divisions in the table cut toward zero, as in (1000 -
        // 805) / 2 = 97.
        int64_t left;
    };
    // The limit is 80% of the picture's width and the search starts at 22 points. A narrow text
    // grows to the first size that reaches the limit, so it may end above it, as 805 does for 800;
    // a wide one shrinks to the first size that fits. An empty text has width 0 and runs on to the
    // upper bound 512. The last row ends wider than its picture, so its left offset is negative:
    // -5 / 2 = -2.
    const Case cases[] = {
        // limit 800: 7 x 114 = 798 is short of it, 7 x 115 = 805 just passes it
        {"a narrow caption grows until it reaches the limit", 1000, "abcdefg", 115, (1000 - 805) / 2},
        {"a caption reaching it exactly stops there", 1000, "abcdefghij", 80, 100},
        // 50 x 22 = 1100; 50 x 16 = 800 fits
        {"a wide caption shrinks until it fits", 1000, QString(50, 'w'), 16, 100},
        {"one exactly at the limit keeps 22", 275, "abcdefghij", 22, (275 - 220) / 2},
        {"an empty caption grows to 512, centred", 999, "", 512, 499},
        {"a limit of 0 shrinks to 2", 1, "abc", 2, (1 - 6) / 2},
    };
    auto metrics = std::make_shared<StandInMetrics>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new viewer for each case, so that the search starts at the default size and the other
        // set's zeros checked below are untouched.
        Viewer viewer;
        viewer.setCaptionMetrics(metrics);
        viewer.fFullScreenOverlayText = c.text;
        QImage picture(c.pictureWidth, 600, QImage::Format_RGB32);
        viewer.SetFullscreenOverlayParms(picture);
        EXPECT_EQ(viewer.fOverlayTextSize, c.size);
        EXPECT_EQ(viewer.fOverlayLeftOffset, c.left);
        // The caption's height equals its size here, so half of it is added to the picture's
        // middle before the 0.9. For size 115 that is (300 + 57.5) * 0.9 = 321.75, stored as 321.
        EXPECT_EQ(viewer.fOverlayTopOffset, static_cast<int64_t>((300 + c.size / 2) * 0.9));
        EXPECT_EQ(viewer.fOverlayTextSizeUncached, 0.0) << "the other set stays";
        EXPECT_EQ(viewer.fOverlayLeftOffsetUncached, 0);
    }
}

TEST(FullscreenCaption, TheTwoSetsShareTextAndTransparencyOnly)
{
    Viewer viewer;
    viewer.setCaptionMetrics(std::make_shared<StandInMetrics>());
    viewer.fFullScreenOverlayText = "You are looking at the Calibrated view";  // 38 characters
    QImage screen(1920, 1080, QImage::Format_RGB32);
    QImage own(400, 300, QImage::Format_RGB32);
    viewer.SetFullscreenOverlayParms(screen);
    viewer.SetFullscreenOverlayParmsUncached(own);
    EXPECT_EQ(viewer.fOverlayTextSize, 41) << "38 x 41 = 1558 passes 1536";
    // 80% of 400 is 320. The search shrinks from 22, where the text is 836 wide; 9 points would
    // still give 342.
    EXPECT_EQ(viewer.fOverlayTextSizeUncached, 8) << "38 x 8 = 304 fits 320";

    // A short caption centred at the size of the sentence, each set on its own picture.
    viewer.fFullScreenOverlayText = "Calibrated";
    // Centring measures the new text but keeps the size found for the sentence. Fitting again
    // would let ten characters grow to 154 points, the first size to reach 1536.
    viewer.CenterFullscreenOverlayParms(screen);
    viewer.CenterFullscreenOverlayParmsUncached(own);
    EXPECT_EQ(viewer.fOverlayTextSize, 41);
    EXPECT_EQ(viewer.fOverlayLeftOffset, (1920 - 410) / 2);
    // 504.45 becomes 504 here, and 138.6 becomes 138 for the smaller picture below.
    EXPECT_EQ(viewer.fOverlayTopOffset, static_cast<int64_t>((540 + 20.5) * 0.9));
    EXPECT_EQ(viewer.fOverlayLeftOffsetUncached, (400 - 80) / 2);
    EXPECT_EQ(viewer.fOverlayTopOffsetUncached, static_cast<int64_t>((150 + 4) * 0.9));
}

TEST(FullscreenCaption, CentresByTruncatingAsTheWorkedExampleShows)
{
    Viewer viewer;
    auto metrics = std::make_shared<StandInMetrics>();
    // (1920 - 1500) / 2 = 210 and (540 + 40) * 0.9 = 522 come out whole, which gives a base for
    // the odd sizes that follow.
    metrics->fixed = QSizeF(1500, 80);
    viewer.setCaptionMetrics(metrics);
    viewer.fFullScreenOverlayText = "any";
    viewer.fOverlayTextSize = 22;
    QImage screen(1920, 1080, QImage::Format_RGB32);
    viewer.CenterFullscreenOverlayParms(screen);
    EXPECT_EQ(viewer.fOverlayLeftOffset, 210);
    EXPECT_EQ(viewer.fOverlayTopOffset, 522);

    // The viewer measures through this same object, so the new size takes effect without setting
    // the metrics again.
    metrics->fixed = QSizeF(1501, 81);
    viewer.CenterFullscreenOverlayParms(screen);
    EXPECT_EQ(viewer.fOverlayLeftOffset, 209) << "209.5 truncated";
    EXPECT_EQ(viewer.fOverlayTopOffset, 522) << "522.45 truncated";
}

TEST(FullscreenCaption, DrawsOpaqueWhiteAtNoTransparencyAndNothingAtFull)
{
    for (double transparency : {0.0, 100.0}) {
        SCOPED_TRACE(transparency);
        Viewer viewer;  // the real font's metrics
        viewer.fFullScreenOverlayText = "Calibrated";
        viewer.fFullScreenOverlayTransp = transparency;
        QImage picture(400, 200, QImage::Format_RGB32);
        picture.fill(Qt::black);
        viewer.SetFullscreenOverlayParms(picture);
        EXPECT_GT(viewer.fOverlayTextSize, 22) << "10 characters take less than 320 pixels at 22 points";
        // QImage shares its pixels until one copy is written to, so this one keeps the black
        // picture while the drawing changes the other.
        const QImage before = picture;
        viewer.DrawFullscreenOverlayText(picture);
        // One pixel of pure white is proof enough of opaque drawing; smoothed glyph edges may be
        // grey, so they are not counted. Both loops end at the first hit.
        bool white = false;
        for (int y = 0; y < picture.height() && !white; ++y)
            for (int x = 0; x < picture.width() && !white; ++x)
                white = picture.pixel(x, y) == qRgb(255, 255, 255);
        EXPECT_EQ(white, transparency == 0.0);
        // At full transparency the whole picture is compared, which would also show a faint trace
        // that the search for pure white misses.
        if (transparency == 100.0) {
            EXPECT_EQ(picture, before);
        }
    }
}

}  // namespace
}  // namespace zentyr::proof
