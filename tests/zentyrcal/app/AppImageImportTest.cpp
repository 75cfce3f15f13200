/*
 * Runs image probing and loading through the application object, with files written to a temporary
 * folder or taken from the test data. A probe reports size and colour facts, a load fills a
 * picture and may set the profile and progress flag, and the tests compare these with the alerts
 * raised. Two kinds of failure are kept apart: a missing or unrecognised file fails silently,
 * while a picture that cannot be allocated gives an alert and leaves the picture empty.
 * Preferences are set before the application is made, and dialog answers are queued before the
 * load that asks for them.
 */
#include "tests/support/AllocationWatch.h"
#include "tests/support/HostileImages.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/SystemImageFixtures.h"
#include "tests/support/TempHome.h"
#include "tests/support/TiffFixtures.h"
#include "tests/zentyrcal/app/AppFixture.h"
#include "tests/zentyrcal/proof/import/ImportTestSupport.h"
#include "zentyrcal/proof/SoftProofDialog.h"
#include "zentyrcal/proof/import/SystemImageImport.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/stat.h>

using namespace zentyr;
using namespace zentyr::test;
using namespace zentyr::test::images;

namespace {

// The device preview as the loaders see it, recording their calls.
class RecordingSoftProofDialog : public proof::SoftProofDialog {
public:
    void SetPreviewVisibility(bool visible, bool refresh) override { record.SetPreviewVisibility(visible, refresh); }
    void ProgressSetMax(int64_t maximum, int64_t step, int64_t cancelStep) override
    {
        record.ProgressSetMax(maximum, step, cancelStep);
    }
    void ProgressShow() override { record.ProgressShow(); }
    // The recorder's answer is passed on, so it decides what a loader hears after a progress step.
    bool ProgressIncrementBy(int64_t n) override { return record.ProgressIncrementBy(n); }
    void ProgressHide() override { record.ProgressHide(); }
    RecordingProgress record;
};

// Adds a scratch folder, an application with a controllable clock and a shared check for alerts to
// the common fixture.
class AppImageImportTest : public AppFixture {
protected:
    // An application object whose clock moves on by `step` at each reading.
    app::App& makeSteppedApp(std::chrono::microseconds step)
    {
        m_stepping = std::make_unique<SteppingClock>(step);
        const app::AppEnvironment env = environment();
        // The environment is rebuilt by position, with only the clock exchanged. A field added to
        // or moved in AppEnvironment has to be followed here in the same order.
        m_stepped = std::make_unique<app::App>(app::AppEnvironment{
            env.globals, env.dialogs, *m_stepping, env.system, env.displays, env.displayFacts, env.placement,
            env.layout, env.dialogContext, env.gamma, env.mainWindow, env.applicationDir, env.remover, env.activate});
        return *m_stepped;
    }
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        // An ASSERT cannot be used in a function that returns a value, so a failed write is
        // recorded and the path is still returned.
        EXPECT_TRUE(writeFileBytes(path, bytes));
        return path;
    }
    void expectAlert(size_t shownBefore, const QString& text)
    {
        // The count is asserted first because back() on an empty list is undefined. A failed
        // ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_EQ(dialogs.shown().size(), shownBefore + 1);
        EXPECT_EQ(dialogs.shown().back().message, text);
        EXPECT_EQ(dialogs.shown().back().buttons, QStringList({"OK"})) << "no Cancel";
        EXPECT_TRUE(dialogs.shown().back().checkBoxText.isEmpty()) << "no don't-show-again box";
    }

    QTemporaryDir dir;

private:
    // Members are destroyed in reverse order, so the application goes before the clock it was
    // built with. Keep the two in this order.
    std::unique_ptr<SteppingClock> m_stepping;
    std::unique_ptr<app::App> m_stepped;
};

TEST_F(AppImageImportTest, MissingFileTouchesNothingAndSaysNothing)
{
    app::App& app = makeApp();
    const QString missing = dir.filePath("gone.jpg");
    // The starting value 5 shows that the probe itself writes the zeros and the -1 on failure. The
    // loads below do the opposite and leave their outputs as they were.
    int64_t width = 5, height = 5, colorModel = 5;
    EXPECT_FALSE(app.GetJPEGInfo(missing, width, height, colorModel));
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    EXPECT_EQ(colorModel, -1);
    width = height = 5;
    EXPECT_FALSE(app.GetPNGInfo(missing, width, height));
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);

    // An empty path has to behave just like a path to a file that is not there.
    for (const QString& file : {missing, QString()}) {
        app::App::Picture picture;
        ASSERT_TRUE(app.OpenAllocatePictureMBS(2, 2, 1, picture));
        // The address is compared, so replacing the picture with another of the same size would
        // also be noticed.
        const auto* before = picture.get();
        QString backing = "kept";
        QByteArray profile = "kept";
        bool progressShown = true;
        auto jpeg = std::make_unique<app::App::JpegReader>();
        EXPECT_FALSE(app.OpenJPEG(file, jpeg, 2, picture, backing, profile, 0, progressShown));
        auto png = std::make_unique<app::App::PngReader>();
        EXPECT_FALSE(app.OpenPNG(file, png, picture, backing, profile, 0, progressShown));
        EXPECT_EQ(picture.get(), before);
        EXPECT_EQ(backing, "kept");
        EXPECT_EQ(profile, "kept");
        EXPECT_TRUE(progressShown) << "not even the progress flag";
    }
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(AppImageImportTest, ExtensionThatLiesIsNoJpeg)
{
    app::App& app = makeApp();
    // The bytes are a PNG under a JPEG name. Both the probe and the load go by the content here
    // and refuse it.
    const QString file = write("really.jpg", writePng(PngKind::Rgb8));
    int64_t width = 0, height = 0, colorModel = 0;
    EXPECT_FALSE(app.GetJPEGInfo(file, width, height, colorModel));
    app::App::Picture picture;
    QString backing;
    QByteArray profile;
    bool progressShown = true;
    auto reader = std::make_unique<app::App::JpegReader>();
    EXPECT_FALSE(app.OpenJPEG(file, reader, 2, picture, backing, profile, 1, progressShown));
    // The flag is cleared here, whereas a missing file leaves it alone: an existing file takes the
    // load past the point where the flag is reset.
    EXPECT_FALSE(progressShown);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(AppImageImportTest, PipeUnderTheNameIsRefusedAtOnce)
{
    app::App& app = makeApp();
    const QString pipe = dir.filePath("waiting.png");
    // Opening a pipe for reading normally blocks until a writer appears, so a loader without a
    // check would hang the test instead of failing it. Mode 0600 lets the owner read, so the
    // refusal does not come from permissions.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    int64_t width = 0, height = 0, colorModel = 0;
    EXPECT_FALSE(app.GetJPEGInfo(pipe, width, height, colorModel)) << "returns instead of waiting for a writer";
    EXPECT_FALSE(app.GetPNGInfo(pipe, width, height));
    app::App::Picture picture;
    QString backing;
    QByteArray profile;
    bool progressShown = false;
    auto reader = std::make_unique<app::App::PngReader>();
    EXPECT_FALSE(app.OpenPNG(pipe, reader, picture, backing, profile, 1, progressShown));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(AppImageImportTest, RefusedPictureGivesTheLoadersAlert)
{
    // The first two rows fail on the pixel cap, whether or not the picture may use a file. The
    // third sets no cap of its own but needs a backing file in a folder that does not exist.
    const struct {
        const char* name;
        int64_t maxPixels;
        int64_t memoryOnly;
        bool missingBackingFolder;
    } rows[] = {
        {"over the pixel cap, in memory", 100, 1, false},
        {"over the pixel cap, file-backed", 100, 0, false},
        {"no backing file to be had", 0, 0, true},
    };
    for (const auto& row : rows) {
        for (const bool jpeg : {true, false}) {
            SCOPED_TRACE(std::string(row.name) + (jpeg ? " (JPEG)" : " (PNG)"));
            const size_t shownBefore = dialogs.shown().size();
            globals.gNewPrefs->SetValue(QString(app::kImageImportMaxPixelsKey), row.maxPixels);
            // The flag doubles as the memory limit: true becomes 1, which pushes the picture out
            // to the backing file, and the other rows store 0.
            globals.gNewPrefs->SetValue(QString(app::kImageImportMemoryLimitKey), int64_t{row.missingBackingFolder});
            app::App& app = makeApp();
            app::App::Picture picture;
            // A small picture is in place beforehand to show that a refused load releases the old
            // picture and does not leave it on view.
            ASSERT_TRUE(app.OpenAllocatePictureMBS(2, 2, 1, picture));
            QString backing = dir.filePath(row.missingBackingFolder ? "missing/SoftProof VM" : "SoftProof VM");
            QByteArray profile;
            bool progressShown = true;
            // The alert is answered from this queue while the load is still running, so the answer
            // must be there before the call.
            dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
            bool loaded = true;
            if (jpeg) {
                auto reader = std::make_unique<app::App::JpegReader>();
                const QString file = write("image.jpg", writeJpeg(JpegKind::YCbCr));
                loaded = app.OpenJPEG(file, reader, 2, picture, backing, profile, row.memoryOnly, progressShown);
            } else {
                auto reader = std::make_unique<app::App::PngReader>();
                const QString file = write("image.png", writePng(PngKind::Rgb8));
                loaded = app.OpenPNG(file, reader, picture, backing, profile, row.memoryOnly, progressShown);
            }
            EXPECT_FALSE(loaded);
            EXPECT_FALSE(picture);
            expectAlert(shownBefore,
                        jpeg ? "Error: allocating and opening a JPEG." : "Error: allocating and opening a PNG.");
        }
    }
}

// A progressive file keeps every coefficient while it decodes (6 bytes a pixel at 4:4:4, 3 at
// 4:2:0): past the decoder's working memory there is no room for the image, and the loader says so.
TEST_F(AppImageImportTest, ProgressiveJpegPastTheDecodersMemoryGivesTheLoadersAlert)
{
    // By the figures above, 7000 x 7000 pixels at 6 bytes need 294 MB of coefficients, and 10000 x
    // 10000 at 3 bytes need 300 MB. The larger picture is needed in the second row because
    // subsampling halves the cost per pixel.
    const struct {
        const char* name;
        JpegKind kind;
        int side;
        int64_t colorModel;
    } rows[] = {
        {"4:4:4, 49 MP", JpegKind::RgbAsRgb, 7000, 1},
        {"4:2:0, 100 MP", JpegKind::YCbCr, 10000, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const size_t shownBefore = dialogs.shown().size();
        app::App& app = makeApp();
        // A small JPEG is given a large declared size, so no large image has to be encoded or
        // stored.
        const QString file = write("progressive.jpg", withFrameSize(writeJpeg(row.kind, {.progressive = true}),
                                                                     row.side, row.side));
        int64_t width = 0, height = 0, colorModel = -1;
        // The probe still succeeds, which shows that the failure belongs to the decode and not to
        // reading the header. Its colour model is what the load is then given.
        ASSERT_TRUE(app.GetJPEGInfo(file, width, height, colorModel));
        ASSERT_EQ(colorModel, row.colorModel);
        auto reader = std::make_unique<app::App::JpegReader>();
        app::App::Picture picture;
        QString backing = dir.filePath("SoftProof VM");
        QByteArray profile;
        bool progressShown = true;
        dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
        EXPECT_FALSE(app.OpenJPEG(file, reader, colorModel, picture, backing, profile, 0, progressShown));
        EXPECT_FALSE(picture);
        expectAlert(shownBefore, "Error: allocating and opening a JPEG.");
    }
}

// A file cut short fails after its picture was made: the alert names the file and the fault,
// where the view stayed empty with no word.
TEST_F(AppImageImportTest, ACutImageSaysSoNamingTheFile)
{
    for (const bool jpeg : {true, false}) {
        SCOPED_TRACE(jpeg ? "JPEG" : "PNG");
        app::App& app = makeApp();
        const QByteArray whole = jpeg ? writeJpeg(JpegKind::YCbCr, {.width = 64, .height = 64})
                                      : writePng(PngKind::Rgb8, {.width = 64, .height = 64});
        // Multiplying before dividing matters, as 2 / 3 alone is 0 in integers. A file of 900
        // bytes keeps its first 600, enough for the header, so the fault falls in the pixel data.
        const QString file = write(jpeg ? "cut.jpg" : "cut.png", whole.left(whole.size() * 2 / 3));
        const size_t shownBefore = dialogs.shown().size();
        dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
        app::App::Picture picture;
        QString backing = dir.filePath("SoftProof VM");
        QByteArray profile;
        bool progressShown = false;
        bool loaded = true;
        if (jpeg) {
            auto reader = std::make_unique<app::App::JpegReader>();
            loaded = app.OpenJPEG(file, reader, 2, picture, backing, profile, 1, progressShown);
        } else {
            auto reader = std::make_unique<app::App::PngReader>();
            loaded = app.OpenPNG(file, reader, picture, backing, profile, 1, progressShown);
        }
        // Either outcome is accepted for the JPEG, but a PNG that loads is a failure.
        if (loaded) {
            EXPECT_TRUE(jpeg) << "a cut PNG cannot be read to its end";
            continue;  // libjpeg fills the rows it lacks itself: a whole picture, nothing to say
        }
        ASSERT_EQ(dialogs.shown().size(), shownBefore + 1);
        const QString text = dialogs.shown().back().message;
        // Only the text up to the colon is fixed, with the file's name and not its folder. The
        // fault that follows is left open and printed when the check fails.
        EXPECT_TRUE(text.startsWith(QString("The image \"") + (jpeg ? "cut.jpg" : "cut.png") + "\" could not be read: "))
            << text.toStdString();
    }
}

TEST_F(AppImageImportTest, ProgressGoesToTheOpenDevicePreview)
{
    // The clock gains a second at each reading, so progress falls due without the test having to
    // wait.
    app::App& app = makeSteppedApp(std::chrono::seconds(1));
    auto* preview = new RecordingSoftProofDialog;
    // The application gets a plain pointer and the test keeps ownership. The fixture's application
    // outlives this owner, so the pointer is set to null before the test ends.
    const std::unique_ptr<QWidget> owner(preview);
    app.fSoftProofDialog = preview;
    // Four pixels by 1000 rows gives the loaders many rows to report on at little decoding cost.
    const QString jpegFile = write("tall.jpg", writeJpeg(JpegKind::Gray, {.width = 4, .height = 1000}));
    const QString pngFile = write("tall.png", writePng(PngKind::Gray8, {.width = 4, .height = 1000}));
    app::App::Picture picture;
    QString backing = dir.filePath("SoftProof VM");
    QByteArray profile;
    bool progressShown = false;
    auto jpeg = std::make_unique<app::App::JpegReader>();
    EXPECT_TRUE(app.OpenJPEG(jpegFile, jpeg, 0, picture, backing, profile, 0, progressShown));
    EXPECT_TRUE(progressShown);
    auto png = std::make_unique<app::App::PngReader>();
    EXPECT_TRUE(app.OpenPNG(pngFile, png, picture, backing, profile, 0, progressShown));
    EXPECT_TRUE(progressShown);
    // Two loads of 1000 rows make 20 steps, on average one for 100 rows, and the progress display
    // is hidden once for each load.
    EXPECT_EQ(preview->record.increments, 20);
    EXPECT_EQ(preview->record.calls.count("ProgressHide"), 2);

    // With the preview gone, the last argument decides the outcome. At 1 the load reports no
    // progress and succeeds; at 0 progress falls due with nowhere to go, so the load fails
    // silently and drops the picture.
    app.fSoftProofDialog = nullptr;
    EXPECT_TRUE(app.OpenPNG(pngFile, png, picture, backing, profile, 1, progressShown))
        << "a memory-only load needs no window";
    EXPECT_FALSE(progressShown);
    EXPECT_FALSE(app.OpenPNG(pngFile, png, picture, backing, profile, 0, progressShown))
        << "progress due and no window";
    EXPECT_TRUE(progressShown);
    EXPECT_FALSE(picture);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(AppImageImportTest, TiffRefusalsGiveTheirAlerts)
{
    // The first three files are refused before the old picture is touched, so it is kept. In the
    // last row the format is fine but the picture does not fit the limit of 100, and by then the
    // old one has been released.
    const struct {
        const char* name;
        QByteArray file;
        int64_t memoryLimit;
        QString alert;
        bool pictureKept;
    } rows[] = {
        {"12 bits", writeTiff(TiffKind::Bits12), 0, "Error: unsupported bit depth.", true},
        {"32 bits", writeTiff(TiffKind::Bits32), 0, "Error: unsupported bit depth.", true},
        {"no RGBA reading", writeTiff(TiffKind::Separated3), 0, "Error: reading a TIFF image in bands.", true},
        {"budget lowered", writeTiff(TiffKind::Rgb8Strips), 100, "Error: allocating and opening a large TIFF.", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        globals.gNewPrefs->SetValue(QString(app::kImageImportMemoryLimitKey), row.memoryLimit);
        app::App& app = makeApp();
        const size_t shownBefore = dialogs.shown().size();
        app::App::Picture picture;
        ASSERT_TRUE(app.OpenAllocatePictureMBS(2, 2, 1, picture));
        const auto* before = picture.get();
        QString backing = "kept";
        QByteArray profile = "kept";
        bool progressShown = false;
        // The reader starts empty and is filled by the load, and it remains filled even when the
        // image is refused.
        std::shared_ptr<app::App::TiffReader> reader;
        dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
        EXPECT_FALSE(app.OpenTIFF(write("image.tif", row.file), reader, picture, backing, profile, 1, progressShown));
        expectAlert(shownBefore, row.alert);
        EXPECT_EQ(picture.get(), row.pictureKept ? before : nullptr);
        EXPECT_EQ(backing, "kept");
        EXPECT_EQ(profile, "kept");
        EXPECT_TRUE(reader) << "the reader stays with the caller";
    }
}

TEST_F(AppImageImportTest, TiffProbeAndLoadThroughTheApplication)
{
    app::App& app = makeApp();
    const QString notes = write("notes.tif", "just some notes\n");
    // All three outputs start with values that a failed probe must overwrite: 5 becomes 0 and true
    // becomes false.
    int64_t width = 5, height = 5;
    bool fourSamples = true;
    EXPECT_FALSE(app.GetTIFFInfo(notes, width, height, fourSamples));
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    EXPECT_FALSE(fourSamples);
    app::App::Picture picture;
    QString backing = dir.filePath("SoftProof VM");
    QByteArray profile;
    bool progressShown = false;
    std::shared_ptr<app::App::TiffReader> reader;
    EXPECT_FALSE(app.OpenTIFF(notes, reader, picture, backing, profile, 0, progressShown));
    // A file that is not a TIFF leaves no reader behind, unlike a TIFF that opens but is then
    // refused.
    EXPECT_FALSE(reader);
    EXPECT_TRUE(dialogs.shown().empty()) << "no message for a file that is no TIFF";

    const QByteArray cmykProfile = fakeProfile("CMYK");
    const QString cmyk = write("print.tif", writeTiff(TiffKind::Cmyk8, {.profile = cmykProfile}));
    EXPECT_TRUE(app.GetTIFFInfo(cmyk, width, height, fourSamples));
    // 37 x 19 is the size the TIFF writer uses when none is given.
    EXPECT_EQ(width, 37);
    EXPECT_EQ(height, 19);
    EXPECT_TRUE(fourSamples);
    EXPECT_TRUE(app.OpenTIFF(cmyk, reader, picture, backing, profile, 0, progressShown));
    EXPECT_EQ(profile, cmykProfile);
    // RGBA has four channels as CMYK does, so the channel count alone cannot give the right answer
    // here.
    EXPECT_TRUE(app.GetTIFFInfo(write("alpha.tif", writeTiff(TiffKind::Rgba8)), width, height, fourSamples));
    EXPECT_FALSE(fourSamples) << "alpha is no fourth colour sample";

    // The band loader alone over the reader the caller holds; the profile is OpenTIFF's.
    profile = "kept";
    // The reader left by the load of the CMYK file is used a second time, so a finished load must
    // leave it fit to be read again.
    EXPECT_TRUE(app.OpenTIFFHuge(reader, picture, backing, cmyk, 0, progressShown));
    EXPECT_EQ(profile, "kept");
    EXPECT_EQ(picture->width(), 37);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(AppImageImportTest, KindsDecideWhatTheDevicePreviewLists)
{
    // The bits follow the order of the output flags in UseThisFile, so flag i has the value 1 <<
    // i. Adding a kind means extending both in step.
    enum Flag { Tiff = 1, Jpeg = 2, Png = 4, Heic = 8, Raw = 16, Cmyk = 32, Lab = 64 };
    // The extension, in either case, decides the kind, and the content is used only to find CMYK
    // or Lab, which are not listed. Content that cannot be read does not hide a file: lying.tif
    // holds a CMYK JPEG but is listed as a plain TIFF. A name that is nothing but an extension,
    // such as .png, still counts.
    const struct {
        const char* name;
        QByteArray bytes;
        bool listed;
        int flags;
    } rows[] = {
        {"gray.jpg", writeJpeg(JpegKind::Gray), true, Jpeg},
        {"rgb.JPG", writeJpeg(JpegKind::RgbAsRgb), true, Jpeg},
        {"ycbcr.jpeg", writeJpeg(JpegKind::YCbCr), true, Jpeg},
        {"cmyk.jpg", writeJpeg(JpegKind::CmykAdobe), false, Jpeg | Cmyk},
        {"ycck.jpe", writeJpeg(JpegKind::YcckAdobe), false, Jpeg | Cmyk},
        {"unreadable.jpg", "no header here", true, Jpeg},
        {"rgb.tif", writeTiff(TiffKind::Rgb8Strips), true, Tiff},
        {"alpha.tiff", writeTiff(TiffKind::Rgba8), true, Tiff},
        {"cmyk.tif", writeTiff(TiffKind::Cmyk8), false, Tiff | Cmyk},
        {"lab.tif", writeTiff(TiffKind::Lab8), false, Tiff | Lab},
        {"unopenable.tif", "no header here", true, Tiff},
        {"lying.tif", writeJpeg(JpegKind::CmykAdobe), true, Tiff},
        {"any.png", "not even a PNG", true, Png},
        {"photo.heic", "x", true, Heic},
        {"raw.DNG", "x", true, Raw},
        {"raw.cr2", "x", true, Raw},
        {"notes.txt", "x", false, 0},
        {"photo.gif", "x", false, 0},
        {"no-extension", writeJpeg(JpegKind::Gray), false, 0},
        {".hidden.jpg", writeJpeg(JpegKind::Gray), true, Jpeg},
        {".hidden.tif", writeTiff(TiffKind::Rgb8Strips), true, Tiff},
        {".png", writePng(PngKind::Rgb8), true, Png},
    };
    app::App& app = makeApp();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString file = write(row.name, row.bytes);
        // The flags start as true, so one that the call forgets to clear shows up in the sum.
        bool flags[7] = {true, true, true, true, true, true, true};
        const bool listed = app.UseThisFile(file, flags[0], flags[1], flags[2], flags[3], flags[4], flags[5], flags[6]);
        EXPECT_EQ(listed, row.listed);
        int seen = 0;
        // For cmyk.jpg, flags 1 and 5 are set, giving 2 + 32 = 34, which is Jpeg | Cmyk.
        for (int i = 0; i < 7; ++i)
            seen |= flags[i] ? 1 << i : 0;
        EXPECT_EQ(seen, row.flags);
    }
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(AppImageImportTest, ImagePromptReturnsTheChosenFileOrNothing)
{
    app::App& app = makeApp();
    const QString file = write("chosen.png", writePng(PngKind::Rgb8));
    // The script supplies the path and then the button. Continue hands that path back unchanged,
    // and Cancel gives an empty string for callers to test.
    dialogs.enqueue(ui::ScriptedAnswer::press("Continue").typing(file));
    EXPECT_EQ(app.DoPromptGetImageFile(), file);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown().back().title, "Select an image file:");
    EXPECT_EQ(dialogs.shown().back().buttons, QStringList({"Cancel", "Continue"}));
    dialogs.enqueue(ui::ScriptedAnswer::press("Cancel"));
    EXPECT_TRUE(app.DoPromptGetImageFile().isEmpty());
}

TEST_F(AppImageImportTest, OneTableChoosesProbeAndLoaderByKind)
{
    app::App& app = makeApp();
    const QByteArray tiff = writeTiff(TiffKind::Rgb8Strips);
    const QByteArray jpeg = writeJpeg(JpegKind::YCbCr);
    const QByteArray png = writePng(PngKind::Rgb8);
    const QByteArray heic = writeHeic(quadrantImage(64, 48), true);
    const QByteArray dng = writeLinearDng(40, 24);
    // Rows are copied one at a time at three bytes a pixel, so 40 pixels give 120 bytes and any
    // padding after them stays out. A failed decode gives an empty result.
    const auto systemDecode = [](const QByteArray& bytes) {
        const auto decoded = proof::import::decodeSystemImageData(bytes, {});
        std::vector<uint8_t> all;
        for (int y = 0; decoded.image && y < decoded.image->height(); ++y)
            all.insert(all.end(), decoded.image->constScanLine(y),
                       decoded.image->constScanLine(y) + size_t(decoded.image->width()) * 3);
        return all;
    };
    // The expected pixels come from calling the decoders directly, so a match shows that the right
    // loader was chosen. The last row holds a sound PNG under a .gif name: the kind is taken from
    // the name and the content is not tried.
    const struct {
        const char* name;
        QByteArray bytes;
        std::vector<uint8_t> expected;
        bool knownKind;
    } rows[] = {
        {"image.TIF", tiff, decodeTiff(tiff), true}, {"image.jpg", jpeg, decodeJpeg(jpeg, 2), true},
        {"image.png", png, decodePng(png), true},    {"image.heic", heic, systemDecode(heic), true},
        {"image.DNG", dng, systemDecode(dng), true}, {"image.gif", png, {}, false},
    };
    // One set of readers serves all the rows, so what one format leaves in it must not disturb the
    // next.
    app::ImageReaders readers;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        app::App::Picture picture;
        QString backing = dir.filePath("SoftProof VM");
        QByteArray profile;
        // knownKind starts as the opposite of the expected value, so the call has to write it in
        // both cases.
        bool progressShown = false, knownKind = !row.knownKind;
        const bool loaded = app.ProbeAndOpenImage(write(row.name, row.bytes), readers, picture, backing, profile, 1,
                                                  progressShown, knownKind);
        EXPECT_EQ(knownKind, row.knownKind);
        EXPECT_EQ(loaded, row.knownKind);
        if (loaded) {
            EXPECT_EQ(pictureBytes(*picture), row.expected);
        }
    }
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(AppImageImportTest, HeicAndRawThroughTheApplication)
{
    app::App& app = makeApp();
    const QString heic = write("photo.heic", writeHeic(quadrantImage(64, 48), false));
    int64_t width = -1, height = -1;
    EXPECT_TRUE(app.GetCoreImageInfo(heic, width, height));
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(int64_t(64), int64_t(48)));
    app::App::Picture picture;
    QString backing = dir.filePath("SoftProof VM");
    QByteArray profile = "a JPEG's profile";
    bool progressShown = true;
    EXPECT_TRUE(app.OpenCoreImage(heic, picture, backing, profile, 1, progressShown));
    EXPECT_FALSE(progressShown);
    EXPECT_EQ(profile, "a JPEG's profile") << "the system image reader supplies none and writes none";
    EXPECT_FALSE(QFile::exists(backing)) << "memoryOnly 1 never touches the backing file";

    // The name has a raw extension but the content is filler. The probe must set the sizes of the
    // previous image back to 0.
    const QString undecodable = write("camera.NEF", QByteArray(2048, 'z'));
    EXPECT_FALSE(app.GetCoreImageInfo(undecodable, width, height));
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(int64_t(0), int64_t(0)));
    EXPECT_FALSE(app.OpenCoreImage(undecodable, picture, backing, profile, 1, progressShown));
    EXPECT_FALSE(app.OpenCoreImage(dir.filePath("missing.heic"), picture, backing, profile, 1, progressShown));
    EXPECT_TRUE(dialogs.shown().empty()) << "no alert for what cannot be decoded";

    // The HEIC has 64 x 48 = 3072 pixels, well over a cap of 100. The same file loaded above
    // without the cap.
    globals.gNewPrefs->SetValue(QString(app::kImageImportMaxPixelsKey), int64_t{100});
    app::App& capped = makeApp();
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    EXPECT_FALSE(capped.OpenCoreImage(heic, picture, backing, profile, 1, progressShown));
    EXPECT_FALSE(picture);
    // The count before is 0 because the failed loads above raised no dialog.
    expectAlert(0, "Error: allocating and opening a HEIC or RAW image.");
}

// The load the before/after page's viewer waits for: the decode runs on a worker, the event loop
// turning meanwhile (paints, timers) with the busy pointer shown, and the picture is there when
// the load returns.
TEST_F(AppImageImportTest, ASystemImageDecodesWhileTheEventLoopTurns)
{
    app::App& app = makeApp();
    // Six million pixels make the decode last long enough for the 5 ms timer to fire during it.
    const QString heic = write("large.heic", writeHeic(quadrantImage(3000, 2000), false));
    int busyTicks = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const QCursor* pointer = QGuiApplication::overrideCursor();
        // A tick counts only while the busy pointer is set. If the load blocked the event loop the
        // timer could not fire and the count would stay at 0.
        busyTicks += pointer && pointer->shape() == Qt::BusyCursor ? 1 : 0;
    });
    ticker.start();
    app::App::Picture picture;
    QString backing;
    QByteArray profile;
    bool progressShown = false;
    ASSERT_TRUE(app.OpenCoreImage(heic, picture, backing, profile, 1, progressShown));
    EXPECT_GT(busyTicks, 0);
    // Override pointers form a stack, so a null here means the load has taken its own off again.
    EXPECT_FALSE(QGuiApplication::overrideCursor());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width() * picture->height(), 3000 * 2000);
}

// The HEIC whose grid declares a 2 GiB canvas behind a 64 x 48 size box, opened as the soft
// proof and View Calibration open an image: refused with the loader's alert before the decoder
// asks for its canvas.
TEST_F(AppImageImportTest, AHeicWhoseGridDeclaresAHugeCanvasGivesTheLoadersAlert)
{
    app::App& app = makeApp();
    const QString heic = zentyr::test::testDataPath(QStringLiteral("proof/heic-grid-canvas-2gib.heic"));
    app::App::Picture picture;
    QString backing = dir.filePath("SoftProof VM");
    QByteArray profile;
    bool progressShown = false;
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    // The watch starts just before the load, so the setup above is not measured.
    const zentyr::test::AllocationWatch watch(size_t{256} << 20);
    EXPECT_FALSE(app.OpenCoreImage(heic, picture, backing, profile, 1, progressShown));
    // The bound is 16 MiB, 1/128 of the declared 2 GiB canvas, while the 64 x 48 picture needs
    // only 9216 bytes at three bytes a pixel. The test would fail if the canvas were requested
    // first and refused afterwards.
    EXPECT_LT(watch.largest(), size_t{16} << 20);
    EXPECT_FALSE(picture);
    expectAlert(0, "Error: allocating and opening a HEIC or RAW image.");
}

}  // namespace
