// The soft-proof canvas's model and paint under the offscreen platform, against a stand-in
// window holding a fixture picture.
#include "tests/zentyrcal/proof/CanvasOwnerFixture.h"
#include "zentyrcal/proof/canvas/BoxScaler.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <optional>

namespace zentyr::prooftest {
namespace {

// Opaque magenta, unlike both the window's grey (47, 47, 47) and the black of a failed rebuild, so
// a pixel that still has this value was never painted.
constexpr QRgb kUntouched = 0xFFFF00FF;

// Each test starts with a shown owner window and an opened canvas of 200 x 150 points that is not
// yet hooked to the owner. At the starting scale of 2.0 a paint covers 400 x 300 device pixels. A
// test gives the owner a picture and a source rectangle, hooks the canvas, and then paints through
// grab(), which is what triggers a rebuild when the canvas is dirty.
class SoftProofCanvasPaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        owner = std::make_unique<CanvasOwner>(world.services());
        owner->show();
        // The size has to be set before the open, because the open makes its pictures and its
        // starting ratio from the size it finds.
        canvas.resize(200, 150);
        canvas.Event_Open();
        // The scale is read through the fixture at the time of use, so a test may change it after
        // SetUp and the next paint follows.
        canvas.setBackingScale([this] { return scale; });
        canvas.setServices({[this](const QString& m) { alerts << m; }});
    }

    // Sets the picture and the source rectangle, then hooks the canvas. It does not mark the
    // canvas dirty, so a test that binds again after a good paint must call SetDirty(true) itself.
    // The picture is always 800 x 600, whatever rectangle is asked for, so a rectangle outside it
    // can be passed on purpose.
    void bindWithPicture(int64_t sx, int64_t sy, int64_t sw, int64_t sh)
    {
        owner->picture = fixturePicture(800, 600);
        owner->fSX = sx;
        owner->fSY = sy;
        owner->fSW = sw;
        owner->fSH = sh;
        canvas.HookInto(owner.get());
    }

    // The canvas drawn into an image at the backing scale, over a magenta ground.
    QImage grab() { return drawnAt(canvas, scale, kUntouched); }
    bool untouched(const QImage& image) const { return everyPixelIs(image, kUntouched); }

    // The source rectangle box-scaled to the device pixels and inverted, as the routines do.
    QImage expectedPixels(int64_t sx, int64_t sy, int64_t sw, int64_t sh, int w, int h) const
    {
        // The rectangle must lie wholly inside the picture: the clip is empty otherwise, and the
        // next line reads it unconditionally.
        const std::optional<PictureClip> clip = clipOf(*owner->picture, sx, sy, sw, sh);
        const PackedRgb scaled = boxScale(*clip, w, h);
        // The image only borrows the scaled bytes. The row length is given as w * 3 because the
        // rows are packed, while QImage would otherwise expect each row padded to four bytes. The
        // conversion to RGB32 below makes its own pixels, so the result outlives the buffer.
        QImage image(scaled.bytes.data(), w, h, w * 3, QImage::Format_RGB888);
        return CanvasOwner::converted(image.convertToFormat(QImage::Format_RGB32));
    }

    // Members are destroyed in reverse order: the canvas goes before the owner it was hooked into,
    // and the owner before the world whose services it was given.
    PreviewWorld world;
    std::unique_ptr<CanvasOwner> owner;
    SoftProofCanvas canvas;
    double scale = 2.0;
    QStringList alerts;
};

// The pictures made at opening are measured in points, 200 x 150, even though the scale is already
// 2.0. Only a rebuild brings the base picture to device pixels.
TEST_F(SoftProofCanvasPaintTest, OpenLeavesItDirtyWithPicturesOfItsSizeInPointsTheRectangleAndTheDropKinds)
{
    EXPECT_TRUE(canvas.IsDirty());
    ASSERT_NE(canvas.GetContentPicture(), nullptr);
    EXPECT_EQ(canvas.GetContentPicture()->size(), QSize(200, 150));
    EXPECT_EQ(canvas.GetContentPicture(), canvas.PictureToDraw());
    EXPECT_EQ(canvas.GetContentPicture()->depth(), 32);
    EXPECT_EQ(canvas.fPreviewPictureBase.size(), QSize(200, 150));
    EXPECT_EQ(canvas.fZoomRect.width, 30);
    EXPECT_EQ(canvas.fZoomRect.border, QColor(0, 255, 255));
    EXPECT_EQ(canvas.fZoomRect.fill, QColor(255, 255, 255));
    EXPECT_EQ(canvas.fZoomRect.borderWidth, 4);
    EXPECT_EQ(canvas.fZoomRect.borderOpacity, 100);
    EXPECT_EQ(canvas.fZoomRect.fillOpacity, 10);
    EXPECT_EQ(canvas.fOrigWidth, 200);
    EXPECT_DOUBLE_EQ(canvas.fRatio, 200.0 / 150.0);
    EXPECT_EQ(canvas.acceptedDropKinds(), previewDropKinds());
    ASSERT_TRUE(canvas.fTempHSLColor && canvas.fTempLabColor);
    EXPECT_EQ(canvas.fTempLabColor->L, 0.0f);
    EXPECT_EQ(canvas.fOwner, nullptr);

    // Closing drops the two scratch colours and both pictures, so they must not be used until the
    // canvas is opened again.
    canvas.Event_Close();
    EXPECT_FALSE(canvas.fTempHSLColor || canvas.fTempLabColor);
    EXPECT_EQ(canvas.GetContentPicture(), nullptr);
    EXPECT_TRUE(canvas.fPreviewPictureBase.isNull());
}

// Two separate reasons not to paint: no owner at all, then an owner with a picture whose window is
// hidden. The magenta ground must survive both.
TEST_F(SoftProofCanvasPaintTest, WithoutAnOwnerOrWithTheWindowHiddenNothingIsPaintedAndItStaysDirty)
{
    EXPECT_TRUE(untouched(grab()));
    bindWithPicture(0, 0, 800, 600);
    owner->hide();
    EXPECT_TRUE(untouched(grab()));
    EXPECT_TRUE(canvas.IsDirty());
    // The paint gives up before resampling, so the work is still owed, which is why the canvas
    // stays dirty.
    EXPECT_EQ(canvas.resampleCount(), 0);
}

TEST_F(SoftProofCanvasPaintTest, WithNoImageTheDevicePixelsTakeTheWindowsBackground)
{
    canvas.HookInto(owner.get());
    const QImage image = grab();
    ASSERT_EQ(image.size(), QSize(400, 300));
    // The far corner (399, 299) shows that the fill reaches the last device pixel; a fill of 200 x
    // 150 pixels would stop short of it.
    for (const QPoint at : {QPoint(0, 0), QPoint(399, 299), QPoint(200, 150)})
        EXPECT_EQ(QColor(image.pixel(at)), QColor(47, 47, 47)) << at.x() << "," << at.y();
    EXPECT_TRUE(canvas.IsDirty());
}

// The picture is 800 pixels wide and the device area 400, so the factor is 400 / 800 = 0.5, shown
// as "50.0%". The height gives the same, 300 / 600.
TEST_F(SoftProofCanvasPaintTest, TheRebuildResamplesToDevicePixelsReportsTheScaleAndDrawsTheConversionByteForByte)
{
    bindWithPicture(0, 0, 800, 600);
    // With the three choices off, the conversion is the display one without a proof profile.
    owner->setProofing(false, false, false);
    const QImage image = grab();
    EXPECT_FALSE(canvas.IsDirty());
    EXPECT_EQ(canvas.fPreviewPictureBase.size(), QSize(400, 300));
    EXPECT_DOUBLE_EQ(canvas.fScaleFactorX, 0.5);
    EXPECT_DOUBLE_EQ(canvas.fScaleFactorY, 0.5);
    EXPECT_EQ(owner->ScaleFactorLabel()->text(), "50.0%");
    EXPECT_EQ(image, expectedPixels(0, 0, 800, 600, 400, 300));

    // Clean: converted and drawn again, not resampled.
    EXPECT_EQ(grab(), image);
    EXPECT_EQ(canvas.resampleCount(), 1);
    // Two paints make two conversions but one resample: the conversion belongs to each paint, the
    // resample only to a dirty one. The scale is likewise reported once, with the rebuild.
    EXPECT_EQ(owner->conversions, QStringList({"display:none", "display:none"}));
    EXPECT_EQ(owner->scaleFactors.size(), 1u);

    // A moved source rectangle is shown only after SetDirty(true).
    owner->fSX = 100;
    // The new rectangle runs from 100 to 800, exactly the picture's right edge, and 700 x 525
    // keeps the 4:3 shape of the canvas.
    owner->fSW = 700;
    owner->fSH = 525;
    canvas.SetDirty(true);
    EXPECT_EQ(grab(), expectedPixels(100, 0, 700, 525, 400, 300));
    EXPECT_EQ(canvas.resampleCount(), 2);
}

TEST_F(SoftProofCanvasPaintTest, DevicePixelsAreTruncated)
{
    // 301 x 1.5 is 451.5, which must become 451 and not 452; 150 x 1.5 is exactly 225.
    scale = 1.5;
    canvas.resize(301, 150);
    bindWithPicture(0, 0, 800, 600);
    (void)grab();
    EXPECT_EQ(canvas.fPreviewPictureBase.size(), QSize(451, 225));
    // The factor comes from the truncated width, 451 / 800 = 0.56375, not from 451.5.
    EXPECT_DOUBLE_EQ(canvas.fScaleFactorX, 451.0 / 800.0);
}

// The proof profile is used only when the preview box is ticked and a profile is there. The paper
// box then decides between the proofing routine and the display routine. Without either of the
// two, the display routine runs with no proof profile.
TEST_F(SoftProofCanvasPaintTest, TheCheckBoxesAndTheProofProfileChooseTheRoutineAndItsProfile)
{
    const struct {
        bool paper, preview, profile;
        const char* conversion;
    } cases[] = {
        {true, true, true, "proofing:proof"}, {true, true, false, "display:none"},
        {true, false, true, "display:none"},  {false, true, true, "display:proof"},
        {false, true, false, "display:none"}, {false, false, true, "display:none"},
    };
    bindWithPicture(0, 0, 800, 600);
    for (const auto& c : cases) {
        // Cleared for each case, so that the single expected entry also shows that one paint
        // converts once.
        owner->conversions.clear();
        owner->setProofing(c.paper, c.preview, c.profile);
        (void)grab();
        EXPECT_EQ(owner->conversions, QStringList({c.conversion})) << c.paper << c.preview << c.profile;
    }
}

TEST_F(SoftProofCanvasPaintTest, TheZoomRectangleIsDrawnOverThePictureOnlyWhileDragged)
{
    // At scale 1.0 points and device pixels coincide, so the drag coordinates can be compared
    // directly with pixel positions.
    scale = 1.0;
    bindWithPicture(0, 0, 800, 600);
    const QImage plain = grab();
    canvas.fDraggingMagnifier = true;
    canvas.fStartDragX = 100;
    canvas.fStartDragY = 80;
    // Negative drag distances still give a rectangle that starts at the drag point: it covers x
    // 100 to 159 and y 80 to 119, that is 60 x 40.
    canvas.fZoomDX = -60;
    canvas.fZoomDY = -40;
    const QImage dragged = grab();
    EXPECT_EQ(canvas.fZoomRect.borderOpacity, 100);
    EXPECT_EQ(canvas.fZoomRect.fillOpacity, 20);
    const QColor cyan(0, 255, 255);
    // The samples touch the four sides, and (103, 100) is the innermost column of the left border,
    // 4 pixels wide.
    for (const QPoint at : {QPoint(100, 100), QPoint(103, 100), QPoint(159, 100), QPoint(130, 80), QPoint(130, 119)})
        EXPECT_EQ(QColor(dragged.pixel(at)), cyan) << at.x() << "," << at.y();
    // Inside: the picture under white at 20 %; outside: the picture alone.
    const QColor under(plain.pixel(130, 100)), over(dragged.pixel(130, 100));
    // A red of 100 under the fill becomes 100 + 155 x 0.2 = 131. The tolerance leaves room for
    // rounding in the blend.
    EXPECT_NEAR(over.red(), under.red() + (255 - under.red()) * 0.2, 1.5);
    // Each of these points lies one pixel outside a side, so the border must not spill over.
    for (const QPoint at : {QPoint(99, 100), QPoint(160, 100), QPoint(130, 79), QPoint(130, 120)})
        EXPECT_EQ(dragged.pixel(at), plain.pixel(at)) << at.x() << "," << at.y();

    // Ending the drag needs no SetDirty: the rectangle is drawn over the picture at paint time and
    // never becomes part of it.
    canvas.fDraggingMagnifier = false;
    EXPECT_EQ(grab(), plain);
    EXPECT_EQ(canvas.fZoomRect.borderOpacity, 0);
}

TEST_F(SoftProofCanvasPaintTest, AFailedRebuildAlertsOnceAfterThePaintFillsBlackAndStaysDirtyUntilARebuildSucceeds)
{
    // 500 + 400 reaches 900 in a picture 800 wide; a width of 0 is no rectangle; and 1000 pixels
    // are far fewer than the 400 x 300 = 120,000 of the screen picture. The first two fail at the
    // clip, the third only when the screen picture is made.
    const struct {
        const char* name;
        int64_t sx, sw;
        int64_t maxPixels;
        const char* alert;
    } cases[] = {
        {"clip outside the picture", 500, 400, import::kDefaultMaxPixels, SoftProofCanvas::kClipFailed},
        {"empty clip", 0, 0, import::kDefaultMaxPixels, SoftProofCanvas::kClipFailed},
        {"screen picture over the limits", 0, 800, 1000, SoftProofCanvas::kScreenFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.clear();
        import::ImportLimits limits;
        limits.maxPixels = c.maxPixels;
        canvas.setPictureLimits(limits);
        bindWithPicture(c.sx, 0, c.sw, 600);
        canvas.SetDirty(true);
        const QImage first = grab();
        EXPECT_TRUE(alerts.isEmpty());  // not from inside the paint
        EXPECT_EQ(first.pixel(10, 10), qRgb(0, 0, 0));
        EXPECT_EQ(first.pixel(399, 299), qRgb(0, 0, 0));
        (void)grab();
        // The alert waits for the event loop. Two paints have failed by now, yet one message is
        // expected.
        QCoreApplication::processEvents();
        EXPECT_EQ(alerts, QStringList({c.alert}));
        EXPECT_TRUE(canvas.IsDirty());

        canvas.setPictureLimits({});
        // The rectangle is mended without SetDirty: the failed rebuild left the canvas dirty, so
        // the next paint tries again.
        owner->fSX = 0;
        owner->fSW = 800;
        (void)grab();
        EXPECT_FALSE(canvas.IsDirty());
    }
    // After a good rebuild the next failure is told again.
    alerts.clear();
    // The width is still 800 from the loop, so the rectangle would reach 1500.
    owner->fSX = 700;
    canvas.SetDirty(true);
    (void)grab();
    QCoreApplication::processEvents();
    EXPECT_EQ(alerts, QStringList({SoftProofCanvas::kClipFailed}));
}

TEST_F(SoftProofCanvasPaintTest, ANullConvertedPictureShowsTheWindowsBackgroundAndCanvasInfoChangesNothing)
{
    // An owner whose display conversion yields no picture, while the clip and the resample before
    // it can still succeed.
    class FailingOwner : public CanvasOwner {
    public:
        using CanvasOwner::CanvasOwner;
        void DoMakePictureUsingDisplayProfile(QImage&, const QByteArray&, QImage& result, int64_t&, bool, bool,
                                              ProfileRef, ProfileRef) override
        {
            result = QImage();
        }
    };
    FailingOwner failing(world.services());
    failing.show();
    failing.picture = fixturePicture(800, 600);
    failing.fSW = 800;
    failing.fSH = 600;
    canvas.HookInto(&failing);
    const QImage image = grab();
    // A failed conversion shows the window's grey, unlike a failed rebuild, which shows black.
    EXPECT_EQ(QColor(image.pixel(200, 150)), QColor(47, 47, 47));

    const QImage before = grab();
    const bool dirty = canvas.IsDirty();
    canvas.ShowCanvasInfo(true);
    canvas.ShowCanvasInfo(false);
    EXPECT_EQ(grab(), before);
    EXPECT_EQ(canvas.IsDirty(), dirty);
}

// A copy of the rectangle as a picture of its own.
std::unique_ptr<import::LargeImage> copyOf(const import::LargeImage& picture, int64_t left, int64_t top, int64_t width,
                                           int64_t height)
{
    // The limits are left at their defaults, and a picture that cannot be made ends the test
    // through value().
    std::unique_ptr<import::LargeImage> copy = import::LargeImage::inMemory(width, height, {}).value();
    for (int64_t y = 0; y < height; ++y) {
        // The source row is read at its full width; the rectangle's part begins left * 3 bytes in
        // and is width * 3 bytes long.
        const std::vector<uint8_t> row = picture.rowRGB(top + y);
        (void)copy->setRowInFormat(y, import::kImageFormatRGB,
                                   std::span<const uint8_t>(row.data() + left * 3, static_cast<size_t>(width * 3)));
    }
    return copy;
}

TEST(PictureClip, AClipIsAViewOfARectangleWhollyInsideThePicture)
{
    const std::unique_ptr<import::LargeImage> picture = fixturePicture(800, 600);
    // The edges decide: 799, 599 with size 1 x 1 is the last pixel and is accepted, while 700 +
    // 101 = 801 and 500 + 101 = 601 are one too far.
    const struct {
        int64_t left, top, width, height;
        bool made;
    } cases[] = {
        {0, 0, 800, 600, true}, {100, 50, 300, 200, true}, {799, 599, 1, 1, true},   {-1, 0, 10, 10, false},
        {0, -1, 10, 10, false}, {700, 0, 101, 10, false},  {0, 500, 10, 101, false}, {0, 0, 0, 10, false},
    };
    for (const auto& c : cases) {
        const std::optional<PictureClip> clip = clipOf(*picture, c.left, c.top, c.width, c.height);
        EXPECT_EQ(clip.has_value(), c.made) << c.left << "," << c.top << " " << c.width << "x" << c.height;
        if (!clip)
            continue;
        const std::unique_ptr<import::LargeImage> copy = copyOf(*picture, c.left, c.top, c.width, c.height);
        // Scaling the view must give the same bytes as scaling a real copy, both to a fixed size
        // and enlarged two by three times. A view that read pixels beyond its rectangle would
        // differ at the edges.
        for (const QSize size : {QSize(150, 100), QSize(c.width * 2, c.height * 3)})
            EXPECT_EQ(boxScale(*clip, size.width(), size.height()).bytes,
                      boxScale(*copy, size.width(), size.height()).bytes);
    }
}

TEST_F(SoftProofCanvasPaintTest, AFileBackedPictureFarLargerThanTheCanvasIsShownFromItsRectangle)
{
    QTemporaryDir folder;
    const int64_t width = 4000, height = 3000;
    std::unique_ptr<import::LargeImage> large =
        import::LargeImage::fileBacked(width, height, 1 << 20, folder.filePath("large.vm"), {}).value();
    // One patterned row is made and written again for each line, so a second full-size picture is
    // never built.
    const std::unique_ptr<import::LargeImage> pattern = fixturePicture(width, 1);
    std::vector<uint8_t> row = pattern->rowRGB(0);
    for (int64_t y = 0; y < height; ++y) {
        row[0] = static_cast<uint8_t>(y);  // rows differ too
        ASSERT_TRUE(large->setRowInFormat(y, import::kImageFormatRGB, row));
    }
    // The copy must be taken before the picture is moved into the owner on the next line, after
    // which large is null.
    const std::unique_ptr<import::LargeImage> rectangle = copyOf(*large, 1000, 750, 2000, 1500);
    owner->picture = std::move(large);
    owner->fSX = 1000;
    owner->fSY = 750;
    owner->fSW = 2000;
    owner->fSH = 1500;
    canvas.HookInto(owner.get());
    const QImage image = grab();
    const PackedRgb scaled = boxScale(*rectangle, 400, 300);
    const QImage expected = CanvasOwner::converted(
        QImage(scaled.bytes.data(), 400, 300, 1200, QImage::Format_RGB888).convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(image, expected);
    // 2000 source pixels onto 400 device pixels give 0.2; the picture's full width of 4000 plays
    // no part.
    EXPECT_DOUBLE_EQ(canvas.fScaleFactorX, 0.2);
}

}  // namespace
}  // namespace zentyr::prooftest
