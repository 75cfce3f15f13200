// The full-screen soft proof's canvas under the offscreen platform, bound to a stand-in device
// preview that holds a fixture picture.
#include "tests/zentyrcal/proof/FullscreenFixture.h"
#include "zentyrcal/proof/SimpleFullscreenCanvasV2.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace zentyr::prooftest {
namespace {

constexpr QRgb kUntouched = 0xFFFF00FF;

class FullscreenCanvasTest : public ::testing::Test {
protected:
    // The canvas is opened but not bound here, so a test that needs a picture calls bind or hooks
    // the canvas itself. Until setSource runs, the preview holds no picture.
    void SetUp() override
    {
        owner = std::make_unique<FullscreenPreview>(world.services());
        owner->fEmbeddedProfile = QByteArray("embedded");
        canvas.resize(200, 150);
        canvas.Event_Open();
        // The callback reads the member at each call, and grab sizes its image from the same
        // member, so canvas and image agree on the scale.
        canvas.setBackingScale([this] { return scale; });
        canvas.setServices({[this](const QString& m) { alerts << m; }});
    }

    // Makes a new fixture picture with the source rectangle covering all of it, then binds. Tests
    // that change the preview's boxes afterwards hook the canvas a second time before they paint.
    void bind(int64_t width = 800, int64_t height = 600)
    {
        owner->setSource(width, height);
        canvas.HookIntoSoftProof(owner.get());
    }

    // The canvas drawn into an image at the backing scale, over a magenta ground.
    QImage grab() { return drawnAt(canvas, scale, kUntouched); }
    static bool allOf(const QImage& image, QRgb colour) { return everyPixelIs(image, colour); }

    // The alerts posted by paints run once the event loop is back.
    QStringList alertsAfterEvents()
    {
        // Delivers the queued alerts. The list is never emptied here, so the result holds
        // everything posted since the test last cleared it.
        QCoreApplication::processEvents();
        return alerts;
    }

    // Members are destroyed in reverse order, so the canvas goes before the preview it is bound
    // to, and the preview before the world whose services it was built with.
    PreviewWorld world;
    std::unique_ptr<FullscreenPreview> owner;
    SimpleFullscreenCanvasV2 canvas;
    double scale = 1.0;
    QStringList alerts;
};

TEST_F(FullscreenCanvasTest, UnboundItPaintsNothingHasNoLabelAndDoesNotSwitch)
{
    EXPECT_FALSE(canvas.fCanRefresh || canvas.fApplyCalibration || canvas.fHasBothPictures || canvas.fIsCached ||
                 canvas.fIsDODadedAror);
    EXPECT_TRUE(allOf(grab(), kUntouched));
    EXPECT_EQ(canvas.LabelForDisplay(), QString());
    // Zero is the operation of an unbound canvas. Bound ones use 1 and 2, and a toggle must not
    // move an unbound one into either.
    canvas.ToggleDisplayMode();
    EXPECT_EQ(canvas.fOperation, 0);

    // Bound to no window: still unbound.
    EXPECT_EQ(canvas.HookIntoSoftProof(nullptr), nullptr);
    EXPECT_FALSE(canvas.fCanRefresh || canvas.fHasBothPictures);
    EXPECT_EQ(canvas.fOperation, 0);
    EXPECT_TRUE(allOf(grab(), kUntouched));
    // Two paints have run by now, and neither counted as an attempt to build.
    EXPECT_EQ(canvas.buildCount(), 0);

    // The flag of the second constructor changes nothing; presses are the window's.
    SimpleFullscreenCanvasV2 flagged(true);
    EXPECT_FALSE(flagged.fCanRefresh || flagged.fHasBothPictures || flagged.fIsCached);
    // The handler returns false although MouseDown is reported as implemented just below; the two
    // answers are independent.
    EXPECT_FALSE(canvas.Event_MouseDown(10, 10));
    for (const char* event : {"Open", "Close", "Paint", "MouseDown"})
        EXPECT_TRUE(SimpleFullscreenCanvasV2::IsEventImplemented(event)) << event;
    for (const char* event : {"MouseUp", "KeyDown", "DropObject"})
        EXPECT_FALSE(SimpleFullscreenCanvasV2::IsEventImplemented(event)) << event;
}

TEST_F(FullscreenCanvasTest, BindingCopiesThePreviewsStateAndStartsOnItsView)
{
    // Operation 2 shows the soft proof and 1 the original. The label names the view on screen
    // first and, after the carriage return, the one the space bar leads to.
    const struct {
        const char* name;
        bool previewBox;
        int64_t first;
        QString firstLabel, toggledLabel;
    } cases[] = {
        {"preview box on", true, 2, "SoftProof\r<space bar> to view Original",
         "Original\r<space bar> to view SoftProof"},
        {"preview box off", false, 1, "Original\r<space bar> to view SoftProof",
         "SoftProof\r<space bar> to view Original"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimpleFullscreenCanvasV2 fresh;
        owner->setSource(800, 600);
        // Four different numbers, so that a field copied into the wrong place shows up. They are
        // set before the hook because binding is what copies them.
        owner->fSX = 10;
        owner->fSY = 20;
        owner->fSW = 300;
        owner->fSH = 200;
        owner->fIsJPEG = true;
        owner->fIsTIFF = false;
        owner->PreviewBox()->setChecked(c.previewBox);
        EXPECT_EQ(fresh.HookIntoSoftProof(owner.get()), owner->picture.get());
        EXPECT_EQ(fresh.fSoftProofOwner, owner.get());
        EXPECT_EQ((std::array{fresh.fSX, fresh.fSY, fresh.fSW, fresh.fSH}), (std::array<int64_t, 4>{10, 20, 300, 200}));
        EXPECT_EQ(fresh.fEmbeddedProfile, QByteArray("embedded"));
        EXPECT_TRUE(fresh.fIsJPEG);
        EXPECT_FALSE(fresh.fIsTIFF);
        EXPECT_EQ(fresh.fDisplayProfile, owner->fDisplayProfile);
        EXPECT_EQ(fresh.fDisplayProfileColorSpace, owner->fDisplayProfileColorSpace);
        EXPECT_TRUE(fresh.fCanRefresh && fresh.fApplyCalibration && fresh.fHasBothPictures);
        // Binding alone builds no views; that waits for the first paint.
        EXPECT_FALSE(fresh.fIsCached);
        EXPECT_EQ(fresh.fOperation, c.first);
        EXPECT_EQ(fresh.LabelForDisplay(), c.firstLabel);
        fresh.ToggleDisplayMode();
        // Subtracting from 3 swaps the two operations: 3 - 2 = 1 and 3 - 1 = 2.
        EXPECT_EQ(fresh.fOperation, 3 - c.first);
        EXPECT_EQ(fresh.LabelForDisplay(), c.toggledLabel);
        fresh.ToggleDisplayMode();
        EXPECT_EQ(fresh.fOperation, c.first);
        EXPECT_EQ(fresh.LabelForDisplay(), c.firstLabel);
    }
}

TEST_F(FullscreenCanvasTest, BoundToAPreviewWithoutAPictureItIsBlack)
{
    // A bound canvas covers its ground even with nothing to show, unlike an unbound one, which
    // leaves the magenta. No build is attempted for it.
    canvas.HookIntoSoftProof(owner.get());  // the stand-in holds none, as while it blacks out its previews
    EXPECT_TRUE(allOf(grab(), qRgb(0, 0, 0)));
    EXPECT_EQ(canvas.buildCount(), 0);
}

TEST_F(FullscreenCanvasTest, TheViewsTakeTheDevicePixelsAndAreDrawnOverTheBoundsInPoints)
{
    // The pixel size is points times scale, rounded down: 333 * 1.5 = 499.5 gives 499. The buffer
    // takes three bytes a pixel with no padding at the row ends, so a row of 499 pixels is 1497
    // bytes, and 2880 * 1800 * 3 = 15,552,000.
    const struct {
        const char* name;
        int width, height;
        double scale;
        QSize pixels;
        int64_t bufferBytes;
    } cases[] = {
        {"1440 x 900 at 2.0", 1440, 900, 2.0, {2880, 1800}, 15'552'000},
        {"333 wide at 1.5", 333, 200, 1.5, {499, 300}, 499 * 3 * 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimpleFullscreenCanvasV2 fresh;
        fresh.resize(c.width, c.height);
        fresh.setBackingScale([&c] { return c.scale; });
        owner->setSource(800, 600);
        fresh.HookIntoSoftProof(owner.get());
        QImage image(c.pixels, QImage::Format_RGB32);
        image.setDevicePixelRatio(c.scale);
        image.fill(kUntouched);
        // Passing DrawChildren alone leaves out the window background that render would otherwise
        // fill in, so magenta survives wherever the canvas does not paint.
        fresh.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        image.setDevicePixelRatio(1);
        EXPECT_EQ(fresh.pixelSize(), c.pixels);
        EXPECT_EQ(fresh.fCachedUncalibratedPicture.size(), c.pixels);
        EXPECT_EQ(fresh.fCachedCalibratedPicture.size(), c.pixels);
        EXPECT_EQ(fresh.drawBufferBytes(), c.bufferBytes);
        // At a whole scale one view pixel lands on each device pixel, edge to edge.
        if (c.scale == 2.0)
            EXPECT_EQ(
                image,
                FullscreenPreview::convertedBy("display:none", owner->resampled(c.pixels.width(), c.pixels.height())));
        else
            EXPECT_FALSE(allOf(image, kUntouched));
    }
}

TEST_F(FullscreenCanvasTest, EachAxisTakesItsOwnFactor)
{
    // 2000 x 1000 image pixels on 1000 x 1000 device pixels: halved across, kept down.
    canvas.resize(1000, 1000);
    bind(2000, 1000);
    owner->PreviewBox()->setChecked(false);
    canvas.HookIntoSoftProof(owner.get());
    (void)grab();
    const QImage& view = canvas.fCachedUncalibratedPicture;
    ASSERT_EQ(view.size(), QSize(1000, 1000));
    for (const QPoint at : {QPoint(0, 0), QPoint(317, 999), QPoint(999, 500), QPoint(640, 3)}) {
        const std::vector<uint8_t> row = owner->picture->rowRGB(at.y());
        // View pixel x covers source pixels 2x and 2x + 1 at three bytes each. For x = 317 the
        // left one starts at byte 1902 and the right one at 1905; x = 999 reaches the last byte of
        // the 6000-byte row.
        const size_t left = static_cast<size_t>(at.x() * 2 * 3);
        const auto mean = [&](size_t channel) {
            // The mean is rounded half up first and inverted afterwards, as scaling comes before
            // conversion. Channels 10 and 11 give 10.5, then 11, then 244; inverting first would
            // give 245.
            return 255 - static_cast<int>(std::floor((row[left + channel] + row[left + 3 + channel]) / 2.0 + 0.5));
        };
        EXPECT_EQ(QColor(view.pixel(at)), QColor(mean(0), mean(1), mean(2))) << at.x() << "," << at.y();
    }
}

TEST_F(FullscreenCanvasTest, ThePreviewsBoxesChooseTheRoutinesOnceAndEachViewIsItsRoutinesPixels)
{
    // The paper box selects the proofing routine only when there is a profile to go with it.
    // Without a profile both views come from the plain display routine and look the same.
    const struct {
        bool paper, profile;
        const char* softProofRoutine;
    } cases[] = {
        {true, true, "proofing:proof"},
        {true, false, "display:none"},
        {false, true, "display:proof"},
        {false, false, "display:none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.softProofRoutine + std::string(c.paper ? " paper" : "") + (c.profile ? " profile" : ""));
        SimpleFullscreenCanvasV2 fresh;
        fresh.resize(200, 150);
        owner->setSource(800, 600);
        // The preview is shared by all four cases, so the log has to be emptied before each.
        owner->routines.clear();
        owner->setProofing(c.paper, true, c.profile);
        fresh.HookIntoSoftProof(owner.get());
        QImage image(200, 150, QImage::Format_RGB32);
        fresh.render(&image);
        // The original view is converted first and the soft proof second, whichever of them is on
        // screen.
        EXPECT_EQ(owner->routines, QStringList({"display:none", c.softProofRoutine}));
        // Holds only if source and result were the same image in each call. The flag is never set
        // back to true, so one miss fails the later cases too.
        EXPECT_TRUE(owner->everyCallInPlace);
        const QImage resampled = owner->resampled(200, 150);
        EXPECT_EQ(fresh.fCachedUncalibratedPicture, FullscreenPreview::convertedBy("display:none", resampled));
        EXPECT_EQ(fresh.fCachedCalibratedPicture, FullscreenPreview::convertedBy(c.softProofRoutine, resampled));
        // The preview's state was read at the build: changing it now changes nothing.
        owner->setProofing(!c.paper, true, !c.profile);
        fresh.render(&image);
        EXPECT_EQ(owner->routines.size(), 2);
    }
}

TEST_F(FullscreenCanvasTest, TheViewsAreBuiltOnceAndEverySwitchOnlyDrawsThem)
{
    bind();
    owner->setProofing(false, true, true);
    canvas.HookIntoSoftProof(owner.get());
    const QImage soft = grab();
    canvas.ToggleDisplayMode();
    const QImage unproofed = grab();
    canvas.ToggleDisplayMode();
    const QImage softAgain = grab();
    const QImage resampled = owner->resampled(200, 150);
    EXPECT_EQ(soft, FullscreenPreview::convertedBy("display:proof", resampled));
    EXPECT_EQ(unproofed, FullscreenPreview::convertedBy("display:none", resampled));
    EXPECT_EQ(softAgain, soft);
    // Two hooks, three paints and two switches add up to one build, since both views are made
    // together at the first paint.
    EXPECT_EQ(canvas.buildCount(), 1);
    EXPECT_EQ(owner->routines, QStringList({"display:none", "display:proof"}));
    EXPECT_TRUE(canvas.fIsCached);
}

TEST_F(FullscreenCanvasTest, ANewPixelSizeBuildsTheViewsAgainForIt)
{
    bind();
    (void)grab();
    // No new hook is needed: the next paint finds that the size has changed. Each build runs two
    // routines, hence four in the log after the second.
    canvas.resize(120, 90);
    const QImage image = grab();
    EXPECT_EQ(canvas.builtSize(), QSize(120, 90));
    EXPECT_EQ(canvas.buildCount(), 2);
    EXPECT_EQ(image.size(), QSize(120, 90));
    EXPECT_EQ(owner->routines.size(), 4);
}

TEST_F(FullscreenCanvasTest, AFailedBuildAlertsOnceAfterThePaintAndPaintsBlackWhileItFails)
{
    // Each case breaks a different step. With fSX at 700 the 800-wide rectangle would end at 1500
    // in a picture 800 wide; a limit of 100 pixels is far below the 200 * 150 = 30,000 needed.
    const struct {
        const char* name;
        std::function<void(FullscreenPreview&, SimpleFullscreenCanvasV2&)> breakIt, mendIt;
        const char* alert;
    } cases[] = {
        {"no clip of the source rectangle", [](FullscreenPreview& o, SimpleFullscreenCanvasV2&) { o.fSX = 700; },
         [](FullscreenPreview& o, SimpleFullscreenCanvasV2&) { o.fSX = 0; }, SimpleFullscreenCanvasV2::kClipFailed},
        {"no screen picture",
         [](FullscreenPreview&, SimpleFullscreenCanvasV2& c) { c.setPictureLimits({.maxPixels = 100}); },
         [](FullscreenPreview&, SimpleFullscreenCanvasV2& c) { c.setPictureLimits({}); },
         SimpleFullscreenCanvasV2::kScreenFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.clear();
        SimpleFullscreenCanvasV2 fresh;
        fresh.resize(200, 150);
        fresh.setServices({[this](const QString& m) { alerts << m; }});
        owner->setSource(800, 600);
        owner->routines.clear();
        // Breaking comes before the hook, and mending is followed by another hook, because the
        // canvas works from its own copy of the source rectangle.
        c.breakIt(*owner, fresh);
        fresh.HookIntoSoftProof(owner.get());
        QImage image(200, 150, QImage::Format_RGB32);
        image.fill(kUntouched);
        fresh.render(&image);
        EXPECT_TRUE(allOf(image, qRgb(0, 0, 0)));
        EXPECT_TRUE(alerts.isEmpty()) << "shown inside the paint";
        // With the paint above this makes three failed builds, yet the list must still hold a
        // single alert after each.
        for (int paint = 1; paint < 3; ++paint) {
            EXPECT_EQ(alertsAfterEvents(), QStringList({c.alert})) << paint;
            image.fill(kUntouched);
            fresh.render(&image);
            EXPECT_TRUE(allOf(image, qRgb(0, 0, 0))) << paint;
        }
        EXPECT_EQ(alertsAfterEvents(), QStringList({c.alert}));
        EXPECT_EQ(fresh.buildCount(), 3);
        EXPECT_FALSE(fresh.fIsCached);
        // Both failures happen before any conversion, so no routine has been called.
        EXPECT_TRUE(owner->routines.isEmpty());

        // The build is still tried at each paint, and shows the picture once it succeeds.
        c.mendIt(*owner, fresh);
        fresh.HookIntoSoftProof(owner.get());
        fresh.render(&image);
        EXPECT_TRUE(fresh.fIsCached);
        EXPECT_EQ(alertsAfterEvents().size(), 1);
        EXPECT_FALSE(allOf(image, qRgb(0, 0, 0)));
    }
}

TEST_F(FullscreenCanvasTest, AViewTheRoutineLeftWithoutAPictureIsBlack)
{
    // Only the soft proof's routine is made to fail. With paper off and a profile on, that is the
    // display routine with the proof profile, so the original view must still paint.
    owner->leaveWithoutPicture = "display:proof";
    owner->setProofing(false, true, true);
    bind();
    canvas.HookIntoSoftProof(owner.get());
    EXPECT_TRUE(allOf(grab(), qRgb(0, 0, 0)));
    canvas.ToggleDisplayMode();
    EXPECT_FALSE(allOf(grab(), qRgb(0, 0, 0)));
}

TEST_F(FullscreenCanvasTest, CloseDropsTheViewsAndLeavesThePreviewsPictureToThePreview)
{
    bind();
    (void)grab();
    // Read before the close, to show later that the preview's pixels were not touched.
    const std::vector<uint8_t> firstRow = owner->picture->rowRGB(0);
    canvas.Event_Close();
    EXPECT_TRUE(canvas.fCachedCalibratedPicture.isNull());
    EXPECT_TRUE(canvas.fCachedUncalibratedPicture.isNull());
    // The canvas gives up its pointer to the picture but must not close the picture, which belongs
    // to the preview.
    EXPECT_EQ(canvas.fPictureToDrawMBS, nullptr);
    EXPECT_TRUE(allOf(grab(), qRgb(0, 0, 0)));

    ASSERT_FALSE(owner->picture->isClosed());
    EXPECT_EQ(owner->picture->rowRGB(0), firstRow);
    // The preview's own canvas still draws it.
    owner->show();
    SoftProofCanvas& own = *owner->OurSoftProofCanvas();
    own.HookInto(owner.get());
    own.setBackingScale([] { return 1.0; });
    QImage shown(own.size(), QImage::Format_RGB32);
    shown.fill(kUntouched);
    own.render(&shown);
    EXPECT_EQ(own.resampleCount(), 1);
    EXPECT_NE(QColor(shown.pixel(shown.width() / 2, shown.height() / 2)), QColor(47, 47, 47));
}

}  // namespace
}  // namespace zentyr::prooftest
