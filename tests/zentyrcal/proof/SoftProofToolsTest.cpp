// The device preview's pictures against the lcms2 command-line tools over the same colour cube
// as a TIFF: tificc for the display and proofing methods, linkicc of the four profiles and
// tificc -l for the display method with a device (the link is sampled on a grid of its own).
#include "common/ui/builder/PopupMenu.h"
#include "tests/support/RigTools.h"
#include "tests/zentyrcal/proof/PreviewProfiles.h"
#include "tests/zentyrcal/proof/SoftProofFixture.h"
#include "zentyrcal/proof/SoftProofColour.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <tiffio.h>

namespace zentyr::prooftest {
namespace {

// Checks the preview's two picture methods against separate programs instead of against library
// calls made in this process. The fixture writes the colour cube as a TIFF and saves the printer
// profiles in a temporary folder; a test then makes one picture with a SoftProofDialog and one
// with tificc, and compares them byte by byte through largestDifference. The tools work on files,
// so writeTiff and readTiff carry the pixels across as 8-bit RGB. The tolerance is one or two
// steps per channel, depending on the method.
bool writeTiff(const QImage& picture, const QString& path)
{
    TIFF* tiff = TIFFOpen(path.toLocal8Bit().constData(), "w");
    if (!tiff)
        return false;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(picture.width()));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(picture.height()));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // The whole picture is one strip, so its rows are written in order from 0 without a strip
    // boundary.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, uint32_t(picture.height()));
    bool ok = true;
    // The first row that fails ends the loop, and the file is still closed before false is
    // returned. The cast is there because libtiff takes a non-const buffer even for writing.
    for (int y = 0; y < picture.height() && ok; ++y)
        ok = TIFFWriteScanline(tiff, const_cast<uchar*>(picture.constScanLine(y)), uint32_t(y), 0) >= 0;
    TIFFClose(tiff);
    return ok;
}

// Gives a null image when the file cannot be opened or does not have three samples per pixel,
// which largestDifference then reports as 256.
QImage readTiff(const QString& path)
{
    TIFF* tiff = TIFFOpen(path.toLocal8Bit().constData(), "r");
    if (!tiff)
        return {};
    uint32_t width = 0, height = 0;
    uint16_t samples = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetField(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    QImage picture(int(width), int(height), QImage::Format_RGB888);
    // libtiff's row length and QImage's can differ, since QImage pads rows to four bytes. Each row
    // therefore goes through a buffer of libtiff's size, and just width * 3 bytes are copied on.
    std::vector<uint8_t> line(size_t(TIFFScanlineSize(tiff)));
    for (uint32_t y = 0; y < height && samples == 3; ++y) {
        TIFFReadScanline(tiff, line.data(), y, 0);
        std::copy_n(line.data(), size_t(width) * 3, picture.scanLine(int(y)));
    }
    TIFFClose(tiff);
    return samples == 3 ? picture : QImage();
}

// The largest difference of one channel between the two pictures.
int largestDifference(const QImage& a, const QImage& b)
{
    // One more than two bytes can differ by (255), so pictures of different sizes, or a null one
    // from a failed tool, exceed any tolerance used here.
    if (a.size() != b.size())
        return 256;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int i = 0; i < a.width() * 3; ++i)
            largest = std::max(largest, std::abs(int(a.constScanLine(y)[i]) - int(b.constScanLine(y)[i])));
    return largest;
}

// Holds the temporary folder with the input picture and the profiles, and runs the tools in it.
// The folder and its files go away with the fixture, after the windows, which are locals of the
// tests.
class ToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both programs are looked up before anything is written, as the device test needs linkicc
        // to make its link and tificc to apply it.
        if (!zentyr::test::onPath("tificc") || !zentyr::test::onPath("linkicc"))
            ZENTYR_MISSING_TOOL(zentyr::test::rig::lcmsTools, "");
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(writeTiff(cube(), input()));
        cmsHPROFILE printer = makeRgb(kNarrow);
        // The narrow RGB profile is turned into an output profile before it is saved, so the file
        // on disk describes a printer and not a monitor.
        cmsSetDeviceClass(printer, cmsSigOutputClass);
        ASSERT_TRUE(saveTo(printer, device()));
        ASSERT_TRUE(saveTo(makeCmykPrinter(), cmyk()));
    }
    QString input() const { return folder.filePath("cube.tif"); }
    QString device() const { return folder.filePath("printer.icc"); }
    QString cmyk() const { return folder.filePath("cmyk.icc"); }
    // Runs one tool to its end and returns the picture it wrote. A timeout or a non-zero exit code
    // is recorded as a failure without stopping the test, and the comparison then fails as well
    // when no picture was written.
    QImage tool(const QString& program, QStringList arguments)
    {
        const QString out = folder.filePath("out.tif");
        // Removes the last run's picture, so a tool that writes nothing cannot pass with an old
        // result.
        QFile::remove(out);
        arguments << input() << out;
        // linkicc takes profiles and no pictures, so the two names just added are taken off again;
        // its product is the link file named by -o.
        if (program == "linkicc")
            arguments.removeLast(), arguments.removeLast();
        QProcess run;
        run.start(program, arguments);
        EXPECT_TRUE(run.waitForFinished(60000)) << program.toStdString();
        EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
        return program == "linkicc" ? QImage() : readTiff(out);
    }
    // A new window for each picture, so no cached transform or popup state carries over from the
    // case before.
    std::unique_ptr<SoftProofDialog> window()
    {
        SoftProofServices s = world.services();
        s.runOpenEvent = false;  // the methods are called directly, from the layout's state
        s.workingSpacesFolder = QFileInfo(shippedSpace("Adobe RGB (1998).icc")).absolutePath();
        auto made = std::make_unique<SoftProofDialog>(QString(), s);
        // Has to be set before the list is filled, because filling it selects the row whose name
        // contains this text.
        made->fDefaultWorkingSpaceName = "Adobe RGB";
        made->DoFillWorkingSpacePopup();
        return made;
    }

    PreviewWorld world;
    QTemporaryDir folder;
};

TEST_F(ToolsTest, TheDisplayMethodMatchesTificc)
{
    // Rows 1 and 2 are swapped against lcms2's numbering: intent 1, relative colorimetric, is row
    // 2, and intent 2, saturation, is row 1.
    const int kRowOf[4] = {0, 2, 1, 3};  // intent i is the popup's row kRowOf[i]
    for (int intent = 0; intent < 4; ++intent) {
        auto w = window();
        w->IntentPopup()->setEnabled(true);
        w->IntentPopup()->setListIndex(kRowOf[intent]);
        QImage image = cube(), result;
        int64_t ticks = 0;
        // The last argument is the device; the empty one leaves the two-step chain from working
        // space to display, which is what tificc does with -i and -o.
        w->DoMakePictureUsingDisplayProfile(image, {}, result, ticks, false, false,
                                            SoftProofColour::of(*w).openFile(panelProfile()), {});
        const QImage expected = tool(
            "tificc",
            {"-n", "-i" + shippedSpace("Adobe RGB (1998).icc"), "-o" + panelProfile(), QString("-t%1").arg(intent)});
        EXPECT_LE(largestDifference(result.convertToFormat(QImage::Format_RGB888), expected), 1) << intent;
    }
}

TEST_F(ToolsTest, TheDisplayMethodWithADeviceMatchesALinkOfTheFourProfiles)
{
    // The RGB printer: a link over the CMYK printer's two CLUTs is resampled too coarsely for
    // two steps (the byte-for-byte test covers that printer against lcms2's own transform).
    for (const QString& printer : {device()}) {
        auto w = window();
        // With the popup disabled the method uses intent 1 whatever row is chosen, which matches
        // the -t1 given to linkicc.
        w->IntentPopup()->setEnabled(false);  // intent 1
        QImage image = cube(), result;
        int64_t ticks = 0;
        auto& colour = SoftProofColour::of(*w);
        w->DoMakePictureUsingDisplayProfile(image, {}, result, ticks, false, false, colour.openFile(panelProfile()),
                                            colour.openFile(printer));
        const QString link = folder.filePath("link.icc");
        QFile::remove(link);
        // The printer is named twice because the colours go into its space and come back out of it
        // before they reach the display.
        tool("linkicc", {"-t1", "-o" + link, shippedSpace("Adobe RGB (1998).icc"), printer, printer, panelProfile()});
        const QImage expected = tool("tificc", {"-n", "-l" + link});
        // Two steps instead of one, because the link is itself a sampled table and adds its own
        // rounding.
        EXPECT_LE(largestDifference(result.convertToFormat(QImage::Format_RGB888), expected), 2)
            << printer.toStdString();
    }
}

// Runs 4 intents by 4 proofing intents by 2 black-point settings, 32 pictures from each side. The
// tool receives the same choices as -t, -m and -b.
TEST_F(ToolsTest, TheProofingMethodMatchesTificcWithAProof)
{
    const int kRowOf[4] = {0, 2, 1, 3};
    for (int intent = 0; intent < 4; ++intent)
        for (int proof = 0; proof < 4; proof += 1)
            for (bool bpc : {false, true}) {
                auto w = window();
                w->IntentPopup()->setEnabled(true);
                w->IntentPopup()->setListIndex(kRowOf[intent]);
                // The proofing popup has the same row order as the intent popup, so one table
                // serves both.
                w->ProofingIntentPopup()->setListIndex(kRowOf[proof]);
                w->BlackPointBox()->setChecked(bpc);
                // The tool is not asked for a gamut check, so the box has to be off; otherwise
                // out-of-gamut pixels would show the warning colour on one side alone.
                w->GamutWarningBox()->setChecked(false);
                QImage image = cube(), result;
                int64_t ticks = 0;
                auto& colour = SoftProofColour::of(*w);
                w->DoMakePictureUsingProofingTransform(image, {}, result, ticks, false, false,
                                                       colour.openFile(panelProfile()), colour.openFile(device()));
                QStringList arguments = {"-n",
                                         "-i" + shippedSpace("Adobe RGB (1998).icc"),
                                         "-o" + panelProfile(),
                                         "-p" + device(),
                                         QString("-t%1").arg(intent),
                                         QString("-m%1").arg(proof)};
                if (bpc)
                    arguments << "-b";
                EXPECT_LE(largestDifference(result.convertToFormat(QImage::Format_RGB888), tool("tificc", arguments)),
                          1)
                    << intent << " " << proof << " " << bpc;
            }
}

}  // namespace
}  // namespace zentyr::prooftest
