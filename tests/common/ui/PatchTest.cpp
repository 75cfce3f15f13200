// The measurement patch offscreen: what it paints by type, the text colour, the pointer over
// its middle, and the colour space it takes from its display.
#include "common/ui/Patch.h"
#include "common/ui/Cursor.h"
#include "common/ui/HackWindow.h"
#include "common/ui/MeasurementKinds.h"
#include "tests/support/RigTools.h"
#include "tests/support/TempHome.h"
#include "tests/support/XvfbSession.h"
#include "tests/common/ui/DialogFixture.h"
#include "tests/common/ui/PixelProbes.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace zentyr::ui {
namespace {

// Stands for the program's colour manager: a wide-gamut display unless told otherwise.
class FakeColorSpaces : public DisplayColorSpaceSource {
public:
    std::optional<PatchColorSpace> colorSpaceFor(const QWidget&) override
    {
        // Counts the lookups, so a test can tell a fresh request from a colour space the patch
        // already holds.
        ++asked;
        const QColorSpace space(primaries);
        return PatchColorSpace{space.iccProfile(), space};
    }
    // Read afresh at each lookup: changing it affects a patch only once that patch asks again.
    QColorSpace::NamedColorSpace primaries = QColorSpace::AdobeRgb;
    int asked = 0;
};

// A measurement window: its layout gives the patch black, the colour type and no text.
class MeasurementWindow : public HackWindow {
public:
    explicit MeasurementWindow(const DialogContext& context);
    // The name must match the one in kMeasurementControls. findChild gives null for an unknown
    // name, and the result is dereferenced unchecked.
    Patch& patch() { return *findChild<Patch*>("Patch1"); }
};

constexpr builder::Property kPatchLayout[] = {{"mRed", 0}, {"mGrn", 0}, {"mBlu", 0}, {"mType", 0}, {"mMessage", ""}};
constexpr builder::ControlSpec kMeasurementControls[] = {
    builder::control("Patch1", "Patch", {100, 0, 600, 400}).with(kPatchLayout)};

MeasurementWindow::MeasurementWindow(const DialogContext& context) : HackWindow(context)
{
    // The patch exists once this constructor returns, so tests may use patch() on a window that
    // was never shown.
    buildFrom(*this, builder::window(800, 400), {kMeasurementControls});
}

// Declare it before any window or patch in a test. Locals are destroyed in reverse order, so the
// cursor control and colour spaces handed out by pointer here then outlive the widgets using them.
struct PatchWorld {
    PatchWorld()
    {
        world.context.cursor = &cursor;
        // Runs before a test builds its window, so the patch made from the layout gets this cursor
        // and this colour space source.
        registerMeasurementKinds(world.kinds, &cursor, &colorSpaces);
    }
    test::DialogWorld world;
    CursorControl cursor;
    FakeColorSpaces colorSpaces;
};

using test::kUnpainted;
using test::pixelsOf;

// Pixels the widget leaves alone come out as kUnpainted, which tells "painted nothing" from
// "painted black".
QImage rendered(QWidget& widget) { return test::renderedOverMagenta(widget); }

::testing::AssertionResult allOf(const QImage& image, QRgb colour) { return test::filled(image, image.rect(), colour); }

// Counts paint events on their way to the watched widget. Returning false lets each event
// continue, so the patch still paints normally.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

TEST(Patch, FillsExactlyTheStoredComponentsOnAWideGamutDisplay)
{
    PatchWorld w;
    MeasurementWindow window(w.world.context);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Patch& patch = window.patch();
    ASSERT_TRUE(patch.colorSpace());
    EXPECT_EQ(patch.colorSpace()->space.primaries(), QColorSpace::Primaries::AdobeRgb);

    // Without this, a paint still pending from show() would be counted below and blamed on
    // SetColor.
    QCoreApplication::processEvents();  // the first paint of the shown window
    PaintCounter counter;
    patch.installEventFilter(&counter);
    patch.SetColor(10, 20, 30);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0) << "a setter alone repaints nothing";

    patch.Redraw();
    QCoreApplication::processEvents();
    // A lower bound, since the platform may deliver further paints of its own.
    EXPECT_GE(counter.paints, 1);
    const QImage image = rendered(patch);
    EXPECT_TRUE(allOf(image, qRgb(10, 20, 30)));
    EXPECT_FALSE(image.colorSpace().isValid()) << "no colour space is attached to what is painted";
}

TEST(Patch, StartsWhiteWithoutALayoutAndBlackInAMeasurementWindow)
{
    PatchWorld w;
    // Built directly, the patch gets none of the layout's properties and so shows its own starting
    // colour.
    Patch plain(&w.cursor, &w.colorSpaces);
    plain.resize(50, 40);
    EXPECT_TRUE(allOf(rendered(plain), qRgb(255, 255, 255)));

    MeasurementWindow window(w.world.context);
    EXPECT_TRUE(allOf(rendered(window.patch()), qRgb(0, 0, 0)));
}

TEST(Patch, PaintsByType)
{
    PatchWorld w;
    Patch patch(&w.cursor, &w.colorSpaces);
    patch.resize(100, 50);
    const QRgb gray = qRgb(192, 192, 192);

    QPixmap small(20, 10);
    small.fill(Qt::red);
    // Type 1 draws the picture unscaled from the top left corner and fills the rest with gray.
    patch.SetType(1);
    patch.SetImage(small);
    patch.SetMessage("over a picture: never drawn");
    QImage image = rendered(patch);
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(19, 9), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(20, 0), gray);
    EXPECT_EQ(image.pixel(0, 10), gray);
    // The 20 x 10 picture gives 200 red pixels and the rest 4800 gray, together all 5000. One
    // pixel of message text in another colour would break the sum.
    EXPECT_EQ(pixelsOf(image, qRgb(255, 0, 0)) + pixelsOf(image, gray), 100 * 50);

    // A larger picture is cut off, not scaled: its right half never shows.
    QPixmap large(300, 100);
    large.fill(Qt::blue);
    // Blue remains in columns 0 to 99, exactly the patch's width, so scaling the picture down
    // would bring green into view. The temporary painter ends with this statement, before the
    // pixmap is handed over.
    QPainter(&large).fillRect(100, 0, 200, 100, Qt::green);
    patch.SetImage(large);
    EXPECT_TRUE(allOf(rendered(patch), qRgb(0, 0, 255)));

    // Type 2 paints nothing at all, even though a picture and a message are still set.
    patch.SetType(2);
    EXPECT_TRUE(allOf(rendered(patch), kUnpainted));
}

TEST(Patch, TextIsBlackOnlyOnPureWhite)
{
    struct Case {
        const char* name;
        int red, green, blue;
        QRgb text;
    };
    // The middle case lowers blue by one step, which is enough to switch the text from black to
    // white.
    for (const Case& c : {Case{"pure white", 255, 255, 255, qRgb(0, 0, 0)},
                          Case{"one step off white", 255, 255, 254, qRgb(255, 255, 255)},
                          Case{"gray", 128, 128, 128, qRgb(255, 255, 255)}}) {
        SCOPED_TRACE(c.name);
        PatchWorld w;
        Patch patch(&w.cursor, &w.colorSpaces);
        patch.resize(200, 60);
        patch.SetColor(c.red, c.green, c.blue);
        EXPECT_TRUE(allOf(rendered(patch), qRgb(c.red, c.green, c.blue))) << "an empty text draws nothing";
        patch.SetMessage("WWWW");
        const QImage image = rendered(patch);
        // Only some exact matches are required, because smoothed glyph edges may blend text and
        // background.
        EXPECT_GT(pixelsOf(image, c.text), 0);
        // Drawn from x 20 with its baseline at y 20: nothing left of it or below the descent.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < 20; ++x)
                ASSERT_EQ(image.pixel(x, y), qRgb(c.red, c.green, c.blue));
        for (int y = 26; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(image.pixel(x, y), qRgb(c.red, c.green, c.blue));
    }
}

TEST(Patch, ComponentsOutsideTheByteRangeAreClamped)
{
    PatchWorld w;
    Patch patch(&w.cursor, &w.colorSpaces);
    patch.resize(20, 20);
    patch.SetColor(-40, 300, 128);
    // Each component is limited on its own: -40 becomes 0, 300 becomes 255 and 128 stays.
    EXPECT_TRUE(allOf(rendered(patch), qRgb(0, 255, 128)));
}

TEST(Patch, PointerMiddleBounds)
{
    const QRect place(100, 0, 600, 400);
    struct Case {
        double x, y;
        bool inside;
    };
    // The bounds are inclusive. Across, 298 and 496 lie 198 and 396 into a width of 600, or 33%
    // and 66%; down, 100 and 300 are 25% and 75% of 400. The failing points lie just beyond each
    // bound.
    for (const Case& c :
         {Case{298, 200, true}, Case{496, 200, true}, Case{297, 200, false}, Case{497, 200, false},
          Case{400, 100, true}, Case{400, 300, true}, Case{400, 99.5, false}, Case{400, 300.5, false}}) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(pointerInMiddle(place, {c.x, c.y}), c.inside);
    }
}

TEST(Patch, HidesThePointerOverItsMiddleAndShowsItOnLeavingAndClosing)
{
    PatchWorld w;
    MeasurementWindow window(w.world.context);
    window.move(0, 0);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Patch& patch = window.patch();
    // Takes x in the window's coordinates, the same ones as the patch's place at (100, 0). The
    // fixed y of 200 is always within the vertical bounds, so x alone decides.
    const auto pointAt = [&window](int x) { QCursor::setPos(window.mapToGlobal(QPoint(x, 200))); };

    pointAt(298);
    patch.ShowHideMouse();
    EXPECT_TRUE(w.cursor.mCursorHidden);
    // Qt stacks override cursors, so hiding twice would leave one behind after a single restore.
    // The null check below would catch that.
    patch.ShowHideMouse();  // hides once: one show undoes it
    pointAt(297);
    patch.ShowHideMouse();
    EXPECT_FALSE(w.cursor.mCursorHidden);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    pointAt(496);
    patch.ShowHideMouse();
    EXPECT_TRUE(w.cursor.mCursorHidden);
    QEvent leave(QEvent::Leave);
    // The pointer itself stays at 496, still within the middle, so it is the leave event alone
    // that brings the cursor back.
    QCoreApplication::sendEvent(&patch, &leave);
    EXPECT_FALSE(w.cursor.mCursorHidden);

    // Hides it again without moving the pointer, so that closing has something to undo.
    patch.ShowHideMouse();
    EXPECT_TRUE(w.cursor.mCursorHidden);
    window.close();
    EXPECT_FALSE(w.cursor.mCursorHidden);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Patch, TakesTheColourSpaceOnOpenAndWhenAsked)
{
    PatchWorld w;
    MeasurementWindow window(w.world.context);
    // Building the window is enough for the one lookup; it has not been shown.
    EXPECT_EQ(w.colorSpaces.asked, 1);
    w.colorSpaces.primaries = QColorSpace::DisplayP3;
    window.patch().UpdateNSColorSpace();
    EXPECT_EQ(w.colorSpaces.asked, 2);
    // Qt describes its DisplayP3 space as having DciP3D65 primaries, hence the different name.
    EXPECT_EQ(window.patch().colorSpace()->space.primaries(), QColorSpace::Primaries::DciP3D65);
}

TEST(Patch, TheScreenShowsExactlyTheStoredComponentsOnAnXServer)
{
    test::XvfbSession xvfb("640x480x24");
    if (!xvfb.available())
        ZENTYR_MISSING_TOOL(zentyr::test::rig::xvfb, "it did not start");
    QByteArray output;
    // The helper exits with 2 on a wrong argument count and 3 when the sampler gives no reading;
    // its output is then the only clue.
    ASSERT_EQ(xvfb.run(test::binPath("patch_helper"), {"10", "20", "30"}, 60000, &output), 0) << output.constData();
    // 200 100 50 is the helper's own first colour, still on the screen after SetColor(10, 20, 30)
    // and a 300 ms wait.
    EXPECT_TRUE(output.contains("before 200 100 50\n"))
        << "SetColor alone leaves the screen unchanged: " << output.constData();
    // "after" comes from the sampler and "screen" from the server's pixels, so both ways of
    // reading must agree on the unconverted components.
    EXPECT_TRUE(output.contains("after 10 20 30\n")) << output.constData();
    EXPECT_TRUE(output.contains("screen 10 20 30\n")) << output.constData();
}

}  // namespace
}  // namespace zentyr::ui
