// The viewer's image loading through the application's readers (each kind, its profile's
// conversion, its failures), the fit of each picture into the canvas with the user's frame,
// the tool buttons, the Shift poll and the picture factory.
#include "tests/zentyrcal/pages/BeforeAfterFixture.h"

#include "common/colour/AdobeRgbProfile.h"
#include "platform/system/Cursors.h"
#include "platform/system/KeyState.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/SimulatedRig.h"
#include "tests/support/SystemImageFixtures.h"
#include "tests/support/TiffFixtures.h"
#include "zentyrcal/app/AppImageImport.h"
#include "zentyrcal/pagekit/ShiftKeyTimer.h"
#include "zentyrcal/proof/PictureFactory.h"
#include "zentyrcal/proof/canvas/BoxScaler.h"

#include <QFileInfo>
#include <QPushButton>
#include <QSignalSpy>

namespace zentyr::pages::test {
namespace {

namespace images = zentyr::test::images;

// The picture's bytes, row after row.
std::vector<uint8_t> bytesOf(const proof::import::LargeImage* picture)
{
    // A null picture gives an empty vector, so one empty() check covers a load that left nothing
    // behind.
    std::vector<uint8_t> bytes;
    if (!picture)
        return bytes;
    for (int64_t y = 0; y < picture->height(); ++y) {
        const std::vector<uint8_t> row = picture->rowRGB(y);
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    return bytes;
}

cmsHPROFILE openProfile(const QByteArray& bytes)
{
    // The caller owns the handle and has to close it with cmsCloseProfile.
    return cmsOpenProfileFromMem(bytes.constData(), static_cast<cmsUInt32Number>(bytes.size()));
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, which the caller checks for before it relies on
    // a profile.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// lcms2's transform of 8-bit RGB bytes from one profile to the other.
std::vector<uint8_t> lcmsApplied(std::vector<uint8_t> bytes, const QByteArray& from, const QByteArray& to,
                                 cmsUInt32Number intent)
{
    // Works out the expected pixels with lcms2 directly, apart from the page's own conversion
    // code, so that the two can be compared byte for byte.
    cmsHPROFILE source = openProfile(from), destination = openProfile(to);
    cmsHTRANSFORM transform = cmsCreateTransform(source, TYPE_RGB_8, destination, TYPE_RGB_8, intent, 0);
    // The same buffer is input and output, which works because both sides are three bytes a pixel.
    // The last argument counts pixels and not bytes: 9216 bytes of a 64 x 48 picture are 3072
    // pixels.
    cmsDoTransform(transform, bytes.data(), bytes.data(), static_cast<cmsUInt32Number>(bytes.size() / 3));
    cmsDeleteTransform(transform);
    cmsCloseProfile(source);
    cmsCloseProfile(destination);
    return bytes;
}

// A wide-gamut RGB profile described as "Test Wide RGB".
QByteArray wideRgbProfile()
{
    const cmsCIExyY white{0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries{{0.7347, 0.2653, 1.0}, {0.1152, 0.8264, 1.0}, {0.1566, 0.0177, 1.0}};
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    // One curve serves all three channels, so it is freed once at the end.
    cmsToneCurve* curves[3] = {gamma, gamma, gamma};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsMLU* name = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(name, "en", "US", "Test Wide RGB");
    // Replaces the description that lcms2 gives a new RGB profile. The tag is copied into the
    // profile, so the name can be freed later on its own.
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, name);
    cmsUInt32Number size = 0;
    // With a null buffer this call just reports the size needed; the second call then writes into
    // an array of exactly that size.
    cmsSaveProfileToMem(profile, nullptr, &size);
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsMLUfree(name);
    cmsFreeToneCurve(gamma);
    cmsCloseProfile(profile);
    return bytes;
}

QPushButton* buttonNamed(QWidget& parent, const char* name)
{
    auto* button = new QPushButton(&parent);
    // The button belongs to its parent. Its object name is what the page's tool handling goes by,
    // so the text and the order of creation play no part.
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

TEST_F(BeforeAfter, LoadsEachKindThroughItsReaderAndConvertsFromItsProfile)
{
    // A simulated display with its own profile.
    zentyr::test::SimulatedRig rig;
    colordevice::ColorDevice& device = rig.colorDevice();
    const display::DisplayId id = rig.display(0).id;
    // The page asks for the profile of the display that a gamma record names, and gets the
    // simulated display's path or an empty string.
    world.services.displayProfile = [&device](const store::RecordGamma& shown) {
        return device.profilePath(shown.GetMonitorHandle()).valueOr(QString());
    };
    const QByteArray display = fileBytes(device.profilePath(id).valueOr(QString()));
    // With an empty display profile the expected pixels below could not be computed, so the test
    // stops here.
    ASSERT_FALSE(display.isEmpty());
    const QByteArray workingSpace =
        fileBytes(QDir(world.services.workingSpacesFolder).filePath("Adobe RGB (1998).icc"));
    const QByteArray wide = wideRgbProfile();
    DisplayOnlyGamma gamma(id);
    auto page = makePage();
    page->mGamma = &gamma;
    // Selects the user's own image, so that DoOpenImage fills the user's slot.
    page->fWhichImage = 1;

    images::PngOptions widePng;
    widePng.profile = wide;
    images::TiffOptions adobeTiff;
    adobeTiff.profile = colour::adobeRgb1998Profile();
    images::JpegOptions cmykJpeg;
    // A made-up CMYK profile: the file carries one, but the page is expected to go on without a
    // conversion from it.
    cmykJpeg.profile = images::fakeProfile("CMYK");
    enum class Kind { Jpeg, Png, Tiff, CoreImage };
    // DisplayOnly is one transform, working space to display. Sequence first brings the picture
    // from its own profile to the working space and then does the same.
    enum class Expected { DisplayOnly, Sequence };
    struct Case {
        const char* name;
        QByteArray file;
        Kind kind;
        bool conversion;
        Expected matched;
    };
    // Just the wide-gamut PNG needs a conversion of its own. The TIFF carries an Adobe RGB
    // profile, which is also the working space, and the others are taken as working-space pixels.
    // The kinds also follow one another so that each load has to let go of the reader before it.
    const Case cases[] = {
        {"rgb.jpg", images::writeJpeg(images::JpegKind::YCbCr), Kind::Jpeg, false, Expected::DisplayOnly},
        {"wide.png", images::writePng(images::PngKind::Rgb8, widePng), Kind::Png, true, Expected::Sequence},
        {"adobe.tif", images::writeTiff(images::TiffKind::Rgb8Strips, adobeTiff), Kind::Tiff, false,
         Expected::DisplayOnly},
        {"cmyk.jpg", images::writeJpeg(images::JpegKind::CmykAdobe, cmykJpeg), Kind::Jpeg, false,
         Expected::DisplayOnly},
        {"photo.heic", images::writeHeic(images::quadrantImage(64, 48), false), Kind::CoreImage, false,
         Expected::DisplayOnly},
        {"camera.dng", images::writeLinearDng(40, 30), Kind::CoreImage, false, Expected::DisplayOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = scratch.filePath(c.name);
        ASSERT_TRUE(images::writeFileBytes(path, c.file));
        // All four flags start true, so a load has to clear the three that are not its own as well
        // as keep the right one.
        page->fIsTIFF = page->fIsJPEG = page->fIsPNG = page->fIsCoreImage = true;
        ASSERT_TRUE(page->DoOpenImage(path));
        EXPECT_EQ(page->fUserImageFile, path);
        EXPECT_EQ(page->fIsJPEG, c.kind == Kind::Jpeg);
        EXPECT_EQ(page->fIsPNG, c.kind == Kind::Png);
        EXPECT_EQ(page->fIsTIFF, c.kind == Kind::Tiff);
        EXPECT_EQ(page->fIsCoreImage, c.kind == Kind::CoreImage);
        // The reader objects must match the flags: after "wide.png" the JPEG importer left by
        // "rgb.jpg" has to be gone.
        EXPECT_EQ(page->fJPEGImporter != nullptr, c.kind == Kind::Jpeg);
        EXPECT_EQ(page->fPNGReader != nullptr, c.kind == Kind::Png);
        EXPECT_EQ(page->fTransformConversion != nullptr, c.conversion);
        // The expected matched copy is computed from the picture the page decoded, so this test
        // checks the colour conversion and not the decoders' pixels.
        const std::vector<uint8_t> source = bytesOf(page->fUserPictureMBS.get());
        ASSERT_FALSE(source.empty());
        // The two steps are done as separate passes with 8-bit bytes in between and with different
        // intents, perceptual and then relative colorimetric. One combined transform could round
        // differently and miss the byte-for-byte match.
        const std::vector<uint8_t> expected = c.matched == Expected::Sequence
            ? lcmsApplied(lcmsApplied(source, wide, workingSpace, INTENT_PERCEPTUAL), workingSpace, display,
                          INTENT_RELATIVE_COLORIMETRIC)
            : lcmsApplied(source, workingSpace, display, INTENT_RELATIVE_COLORIMETRIC);
        EXPECT_EQ(bytesOf(page->fUserMatchedPictureMBS.get()), expected);
        EXPECT_EQ(page->fSMaxX, page->fUserPictureMBS->width()) << "fitted to the probe's size";
        EXPECT_EQ(page->fSMaxY, page->fUserPictureMBS->height());
    }
    // Counted over all the files: none of the six loads may beep.
    EXPECT_EQ(world.beeps, 0);
}

TEST_F(BeforeAfter, RefusedFilesBeepAndLeaveTheSlotAsThePartSays)
{
    displayProfile = writeSrgbProfile(scratch.filePath("display.icc"));
    DisplayOnlyGamma gamma(1);
    auto page = makePage();
    page->mGamma = &gamma;
    const QString good = scratch.filePath("good.png");
    ASSERT_TRUE(images::writeFileBytes(good, images::writePng(images::PngKind::Rgb8)));
    const QString deep = scratch.filePath("deep.tif");
    ASSERT_TRUE(images::writeFileBytes(deep, images::writeTiff(images::TiffKind::Bits12)));
    const QString gif = scratch.filePath("photo.gif");
    // The length is given because the literal holds zero bytes, at which a plain string
    // constructor would stop.
    ASSERT_TRUE(images::writeFileBytes(gif, QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14)));
    // This path is never written, which makes it the file that is gone before the load.
    const QString gone = scratch.filePath("gone.jpg");

    struct Case {
        const char* name;
        QString file;
        QString alert;  // empty: none
        bool slotKept;
        bool flagsKept;
    };
    // The three refusals happen at different depths. A missing file changes nothing; the TIFF
    // empties the slot and clears the kind flags; the GIF empties the slot but leaves the flags as
    // the last good load set them.
    const Case cases[] = {
        {"removed before the load", gone, {}, true, true},
        {"12-bit TIFF", deep, "Error: unsupported bit depth.", false, false},
        {"a GIF", gif, "Error: unknown image type.", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a loaded PNG, so there is a picture to keep or lose and the PNG
        // flag is known to be true.
        ASSERT_TRUE(page->DoOpenImage(good));
        ASSERT_TRUE(page->HasCustomImage());
        const proof::import::LargeImage* held = page->fUserPictureMBS.get();
        const int beeps = world.beeps;
        const size_t shown = dialogs.records().size();
        // An answer is queued just for the cases that raise an alert; the others must get by
        // without a dialog.
        if (!c.alert.isEmpty())
            dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
        EXPECT_FALSE(page->DoOpenImage(c.file));
        // One beep for a refusal, with or without an alert.
        EXPECT_EQ(world.beeps, beeps + 1);
        if (c.alert.isEmpty()) {
            EXPECT_EQ(dialogs.records().size(), shown);
        } else {
            ASSERT_EQ(dialogs.records().size(), shown + 1);
            EXPECT_EQ(dialogs.records().back().request.message, c.alert);
        }
        EXPECT_EQ(page->fUserImageFile, good) << "the previous file stays";
        // "Kept" means still true from the PNG loaded at the start of the case. The flags for the
        // other kinds were false then and must stay so.
        EXPECT_EQ(page->fIsPNG, c.flagsKept);
        EXPECT_FALSE(page->fIsTIFF || page->fIsJPEG || page->fIsCoreImage);
        if (c.slotKept) {
            // The same object as before, not an equal copy loaded anew.
            EXPECT_EQ(page->fUserPictureMBS.get(), held);
            EXPECT_TRUE(page->HasCustomImage());
        } else {
            EXPECT_EQ(page->fUserPictureMBS, nullptr);
            EXPECT_EQ(page->fUserMatchedPictureMBS, nullptr);
            EXPECT_FALSE(page->HasCustomImage());
        }
    }

    // Over the in-memory budget the PNG loader's allocation alert, then the beep.
    imageGlobals.gNewPrefs = std::make_shared<store::XmlPreferences>("Orvanta", "ZentyrCal", "Preferences.xml");
    // The limit of 16 is far too small for "good.png", which has loaded at the start of each case
    // above, so the refusal now comes from the limit and not from the file.
    imageGlobals.gNewPrefs->SetValue(QString::fromLatin1(app::kImageImportMemoryLimitKey), int64_t(16));
    const int beeps = world.beeps;
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    EXPECT_FALSE(page->DoOpenImage(good));
    EXPECT_EQ(dialogs.records().back().request.message, "Error: allocating and opening a PNG.");
    EXPECT_EQ(world.beeps, beeps + 1);
    EXPECT_EQ(page->fUserPictureMBS, nullptr);
}

TEST_F(BeforeAfter, KeepsTheOtherSlotAndTakesTheFirstPictureOutsideTheSet)
{
    DisplayOnlyGamma gamma(1);
    auto page = makePage();
    page->mGamma = &gamma;
    const QString mine = scratch.filePath("mine.png");
    ASSERT_TRUE(images::writeFileBytes(mine, images::writePng(images::PngKind::Rgb8)));
    ASSERT_TRUE(page->DoOpenImage(mine));
    const proof::import::LargeImage* user = page->fUserPictureMBS.get();

    // Set beforehand to show that DoLoadImage does not write the index: the loads below ask for 0,
    // 30 and -1, and it has to remain 5.
    page->fImageIndex = 5;
    ASSERT_TRUE(page->DoLoadImage(&gamma, 0, 5, {}));
    const std::vector<uint8_t> fifth = bytesOf(page->fPrintPreviewPictureMBS.get());
    ASSERT_TRUE(page->DoLoadImage(&gamma, 0, 0, {}));
    const std::vector<uint8_t> first = bytesOf(page->fPrintPreviewPictureMBS.get());
    // Pictures 0 and 5 must differ, otherwise the fallback below could not be told from a picture
    // that was simply left in place.
    EXPECT_NE(first, fifth);
    // One index past the set and one before it; both must give the picture of index 0 and still
    // count as a successful load.
    for (const int64_t index : {int64_t(30), int64_t(-1)}) {
        ASSERT_TRUE(page->DoLoadImage(&gamma, 0, index, {}));
        EXPECT_EQ(bytesOf(page->fPrintPreviewPictureMBS.get()), first) << index << ": Matrix(All).jpg";
        EXPECT_EQ(page->fImageIndex, 5) << "the index stays";
    }
    // The same pointer as before the built-in loads, so the user's picture was neither dropped nor
    // loaded again.
    EXPECT_EQ(page->fUserPictureMBS.get(), user) << "the user's slot is untouched";

    // Now the other way round: loading the user's file must leave the built-in slot with the same
    // object.
    const proof::import::LargeImage* builtIn = page->fPrintPreviewPictureMBS.get();
    EXPECT_TRUE(page->DoSetUserProofImage(&gamma, mine));
    EXPECT_EQ(page->fPrintPreviewPictureMBS.get(), builtIn) << "the built-in slot is untouched";

    // DoLoadUserImage takes an existing file for the page's own display; none beeps.
    const int beeps = world.beeps;
    // Cleared so that the name seen after each of the two calls comes from that call: still empty
    // after the missing file, set after the real one.
    page->fUserImageFile.clear();
    EXPECT_FALSE(page->DoLoadUserImage(&gamma, scratch.filePath("none.png")));
    EXPECT_EQ(world.beeps, beeps + 1);
    EXPECT_TRUE(page->fUserImageFile.isEmpty());
    // A null gamma is accepted for an existing file and the file is still recorded.
    EXPECT_TRUE(page->DoLoadUserImage(nullptr, mine));
    EXPECT_EQ(page->fUserImageFile, mine);
}

TEST_F(BeforeAfter, ProbesJpegAndTiffSizesOfItsOwn)
{
    auto page = makePage();
    images::JpegOptions size;
    // The four side lengths are all different, so swapped sides or a size taken from the wrong
    // file would show.
    size.width = 41;
    size.height = 23;
    images::TiffOptions tiffSize;
    tiffSize.width = 29;
    tiffSize.height = 13;
    const QString jpeg = scratch.filePath("a.jpg"), tiff = scratch.filePath("a.tif");
    ASSERT_TRUE(images::writeFileBytes(jpeg, images::writeJpeg(images::JpegKind::YCbCr, size)));
    ASSERT_TRUE(images::writeFileBytes(tiff, images::writeTiff(images::TiffKind::Rgb8Strips, tiffSize)));
    // Both start at 5, a size neither file has, so a probe has to write them itself.
    int64_t width = 5, height = 5;
    EXPECT_TRUE(page->GetJPEGInfo(jpeg, width, height));
    EXPECT_EQ(QSize(int(width), int(height)), QSize(41, 23));
    EXPECT_TRUE(page->GetTIFFInfo(tiff, width, height));
    EXPECT_EQ(QSize(int(width), int(height)), QSize(29, 13));
    // An empty path, a missing file and a TIFF handed to the JPEG probe. A failure must set both
    // sides to 0 and not leave the 5 put in before.
    for (const QString& wrong : {QString(), scratch.filePath("missing.jpg"), tiff}) {
        width = height = 5;
        EXPECT_FALSE(page->GetJPEGInfo(wrong, width, height)) << wrong.toStdString();
        EXPECT_EQ(width + height, 0);
    }
    EXPECT_FALSE(page->GetTIFFInfo(jpeg, width, height));
    EXPECT_EQ(width + height, 0);
}

TEST_F(BeforeAfter, FitsEachPictureIntoTheOpenedCanvasAndFramesTheUsersImage)
{
    auto page = makePage();
    page->resize(1200, 900);
    proof::ProofCanvas& canvas = *page->BeforeAfterCanvas();
    canvas.setGeometry(100, 50, 800, 600);
    // Records 800 x 600 at (100, 50) as the area pictures are fitted into. Later fits start from
    // this shape and not from the geometry that the previous one left.
    canvas.SaveShape();
    struct Case {
        const char* name;
        int64_t width, height;
        QRect fitted;
        int64_t sw, sh;
        double scale;
    };
    // A picture fills one side and is centred on the other. 4000 x 2000 becomes 800 x 400 at y =
    // 50 + 200 / 2 = 150, with 4000 / 800 = 5 picture pixels a point. 1001 x 1000 would be 600.6
    // wide, truncated to 600, and the source width is trimmed to 1000 to suit.
    const Case cases[] = {
        {"4000 x 2000", 4000, 2000, {100, 150, 800, 400}, 4000, 2000, 5.0},
        {"3000 x 4000", 3000, 4000, {275, 50, 450, 600}, 3000, 4000, 4000.0 / 600.0},
        {"800 x 600", 800, 600, {100, 50, 800, 600}, 800, 600, 1.0},
        {"1001 x 1000", 1001, 1000, {200, 50, 600, 600}, 1000, 1000, 1000.0 / 600.0},
    };
    const auto lines = [&] {
        return std::array<ui::builder::LineShape*, 4>{page->LineT(), page->LineB(), page->LineL(), page->LineR()};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page->fWhichImage = 0;
        // A marker value: fitting resets the view but must not touch the zoom rectangle.
        page->fZoomDX = 7;
        page->DoSetupInitialScaling(c.width, c.height);
        EXPECT_EQ(canvas.geometry(), c.fitted);
        EXPECT_EQ(QRect(int(page->fSX), int(page->fSY), int(page->fSW), int(page->fSH)),
                  QRect(0, 0, int(c.sw), int(c.sh)));
        EXPECT_DOUBLE_EQ(page->fSImageToCanvasBestFitScale, c.scale);
        // The limit stays the picture's full width, 1001 in the last case, even where the shown
        // source width is 1000.
        EXPECT_EQ(page->fSMaxX, c.width);
        EXPECT_EQ(page->fSZoomScale, 1.0);
        EXPECT_EQ(page->fZoomDX, 7) << "the zoom rectangle stays";
        EXPECT_FALSE(canvas.isHidden());

        // The user's image: the canvas inset by 4, the lines 2 inside the fitted rectangle.
        page->fWhichImage = 1;
        // Some other cursor has to be set first, so that the return to the standard pointer can be
        // seen.
        system::setCursor(*page, system::CursorShape::OpenHand);
        page->DoSetupInitialScaling(c.width, c.height);
        const QRect f = c.fitted;
        // The first case gives (104, 154) and 792 x 392: four points taken off at each side leave
        // room for the frame lines.
        EXPECT_EQ(canvas.geometry(), QRect(f.x() + 4, f.y() + 4, f.width() - 8, f.height() - 8));
        // Right and bottom are worked out as position plus size, 900 and 550 in the first case.
        // QRect's own right() and bottom() are one less and would shift two of the lines.
        const int l = f.x(), t = f.y(), r = f.x() + f.width(), b = f.y() + f.height();
        EXPECT_EQ(page->LineT()->ends(), QLine(l + 2, t + 2, r - 2, t + 2));
        EXPECT_EQ(page->LineB()->ends(), QLine(l + 2, b - 2, r - 2, b - 2));
        EXPECT_EQ(page->LineL()->ends(), QLine(l + 2, t + 2, l + 2, b - 2));
        EXPECT_EQ(page->LineR()->ends(), QLine(r - 2, t + 2, r - 2, b - 2));
        for (ui::builder::LineShape* line : lines())
            EXPECT_FALSE(line->isHidden());
        EXPECT_DOUBLE_EQ(page->fSImageToCanvasBestFitScale, c.scale) << "of the fitted rectangle";
        EXPECT_EQ(system::cursorShapeOf(*page), system::CursorShape::StandardPointer);

        // The zoom's reset returns to exactly the rectangle computed.
        page->fSX = 3;
        page->fSW = 10;
        page->fSZoomScale = 4.0;
        canvas.ResetWindow();
        EXPECT_EQ(QRect(int(page->fSX), int(page->fSY), int(page->fSW), int(page->fSH)),
                  QRect(0, 0, int(c.sw), int(c.sh)));
        EXPECT_EQ(page->fSZoomScale, 1.0);
    }
    // Back to the built-in set: the lines hidden, the opened shape fitted again, never shrunk.
    page->fWhichImage = 0;
    // The last case left the canvas at a smaller, inset rectangle. Getting 800 x 600 back proves
    // that the fit goes out from the saved shape.
    page->DoSetupInitialScaling(800, 600);
    EXPECT_EQ(canvas.geometry(), QRect(100, 50, 800, 600));
    for (ui::builder::LineShape* line : lines())
        EXPECT_TRUE(line->isHidden());
}

TEST_F(BeforeAfter, ToolButtonsSetTheCursorModeAndThePollByName)
{
    auto page = makePage();
    proof::ShiftKeyTimer& timer = *page->ShiftTimer();
    QPushButton* hand = buttonNamed(*page, "HandButton");
    QPushButton* magnifier = buttonNamed(*page, "MagnifierButton");
    QPushButton* other = buttonNamed(*page, "OtherButton");

    // Set to the smaller magnifier so that it shows whether choosing the hand leaves the mode
    // alone.
    page->fMagnifyMode = 1;
    page->UpdateToolCluster(hand);
    EXPECT_TRUE(page->isHandTool());
    EXPECT_FALSE(page->IsMagnifierTool());
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(page->fMagnifyMode, 1) << "the hand keeps the magnifier's mode";
    EXPECT_EQ(system::cursorShapeOf(*page), system::CursorShape::OpenHand);
    // A button with a name the page does not know changes no tool; it just brings the poll into
    // line with the current one, stopped for the hand here and running for the magnifier further
    // down.
    page->UpdateToolCluster(other);
    EXPECT_FALSE(timer.isActive()) << "another name: stopped with the hand";
    EXPECT_TRUE(page->isHandTool());

    // Choosing the magnifier also sets the mode back to 0, the larger one, and starts the Shift
    // poll.
    page->UpdateToolCluster(magnifier);
    EXPECT_TRUE(page->IsMagnifierTool());
    EXPECT_FALSE(page->isHandTool());
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(page->fMagnifyMode, 0);
    EXPECT_EQ(system::cursorShapeOf(*page), system::CursorShape::MagnifyLarger);
    page->UpdateToolCluster(other);
    EXPECT_TRUE(timer.isActive()) << "another name: running again with the magnifier";
    EXPECT_TRUE(page->IsMagnifierTool());

    // False means the smaller magnifier, mode 1.
    page->SetMagnifyCursor(false);
    EXPECT_EQ(page->fMagnifyMode, 1);
    EXPECT_EQ(system::cursorShapeOf(*page), system::CursorShape::MagnifySmaller);
    // Both arguments must give the same result: the magnifier comes up in the mode it already had,
    // and the argument does not alter it.
    for (const bool argument : {true, false}) {
        page->ShowMagnifier(argument);
        EXPECT_EQ(page->fMagnifyMode, 1);
        EXPECT_TRUE(page->IsMagnifierTool());
        EXPECT_EQ(system::cursorShapeOf(*page), system::CursorShape::MagnifySmaller);
    }
}

// The poll over a manual key state, one step a tick; the events in the order they came.
TEST(ShiftKeyTimerTest, RaisesOneEventPerChangeShiftFirst)
{
    using system::Key;
    // The keys held down at the moment of one poll.
    struct Tick {
        bool shift, space, control;
    };
    struct Case {
        const char* name;
        std::vector<Tick> ticks;
        QStringList events;
        // Defaults to false, so the cases that leave it out run without a stop.
        bool stopAfterFirst = false;  // the timer stopped and started again around tick 2
    };
    const Tick none{false, false, false}, shift{true, false, false}, space{false, true, false},
        spaceCtrl{false, true, true}, ctrl{false, false, true}, both{true, true, false};
    // Events come from the difference between two polls. Shift held for five ticks gives one
    // KeyDown, not five. A press that starts and ends between two polls is never seen, so it is
    // written as two empty ticks. When both keys go down in one tick, Shift's event comes first.
    const Case cases[] = {
        {"Shift held over five ticks", {shift, shift, shift, shift, shift, none}, {"KeyDown", "KeyUp"}},
        {"Shift between two ticks", {none, none}, {}},
        {"Space, Ctrl added, Space up, Ctrl up",
         {space, spaceCtrl, ctrl, none},
         {"KeyTempHandToolDown", "KeyTempHandToolUp"}},
        {"Shift and Space together", {both}, {"KeyDown", "KeyTempHandToolDown"}},
        {"Shift released while stopped", {shift, none}, {"KeyDown", "KeyUp"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto keys = std::make_shared<system::ManualKeyState>();
        // The key state is installed for the whole process and the timer reads it from there; it
        // is taken out again at the end of each case so that later tests do not see it.
        system::installProcessKeyState(keys);
        proof::ShiftKeyTimer timer;
        // The interval plays no part in the result: no event loop runs here, and the test calls
        // poll() itself.
        timer.setInterval(200);
        QStringList events;
        QObject::connect(&timer, &proof::ShiftKeyTimer::KeyDown, [&] {
            // The field has to be changed before the signal goes out, so that a receiver reading
            // it sees the new state.
            EXPECT_TRUE(timer.fPressed) << "changed before the event";
            events << "KeyDown";
        });
        QObject::connect(&timer, &proof::ShiftKeyTimer::KeyUp, [&] { events << "KeyUp"; });
        QObject::connect(&timer, &proof::ShiftKeyTimer::KeyTempHandToolDown, [&] {
            EXPECT_TRUE(timer.fTempHandToolPressed);
            events << "KeyTempHandToolDown";
        });
        QObject::connect(&timer, &proof::ShiftKeyTimer::KeyTempHandToolUp, [&] { events << "KeyTempHandToolUp"; });
        timer.start();
        for (size_t i = 0; i < c.ticks.size(); ++i) {
            keys->setDown(Key::Shift, c.ticks[i].shift);
            keys->setDown(Key::Space, c.ticks[i].space);
            keys->setDown(Key::Control, c.ticks[i].control);
            // The keys for tick 2 are already released at this point, so the change happens around
            // the stop. The timer still holds "pressed" from tick 1, and the poll after the
            // restart therefore raises the KeyUp that would otherwise be lost.
            if (c.stopAfterFirst && i == 1) {
                timer.stop();
                EXPECT_TRUE(timer.fPressed) << "stopping keeps the fields";
                timer.start();
            }
            timer.poll();
        }
        EXPECT_EQ(events, c.events);
        system::installProcessKeyState(nullptr);
    }
}

TEST_F(BeforeAfter, ThePagesPollOnlyKeepsItsFields)
{
    auto page = makePage();
    proof::ShiftKeyTimer& timer = *page->ShiftTimer();
    page->ResetInitialState();
    // Both keys are down in one poll, so the poll raises its Shift and its temporary-hand change
    // together.
    keys = {true, true};
    timer.poll();
    EXPECT_TRUE(timer.fPressed);
    EXPECT_TRUE(timer.fTempHandToolPressed);
    // Had the page answered the events, the temporary hand would have replaced the magnifier and
    // Shift would have turned it to the smaller one.
    EXPECT_TRUE(page->IsMagnifierTool()) << "the page reacts to none of its events";
    EXPECT_TRUE(page->IsMagnifyLarge());
}

TEST(PictureFactoryTest, DeletesTheLeftoverScratchFileAndMakesPlainPictures)
{
    QTemporaryDir folder;
    const QString leftover = folder.filePath("Picture Factory VM");
    ASSERT_TRUE(images::writeFileBytes(leftover, "old"));
    // The constructor itself removes the leftover; nothing else is called before the check.
    proof::MyPictureFactoryMBS factory{base::Folder(folder.path())};
    EXPECT_FALSE(QFileInfo::exists(leftover));
    // The path is still kept, although no file stands there.
    EXPECT_EQ(factory.scratchFile(), base::Folder(leftover));
    // A second factory on the now empty folder has nothing to delete and must not create the file
    // either.
    proof::MyPictureFactoryMBS again{base::Folder(folder.path())};
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList())
        << "nothing written";

    const proof::import::Picture picture = factory.NewPictureMBS(31, 7, proof::import::kImageFormatRGB);
    ASSERT_TRUE(picture);
    EXPECT_EQ(QSize(int(picture->width()), int(picture->height())), QSize(31, 7));
    // The picture lives in memory, which is why no scratch file is needed.
    EXPECT_FALSE(picture->isFileBacked());
}

// Records the sizes it was asked for.
class RecordingFactory : public proof::import::PictureFactoryHook {
public:
    // Keeps a reference to the test's own list: the factory is handed over when it is installed,
    // and the sizes have to be readable after it has been replaced.
    explicit RecordingFactory(std::vector<QSize>& asked) : m_asked(asked) {}
    proof::import::Picture NewPictureMBS(int64_t width, int64_t height, int64_t type) override
    {
        EXPECT_EQ(type, proof::import::kImageFormatRGB);
        m_asked.emplace_back(int(width), int(height));
        // Returns a real picture of the size asked for, so that the loading code carries on as
        // usual while it is being recorded.
        return proof::import::plainPicture(width, height);
    }

private:
    std::vector<QSize>& m_asked;
};

TEST_F(BeforeAfter, TheTemporariesComeFromTheInstalledFactory)
{
    displayProfile = writeSrgbProfile(scratch.filePath("display.icc"));
    DisplayOnlyGamma gamma(1);
    auto page = makePage();
    std::vector<QSize> asked;
    proof::import::installPictureFactory(std::make_unique<RecordingFactory>(asked));
    images::PngOptions size;
    size.width = 21;
    size.height = 11;
    const QString file = scratch.filePath("small.png");
    ASSERT_TRUE(images::writeFileBytes(file, images::writePng(images::PngKind::Rgb8, size)));
    // Loads the file while the recording factory is in place; the matched copy makes at least one
    // request certain.
    EXPECT_TRUE(page->DoSetUserProofImage(&gamma, file));
    const size_t byTheViewer = asked.size();
    EXPECT_GE(byTheViewer, 1u) << "the matched copy";
    // Calls the scaler directly, with a size unlike the picture's, so that its one request can be
    // told from the viewer's.
    const proof::import::Picture scaled = proof::boxScaledPicture(*page->fUserPictureMBS, 7, 5, {});
    // The factory goes before the asserts below can leave the test early, because it refers to the
    // local list.
    proof::import::installPictureFactory(nullptr);
    ASSERT_TRUE(scaled);
    ASSERT_EQ(asked.size(), byTheViewer + 1);
    EXPECT_EQ(asked.back(), QSize(7, 5)) << "the canvas's scaled temporary";
    // The requests made while loading must all be for the picture's own size, 21 x 11; the unequal
    // sides would show a swap.
    for (size_t i = 0; i < byTheViewer; ++i)
        EXPECT_EQ(asked[i], QSize(21, 11));
}

}  // namespace
}  // namespace zentyr::pages::test
