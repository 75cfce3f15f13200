// The viewer's colour transforms against lcms2's own over a fixture of 32 levels a channel in
// the working space, for embedded profiles of every kind and two display profiles; tificc as an
// independent check; the failure alerts through the matching's own steps; the states of a
// page; a display whose profile changes while the page lives.
#include "tests/support/RigTools.h"
#include "tests/support/SimulatedRig.h"
#include "tests/support/TiffFixtures.h"
#include "tests/zentyrcal/pages/BeforeAfterFixture.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cstring>
#include <vector>

namespace zentyr::pages::test {
namespace {

using Bytes = std::vector<uint8_t>;
// 256 x 128 is 32768 pixels, exactly 32 cubed, so each combination of levels fills one pixel and
// none repeats.
constexpr int kFixtureWidth = 256, kFixtureHeight = 128;  // 32 x 32 x 32 pixels

// Every combination of 32 levels a channel.
Bytes levelFixture()
{
    Bytes pixels;
    pixels.reserve(kFixtureWidth * kFixtureHeight * 3);
    // Red changes fastest and blue slowest. Adding 15 before dividing by 31 rounds to the nearest
    // value: level 1 gives 270 / 31 = 8 and level 31 gives 7920 / 31 = 255, so both ends of the
    // range are covered. Pixel 1057 has level 1 in all three channels and comes out as (8, 8, 8).
    for (int i = 0; i < kFixtureWidth * kFixtureHeight; ++i)
        for (int level : {i % 32, (i / 32) % 32, i / 1024})
            pixels.push_back(static_cast<uint8_t>((level * 255 + 15) / 31));
    return pixels;
}

// Builds an in-memory picture from tightly packed RGB bytes, which must hold height rows of width
// * 3. The check is EXPECT, since gtest's ASSERT macros cannot be used in a function that returns
// a value.
proof::import::Picture pictureOf(const Bytes& pixels, int width, int height)
{
    auto made = proof::import::LargeImage::inMemory(width, height, {});
    EXPECT_TRUE(made.ok());
    // Held as size_t so that the offset y * row is also computed in size_t.
    const size_t row = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; ++y)
        (void)made.value()->setRowInFormat(y, proof::import::kImageFormatRGB,
                                           std::span<const uint8_t>(pixels.data() + y * row, row));
    return std::move(made).value();
}

// Reads a picture back as packed RGB, top row first. A null picture gives an empty vector, so
// comparing a matching that produced nothing with expected pixels fails the check instead of
// crashing.
Bytes bytesOf(const proof::import::LargeImage* picture)
{
    Bytes bytes;
    if (!picture)
        return bytes;
    for (int64_t y = 0; y < picture->height(); ++y) {
        const Bytes row = picture->rowRGB(y);
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    return bytes;
}

// Serialises a profile and closes it, so the handle must not be used afterwards. The profile
// builders below all end here and need no close of their own.
QByteArray saved(cmsHPROFILE profile)
{
    cmsUInt32Number size = 0;
    // With a null buffer lcms2 only reports the size needed; the second call writes into an array
    // of that size.
    cmsSaveProfileToMem(profile, nullptr, &size);
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

// Sets the profile's description, replacing the one lcms2 gave it. cmsWriteTag keeps its own copy
// of the text, so the text is freed here.
void describe(cmsHPROFILE profile, const char* name)
{
    cmsMLU* text = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(text, "en", "US", name);
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, text);
    cmsMLUfree(text);
}

// A v4 matrix/TRC RGB profile of these primaries and a pure gamma.
QByteArray matrixProfile(const char* name, cmsCIExyYTRIPLE primaries, double gamma, cmsCIExyY white)
{
    cmsToneCurve* curve = cmsBuildGamma(nullptr, gamma);
    // One curve serves all three channels. The profile stores copies, so the curve is freed once,
    // right after the profile is made.
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(curve);
    // Set before the description is written, because lcms2 picks the type of that tag from the
    // profile's version.
    cmsSetProfileVersion(profile, 4.3);
    describe(profile, name);
    return saved(profile);
}

// Very wide primaries with a D50 white and gamma 1.8, so converting from it to the working space
// visibly changes the fixture.
QByteArray wideRgb()
{
    return matrixProfile("Test Wide RGB", {{0.7347, 0.2653, 1}, {0.1596, 0.8404, 1}, {0.0366, 0.0001, 1}}, 1.8,
                         {0.3457, 0.3585, 1});
}
// Stands for a display: D65 white, gamma 2.4 and primaries that differ from the working space, so
// matching to it changes pixels.
QByteArray panelV4()
{
    return matrixProfile("Test Panel", {{0.68, 0.32, 1}, {0.265, 0.69, 1}, {0.15, 0.06, 1}}, 2.4, {0.3127, 0.329, 1});
}
// The colours are sRGB but the description is that of the working space. The matching test expects
// no conversion for it, which shows that the name decides and not the primaries.
QByteArray namedLikeTheWorkingSpace()
{
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    describe(profile, "Adobe RGB (1998)");
    return saved(profile);
}
// Single-channel profile with a straight-line curve. lcms2 reads its pixels as one byte each,
// hence TYPE_GRAY_8 and firstChannel() where it is used.
QByteArray linearGray()
{
    cmsToneCurve* linear = cmsBuildGamma(nullptr, 1.0);
    cmsHPROFILE profile = cmsCreateGrayProfile(cmsD50_xyY(), linear);
    cmsFreeToneCurve(linear);
    describe(profile, "Test Gray");
    return saved(profile);
}
// A device link whose data is CMYK on both sides. It opens in lcms2 but cannot describe RGB
// pixels, so the page is expected to make no conversion from it.
QByteArray cmyk()
{
    cmsToneCurve* curve = cmsBuildGamma(nullptr, 2.2);
    cmsToneCurve* curves[4] = {curve, curve, curve, curve};
    cmsHPROFILE profile = cmsCreateLinearizationDeviceLink(cmsSigCmykData, curves);
    cmsFreeToneCurve(curve);
    return saved(profile);
}
// Passing null for the white point makes lcms2 use D50.
QByteArray lab() { return saved(cmsCreateLab4Profile(nullptr)); }

// A file that cannot be opened gives an empty array, the same as an empty file, so tests that
// depend on the content assert that it is not empty.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces whatever the file held and returns the path, so that a call can be assigned straight to
// displayProfile. The file closes on return, so its bytes are on disk before the caller uses the
// path.
QString writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    return path;
}

// lcms2's own transform of the pixels: from (format in) to (TYPE_RGB_8).
Bytes lcmsTransform(const QByteArray& from, cmsUInt32Number format, const QByteArray& to, int intent, const Bytes& in,
                    size_t pixels)
{
    // Both byte arrays must hold profiles that lcms2 can open. The handles are opened for this
    // call and closed below, so calls share nothing.
    cmsHPROFILE source = cmsOpenProfileFromMem(from.constData(), static_cast<cmsUInt32Number>(from.size()));
    cmsHPROFILE destination = cmsOpenProfileFromMem(to.constData(), static_cast<cmsUInt32Number>(to.size()));
    cmsHTRANSFORM transform = cmsCreateTransform(source, format, destination, TYPE_RGB_8, intent, 0);
    // The count is in pixels, not bytes. For the fixture's 32768 pixels the output has 98304
    // bytes, while the input has 98304 bytes for RGB and 32768 for gray.
    Bytes out(pixels * 3);
    cmsDoTransform(transform, in.data(), out.data(), static_cast<cmsUInt32Number>(pixels));
    cmsDeleteTransform(transform);
    cmsCloseProfile(source);
    cmsCloseProfile(destination);
    return out;
}

// Keeps the red byte of each pixel: (0, 8, 0) becomes 0. This is the gray input that the test
// expects the page to use for a gray profile.
Bytes firstChannel(const Bytes& rgb)
{
    Bytes gray(rgb.size() / 3);
    for (size_t i = 0; i < gray.size(); ++i)
        gray[i] = rgb[i * 3];
    return gray;
}

// A baseline uncompressed 8-bit RGB TIFF, one strip.
QByteArray uncompressedTiff(const Bytes& pixels, int width, int height)
{
    // The explicit length keeps the trailing zero byte, which is part of the four-byte TIFF mark.
    QByteArray out("II*\0", 4);
    // Numbers are copied in the host's byte order, while the II mark declares little-endian, so
    // the host must be little-endian too.
    const auto u16 = [&](uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
    const auto u32 = [&](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    // The directory starts at 8 and takes 2 + 10 * 12 + 4 bytes, so the bit depths begin at 134
    // and, after three 2-byte values, the pixels at 140. Adding an entry below means changing the
    // count here, or every offset is off.
    const uint32_t entries = 10, ifd = 8, bitsAt = ifd + 2 + entries * 12 + 4, dataAt = bitsAt + 6;
    u32(ifd);
    u16(entries);
    // Writes one 12-byte directory entry. A single 16-bit value passed as 32 bits still lands in
    // the first two bytes of the field, because the order is little-endian. TIFF wants the entries
    // in ascending tag order.
    const auto entry = [&](uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
        u16(tag);
        u16(type);
        u32(count);
        u32(value);
    };
    entry(256, 4, 1, static_cast<uint32_t>(width));
    entry(257, 4, 1, static_cast<uint32_t>(height));
    // Three 16-bit depths take six bytes and do not fit in the four-byte value field, so the entry
    // holds their offset instead.
    entry(258, 3, 3, bitsAt);
    entry(259, 3, 1, 1);  // no compression
    entry(262, 3, 1, 2);  // RGB
    entry(273, 4, 1, dataAt);
    entry(277, 3, 1, 3);
    // Rows per strip equals the height, which makes the whole image one strip; the next entry is
    // that strip's size in bytes.
    entry(278, 4, 1, static_cast<uint32_t>(height));
    entry(279, 4, 1, static_cast<uint32_t>(pixels.size()));
    entry(284, 3, 1, 1);  // chunky
    // No further directory follows. The three depths come next, at the offset given as bitsAt,
    // then the pixels.
    u32(0);
    u16(8);
    u16(8);
    u16(8);
    out.append(reinterpret_cast<const char*>(pixels.data()), static_cast<qsizetype>(pixels.size()));
    return out;
}

// The page whose matching steps a test can make fail.
class SeamPage : public CAL_BeforeAfter {
public:
    using CAL_BeforeAfter::CAL_BeforeAfter;
    using Stage = TransformStage;
    bool failClone = false, failBuffer = false;
    // Empty means no stage fails. Only one stage can be made to fail at a time.
    std::optional<Stage> failStage;

protected:
    Picture clonePicture(const proof::import::LargeImage& source) override
    {
        // An empty picture stands for a clone that could not be made.
        return failClone ? Picture() : CAL_BeforeAfter::clonePicture(source);
    }
    bool fillPixelBuffer(const proof::import::LargeImage& picture, std::vector<uint8_t>& buffer) override
    {
        return !failBuffer && CAL_BeforeAfter::fillPixelBuffer(picture, buffer);
    }
    bool applyTransform(void* transform, TransformStage stage, std::vector<uint8_t>& buffer, int64_t width,
                        int64_t height) override
    {
        // An empty optional differs from every stage, so the real step runs. When the stages are
        // equal the real step is skipped and false is returned, with the buffer left as it was.
        return failStage != stage && CAL_BeforeAfter::applyTransform(transform, stage, buffer, width, height);
    }
};

// Holds what the tests share: the level fixture, the bytes of the working-space profile and a
// display record. Expected pixels come from lcms2 directly, through displayOnly() or
// lcmsTransform().
class ProofMatching : public BeforeAfter {
protected:
    void SetUp() override
    {
        BeforeAfter::SetUp();
        workingSpace = fileBytes(QDir(world.services.workingSpacesFolder).filePath("Adobe RGB (1998).icc"));
        // Stops here if the profile is missing, since every expected picture is computed from it.
        ASSERT_FALSE(workingSpace.isEmpty());
    }
    std::unique_ptr<SeamPage> makeSeamPage()
    {
        auto page = std::make_unique<SeamPage>(context, dialogs, world);
        // The caller owns the page; shownPage is only set from its raw pointer.
        shownPage = page.get();
        return page;
    }
    // The fixture as the built-in picture loaded with this embedded profile, then matched.
    void loadFixture(proof::WizardProofer& page, const QByteArray& embedded)
    {
        // The picture and its profile go in first, because the conversion transform is made from
        // the embedded profile and the matching then uses both. The matching returns true even in
        // the tests that make one of its steps fail.
        page.fPrintPreviewPictureMBS = pictureOf(fixture, kFixtureWidth, kFixtureHeight);
        page.fEmbeddedProfile = embedded;
        page.makeConversionTransform();
        EXPECT_TRUE(page.DoMatchPreviewPictureMBS(&display, 0));
    }
    Bytes displayOnly(const QByteArray& displayBytes, const Bytes& pixels) const
    {
        // Always transforms kPixels pixels, so the input must be the size of the fixture. Tests
        // that match another picture call lcmsTransform() with a count of their own.
        return lcmsTransform(workingSpace, TYPE_RGB_8, displayBytes, INTENT_RELATIVE_COLORIMETRIC, pixels, kPixels);
    }

    static constexpr size_t kPixels = kFixtureWidth * kFixtureHeight;
    const Bytes fixture = levelFixture();
    QByteArray workingSpace;
    DisplayOnlyGamma display{1};
};

TEST_F(ProofMatching, MatchesEveryKindOfEmbeddedProfileAsLcmsDoes)
{
    const QString panelPath = QDir(qEnvironmentVariable("ZENTYR_TEST_DATA")).filePath("panel-reference.icc");
    const struct {
        const char* name;
        QByteArray bytes;
    } displays[] = {{"reference panel", fileBytes(panelPath)}, {"v4 matrix panel", panelV4()}};
    for (const auto& d : displays) {
        SCOPED_TRACE(d.name);
        ASSERT_FALSE(d.bytes.isEmpty());
        displayProfile = writeBytes(scratch.filePath(QString("%1.icc").arg(d.name)), d.bytes);
        // What the page should show when no conversion applies: the pixels are taken as
        // working-space colours and only matched to the display.
        const Bytes alone = displayOnly(d.bytes, fixture);
        // Two separate 8-bit transforms, perceptual into the working space and then relative
        // colorimetric to the display. The results are compared byte for byte, so the rounding
        // between the steps has to be there; one joined transform could differ by a level.
        const Bytes fromWide = displayOnly(
            d.bytes, lcmsTransform(wideRgb(), TYPE_RGB_8, workingSpace, INTENT_PERCEPTUAL, fixture, kPixels));
        const Bytes fromGray = displayOnly(
            d.bytes,
            lcmsTransform(linearGray(), TYPE_GRAY_8, workingSpace, INTENT_PERCEPTUAL, firstChannel(fixture), kPixels));
        // The expected pictures are held by reference to the locals above. Profiles that cannot be
        // used as a source, or that carry the working space's name, must give the same result as
        // no profile at all.
        const struct {
            const char* name;
            QByteArray embedded;
            const Bytes& expected;
            bool converts;
        } cases[] = {
            {"no embedded profile", {}, alone, false},
            {"named like the working space", namedLikeTheWorkingSpace(), alone, false},
            {"a wide RGB", wideRgb(), fromWide, true},
            {"a gray of gamma 1", linearGray(), fromGray, true},
            {"a CMYK", cmyk(), alone, false},
            {"a Lab", lab(), alone, false},
            {"a truncated one", wideRgb().left(200), alone, false},
        };
        // One page goes through all the cases, so a conversion left over from the case before
        // would show: the CMYK case follows two that convert.
        auto page = makePage();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            loadFixture(*page, c.embedded);
            EXPECT_EQ(page->fTransformConversion != nullptr, c.converts);
            EXPECT_TRUE(bytesOf(page->fMatchedPictureMBS.get()) == c.expected);
        }
        // Without these two differences the table would prove little: an unmatched picture or a
        // skipped conversion could pass as correct.
        EXPECT_NE(alone, fixture) << "the display is not the working space";
        EXPECT_NE(fromWide, alone);
    }
}

TEST_F(ProofMatching, AgreesWithTificc)
{
    const QString tificc = QStandardPaths::findExecutable("tificc");
    if (tificc.isEmpty())
        ZENTYR_MISSING_TOOL(zentyr::test::rig::lcmsTools, "no tificc");
    const QString wide = writeBytes(scratch.filePath("wide.icc"), wideRgb());
    const QString ws = QDir(world.services.workingSpacesFolder).filePath("Adobe RGB (1998).icc");
    displayProfile = writeBytes(scratch.filePath("panel.icc"), panelV4());
    const QString in = writeBytes(scratch.filePath("in.tif"), uncompressedTiff(fixture, kFixtureWidth, kFixtureHeight));
    // True only if the tool started, ended within 60 seconds without crashing and returned 0.
    const auto run = [&](const QStringList& arguments) {
        QProcess process;
        process.start(tificc, arguments);
        return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
            process.exitCode() == 0;
    };
    // The same two steps as the page: -t0 is perceptual into the working space and -t1 is relative
    // colorimetric to the display, with an image file in between. The -n option ignores profiles
    // embedded in the input.
    ASSERT_TRUE(run({"-n", "-i" + wide, "-o" + ws, "-t0", in, scratch.filePath("ws.tif")}));
    ASSERT_TRUE(
        run({"-n", "-i" + ws, "-o" + displayProfile, "-t1", scratch.filePath("ws.tif"), scratch.filePath("out.tif")}));
    const Bytes theirs = zentyr::test::images::decodeTiff(fileBytes(scratch.filePath("out.tif")));
    auto page = makePage();
    loadFixture(*page, wideRgb());
    const Bytes ours = bytesOf(page->fMatchedPictureMBS.get());
    // Must hold before the loop, which indexes both arrays by the size of one.
    ASSERT_EQ(theirs.size(), ours.size());
    int worst = 0;
    for (size_t i = 0; i < ours.size(); ++i)
        worst = std::max(worst, std::abs(int(ours[i]) - int(theirs[i])));
    // Allows one level per channel for rounding: 200 against 201 passes, 200 against 202 fails.
    EXPECT_LE(worst, 1);
}

TEST_F(ProofMatching, AlertsEachFailureAndGoesOnAsTheTableSays)
{
    displayProfile = writeBytes(scratch.filePath("panel.icc"), panelV4());
    const Bytes alone = displayOnly(panelV4(), fixture);
    auto page = makeSeamPage();
    // One answer for each alert the test raises: the missing display profile, the clone, the
    // buffer, the display transform twice and the conversion. The last check counts the same six.
    for (int i = 0; i < 6; ++i)
        dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    // Collects the alert texts afresh at each call, oldest first, so last() is the newest. It
    // needs at least one alert to have been shown.
    const auto alerts = [this] {
        QStringList texts;
        for (const auto& record : dialogs.records())
            if (record.request.kind == ui::DialogKind::Alert)
                texts << record.request.message;
        return texts;
    };

    cmsHPROFILE ws = cmsOpenProfileFromMem(workingSpace.constData(), static_cast<cmsUInt32Number>(workingSpace.size()));
    proof::import::Picture source = pictureOf(fixture, kFixtureWidth, kFixtureHeight);
    // Starts out filled, so that finding it null afterwards proves the call emptied it.
    proof::import::Picture result = pictureOf(fixture, kFixtureWidth, kFixtureHeight);
    page->DoMakePictureMBSUsingDisplayProfile(source, result, ws, nullptr);
    EXPECT_EQ(result, nullptr) << "emptied first";
    EXPECT_EQ(alerts().last(), "Not being given a display profile!");
    proof::import::Picture none;
    // The display profile is null here too, yet the alert count stays at one, so the missing
    // source is checked first.
    page->DoMakePictureMBSUsingDisplayProfile(none, result, ws, nullptr);
    EXPECT_EQ(alerts().size(), 1) << "no source: nothing at all";
    // The handle belongs to the test and is used by both calls above, so it is closed only now.
    cmsCloseProfile(ws);

    page->failClone = true;
    loadFixture(*page, {});
    EXPECT_EQ(alerts().last(), "Unexpected error cloning a copy of the original image!");
    EXPECT_EQ(page->fMatchedPictureMBS, nullptr);
    page->failClone = false;

    page->failBuffer = true;
    loadFixture(*page, {});
    EXPECT_EQ(alerts().last(), "Unexpected error making a temp bitmap for preview!");
    EXPECT_TRUE(bytesOf(page->fMatchedPictureMBS.get()) == fixture) << "the unmatched clone";
    page->failBuffer = false;

    // The page marks its display transform for building; a failed first use leaves it so.
    ASSERT_TRUE(page->fTransformNormalDirty);
    page->failStage = SeamPage::Stage::Display;
    loadFixture(*page, {});
    EXPECT_EQ(alerts().last(), "Unexpected error applying the display profile transform!");
    EXPECT_TRUE(page->fTransformNormalDirty) << "unchanged";
    EXPECT_TRUE(bytesOf(page->fMatchedPictureMBS.get()) == fixture) << "built from the untransformed buffer";
    // Read after the failed use, so the next matching must add exactly one build.
    const int64_t builds = page->displayTransformBuilds();
    page->failStage.reset();
    loadFixture(*page, {});
    EXPECT_EQ(page->displayTransformBuilds(), builds + 1) << "rebuilt at the next matching";
    EXPECT_FALSE(page->fTransformNormalDirty);
    EXPECT_TRUE(bytesOf(page->fMatchedPictureMBS.get()) == alone);
    // Same failure as before, but now after a successful use. The transform is no longer marked
    // for building, so the matching that follows reuses it.
    page->failStage = SeamPage::Stage::Display;
    loadFixture(*page, {});
    page->failStage.reset();
    loadFixture(*page, {});
    EXPECT_EQ(page->displayTransformBuilds(), builds + 1) << "once it succeeded, a failure rebuilds nothing";

    page->failStage = SeamPage::Stage::Conversion;
    loadFixture(*page, wideRgb());
    EXPECT_EQ(alerts().last(), "Unexpected error applying the conversion transform!");
    // A failed conversion does not stop the matching: the unconverted pixels go on to the display
    // transform, which equals the result without an embedded profile.
    EXPECT_TRUE(bytesOf(page->fMatchedPictureMBS.get()) == alone) << "the display transform still applied";
    EXPECT_EQ(alerts().size(), 6);
}

TEST_F(ProofMatching, KeepsTheStatesOfThePage)
{
    auto page = makePage();
    // Setting the image succeeds without a display profile. There is just no matched picture, so
    // the calibrated view has nothing to draw while the uncalibrated one has the decoded picture.
    ASSERT_TRUE(page->DoSetProofImage(&display)) << "a display without a profile path";
    EXPECT_EQ(page->fMatchedPictureMBS, nullptr);
    EXPECT_EQ(page->PictureToDrawMBS(true), nullptr);
    EXPECT_EQ(page->PictureToDrawMBS(false), page->fPrintPreviewPictureMBS.get());
    EXPECT_TRUE(page->PictureToDrawMBS(false));
    EXPECT_FALSE(page->fDisplayProfileColorSpace);

    const QByteArray panel = panelV4();
    displayProfile = writeBytes(scratch.filePath("panel.icc"), panel);
    // Code 2 still reads the display's colour space, but builds no transform and makes no picture.
    EXPECT_TRUE(page->DoMatchPreviewPictureMBS(&display, 2));
    ASSERT_TRUE(page->fDisplayProfileColorSpace);
    EXPECT_TRUE(page->fDisplayProfileColorSpace->space.isValid());
    EXPECT_FALSE(page->fDisplayProfileColorSpace->profile.isEmpty());
    EXPECT_EQ(page->fMatchedPictureMBS, nullptr) << "code 2 matches nothing";
    EXPECT_EQ(page->displayTransformBuilds(), 0);

    // Separate pictures are put in directly, so the checks below can tell by pointer which one is
    // drawn.
    page->fUserPictureMBS = pictureOf(fixture, kFixtureWidth, kFixtureHeight);
    page->fUserMatchedPictureMBS = pictureOf(fixture, kFixtureWidth, kFixtureHeight);
    page->fMatchedPictureMBS = pictureOf(fixture, kFixtureWidth, kFixtureHeight);
    const struct {
        int64_t which;
        const proof::import::LargeImage *calibrated, *uncalibrated;
    } views[] = {
        {0, page->fMatchedPictureMBS.get(), page->fPrintPreviewPictureMBS.get()},
        {1, page->fUserMatchedPictureMBS.get(), page->fUserPictureMBS.get()},
        {2, page->fUserMatchedPictureMBS.get(), page->fUserPictureMBS.get()},
    };
    // Views 1 and 2 both draw the user's picture; only 0 draws the built-in one.
    for (const auto& view : views) {
        page->fWhichImage = view.which;
        EXPECT_EQ(page->PictureToDrawMBS(true), view.calibrated) << view.which;
        EXPECT_EQ(page->PictureToDrawMBS(false), view.uncalibrated) << view.which;
    }
    EXPECT_EQ(page->PictureToDrawFullscreenCachedMBS(true), nullptr);
    EXPECT_EQ(page->PictureToDrawFullscreenCachedMBS(false), nullptr);

    // A second picture reuses the display transform, and not the first one's conversion.
    page->fWhichImage = 0;
    loadFixture(*page, wideRgb());
    ASSERT_TRUE(page->fTransformConversion);
    // A rebuilt transform could land at the same address, so the build count is checked along with
    // this pointer.
    const void* transform = page->fTransformNormal.get();
    ASSERT_EQ(page->displayTransformBuilds(), 1);
    ASSERT_TRUE(page->DoSetProofImage(&display));
    EXPECT_EQ(page->fTransformConversion, nullptr);
    EXPECT_EQ(page->fTransformNormal.get(), transform);
    EXPECT_EQ(page->displayTransformBuilds(), 1);
    // The built-in picture has a size of its own, so the pixel count is taken from the decoded
    // bytes.
    const Bytes decoded = bytesOf(page->fPrintPreviewPictureMBS.get());
    EXPECT_TRUE(
        bytesOf(page->fMatchedPictureMBS.get()) ==
        lcmsTransform(workingSpace, TYPE_RGB_8, panel, INTENT_RELATIVE_COLORIMETRIC, decoded, decoded.size() / 3));
}

TEST_F(ProofMatching, MatchesNothingForADisplayProfileThatIsNotThere)
{
    auto page = makePage();
    displayProfile = writeBytes(scratch.filePath("panel.icc"), panelV4());
    // A good match first, so that there is a colour space for the cases to keep or lose.
    loadFixture(*page, {});
    ASSERT_TRUE(page->fDisplayProfileColorSpace);
    // The unreadable profile has to stay last: it clears the colour space, and the cases before it
    // expect one to be kept. Its 300 bytes are longer than the 128-byte ICC header, so it is the
    // content that is refused.
    const struct {
        const char* name;
        QString path;
        bool keepsColourSpace;
    } cases[] = {
        {"an empty path", {}, true},
        {"a missing file", scratch.filePath("missing.icc"), true},
        {"a folder", scratch.path(), true},
        {"a file lcms2 cannot open", writeBytes(scratch.filePath("junk.icc"), QByteArray(300, 'j')), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        displayProfile = c.path;
        page->DoUnloadPreviews();
        loadFixture(*page, {});
        EXPECT_EQ(page->fMatchedPictureMBS, nullptr);
        EXPECT_EQ(page->fDisplayProfileColorSpace.has_value(), c.keepsColourSpace);
    }
}

TEST_F(ProofMatching, ATaggedRgbFileConvertsFromItsOwnProfile)
{
    displayProfile = writeBytes(scratch.filePath("panel.icc"), panelV4());
    QImage image(kFixtureWidth, kFixtureHeight, QImage::Format_RGB888);
    // Copied row by row through scanLine(), because QImage lays out its own rows and may pad them.
    for (int y = 0; y < kFixtureHeight; ++y)
        std::memcpy(image.scanLine(y), fixture.data() + y * kFixtureWidth * 3, kFixtureWidth * 3);
    // Only tags the image; the pixel values stay those of the fixture.
    image.setColorSpace(QColorSpace::fromIccProfile(wideRgb()));
    if (!image.colorSpace().isValid())
        GTEST_SKIP() << "this Qt does not take the profile";
    const QString file = scratch.filePath("wide.png");
    ASSERT_TRUE(image.save(file, "PNG"));
    auto page = makePage();
    ASSERT_TRUE(page->DoSetUserProofImage(&display, file));
    EXPECT_TRUE(page->fTransformConversion) << "the embedded profile is not the working space";
    // Uses the profile the page read from the file rather than wideRgb(), because Qt may write the
    // profile back with different bytes.
    const Bytes expected = displayOnly(
        panelV4(),
        lcmsTransform(page->fEmbeddedProfile, TYPE_RGB_8, workingSpace, INTENT_PERCEPTUAL, fixture, kPixels));
    EXPECT_TRUE(bytesOf(page->fUserMatchedPictureMBS.get()) == expected);
}

TEST_F(ProofMatching, RebuildsTheDisplayTransformWhenTheDisplayProfileChanges)
{
    zentyr::test::SimulatedRig rig;
    colordevice::ColorDevice& device = rig.colorDevice();
    const display::DisplayId id = rig.display(0).id;
    DisplayOnlyGamma onRig(id);
    // Asks the simulated device at each call, so a profile set later is seen the next time the
    // page looks. A device without a profile gives an empty path.
    world.services.displayProfile = [&device](const store::RecordGamma& gamma) {
        return device.profilePath(gamma.GetMonitorHandle()).valueOr(QString());
    };
    auto page = makePage();
    // Computes the expected picture from the page's current built-in picture and the profile file
    // at this path.
    const auto matchedTo = [&](const QString& profile) {
        const Bytes decoded = bytesOf(page->fPrintPreviewPictureMBS.get());
        return lcmsTransform(workingSpace, TYPE_RGB_8, fileBytes(profile), INTENT_RELATIVE_COLORIMETRIC, decoded,
                             decoded.size() / 3);
    };
    const QString before = device.profilePath(id).valueOr(QString());
    // The rig must start with a profile, or there would be nothing to match and no first build to
    // count.
    ASSERT_FALSE(before.isEmpty());
    ASSERT_TRUE(page->DoSetProofImage(&onRig));
    EXPECT_TRUE(bytesOf(page->fMatchedPictureMBS.get()) == matchedTo(before));
    EXPECT_EQ(page->displayTransformBuilds(), 1);

    ASSERT_TRUE(page->DoSetProofImage(&onRig));
    EXPECT_EQ(page->displayTransformBuilds(), 1) << "nothing changed: reused";

    const QString calibrated = writeBytes(scratch.filePath("calibrated.icc"), panelV4());
    ASSERT_TRUE(device.setProfile(id, calibrated).ok());
    // Setting the image again is what makes the page notice the new profile; the build count goes
    // from 1 to 2.
    ASSERT_TRUE(page->DoSetProofImage(&onRig));
    EXPECT_EQ(page->displayTransformBuilds(), 2);
    EXPECT_TRUE(bytesOf(page->fMatchedPictureMBS.get()) == matchedTo(calibrated)) << "the new profile";
    // The two profiles must give different pixels, or the check above would also pass with the old
    // transform.
    EXPECT_FALSE(matchedTo(calibrated) == matchedTo(before));
}

}  // namespace
}  // namespace zentyr::pages::test
