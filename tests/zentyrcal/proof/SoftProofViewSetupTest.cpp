// The device preview's view of a new image, its scale readout, the crop memory and the
// full-screen viewer.
#include "common/base/Utils.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "tests/zentyrcal/proof/PreviewBehaviourFixture.h"

#include <QDataStream>
#include <QLabel>

namespace zentyr::prooftest {
namespace {

QString cropPath()
{
    return QDir(store::PreferencesUtils::GetFolderItemForPreferencesFolder(
                    "Orvanta", base::Utils::GetApplicationNameForPrefsFolder())
                    .value())
        .filePath("imagecrop.dat");
}

// The crop file's layout in little-endian order is three doubles, then six 32-bit integers: 3 x 8
// + 6 x 4 = 48 bytes. The integers run width, height, left and top of the view, then the width and
// height of the image it belongs to.
QByteArray cropBytes(double version, double zoom, double scale, std::array<qint32, 6> values)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << version << zoom << scale;
    for (qint32 v : values)
        out << v;
    return bytes;
}

// Opening for writing drops what an earlier case left, and the file closes as it goes out of
// scope, so the bytes are in place before the set-up reads them. A failed ASSERT here ends only
// this helper, not the calling test.
void writeCrop(const QByteArray& bytes)
{
    QFile file(cropPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class SoftProofViewSetup : public PreviewBehaviour {};

TEST_F(SoftProofViewSetup, FitsTheCanvasAndTheBestFitView)
{
    // First row: 4000 / 3000 is below 667 / 500, so the height stays and the width is trunc(500 x
    // 4 / 3) = 666. At 3000 / 500 = 6 image pixels a point the view is 666 x 6 = 3996 wide, four
    // columns short of the image. Second row: the width stays, the height is trunc(667 / 3) = 222
    // and the top moves to 131 + 278 / 2 = 270.
    struct Case {
        const char* name;
        int64_t width, height;
        QRect canvas;
        int64_t sw, sh;
        double bestFit;
    };
    // The designed canvas: 667 x 500 at 551, 131.
    const Case cases[] = {
        {"4:3 narrower than the canvas", 4000, 3000, {551, 131, 666, 500}, 3996, 3000, 6.0},
        {"3:1 wider", 6000, 2000, {551, 270, 667, 222}, 6000, 1997, 6000.0 / 667},
        {"the canvas's own ratio takes the taller branch", 667, 500, {551, 131, 667, 500}, 667, 500, 1.0},
    };
    BehaviourPreview& w = open();
    ASSERT_EQ(w.OurSoftProofCanvas()->geometry(), QRect(551, 131, 667, 500));
    // One window serves all rows, so each fit has to start from the designed rectangle: the last
    // row expects 667 x 500 again after the second has left the canvas 222 high.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.DoSetupInitialScaling(c.width, c.height, false);
        EXPECT_EQ(w.OurSoftProofCanvas()->geometry(), c.canvas);
        EXPECT_EQ(w.fSW, c.sw);
        EXPECT_EQ(w.fSH, c.sh);
        EXPECT_EQ(w.fSX, 0);
        EXPECT_EQ(w.fSY, 0);
        EXPECT_DOUBLE_EQ(w.fSImageToCanvasBestFitScale, c.bestFit);
        EXPECT_EQ(std::tuple(w.fSavedSW, w.fSavedSH), std::tuple(c.sw, c.sh));
        EXPECT_EQ(std::tuple(w.fSMaxX, w.fSMaxY), std::tuple(c.width, c.height));
        EXPECT_DOUBLE_EQ(w.fLastImageRatio, static_cast<double>(c.width) / c.height);
        // A best-fit view that falls short of the image, such as 3996 of 4000 columns, still
        // counts as uncropped.
        EXPECT_FALSE(w.IsCropped());
    }
}

TEST_F(SoftProofViewSetup, ShowsTheScaleInPercent)
{
    BehaviourPreview& w = open();
    for (const auto& [scale, text] : {std::pair{0.5, "50.0%"}, {1.0, "100.0%"}, {2.25, "225.0%"}}) {
        // The second argument stays at 3.0 while the text changes, so the label follows the first
        // one alone.
        w.UpdateScaleFactor(scale, 3.0);
        EXPECT_EQ(w.ScaleFactorLabel()->text(), QString::fromLatin1(text));
    }
}

TEST_F(SoftProofViewSetup, TheCropMemoryCarriesTheViewAcrossARebuild)
{
    BehaviourPreview& w = open();
    w.DoSetupInitialScaling(4000, 3000, false);
    w.OurSoftProofCanvas()->ScaleWindow(5);
    // Without a real zoom the restored view would equal a fresh one, and the comparison after the
    // rebuild would prove nothing.
    ASSERT_TRUE(w.IsCropped());
    const ViewWindow zoomed = w.viewWindow();
    w.DoSaveImageCrop();

    QFile file(cropPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // An open handle can keep a file from being deleted on Windows, and the set-up below has to
    // delete it.
    file.close();
    EXPECT_EQ(bytes.size(), 48);
    // The version comes first: 1.0 is 3FF0000000000000 as a double, stored here lowest byte first.
    EXPECT_EQ(bytes.left(8).toHex(), QByteArray("000000000000f03f"));

    w.DoSetupInitialScaling(4000, 3000, false);  // another image's set-up: the file waits
    EXPECT_FALSE(w.IsCropped());
    EXPECT_TRUE(QFile::exists(cropPath()));

    w.DoSetupInitialScaling(4000, 3000, true);
    EXPECT_EQ(w.viewWindow(), zoomed);
    EXPECT_FALSE(QFile::exists(cropPath()));

    // The reset goes to the best fit, not to the view just restored, so the saved 3996 x 3000
    // extent has to survive the restore.
    w.ResetCropButton_Action();
    EXPECT_FALSE(w.IsCropped());
    EXPECT_EQ(std::tuple(w.fSX, w.fSY, w.fSW, w.fSH), std::tuple(0, 0, 3996, 3000));
}

TEST_F(SoftProofViewSetup, ACropFileItCannotTakeIsIgnoredAndDeleted)
{
    // Each case below spoils one thing in these bytes. The out-of-range one, for instance, puts
    // the left edge at 3500, and 3500 + 1000 passes the image width of 4000.
    const QByteArray good = cropBytes(1.0, 2.0, 6.0, {1000, 750, 100, 100, 4000, 3000});
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"version 2.0", cropBytes(2.0, 2.0, 6.0, {1000, 750, 100, 100, 4000, 3000})},
        {"47 bytes", good.left(47)},
        {"rectangle outside the image", cropBytes(1.0, 2.0, 6.0, {1000, 750, 3500, 100, 4000, 3000})},
        {"zoom 0", cropBytes(1.0, 0.0, 6.0, {1000, 750, 100, 100, 4000, 3000})},
        {"another image's size", cropBytes(1.0, 2.0, 6.0, {1000, 750, 100, 100, 6000, 3000})},
    };
    BehaviourPreview& w = open();
    writeCrop(good);
    w.DoSetupInitialScaling(4000, 3000, true);
    // Accepting the unspoiled file first shows that the later refusals come from the spoiled part.
    // It also leaves a zoomed view, which the first refusal must replace with the best fit.
    EXPECT_EQ(std::tuple(w.fSX, w.fSW, w.fSZoomScale), std::tuple(100, 1000, 2.0));  // the good one is taken
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeCrop(c.bytes);
        w.DoSetupInitialScaling(4000, 3000, true);
        EXPECT_EQ(std::tuple(w.fSX, w.fSY, w.fSW, w.fSH), std::tuple(0, 0, 3996, 3000));
        EXPECT_DOUBLE_EQ(w.fSZoomScale, 1.0);
        EXPECT_FALSE(QFile::exists(cropPath()));
    }
}

TEST_F(SoftProofViewSetup, ClosingTheWindowDeletesTheCropFile)
{
    BehaviourPreview& w = open();
    w.DoSetupInitialScaling(4000, 3000, false);
    w.DoSaveImageCrop();
    ASSERT_TRUE(QFile::exists(cropPath()));
    w.close();
    EXPECT_FALSE(QFile::exists(cropPath()));
}

TEST_F(SoftProofViewSetup, FullScreenNeedsASelection)
{
    int made = 0;
    bool heldWhileUp = false;
    fullScreen = [&](SoftProofDialog& owner, SoftProofCanvas& canvas) -> std::unique_ptr<QWidget> {
        ++made;
        EXPECT_EQ(&canvas, owner.OurSoftProofCanvas());
        return std::make_unique<QWidget>();
    };
    // Stands in for the modal loop, so the test does not block, and notes whether the window's
    // pointer names the viewer while it is up; after the call that pointer must be null again.
    runModal = [&](QWidget& viewer) { heldWhileUp = window->fFullScreenWindow.data() == &viewer; };
    BehaviourPreview& w = open();
    w.DoFullScreen();
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(made, 0);

    list({{"a.jpg", fake(PreviewImageKind::Jpeg, 400, 300)}});
    select(0);
    EXPECT_TRUE(w.Event_KeyDown("F"));
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(heldWhileUp);
    EXPECT_FALSE(w.fFullScreenWindow);
    EXPECT_EQ(host.beeps, 1);
}

TEST_F(SoftProofViewSetup, FullScreenIsTheProgramsViewer)
{
    QString shownClass;
    // The class name has to be read while the viewer is up, since the pointer is null once
    // FullScreenB_Action returns. If the pointer names another widget, the string stays empty and
    // the comparison fails.
    runModal = [&](QWidget& viewer) {
        if (window->fFullScreenWindow.data() == &viewer)
            shownClass = QString::fromLatin1(viewer.metaObject()->className());
    };
    BehaviourPreview& w = open();
    list({{"a.jpg", fake(PreviewImageKind::Jpeg, 400, 300)}});
    select(0);
    w.FullScreenB_Action();
    EXPECT_EQ(shownClass, QStringLiteral("zentyr::proof::ProofFullScreenWindowV2"));
    EXPECT_FALSE(w.fFullScreenWindow);
}

}  // namespace
}  // namespace zentyr::prooftest
