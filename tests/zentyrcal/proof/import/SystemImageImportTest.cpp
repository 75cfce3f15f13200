// HEIC and camera RAW through the system decoders: a HEIC the test encodes, rendered into our
// Adobe RGB as lcms2 would transform its colours; a linear DNG decoded as LibRaw decodes it with
// the same parameters; damaged and missing files end cleanly, refused pictures say so.
#include "zentyrcal/proof/import/SystemImageImport.h"
#include "common/colour/AdobeRgbProfile.h"
#include "tests/support/AllocationWatch.h"
#include "tests/support/SystemImageFixtures.h"
#include "tests/support/TempHome.h"
#include "tests/zentyrcal/proof/import/ImportTestSupport.h"
#include "zentyrcal/proof/import/ImportResult.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <lcms2.h>
#include <libraw/libraw.h>

#include <cstdlib>

using namespace zentyr;
using namespace zentyr::test;
using namespace zentyr::test::images;
namespace import = zentyr::proof::import;

namespace {

// sRGB 8-bit to our Adobe RGB, as lcms2 transforms it.
std::array<uint8_t, 3> srgbToAdobe(const QColor& colour)
{
    const QByteArray& adobe = colour::adobeRgb1998Profile();
    cmsHPROFILE source = cmsCreate_sRGBProfile();
    cmsHPROFILE target = cmsOpenProfileFromMem(adobe.constData(), cmsUInt32Number(adobe.size()));
    cmsHTRANSFORM transform =
        cmsCreateTransform(source, TYPE_RGB_8, target, TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC, 0);
    const uint8_t in[3] = {uint8_t(colour.red()), uint8_t(colour.green()), uint8_t(colour.blue())};
    std::array<uint8_t, 3> out{};
    cmsDoTransform(transform, in, out.data(), 1);
    cmsDeleteTransform(transform);
    cmsCloseProfile(target);
    cmsCloseProfile(source);
    return out;
}

// A quadrantImage of that size, decoded from sRGB into our Adobe RGB.
void expectQuadrantsInAdobeRgb(const import::LargeImage* picture, int width, int height)
{
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width(), width);
    ASSERT_EQ(picture->height(), height);
    const std::pair<int, int> centres[] = {{width / 4, height / 4},
                                           {width * 3 / 4, height / 4},
                                           {width / 4, height * 3 / 4},
                                           {width * 3 / 4, height * 3 / 4}};
    for (size_t q = 0; q < 4; ++q) {
        const std::vector<uint8_t> row = picture->rowRGB(centres[q].second);
        const auto expected = srgbToAdobe(kQuadrantColours[q]);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(row[size_t(centres[q].first) * 3 + size_t(c)], expected[size_t(c)], 2)
                << "quadrant " << q << " channel " << c;
    }
}

class SystemImageImportTest : public testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QTemporaryDir folder;
};

TEST_F(SystemImageImportTest, OurAdobeRgbIsTheSpaceOfItsDefinition)
{
    const QByteArray& bytes = colour::adobeRgb1998Profile();
    cmsHPROFILE profile = cmsOpenProfileFromMem(bytes.constData(), cmsUInt32Number(bytes.size()));
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(cmsGetColorSpace(profile), cmsSigRgbData);
    EXPECT_EQ(cmsGetDeviceClass(profile), cmsSigDisplayClass);
    char name[64] = {};
    cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", name, sizeof name);
    EXPECT_STREQ(name, "Adobe RGB (1998)");
    // The red colorant adapted to D50, as every Adobe RGB (1998) profile carries it.
    const auto* red = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, cmsSigRedColorantTag));
    ASSERT_NE(red, nullptr);
    EXPECT_NEAR(red->X, 0.6097, 0.0005);
    EXPECT_NEAR(red->Y, 0.3111, 0.0005);
    const auto* curve = static_cast<const cmsToneCurve*>(cmsReadTag(profile, cmsSigRedTRCTag));
    ASSERT_NE(curve, nullptr);
    EXPECT_NEAR(cmsEstimateGamma(curve, 0.001), 563.0 / 256.0, 0.001);
    cmsCloseProfile(profile);
    EXPECT_EQ(colour::adobeRgb1998Profile(), bytes) << "the same bytes each time";
}

TEST_F(SystemImageImportTest, AHeicRendersIntoOurAdobeRgb)
{
    for (bool nclx : {false, true}) {
        SCOPED_TRACE(nclx ? "nclx BT.709 / sRGB" : "untagged");
        const QByteArray heic = writeHeic(quadrantImage(64, 48), nclx);
        ASSERT_FALSE(heic.isEmpty()) << "libheif encodes HEVC";
        const QString path = write(nclx ? "tagged.heic" : "untagged.HEIC", heic);
        const auto size = import::probeSystemImage(path, {});
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, 64);
        EXPECT_EQ(size->height, 48);

        LoadVariables vars;
        vars.progressShown = true;
        vars.profileData = "an earlier JPEG's profile";
        ASSERT_TRUE(import::loadSystemImage(path, vars.target).ok());
        EXPECT_FALSE(vars.progressShown);
        EXPECT_EQ(vars.profileData, "an earlier JPEG's profile") << "never written";
        expectQuadrantsInAdobeRgb(vars.picture.get(), 64, 48);
    }
}

TEST_F(SystemImageImportTest, DamagedMissingAndUndecodableFilesEndCleanly)
{
    const QByteArray heic = writeHeic(quadrantImage(64, 48), true);
    QByteArray noise(4096, '\0');
    for (char& byte : noise)
        byte = char(QRandomGenerator::global()->bounded(256));
    const struct {
        const char* name;
        QByteArray bytes;
    } rows[] = {{"cut.heic", heic.left(heic.size() / 2)}, {"random.NEF", noise}, {"empty.dng", QByteArray()}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = write(row.name, row.bytes);
        EXPECT_FALSE(import::probeSystemImage(path, {}));
        LoadVariables vars;
        vars.profileData = "kept";
        EXPECT_TRUE(
            import::isImportError(import::loadSystemImage(path, vars.target), import::ImportError::NotDecodable));
        EXPECT_FALSE(vars.picture);
        EXPECT_EQ(vars.profileData, "kept");
    }
    EXPECT_FALSE(import::probeSystemImage(folder.filePath("missing.heic"), {}));
}

TEST_F(SystemImageImportTest, HostileInputsEndInARefusalOrACleanImage)
{
    for (const QString& name : hostileSystemImageNames()) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = hostileSystemImage(name);
        ASSERT_FALSE(bytes.isEmpty());
        LoadVariables vars;
        const base::Status loaded = import::loadSystemImage(write(name, bytes), vars.target);
        EXPECT_EQ(loaded.ok(), bool(vars.picture));
    }
}

// A HEIC declaring more than its size box says: libheif checks each side of the primary's size
// box, then allocates what the file declares elsewhere. A 1 KB file whose primary is a grid of
// one 64 x 48 tile, its size box 64 x 48, its grid's own data a canvas of 25,967 x 29,296 pixels;
// a coded picture of 3,000 x 2,000 behind a size box patched to 64 x 48; the same picture's
// parameter set at the head of a 64 x 48 tile's data. Each is refused over the pixel cap before
// the decoder asks for its memory, with the load's message.
TEST_F(SystemImageImportTest, AHeicDeclaringMoreThanItsSizeBoxIsRefusedBeforeItIsDecoded)
{
    QFile grid(testDataPath(QStringLiteral("proof/heic-grid-canvas-2gib.heic")));
    ASSERT_TRUE(grid.open(QIODevice::ReadOnly));
    const QByteArray gridCanvas = grid.readAll();
    QByteArray coded = writeHeic(quadrantImage(3000, 2000), true);
    const qsizetype ispe = coded.indexOf("ispe");
    ASSERT_GT(ispe, 0);
    const char small[8] = {0, 0, 0, 64, 0, 0, 0, 48};
    coded.replace(ispe + 8, 8, small, 8);
    import::ImportLimits codedOverCap;
    codedOverCap.maxPixels = 1'000'000;
    const QByteArray parameters = sequenceParameterSetOf(coded);
    ASSERT_FALSE(parameters.isEmpty());
    QByteArray unit;
    for (int shift = 24; shift >= 0; shift -= 8)
        unit.append(char((parameters.size() >> shift) & 0xff));
    const QByteArray inData = heicGridOverTile(64, 48, unit + parameters);
    const struct {
        const char* name;
        QByteArray bytes;
        import::ImportLimits limits;
        size_t largest;  // the most one request for memory may ask (reading the file takes 2 MiB)
    } rows[] = {
        {"a grid's canvas over the default cap", gridCanvas, {}, size_t{16} << 20},
        {"a coded picture over the cap behind a small size box", coded, codedOverCap, size_t{4} << 20},
        {"a coded picture over the cap in a tile's data", inData, codedOverCap, size_t{4} << 20},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = write("declared.heic", row.bytes);
        const auto probed = import::probeSystemImage(path, row.limits);
        ASSERT_TRUE(probed) << "libheif opens it";
        EXPECT_EQ(probed->width * probed->height, 64 * 48);
        LoadVariables vars(1, row.limits);
        const AllocationWatch watch(size_t{256} << 20);
        const base::Status loaded = import::loadSystemImage(path, vars.target);
        EXPECT_LT(watch.largest(), row.largest);
        EXPECT_TRUE(import::isImportError(loaded, import::ImportError::TooLarge))
            << (loaded.ok() ? "loaded" : loaded.error().message);
        if (!loaded.ok()) {
            EXPECT_EQ(loaded.error().message, "the image is over the pixel cap");
        }
        EXPECT_FALSE(vars.picture);
    }
    // The same coded picture under a cap it fits decodes at its coded size.
    LoadVariables vars;
    ASSERT_TRUE(import::loadSystemImage(write("declared.heic", coded), vars.target).ok());
    ASSERT_TRUE(vars.picture);
    EXPECT_EQ(vars.picture->width() * vars.picture->height(), 3000 * 2000);
}

// A sound 1.2 MB HEIC whose primary, a 1 x 1 grid over one tile, stands beside 600 hidden coded
// items of 32 extents over the whole file each: 23 GB of item data named, which libheif copies
// item by item when it opens the file, and the check of the declared sizes read as well. The
// probe and the load read only what decoding the primary reads, and the picture decodes.
TEST_F(SystemImageImportTest, ItemsThatDecodingThePrimaryNeverReadsAreNotRead)
{
    const QByteArray heic = heicGridBesideSpanningItems(600, 32, 1'200'000);
    ASSERT_EQ(heic.size(), 1'200'000) << "libheif encodes HEVC";
    const QString path = write("spanning.heic", heic);
    const AllocationWatch watch;
    const auto probed = import::probeSystemImage(path, {});
    LoadVariables vars;
    const base::Status loaded = import::loadSystemImage(path, vars.target);
    EXPECT_LT(watch.total(), size_t{32} << 20) << "bytes asked for by the probe and the load together";
    ASSERT_TRUE(probed);
    EXPECT_EQ(probed->width * probed->height, 64 * 64);
    ASSERT_TRUE(loaded.ok()) << (loaded.ok() ? "" : loaded.error().message);
    expectQuadrantsInAdobeRgb(vars.picture.get(), 64, 64);
}

TEST_F(SystemImageImportTest, ALinearDngDecodesAsLibRawDecodesIt)
{
    const QByteArray dng = writeLinearDng(40, 24);
    ASSERT_FALSE(dng.isEmpty());
    const QString path = write("linear.DNG", dng);

    LibRaw reference;
    ASSERT_EQ(reference.open_file(QFile::encodeName(path).constData()), LIBRAW_SUCCESS);
    const auto size = import::probeSystemImage(path, {});
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, reference.imgdata.sizes.width);
    EXPECT_EQ(size->height, reference.imgdata.sizes.height);
    reference.imgdata.params.output_color = 2;
    reference.imgdata.params.gamm[0] = 256.0 / 563.0;
    reference.imgdata.params.gamm[1] = 0.0;
    reference.imgdata.params.output_bps = 8;
    reference.imgdata.params.use_camera_wb = 1;
    ASSERT_EQ(reference.unpack(), LIBRAW_SUCCESS);
    ASSERT_EQ(reference.dcraw_process(), LIBRAW_SUCCESS);
    int error = 0;
    libraw_processed_image_t* image = reference.dcraw_make_mem_image(&error);
    ASSERT_NE(image, nullptr);
    const std::vector<uint8_t> expected(image->data, image->data + image->data_size);
    const int width = image->width, height = image->height;
    LibRaw::dcraw_clear_mem(image);

    LoadVariables vars;
    ASSERT_TRUE(import::loadSystemImage(path, vars.target).ok());
    ASSERT_TRUE(vars.picture);
    ASSERT_EQ(vars.picture->width(), width);
    ASSERT_EQ(vars.picture->height(), height);
    EXPECT_EQ(pictureBytes(*vars.picture), expected);
    const std::vector<uint8_t> row = vars.picture->rowRGB(height / 2);
    const size_t grey = size_t(width / 4) * 3;
    EXPECT_NEAR(row[grey], row[grey + 1], 1) << "the neutral patch stays neutral";
    EXPECT_NEAR(row[grey + 2], row[grey + 1], 1);
}

TEST_F(SystemImageImportTest, APictureOverTheCapOrTheBudgetIsRefused)
{
    const QString path = write("big.heic", writeHeic(quadrantImage(64, 48), true));
    import::ImportLimits capped;
    capped.maxPixels = 64 * 48 - 1;
    EXPECT_TRUE(import::decodeSystemImage(path, capped).overCap) << "over the pixel cap before decoding";
    LoadVariables over(1, capped);
    EXPECT_TRUE(import::isImportError(import::loadSystemImage(path, over.target), import::ImportError::TooLarge));
    EXPECT_FALSE(over.picture);
    import::ImportLimits starved;
    starved.memoryBudget = 100;
    LoadVariables vars(1, starved);
    EXPECT_TRUE(import::isImportError(import::loadSystemImage(path, vars.target), import::ImportError::TooLarge));
    EXPECT_FALSE(vars.picture);
}

}  // namespace

// A decode nobody will show ends at the check it is at: each decoder asks between its steps and
// along every row it makes (LibRaw at each of its stages too), and one told to stop at any of
// those checks hands back no image.
TEST_F(SystemImageImportTest, ADecodeToldToStopEndsAtTheCheckItIsAt)
{
    struct Case {
        const char* name;
        QByteArray file;
        int rows;
    };
    const Case cases[] = {
        {"HEIC", writeHeic(quadrantImage(64, 48), true), 48},
        {"camera RAW", writeLinearDng(40, 24), 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.file.isEmpty());
        int checks = 0;
        const import::SystemDecode whole = import::decodeSystemImageData(c.file, {}, [&checks] {
            ++checks;
            return false;
        });
        ASSERT_TRUE(whole.image) << "a decode never told to stop";
        EXPECT_FALSE(whole.stopped);
        EXPECT_GT(checks, c.rows) << "a check for each row at least";
        for (const int at : {1, 2, checks / 2, checks}) {
            SCOPED_TRACE(at);
            int asked = 0;
            const import::SystemDecode stopped =
                import::decodeSystemImageData(c.file, {}, [&asked, at] { return ++asked >= at; });
            EXPECT_TRUE(stopped.stopped);
            EXPECT_FALSE(stopped.image);
            EXPECT_EQ(asked, at) << "it ends at the check that said stop";
        }
    }
}
