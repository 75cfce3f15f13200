// The least proof viewer under the before/after page: the built-in set, the display transform
// (compared with lcms2's own), what the canvas draws in each view and with Shift held, a
// dropped image and a user image with a CMYK profile.
#include "tests/zentyrcal/pages/BeforeAfterFixture.h"

#include "platform/system/KeyState.h"
#include "tests/support/ImageFixtures.h"
#include "zentyrcal/pagekit/ShiftKeyTimer.h"

#include <QFileInfo>
#include <QSignalSpy>

namespace zentyr::pages::test {
namespace {

// lcms2's own transform of the picture from the working space file to the display profile.
QImage lcmsMatched(const QImage& decoded, const QString& workingSpace, const QString& display)
{
    cmsHPROFILE source = cmsOpenProfileFromFile(QFile::encodeName(workingSpace).constData(), "r");
    cmsHPROFILE destination = cmsOpenProfileFromFile(QFile::encodeName(display).constData(), "r");
    // Packed 8-bit RGB on both sides, so the picture must be Format_RGB888; with flags 0, lcms2
    // adds no black point compensation. The viewer has to use the same intent to give equal bytes.
    cmsHTRANSFORM transform =
        cmsCreateTransform(source, TYPE_RGB_8, destination, TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC, 0);
    QImage matched = decoded.copy();
    // QImage pads its rows to four bytes, so the picture cannot be handed over as one run of
    // pixels and goes row by row.
    for (int y = 0; y < decoded.height(); ++y)
        cmsDoTransform(transform, decoded.constScanLine(y), matched.scanLine(y),
                       static_cast<cmsUInt32Number>(decoded.width()));
    cmsDeleteTransform(transform);
    cmsCloseProfile(source);
    cmsCloseProfile(destination);
    return matched;
}

// Four flat quarters, so that scaling leaves their middles exact.
QString writeQuarters(const QString& path)
{
    QImage image(80, 60, QImage::Format_RGB888);
    const QColor colours[4] = {QColor(200, 40, 30), QColor(30, 180, 60), QColor(40, 60, 210), QColor(128, 128, 128)};
    // The index adds 2 for the lower half and 1 for the right half: pixel (50, 10) takes colour 1
    // and pixel (10, 40) colour 2.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x)
            image.setPixelColor(x, y, colours[(y >= 30 ? 2 : 0) + (x >= 40 ? 1 : 0)]);
    // PNG keeps the colours exactly; a lossy format would blur them and spoil the comparison by
    // equality.
    image.save(path, "PNG");
    return path;
}

// The colour of the middle of each quarter of the picture as the canvas shows it.
std::array<QRgb, 4> quarterMiddles(proof::ProofCanvas& canvas)
{
    // Grabbing makes the canvas paint itself, so each call shows the view, key state and picture
    // of that moment.
    const QImage shown = canvas.grab().toImage();
    const QRect r = canvas.rect();  // the canvas is fitted to the picture
    std::array<QRgb, 4> middles{};
    for (int q = 0; q < 4; ++q) {
        // Samples lie at one and three quarters of each side, far from the edges where scaling
        // mixes neighbours. The mask drops alpha, so only the colour is compared.
        const int x = r.left() + r.width() * (q % 2 ? 3 : 1) / 4;
        const int y = r.top() + r.height() * (q >= 2 ? 3 : 1) / 4;
        middles[static_cast<size_t>(q)] = shown.pixel(x, y) & 0xFFFFFF;
    }
    return middles;
}

// The same sampling points on a picture in memory: at 80 by 60 the quarters are read at (20, 15),
// (60, 15), (20, 45) and (60, 45), which gives the values to compare the canvas with.
std::array<QRgb, 4> quarterMiddles(const QImage& image)
{
    std::array<QRgb, 4> middles{};
    for (int q = 0; q < 4; ++q)
        middles[static_cast<size_t>(q)] =
            image.pixel(image.width() * (q % 2 ? 3 : 1) / 4, image.height() * (q >= 2 ? 3 : 1) / 4) & 0xFFFFFF;
    return middles;
}

TEST_F(BeforeAfter, BuildsTheSetOfTwentyFiveExistingPictures)
{
    auto page = makePage();
    const QStringList& files = proof::WizardProofer::fMatrixFiles;
    // The checks below index up to 24, so a shorter list has to stop the test here.
    ASSERT_EQ(files.size(), 25);
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_TRUE(QFileInfo(file).isFile());
        EXPECT_FALSE(QImage(file).isNull()) << "each decodes";
    }
    EXPECT_EQ(QFileInfo(files[0]).fileName(), "Matrix(All).jpg");
    // The positions matter as much as the files, because pictures are chosen by index; a reordered
    // list would show the wrong one.
    EXPECT_EQ(QFileInfo(files[21]).fileName(), "Yellow.jpg");
    EXPECT_EQ(QFileInfo(files[22]).fileName(), "Purple.jpg");
    EXPECT_EQ(QFileInfo(files[23]).fileName(), "Cyan.jpg");
    EXPECT_EQ(QFileInfo(files[24]).fileName(), "GrayRamp.jpg");
    EXPECT_EQ(QFileInfo(files[0]).dir().path(), QDir(world.services.proofFolder).path());
    EXPECT_EQ(QFileInfo(page->GetWorkingSpaceProfileAbsolutePath()).fileName(), "Adobe RGB (1998).icc");
}

TEST_F(BeforeAfter, MatchesTheBuiltInPictureToTheDisplayProfileAsLcmsDoes)
{
    // The display profile is sRGB while the pictures are in Adobe RGB, so matching must change the
    // pixels. With equal spaces a viewer that did nothing would pass.
    displayProfile = writeSrgbProfile(scratch.filePath("display.icc"));
    DisplayOnlyGamma display(1);
    auto page = makePage();
    for (int index : {0, 21, 24}) {
        SCOPED_TRACE(index);
        page->SetImageIndex(index);
        ASSERT_TRUE(page->DoSetProofImage(&display));
        const QImage decoded = proof::imageOf(page->PictureToDrawMBS(false));
        const QImage matched = proof::imageOf(page->PictureToDrawMBS(true));
        ASSERT_FALSE(decoded.isNull());
        EXPECT_EQ(decoded, QImage(proof::WizardProofer::fMatrixFiles[index]).convertToFormat(QImage::Format_RGB888));
        // Equality is exact: the viewer's transform has to agree with the reference in each byte,
        // not just look alike.
        EXPECT_EQ(matched, lcmsMatched(decoded, page->GetWorkingSpaceProfileAbsolutePath(), displayProfile));
        EXPECT_NE(matched, decoded) << "the display is not the working space";
    }
    // The set ends at 24, so index 30 falls back to picture 0 and still reports success.
    page->SetImageIndex(30);
    ASSERT_TRUE(page->DoSetProofImage(&display));
    EXPECT_EQ(proof::imageOf(page->PictureToDrawMBS(false)),
              QImage(proof::WizardProofer::fMatrixFiles[0]).convertToFormat(QImage::Format_RGB888))
        << "outside the set: the overview";
}

TEST_F(BeforeAfter, DrawsTheMatchedPictureOnlyInTheCalibratedViewWithShiftUp)
{
    displayProfile = writeSrgbProfile(scratch.filePath("display.icc"));
    DisplayOnlyGamma display(1);
    auto page = makePage();
    page->mGamma = nullptr;
    page->resize(999, 677);
    page->show();
    const QString file = writeQuarters(scratch.filePath("quarters.png"));
    ASSERT_TRUE(page->DoSetUserProofImage(&display, file));
    // Loading a user picture does not select it; the canvas draws it only once this index is 1.
    page->fWhichImage = 1;
    const QImage decoded = QImage(file).convertToFormat(QImage::Format_RGB888);
    const std::array<QRgb, 4> asDecoded = quarterMiddles(decoded);
    const std::array<QRgb, 4> asMatched =
        quarterMiddles(lcmsMatched(decoded, page->GetWorkingSpaceProfileAbsolutePath(), displayProfile));
    proof::ProofCanvas& canvas = *page->BeforeAfterCanvas();

    // The three states differ only in the view flag and the Shift key. The picture is not loaded
    // again, so both versions must be kept and the choice made while painting.
    page->mAfterCalibration = true;
    EXPECT_EQ(quarterMiddles(canvas), asMatched);
    page->mAfterCalibration = false;
    EXPECT_EQ(quarterMiddles(canvas), asDecoded);
    page->mAfterCalibration = true;
    keys.shift = true;
    EXPECT_EQ(quarterMiddles(canvas), asDecoded) << "Shift shows the picture as decoded";
    keys.shift = false;
    EXPECT_EQ(quarterMiddles(canvas), asMatched);
}

// No display profile is set here, so the decoded picture exists and the matched one does not.
// Loading still succeeds, the calibrated view shows flat grey, and the uncalibrated view shows the
// picture.
TEST_F(BeforeAfter, DrawsGreyInTheCalibratedViewOfADisplayWithoutAProfile)
{
    DisplayOnlyGamma display(1);
    auto page = makePage();
    page->show();
    const QString file = writeQuarters(scratch.filePath("quarters.png"));
    ASSERT_TRUE(page->DoSetUserProofImage(&display, file));
    page->fWhichImage = 1;
    page->mAfterCalibration = true;
    const std::array<QRgb, 4> grey{0x7F7F7F, 0x7F7F7F, 0x7F7F7F, 0x7F7F7F};
    EXPECT_EQ(quarterMiddles(*page->BeforeAfterCanvas()), grey) << "nothing matched to show";
    page->mAfterCalibration = false;
    EXPECT_EQ(quarterMiddles(*page->BeforeAfterCanvas()),
              quarterMiddles(QImage(file).convertToFormat(QImage::Format_RGB888)));
    // A custom image counts as present only when its matched version exists, even though the
    // decoded one can be drawn.
    EXPECT_FALSE(page->HasCustomImage()) << "no matched picture";
}

TEST_F(BeforeAfter, TakesAUserImageWithAForeignProfileAsRgb)
{
    displayProfile = writeSrgbProfile(scratch.filePath("display.icc"));
    DisplayOnlyGamma display(1);
    auto page = makePage();
    struct Case {
        const char* name;
        QByteArray file;
    };
    // Three embedded profiles that cannot describe RGB pixels: one for CMYK, one for grey and 200
    // bytes that are no profile at all. None of them may make the load fail.
    zentyr::test::images::JpegOptions cmyk;
    cmyk.profile = zentyr::test::images::fakeProfile("CMYK");
    zentyr::test::images::PngOptions gray;
    gray.profile = zentyr::test::images::fakeProfile("GRAY");
    zentyr::test::images::JpegOptions broken;
    broken.profile = QByteArray(200, '\x7f');
    const Case cases[] = {
        {"cmyk.jpg", zentyr::test::images::writeJpeg(zentyr::test::images::JpegKind::CmykAdobe, cmyk)},
        {"gray.png", zentyr::test::images::writePng(zentyr::test::images::PngKind::Gray8, gray)},
        {"broken.jpg", zentyr::test::images::writeJpeg(zentyr::test::images::JpegKind::YCbCr, broken)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = scratch.filePath(c.name);
        ASSERT_TRUE(zentyr::test::images::writeFileBytes(path, c.file));
        ASSERT_TRUE(page->DoSetUserProofImage(&display, path));
        const proof::import::LargeImage* decoded = page->fUserPictureMBS.get();
        const proof::import::LargeImage* matched = page->fUserMatchedPictureMBS.get();
        ASSERT_TRUE(decoded && matched);
        EXPECT_EQ(decoded->width(), matched->width());
        // Whatever the file held, four inks or a single grey channel, the decoded rows have width
        // x 3 bytes.
        EXPECT_EQ(decoded->rowRGB(0).size(), static_cast<size_t>(decoded->width() * 3)) << "three bytes a pixel";
    }
    const QString junk = scratch.filePath("junk.jpg");
    ASSERT_TRUE(zentyr::test::images::writeFileBytes(junk, QByteArray("\xff\xd8\xff garbage", 12)));
    EXPECT_FALSE(page->DoSetUserProofImage(&display, junk));
    // The picture from the last good file is gone too, so a failed load leaves nothing old on
    // show.
    EXPECT_EQ(page->fUserPictureMBS, nullptr) << "the slot was released before the read";
}

TEST_F(BeforeAfter, OpensTheUserImageThroughThePromptAndFramesIt)
{
    auto page = makePage();
    page->resize(999, 677);
    // Nothing is queued in prompted, so the dialog counts as cancelled and no picture is read.
    EXPECT_FALSE(page->DoOpenImageFileDialog()) << "cancelled";
    EXPECT_EQ(prompts, 1);
    prompted << writeQuarters(scratch.filePath("quarters.png"));
    page->fWhichImage = 1;
    EXPECT_TRUE(page->DoOpenImageFileDialog());
    // The canvas is inset by 4 inside the fitted rectangle, the lines 2 inside it.
    const QRect fitted = page->BeforeAfterCanvas()->geometry().adjusted(-4, -4, 4, 4);
    // Taken as x plus width, because QRect::right() is one less. With the canvas at x 104, the
    // fitted rectangle starts at 100 and the line at 102.
    const int right = fitted.x() + fitted.width(), bottom = fitted.y() + fitted.height();
    EXPECT_EQ(page->LineT()->ends(), QLine(fitted.x() + 2, fitted.y() + 2, right - 2, fitted.y() + 2));
    EXPECT_EQ(page->LineR()->ends(), QLine(right - 2, fitted.y() + 2, right - 2, bottom - 2));
    for (ui::builder::LineShape* frame : {page->LineT(), page->LineB(), page->LineL(), page->LineR()})
        EXPECT_FALSE(frame->isHidden());
    page->HideCustomFrame();
    for (ui::builder::LineShape* frame : {page->LineT(), page->LineB(), page->LineL(), page->LineR()})
        EXPECT_TRUE(frame->isHidden());
    EXPECT_DOUBLE_EQ(page->fSZoomScale, 1.0);
    EXPECT_FALSE(page->IsCropped());
    page->DoUnloadUserPreviews();
    EXPECT_FALSE(page->HasCustomImage());
}

// The timer compares the keys with the last poll and signals only a change, so each key state is
// set first and then polled by hand.
TEST(ShiftKeyTimerTest, TheSystemSourceIsTheProcessKeyState)
{
    auto keys = std::make_shared<system::ManualKeyState>();
    // The key state belongs to the whole process and must be installed before the timer is used.
    system::installProcessKeyState(keys);
    proof::ShiftKeyTimer timer;  // with systemKeys()
    QSignalSpy shiftDown(&timer, &proof::ShiftKeyTimer::KeyDown);
    QSignalSpy handDown(&timer, &proof::ShiftKeyTimer::KeyTempHandToolDown);
    keys->setDown(system::Key::Shift, true);
    timer.poll();
    EXPECT_EQ(shiftDown.count(), 1);
    EXPECT_EQ(handDown.count(), 0);
    keys->setDown(system::Key::Shift, false);
    keys->setDown(system::Key::Space, true);
    timer.poll();
    EXPECT_TRUE(timer.fTempHandToolPressed);
    // Space goes up and Control goes down between two polls, so the timer finds a hand key pressed
    // both times and the total stays at one signal.
    keys->setDown(system::Key::Space, false);
    keys->setDown(system::Key::Control, true);
    timer.poll();
    EXPECT_EQ(handDown.count(), 1) << "Ctrl stands for Command, the same hand key";
    EXPECT_TRUE(timer.fTempHandToolPressed);
    // Removes the manual keys again, so that later tests in the same process do not read them.
    system::installProcessKeyState(nullptr);
}

}  // namespace
}  // namespace zentyr::pages::test
