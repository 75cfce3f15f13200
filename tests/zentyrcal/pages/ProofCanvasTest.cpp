// The before/after canvas over a fake owner, painted offscreen at two device pixels a point
// (QT_SCALE_FACTOR=2) and read back from its grab: what it draws and through which path, its
// pixel buffer, the Shift toggle, the full-screen branches, the paint-time alert, and its
// answers to clicks, the pointer and drops.
#include "zentyrcal/pages/ProofCanvas.h"

#include "common/ui/ScriptedDialogService.h"
#include "platform/system/Cursors.h"
#include "tests/support/RecordGammaDouble.h"
#include "zentyrcal/wizard/WizardState.h"
#include "zentyrcal/pagekit/FileTypes.h"
#include "zentyrcal/pages/ProofFullScreenWindow.h"
#include "zentyrcal/pages/WizardProofer.h"
#include "zentyrcal/proof/canvas/BoxScaler.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QUrl>

#include <map>

namespace zentyr::proof {
namespace {

// A picture with a pattern that any misplaced pixel shows.
import::Picture patterned(int64_t width, int64_t height, int seed){
    // The channels wrap at different rates and blue is x xor y, so a shifted, swapped or mirrored
    // pixel changes at least one of them. With seed 90 the pixel at (3, 2) is red 111, green 100,
    // blue 1. The seed moves red and green, which keeps the "decoded" and "matched" pictures of
    // one size apart.
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB888);
for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
        image.setPixel(x, y, qRgb((x * 7 + seed) % 256, (y * 5 + seed) % 256, (x ^ y) % 256));
return pictureOf(image);
}  // namespace

// Turns the scaler's packed rows into a QImage, so that expected pixels can be compared with a
// grab through QImage's own operator==.
QImage asImage(const PackedRgb& packed)
{
    QImage image(static_cast<int>(packed.width), static_cast<int>(packed.height), QImage::Format_RGB888);
    // Rows go over one at a time because the packed bytes have no gap between rows, while a QImage
    // aligns each scan line to four bytes: 151 pixels are 453 bytes packed and 456 in the image.
    // One copy of the whole block would skew such widths.
    for (int y = 0; y < image.height(); ++y)
        std::copy_n(packed.bytes.data() + y * packed.width * 3, packed.width * 3, image.scanLine(y));
    return image;
}

// Counts the paint events a widget receives.
struct PaintSpy : QObject {
    // A reference, so the count lands in the test's own variable, which has to outlive the spy.
    int& count;
    explicit PaintSpy(int& c) : count(c) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The comparison adds 1 for a paint event and 0 for the rest.
        count += event->type() == QEvent::Paint;
        // Returning false passes the event on, so the widget still paints while it is counted.
        return false;
    }
};

// Stands in for the viewer page that the canvas asks for pictures and tells about clicks and
// drops. It answers from plain fields that a test sets and records the calls, so a test sees both
// what the canvas was given and what it sent back.
class FakeOwner : public WizardProofer {
public:
    FakeOwner() : WizardProofer(ProofViewerServices{}) {}
    const import::LargeImage* PictureToDrawMBS(bool calibrated) const override
    {
        return (calibrated ? matched : decoded).get();
    }
    // Null for the uncalibrated view, and also for the calibrated one until a test fills "cached";
    // the canvas then has to scale the picture itself.
    const import::LargeImage* PictureToDrawFullscreenCachedMBS(bool calibrated) const override
    {
        return calibrated ? cached.get() : nullptr;
    }
    bool showsCalibratedView() const override { return after; }
    void DrawFullscreenOverlayTextUncached(QImage& frame) override
    {
        // The block is measured in the pixels of the frame passed in, so the full-screen test can
        // draw the same 40 x 20 block into its expected picture.
        QPainter(&frame).fillRect(0, 0, 40, 20, Qt::white);
    }
    void DoMouseClickInQuadrant(const store::RecordGamma* gamma, int64_t quadrant) override
    {
        clicks.push_back({gamma, quadrant});
    }
    bool DoOpenImage(const QString& file) override
    {
        // The path is recorded before the file is looked for, so a file that has vanished still
        // counts as handed over although the answer is false.
        opened << file;
        return QFile::exists(file);
    }
    void userImageDropped() override { ++dropped; }

    import::Picture decoded, matched, cached;
    // The view the owner claims to show: true makes the canvas ask for "matched", false for
    // "decoded", as long as Shift is up.
    bool after = true;
    std::vector<std::pair<const store::RecordGamma*, int64_t>> clicks;
    QStringList opened;
    int dropped = 0;
};

// Wires a canvas to fake services whose answers are fields of the fixture. The lambdas read those
// fields when called, so a test changes "keys", "displays" or "windowDisplay" after SetUp and the
// canvas sees the new value at its next call.
class Canvas : public testing::Test {
protected:
    void SetUp() override
    {
        // The wizard state is shared by the whole process, and some tests here switch its track;
        // without the reset one test's track would decide the next one's clicks and drops.
        app::WizardState::shared().reset();
        ASSERT_TRUE(app::buildFileTypes());
        parent.resize(800, 600);
        canvas.setGeometry(0, 0, 600, 400);
        canvas.setKeySource([this] { return keys; });
        // Together with the display colour space set at the end of SetUp this puts the canvas on
        // the BitmapContext path by default; a test takes one of the two away to reach the
        // Framework path.
        canvas.setNativeContext(true);
        ProofCanvasServices services;
        services.programMode = [] { return 1; };
        services.isUnisync = [] { return app::WizardState::shared().isUnisync(); };
        services.beep = [this] { ++beeps; };
        services.alert = [this](const QString& message) {
            ui::AlertRequest request;
            request.message = message;
            dialogs.alert(request);
        };
        services.displays = [this] { return displays; };
        // The fallback for a click when none of "displays" is the one showing the window.
        services.currentGamma = [this] { return &current; };
        services.windowIsOnThisDevice = [this](const QWidget* window, uint32_t display) {
            // An empty optional compares unequal to every number, so until a test sets
            // "windowDisplay" no display claims the window.
            return window == canvas.window() && windowDisplay == display;
        };
        canvas.setServices(services);
        owner.decoded = patterned(300, 200, 1);
        owner.matched = patterned(300, 200, 90);
        owner.fDisplayProfileColorSpace = colordevice::DisplayColorSpace{{}, QColorSpace(QColorSpace::SRgb)};
    }
    void TearDown() override
    {
        EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("; ").toStdString();
    }
    // The canvas as painted, one device pixel a pixel (after a fill that shows what it leaves).
    QImage painted()
    {
        // The image has the canvas's size in device pixels, 1200 x 800 for 600 x 400 points. The
        // ratio of 2 holds just while rendering, so that the painter works in points, and is then
        // set back to 1 to leave a plain pixel image like the expected ones.
        QImage image(canvas.size() * 2, QImage::Format_RGB888);
        image.setDevicePixelRatio(2.0);
        image.fill(QColor(10, 200, 30));
        // Empty render flags leave out Qt's default of drawing the window background, so whatever
        // replaces the fill colour was drawn by the canvas's own paint event.
        canvas.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        image.setDevicePixelRatio(1.0);
        return image;
    }
    QImage expectedOf(const import::LargeImage& picture, QSize pixels)
    {
        // The expected pixels come from boxScale itself, so a comparison checks how the canvas
        // sizes, places and copies the scaled picture, not the scaling arithmetic.
        return asImage(boxScale(picture, pixels.width(), pixels.height()));
    }

    QWidget parent;
    // A child of "parent" as well as a member: declared after it, the canvas is destroyed first
    // and leaves the parent's child list before the parent would delete its children.
    ProofCanvas canvas{&parent};
    FakeOwner owner;
    PolledKeys keys;
    ui::ScriptedDialogService dialogs;
    int beeps = 0;
    std::vector<const store::RecordGamma*> displays;
    test::RecordGammaDouble current;
    std::optional<uint32_t> windowDisplay;
};

TEST_F(Canvas, PaintsNothingWithoutAnOwner)
{
    // The same size and fill that painted() starts from, so equality means that not one pixel was
    // touched.
    QImage untouched(1200, 800, QImage::Format_RGB888);
    untouched.fill(QColor(10, 200, 30));
    EXPECT_EQ(painted(), untouched) << "not even a background";
    EXPECT_EQ(canvas.lastPaint().path, ProofCanvas::DrawPath::Nothing);
}

TEST_F(Canvas, DrawsTheBoxScaledPictureOverItsBounds)
{
    canvas.HookInto(&owner);
    const auto bitmap = ProofCanvas::DrawPath::BitmapContext, framework = ProofCanvas::DrawPath::Framework;
    struct Case {
        const char* name;
        bool colourSpace, nativeContext;
        QSize points;
        int64_t sourceWidth, sourceHeight;
        ProofCanvas::DrawPath path;
    };
    // BitmapContext needs both a display colour space and a native context. The second and third
    // cases each take away one of them, which shows that either lack alone leads to Framework. The
    // last case shrinks 3000 x 2000 to 120 x 80 pixels, 25 to 1 on both sides.
    const Case cases[] = {
        {"600 x 400 points at scale 2", true, true, {600, 400}, 300, 200, bitmap},
        {"no display colour space", false, true, {600, 400}, 300, 200, framework},
        {"no native context", true, false, {600, 400}, 300, 200, framework},
        {"a picture far larger than the canvas", true, true, {60, 40}, 3000, 2000, bitmap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner.matched = patterned(c.sourceWidth, c.sourceHeight, 90);
        // Set again for each case that wants it, because the case before may have reset it.
        if (c.colourSpace)
            owner.fDisplayProfileColorSpace = colordevice::DisplayColorSpace{{}, QColorSpace(QColorSpace::SRgb)};
        else
            owner.fDisplayProfileColorSpace.reset();
        canvas.setNativeContext(c.nativeContext);
        canvas.resize(c.points);
        const QImage shown = painted();
        const ProofCanvas::PaintRecord& paint = canvas.lastPaint();
        EXPECT_EQ(paint.path, c.path);
        EXPECT_EQ(paint.source, owner.matched.get());
        // The temporary is counted in device pixels, 600 x 2 = 1200, while the target rectangle
        // below stays in points.
        EXPECT_EQ(paint.temporaryWidth, c.points.width() * 2);
        EXPECT_EQ(paint.temporaryHeight, c.points.height() * 2);
        EXPECT_EQ(paint.target, QRectF(QPointF(0, 0), QSizeF(c.points)));
        if (c.path == bitmap) {
            // Three bytes a pixel with no padding between rows: 1200 x 3 x 800 = 2,880,000 bytes
            // for the first case. The size is checked on the bitmap path alone, the one this
            // buffer is expected to serve.
            EXPECT_EQ(canvas.fBitmapMB.size(), static_cast<size_t>(c.points.width() * 2 * 3 * c.points.height() * 2));
        }
        EXPECT_EQ(shown, expectedOf(*owner.matched, c.points * 2)) << "byte for byte";
    }

    // The owner shows the calibrated view, so dropping "matched" is enough to leave the canvas
    // with no picture, although "decoded" is still there. With an owner but no picture it paints
    // grey; with no owner it leaves the pixels alone.
    owner.matched.reset();
    const QImage grey = painted();
    EXPECT_EQ(canvas.lastPaint().path, ProofCanvas::DrawPath::Grey);
    QImage allGrey(grey.size(), QImage::Format_RGB888);
    allGrey.fill(QColor(127, 127, 127));
    EXPECT_EQ(grey, allGrey) << "no picture: the whole canvas mid grey";
}

TEST_F(Canvas, SizesItsPixelsByTheBackingScaleAndKeepsItsBuffer)
{
    canvas.HookInto(&owner);
    canvas.resize(101, 50);
    // A fractional scale shows the rounding: 101 x 1.5 is 151.5, which must give 151, and 50 x 1.5
    // is exactly 75.
    canvas.setBackingScale([] { return 1.5; });
    (void)painted();
    EXPECT_EQ(canvas.lastPaint().temporaryWidth, 151) << "trunc(101 x 1.5), not rounded";
    EXPECT_EQ(canvas.lastPaint().temporaryHeight, 75);

    // An empty function takes the override away, and the canvas is back at the scale of 2 that the
    // sizes below rest on.
    canvas.setBackingScale({});
    canvas.resize(600, 400);
    (void)painted();
    // Taken after a first paint at the new size, so that the buffer has already been made to
    // measure; the second paint must then find it fitting and leave it where it is.
    const uint8_t* buffer = canvas.fBitmapMB.data();
    (void)painted();
    EXPECT_EQ(canvas.fBitmapMB.data(), buffer) << "one buffer for paints of one size";
    // 300 x 100 points are 600 x 200 pixels, so the buffer has to shrink to 600 x 3 x 200 =
    // 360,000 bytes, and its recorded width and height must follow.
    canvas.resize(300, 100);
    (void)painted();
    EXPECT_EQ(canvas.fBitmapMBWidth, 600);
    EXPECT_EQ(canvas.fBitmapMBHeight, 200);
    EXPECT_EQ(canvas.fBitmapMB.size(), 600u * 3 * 200);

    // 2 x 0.4 is 0.8, which truncates to a width and height of 0.
    canvas.setBackingScale([] { return 0.4; });
    canvas.resize(2, 2);
    (void)painted();
    EXPECT_EQ(canvas.lastPaint().path, ProofCanvas::DrawPath::Nothing) << "no device pixel: nothing drawn";
    // A failed paint reports through the event loop and not at once, so the loop has to run before
    // an empty dialog list proves anything.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.shown().empty()) << "and nothing reported";
}

TEST_F(Canvas, FlipsThePictureOnEachPaintWhileShiftIsHeld)
{
    canvas.HookInto(&owner);
    canvas.resize(60, 40);
    // Both views expect the same order under Shift: decoded, matched, decoded. The toggle alone
    // picks the picture while the key is held, starting from the uncalibrated one even if that is
    // the view already shown.
    for (bool after : {true, false}) {
        SCOPED_TRACE(after ? "calibrated view" : "uncalibrated view");
        owner.after = after;
        keys.shift = true;
        std::vector<const import::LargeImage*> sources;
        for (int paint = 0; paint < 3; ++paint) {
            (void)painted();
            sources.push_back(canvas.lastPaint().source);
        }
        EXPECT_EQ(
            sources,
            (std::vector<const import::LargeImage*>{owner.decoded.get(), owner.matched.get(), owner.decoded.get()}));
        // The canvas notices the released key when it paints, so a paint has to come before the
        // toggle is checked.
        keys.shift = false;
        (void)painted();
        EXPECT_EQ(canvas.lastPaint().source, (after ? owner.matched : owner.decoded).get());
        EXPECT_FALSE(canvas.fShiftClick);
    }
    // Leaves the toggle on with Shift still held. No paint happens between this and the check
    // after HookInto, so HookInto itself must be what clears it.
    keys.shift = true;
    (void)painted();
    EXPECT_TRUE(canvas.fShiftClick);
    FakeOwner other;
    canvas.HookInto(&other);
    EXPECT_FALSE(canvas.fShiftClick) << "a new owner resets the toggle";
    EXPECT_EQ(canvas.fOwner.data(), &other);
}

TEST_F(Canvas, WritesTheOverlayIntoTheScaledFrameOnTheFullScreenCanvas)
{
    // The first argument makes this the full-screen canvas. It gets its own native context
    // setting, since it shares the fixture's owner but none of the set-up done on "canvas".
    ProofCanvas fullScreen(true, &parent);
    fullScreen.setNativeContext(true);
    fullScreen.resize(60, 40);
    fullScreen.HookInto(&owner);
    ProofFullScreenWindow window(owner, nullptr, nullptr);  // no display: it stays closed
    owner.fFullScreenWindow = &window;
    const auto render = [&fullScreen] {
        QImage image(120, 80, QImage::Format_RGB888);
        image.setDevicePixelRatio(2.0);
        fullScreen.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        image.setDevicePixelRatio(1.0);
        return image;
    };
    // The block is drawn into the picture after scaling, in device pixels. An overlay written
    // before scaling, or measured in points and so 80 x 40 pixels large, would not match.
    QImage framed = expectedOf(*owner.matched, {120, 80});
    QPainter(&framed).fillRect(0, 0, 40, 20, Qt::white);
    // While this flag is up the canvas makes a scaled frame and has the owner write its text into
    // it; with the flag down it may take the owner's cached picture.
    window.fIsUpdatingOverlay = true;
    // The order matters: the colour space is reset in the second round and not put back, so the
    // round that needs it comes first.
    for (bool space : {true, false}) {
        SCOPED_TRACE(space ? "with a display colour space" : "without one");
        if (!space)
            owner.fDisplayProfileColorSpace.reset();
        EXPECT_EQ(render(), framed);
        EXPECT_TRUE(fullScreen.lastPaint().overlaid);
        // The second picture is expected with a display colour space and not without one, although
        // the pixels are the same in both rounds.
        EXPECT_EQ(fullScreen.lastPaint().secondPicture, space);
        EXPECT_EQ(fullScreen.lastPaint().path,
                  space ? ProofCanvas::DrawPath::BitmapContext : ProofCanvas::DrawPath::Framework);
    }
    window.fIsUpdatingOverlay = false;
    // The cache already has the canvas's size in pixels, 120 x 80, and a seed of its own, so its
    // pixels cannot be mistaken for "matched". No temporary is needed, hence the recorded width of
    // 0.
    owner.cached = patterned(120, 80, 33);
    EXPECT_EQ(render(), expectedOf(*owner.cached, {120, 80})) << "the cache, no overlay";
    EXPECT_EQ(fullScreen.lastPaint().temporaryWidth, 0) << "no temporary made";
    // The window is local to this test while the owner lives on in the fixture, so the owner's
    // pointer is cleared before the window goes.
    owner.fFullScreenWindow = nullptr;
}

TEST_F(Canvas, OpensWithItsDropsByProgramModeAndKeepsUpdateAHook)
{
    struct Case {
        const char* name;
        int mode;
        bool matchingTrack, fullScreen;
        bool drops;
    };
    // Program mode 1 on the normal track in the ordinary canvas is the one combination here that
    // accepts drops; the other rows have it refused for the mode, the matching track or the
    // full-screen canvas.
    const Case cases[] = {
        {"program mode 1", 1, false, false, true},
        {"program mode 0", 0, false, false, false},
        {"display-matching track", 2, true, false, false},
        {"full-screen canvas", 2, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::WizardState::shared().setTrack(c.matchingTrack ? app::kTrackMatching : app::kTrackNormal);
        ProofCanvas opened(c.fullScreen, &parent);
        ProofCanvasServices services;
        services.programMode = [&c] { return c.mode; };
        services.isUnisync = [] { return app::WizardState::shared().isUnisync(); };
        opened.setServices(services);
        // The position and size must be kept as the original shape: left 20, width 400, and a
        // ratio of 400 / 200 = 2.0.
        opened.setGeometry(20, 30, 400, 200);
        // A value other than 0 shows that Event_Open sets the update mode itself and does not
        // merely find it at 0.
        opened.fUpdateMode = 3;
        opened.Event_Open();
        EXPECT_EQ(opened.fAcceptingDrops, c.drops);
        EXPECT_EQ(opened.acceptedDropTypes(), c.drops ? app::imageDropTypes() : QString());
        EXPECT_EQ(opened.fOrigLeft, 20);
        EXPECT_EQ(opened.fOrigWidth, 400);
        EXPECT_EQ(opened.fRatio, 2.0);
        EXPECT_EQ(opened.fUpdateMode, 0);
        EXPECT_TRUE(opened.IsDirty());
    }
    // The drop types are one string with semicolons between the entries, and there must be five of
    // them.
    EXPECT_EQ(app::imageDropTypes().split(';').size(), 5);
    canvas.EnableDragAndDrop(false);
    EXPECT_TRUE(canvas.acceptedDropTypes().isEmpty());
    canvas.SetDirty(true);
    EXPECT_TRUE(canvas.IsDirty());
    canvas.SetDirty(false);
    EXPECT_FALSE(canvas.IsDirty());

    // Update in mode 0 reaches the empty hook: nothing is repainted.
    app::WizardState::shared().reset();
    canvas.Event_Open();
    canvas.HookInto(&owner);
    // The window is shown and its events are worked off before the spy goes in, so the paints
    // caused by showing are not counted.
    parent.show();
    QCoreApplication::processEvents();
    int paints = 0;
    PaintSpy spy(paints);
    canvas.installEventFilter(&spy);
    canvas.Update();
    QCoreApplication::processEvents();
    EXPECT_EQ(paints, 0);
    // The control for the zero above: with the mode at 1 the same call must reach the spy. Without
    // it, a hidden or unpainted canvas would pass the first check too.
    canvas.fUpdateMode = 1;
    canvas.Update();
    QCoreApplication::processEvents();
    EXPECT_GT(paints, 0) << "mode 1 would repaint";
    canvas.removeEventFilter(&spy);
}

TEST_F(Canvas, ReportsAFailedTemporaryAfterThePaintOnceUntilAPaintSucceeds)
{
    canvas.HookInto(&owner);
    canvas.resize(60, 40);
    import::ImportLimits none;
    // The canvas needs a temporary of 120 x 80 = 9600 pixels, so a limit of one pixel refuses it
    // on each paint.
    none.maxPixels = 1;
    canvas.setPictureLimits(none);
    // Two answers are queued for the two alerts the whole test expects: one for the first failure
    // and one for the failure after a good paint.
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    (void)painted();
    EXPECT_TRUE(dialogs.shown().empty()) << "no alert inside the paint event";
    EXPECT_EQ(canvas.lastPaint().path, ProofCanvas::DrawPath::Nothing) << "left unpainted";
    // The alert waits for the event loop, so this call is what brings it up.
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].message, ProofCanvas::kTemporaryFailed);
    (void)painted();
    (void)painted();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.shown().size(), 1u) << "not one per repaint";

    // Default limits let one paint succeed. That success arms the alert again, which is why the
    // next failure is reported and the two repeated failures above were not.
    canvas.setPictureLimits({});
    EXPECT_EQ(painted(), expectedOf(*owner.matched, {120, 80})) << "the next good paint draws again";
    canvas.setPictureLimits(none);
    (void)painted();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.shown().size(), 2u) << "failing anew after a good paint";
}

TEST_F(Canvas, ChangesItsOwnersViewInTheBeforeAfterForm)
{
    canvas.HookInto(&owner);
    canvas.resize(400, 300);
    canvas.SetAspectRatio();
    // A 4000 x 3000 picture shown whole on a 400 x 300 canvas: ten picture pixels to a point. The
    // saved width and height equal the current ones, so this is also the view that ResetWindow has
    // to bring back.
    ViewWindow fit;
    fit.fSW = fit.fSavedSW = fit.fSMaxX = 4000;
    fit.fSH = fit.fSavedSH = fit.fSMaxY = 3000;
    fit.fSZoomScale = 1.0;
    fit.fSImageToCanvasBestFitScale = 10.0;
    owner.setViewWindow(fit);
    canvas.SetDirty(false);
    // Neither call may change the view: zero steps ask for nothing, and a step out from the best
    // fit has nowhere to go. Both beep and leave the canvas clean of the dirty mark.
    canvas.ScaleWindow(0);
    canvas.ScaleWindow(-1);
    EXPECT_EQ(beeps, 2) << "no steps, and out from the best fit";
    EXPECT_EQ(owner.viewWindow(), fit);
    EXPECT_FALSE(canvas.IsDirty());
    // One step takes 20 off the width. In the ratio 4:3 that would be 15 off the height, 2985, but
    // the expected 2984 is 16 off, since the vertical step is made in whole pixels.
    canvas.ScaleWindow(1);
    EXPECT_EQ(owner.fSW, 3980);
    EXPECT_EQ(owner.fSH, 2984) << "whole-pixel vertical steps";
    EXPECT_TRUE(canvas.IsDirty());
    // Two more steps take off another 40: 3980 becomes 3940.
    canvas.ScaleWindow(2);
    EXPECT_EQ(owner.fSW, 3940);
    // Mode 1 is the smaller magnifier, which must zoom out by two steps, 3940 + 40 = 3980.
    owner.fMagnifyMode = 1;
    canvas.MagnifierZoomWindow();
    EXPECT_EQ(owner.fSW, 3980) << "magnify smaller: two steps out";
    // The selection is 200 x 150 points, given as a negative extent, and starts at (100, 50). At
    // ten picture pixels a point the left edge becomes 100 x 10 = 1000 and the width 200 x 10 =
    // 2000; the sign must not reach the width.
    owner.fZoomDX = -200;
    owner.fZoomDY = -150;
    canvas.fStartDragX = 100;
    canvas.fStartDragY = 50;
    // Back to the best fit first, so that the factor of 10 applies and not the zoom left by the
    // steps above.
    owner.setViewWindow(fit);
    canvas.ScaleWindowToRect();
    EXPECT_EQ(owner.fSX, 1000) << "the owner's selection extent";
    EXPECT_EQ(owner.fSW, 2000);
    canvas.ResetWindow();
    EXPECT_EQ(owner.viewWindow(), fit);
    // Still the two beeps from the refused calls, so none of the real view changes beeped.
    EXPECT_EQ(beeps, 2);
}

TEST_F(Canvas, SendsAClickToItsQuadrantForTheDisplayShowingIt)
{
    canvas.HookInto(&owner);
    canvas.resize(400, 300);
    struct Case {
        const char* name;
        int x, y;
        int64_t quadrant;
    };
    // Quadrants count 1 and 2 across the top, 3 and 4 across the bottom. The centre is (200, 150):
    // x = 200 already belongs to the right half, while y = 150 still belongs to the upper one and
    // 151 is the first row of the lower.
    const Case cases[] = {
        {"top left", 10, 10, 1},
        {"on the vertical centre line", 200, 10, 2},
        {"on it, below the middle", 200, 200, 4},
        {"on the horizontal centre line", 10, 150, 1},
        {"on it, right of the middle", 300, 150, 2},
        {"bottom left", 10, 151, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner.clicks.clear();
        EXPECT_FALSE(canvas.Event_MouseDown(c.x, c.y));
        ASSERT_EQ(owner.clicks.size(), 1u);
        EXPECT_EQ(owner.clicks[0].second, c.quadrant);
    }

    // A gamma record that reports a display number, so that the canvas can match it against the
    // display its window is on.
    struct Display : test::RecordGammaDouble {
        explicit Display(uint32_t id) : id(id) {}
        display::DisplayId GetMonitorHandle() const override { return id; }
        uint32_t id;
    };
    Display first(1), second(2);
    displays = {&first, &second};
    // The second display comes first, so a canvas that simply took the front of the list would
    // fail at once. With no display claiming the window the click must carry the current gamma.
    const std::pair<std::optional<uint32_t>, const store::RecordGamma*> shows[] = {
        {2, &second}, {1, &first}, {std::nullopt, &current}};
    for (const auto& [display, gamma] : shows) {
        windowDisplay = display;
        owner.clicks.clear();
        canvas.Event_MouseDown(10, 10);
        ASSERT_EQ(owner.clicks.size(), 1u);
        EXPECT_EQ(owner.clicks[0].first, gamma) << (display ? *display : 0);
    }
}

TEST_F(Canvas, IgnoresThePointerWhereItTakesNoClicks)
{
    canvas.HookInto(&owner);
    canvas.resize(400, 300);
    canvas.Event_MouseEnter();
    EXPECT_EQ(system::cursorShapeOf(canvas), system::CursorShape::MagnifyLarger);
    canvas.Event_MouseExit();
    EXPECT_EQ(system::cursorShapeOf(canvas), system::CursorShape::StandardPointer);

    parent.show();
    QCoreApplication::processEvents();
    system::setCursor(canvas, system::CursorShape::StandardPointer);  // the pointer may have entered on show
    // Counting starts after the window is shown, so the zero below speaks for the ignored click
    // and pointer alone.
    int paints = 0;
    PaintSpy spy(paints);
    canvas.installEventFilter(&spy);
    owner.fWhichImage = 1;  // the user's image
    canvas.Event_MouseDown(10, 10);
    canvas.Event_MouseEnter();
    // A repaint asked for by the click would wait in the event queue, so the queue is worked off
    // before the count is read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(owner.clicks.empty());
    EXPECT_EQ(paints, 0) << "nothing repainted";
    EXPECT_EQ(system::cursorShapeOf(canvas), system::CursorShape::StandardPointer);
    // The same click on the built-in set is the control: it must repaint, which shows that the spy
    // would have seen one above.
    owner.fWhichImage = 0;
    canvas.Event_MouseDown(10, 10);
    QCoreApplication::processEvents();
    EXPECT_GT(paints, 0) << "a click on the built-in set repaints";
    canvas.removeEventFilter(&spy);
    owner.clicks.clear();

    app::WizardState::shared().setTrack(app::kTrackMatching);
    canvas.Event_MouseDown(10, 10);
    canvas.Event_MouseEnter();
    EXPECT_TRUE(owner.clicks.empty()) << "display-matching track";
    EXPECT_EQ(system::cursorShapeOf(canvas), system::CursorShape::StandardPointer);
    // An open hand is set beforehand because leaving the canvas otherwise restores the standard
    // pointer; that it stays shows that the exit is ignored on this track.
    system::setCursor(canvas, system::CursorShape::OpenHand);
    canvas.Event_MouseExit();
    EXPECT_EQ(system::cursorShapeOf(canvas), system::CursorShape::OpenHand);
    // The track goes back to normal so that the full-screen canvas below refuses clicks on its own
    // account.
    app::WizardState::shared().reset();

    ProofCanvas fullScreen(true, &parent);
    ProofCanvasServices services;
    services.beep = [this] { ++beeps; };
    fullScreen.setServices(services);
    fullScreen.HookInto(&owner);
    fullScreen.resize(400, 300);
    fullScreen.Event_MouseDown(10, 10);
    fullScreen.Event_MouseEnter();
    EXPECT_TRUE(owner.clicks.empty()) << "full-screen canvas";
    EXPECT_EQ(system::cursorShapeOf(fullScreen), system::CursorShape::StandardPointer);
    fullScreen.EnableDragAndDrop(false);
    QTemporaryDir folder;
    const QString image = folder.filePath("photo.jpg");
    // Opening the file for writing creates it empty, and the temporary QFile closes it again. The
    // drop therefore names an image that exists, and the beep cannot come from a missing file.
    ASSERT_TRUE(QFile(image).open(QIODevice::WriteOnly));
    QMimeData drop;
    drop.setUrls({QUrl::fromLocalFile(image)});
    fullScreen.Event_DropObject(drop);
    EXPECT_EQ(beeps, 1) << "a drop on the full-screen canvas beeps";
    EXPECT_TRUE(owner.opened.isEmpty());
}

TEST_F(Canvas, OpensTheFirstDroppedImageAndBeepsAtAnythingElse)
{
    canvas.HookInto(&owner);
    canvas.EnableDragAndDrop(true);
    QTemporaryDir folder;
    // Creates an empty file and gives its URL. Having no content, the files can be told apart as
    // images by name alone.
    const auto file = [&folder](const char* name) {
        const QString path = folder.filePath(name);
        QFile(path).open(QIODevice::WriteOnly);
        return QUrl::fromLocalFile(path);
    };
    const QUrl first = file("first.png"), second = file("second.jpg"), third = file("third.tif");
    const QUrl text = file("notes.txt"), raw = file("shot.CR2");
    // Never created, yet its name is that of an image, so it is passed to the owner like the
    // others.
    const QUrl vanished = QUrl::fromLocalFile(folder.filePath("gone.heic"));
    const QUrl subfolder = QUrl::fromLocalFile(folder.path());
    struct Case {
        const char* name;
        QList<QUrl> urls;
        QString opened;  // empty: a beep, nothing opened
    };
    const Case cases[] = {
        {"three images: the first only", {first, second, third}, first.toLocalFile()},
        {"a camera RAW file", {raw}, raw.toLocalFile()},
        {"a file gone before it is opened", {vanished}, vanished.toLocalFile()},
        {"a text file", {text}, {}},
        {"a folder", {subfolder}, {}},
        {"no file at all", {}, {}},
        {"a text file first", {text, first}, {}},
    };
    // Remembers the timer of the first accepted drop, so that later ones can be seen to reuse the
    // same object.
    WindowRefreshTimer* timer = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner.opened.clear();
        beeps = 0;
        // The owner lives through all the cases, so its count is compared as a difference.
        const int dropped = owner.dropped;
        QMimeData item;
        item.setUrls(c.urls);
        // Text makes this a drop with content but no file, which must beep like a wrong file.
        if (c.urls.isEmpty())
            item.setText("some words");
        canvas.Event_DropObject(item);
        EXPECT_EQ(owner.opened, c.opened.isEmpty() ? QStringList() : QStringList{c.opened});
        EXPECT_EQ(beeps, c.opened.isEmpty() ? 1 : 0);
        // The vanished file also counts here: the owner's DoOpenImage answers false for it, and
        // the canvas still reports the drop to the owner.
        EXPECT_EQ(owner.dropped, dropped + (c.opened.isEmpty() ? 0 : 1));
        // The refused drops are done; the timer is checked after accepted ones.
        if (c.opened.isEmpty())
            continue;
        ASSERT_TRUE(canvas.fDragAndDropRefreshTimer);
        EXPECT_EQ(canvas.fDragAndDropRefreshTimer->interval(), 400);
        // One shot 400 ms after the drop, already running when Event_DropObject returns.
        EXPECT_TRUE(canvas.fDragAndDropRefreshTimer->isActive() && canvas.fDragAndDropRefreshTimer->isSingleShot());
        if (timer) {
            EXPECT_EQ(canvas.fDragAndDropRefreshTimer.get(), timer) << "later drops reuse the timer";
        }
        timer = canvas.fDragAndDropRefreshTimer.get();
        EXPECT_EQ(timer->window(), &owner);
    }
    canvas.EnableDragAndDrop(false);
    owner.opened.clear();
    QMimeData image;
    image.setUrls({first});
    canvas.Event_DropObject(image);
    EXPECT_TRUE(owner.opened.isEmpty()) << "drops are off";
    // One beep from the last case, which set the count to 0 and then refused a text file, plus one
    // for this image refused while drops are off.
    EXPECT_EQ(beeps, 2);
}

}  // namespace zentyr::proof
}  // namespace zentyr::proof
