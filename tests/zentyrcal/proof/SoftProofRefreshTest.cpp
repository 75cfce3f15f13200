// The device preview's load of the selected row and its progress display.
#include "tests/zentyrcal/proof/PreviewBehaviourFixture.h"
#include "tests/zentyrcal/proof/PreviewProfiles.h"
#include "zentyrcal/pagekit/ShiftKeyTimer.h"
#include "zentyrcal/proof/SoftProofColour.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>

namespace zentyr::prooftest {
namespace {

// The alert for a file that is gone, has no readable size or is of no known kind. A failure inside
// a loader does not raise it from the refresh.
const QString kUnableToOpen = QStringLiteral("Error: couldn't open the selected image.");

FakeImage jpeg(int64_t w, int64_t h) { return fake(PreviewImageKind::Jpeg, w, h); }

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. If opening fails, the test is marked as failed and the array is
    // empty.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

QByteArray cmykBytes()
{
    cmsHPROFILE printer = makeCmykPrinter();
    cmsUInt32Number size = 0;
    // lcms2 is asked twice: with a null buffer it only reports the size needed, and the second
    // call writes the profile into a buffer of that size.
    cmsSaveProfileToMem(printer, nullptr, &size);
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    cmsSaveProfileToMem(printer, bytes.data(), &size);
    cmsCloseProfile(printer);
    return bytes;
}

// The tests share one course: open() gives a preview window, list() puts fake images in its file
// list, and select() chooses a row, which starts the load. The loads and alerts are then read back
// from host. Its own class gives the suite its name and lets the table entries below take the
// fixture as an argument.
class SoftProofRefresh : public PreviewBehaviour {};

TEST_F(SoftProofRefresh, ShowsTheSelectedImageWithItsLineAndControls)
{
    BehaviourPreview& w = open();
    EXPECT_TRUE(w.ImageName()->isHidden());
    list({{"lake.jpg", jpeg(4000, 3000)}}, 12480000);
    select(0);
    EXPECT_EQ(host.loads, QStringList{"JPEG lake.jpg"});
    // The size counts a megabyte as a million bytes: 12480000 gives 12.48, shown as 12.5. Counting
    // by 1024 x 1024 would show 11.9.
    EXPECT_EQ(w.ImageName()->text(), QStringLiteral("lake.jpg, 4000 x 3000 pixels, 12.5 MB"));
    EXPECT_FALSE(w.ImageName()->isHidden());
    EXPECT_FALSE(w.ScaleFactorLabel()->isHidden());
    EXPECT_FALSE(w.FullScreenB()->isHidden());
    ASSERT_TRUE(w.fOriginalImageMBS);
    EXPECT_EQ(w.PictureToDrawMBS(), w.fOriginalImageMBS.get());
    EXPECT_EQ(w.fOriginalImageFolderItem, base::Folder(path("lake.jpg")));
    EXPECT_TRUE(w.fIsJPEG);
    EXPECT_TRUE(w.fJPEGImporter);
    EXPECT_EQ(w.fLastIndex, 0);
    EXPECT_EQ(w.fSMaxX, 4000);
    EXPECT_TRUE(w.OurSoftProofCanvas()->IsDirty());
    EXPECT_TRUE(host.alerts.isEmpty());
}

// A file that has vanished leaves its row selected and the former image and line in place. One
// that exists but has no size or kind clears the selection, the image and the line. Neither
// reaches a loader.
TEST_F(SoftProofRefresh, FilesThatCannotBeShown)
{
    struct Case {
        const char* name;
        std::function<void(SoftProofRefresh&)> spoil;  // what happens to b.jpg before it is selected
        bool deselected;
    };
    const Case cases[] = {
        {"deleted after listing", [](SoftProofRefresh& t) { QFile::remove(t.path("b.jpg")); }, false},
        {"size unreadable", [](SoftProofRefresh& t) { t.host.images["b.jpg"].width = 0; }, true},
        {"of no kind", [](SoftProofRefresh& t) { t.host.images["b.jpg"].kind = PreviewImageKind::None; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh host drops the loads, the alerts and the spoiled b.jpg of the case before;
        // otherwise the exact lists checked below would grow from case to case.
        host = FakeImageHost();
        BehaviourPreview& w = open();
        list({{"a.jpg", jpeg(400, 300)}, {"b.jpg", jpeg(400, 300)}});
        select(0);
        // Kept to show that after a vanished file the line still describes a.jpg, although row 1
        // is selected.
        const QString line = w.ImageName()->text();
        c.spoil(*this);
        select(1);
        EXPECT_EQ(host.alerts, QStringList{kUnableToOpen});
        EXPECT_EQ(host.loads, QStringList{"JPEG a.jpg"});
        if (c.deselected) {
            EXPECT_EQ(w.FileListBox()->ListIndex(), -1);
            EXPECT_EQ(w.fLastIndex, -1);
            EXPECT_FALSE(w.fOriginalImageMBS);
            EXPECT_TRUE(w.ImageName()->isHidden());
        } else {
            EXPECT_EQ(w.FileListBox()->ListIndex(), 1);
            EXPECT_EQ(w.fLastIndex, 1);  // already the new row
            EXPECT_TRUE(w.fOriginalImageMBS);
            EXPECT_EQ(w.ImageName()->text(), line);
            EXPECT_FALSE(w.ImageName()->isHidden());
        }
        EXPECT_FALSE(w.fRefreshingUI);
    }
}

// Here the size and kind are good and only the loading fails. The refresh has by then taken over
// the new width, 600, but is left with no image and no kind flag set.
TEST_F(SoftProofRefresh, ALoaderFailureLeavesTheNewLineWithoutAnImage)
{
    BehaviourPreview& w = open();
    list({{"a.png", fake(PreviewImageKind::Png, 400, 300)}, {"b.png", fake(PreviewImageKind::Png, 600, 300)}});
    select(0);
    host.images["b.png"].loads = false;
    select(1);
    EXPECT_TRUE(host.alerts.isEmpty());  // the loader alerts for itself
    EXPECT_FALSE(w.fOriginalImageMBS);
    EXPECT_FALSE(w.fIsPNG || w.fIsJPEG || w.fIsTIFF || w.fIsCoreImage);
    EXPECT_EQ(w.fSMaxX, 600);
    EXPECT_FALSE(w.fIsBlackingOutPreviews);
}

TEST_F(SoftProofRefresh, BlacksOutWhileAnImageOfAnotherShapeLoads)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int64_t, int64_t>> sizes;  // the last one is watched
        bool blackedOut;
    };
    // The shape decides, not the size: 4000 x 3000 is 1.33 and 4000 x 2667 about 1.5, so the
    // preview goes black, while 4500 x 3000 and 3000 x 2000 are both 1.5. A first image has
    // nothing to be compared with and goes black too.
    const Case cases[] = {
        {"first image after opening", {{4000, 3000}}, true},
        {"4:3 then 3:2", {{4000, 3000}, {4000, 2667}}, true},
        {"3:2 then 3:2", {{4500, 3000}, {3000, 2000}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host = FakeImageHost();
        BehaviourPreview& w = open();
        std::vector<std::pair<QString, FakeImage>> files;
        for (size_t i = 0; i < c.sizes.size(); ++i)
            files.push_back({QStringLiteral("%1.jpg").arg(i), jpeg(c.sizes[i].first, c.sizes[i].second)});
        list(files);
        // Selects all rows but the last. Written as i + 1 < size so that a case with one image
        // runs the loop zero times.
        for (size_t i = 0; i + 1 < c.sizes.size(); ++i)
            select(static_cast<int>(i));
        // Stays empty if the loader is never called, and an empty optional equals neither true nor
        // false, so the check fails instead of passing by chance.
        std::optional<bool> during;
        // Set only after the earlier images are loaded, so it records the state during the last
        // load alone.
        host.duringLoad = [&] { during = w.fIsBlackingOutPreviews; };
        select(static_cast<int>(c.sizes.size() - 1));
        EXPECT_EQ(during, c.blackedOut);
        EXPECT_FALSE(w.fIsBlackingOutPreviews);
    }
}

TEST_F(SoftProofRefresh, ConvertsFromAnEmbeddedProfileOnlyWhenItDiffers)
{
    const QByteArray adobe = bytesOf(shippedSpace("Adobe RGB (1998).icc"));
    const QByteArray srgb = bytesOf(shippedSpace("sRGB IEC61966-2.1.icc"));
    struct Case {
        const char* name;
        QByteArray embedded;
        bool conversionBox;
        bool converted;
    };
    // The working space is Adobe RGB in each case. A conversion is built only for the sRGB profile
    // with the box ticked; without a profile, with unusable bytes or with a CMYK profile the image
    // is still shown, but unconverted.
    const Case cases[] = {
        {"another profile", srgb, true, true},
        {"named like the working space", adobe, true, false},
        {"conversion box cleared", srgb, false, false},
        {"no embedded profile", {}, true, false},
        {"bytes that are no profile", "not a profile", true, false},
        {"a CMYK profile", cmykBytes(), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host = FakeImageHost();
        BehaviourPreview& w = open();
        w.fRGBWorkingSpace = SoftProofColour::of(w).openFile(shippedSpace("Adobe RGB (1998).icc"));
        w.WorkingSpaceConversionBox()->setChecked(c.conversionBox);
        FakeImage image = jpeg(400, 300);
        image.profile = c.embedded;
        list({{"a.jpg", image}});
        // Cleared before the load to show that a new image makes both transforms dirty, whether or
        // not a conversion is built.
        w.fTransformNormalDirty = w.fTransformSoftproofDirty = false;
        select(0);
        EXPECT_EQ(static_cast<bool>(w.fTransformConversion), c.converted);
        EXPECT_TRUE(w.fTransformNormalDirty && w.fTransformSoftproofDirty);
        EXPECT_TRUE(w.fOriginalImageMBS);
    }
}

TEST_F(SoftProofRefresh, DuringTheLoadThePollIsOffAndTheRefreshMarked)
{
    BehaviourPreview& w = open();
    list({{"a.jpg", jpeg(400, 300)}});
    // Started by hand, so that the load has a running timer to stop and to start again afterwards.
    w.ShiftTimer()->start();
    std::optional<bool> pollOn, refreshing;
    host.duringLoad = [&] {
        pollOn = w.ShiftTimer()->isActive();
        refreshing = w.fRefreshingUI;
    };
    select(0);
    EXPECT_EQ(pollOn, false);
    EXPECT_EQ(refreshing, true);
    EXPECT_TRUE(w.ShiftTimer()->isActive());
    EXPECT_FALSE(w.fRefreshingUI);
}

// The exception must reach the caller, but the timer, the refresh mark and the blackout have to be
// put back on the way out. Otherwise the window would stay black or count as refreshing for good.
TEST_F(SoftProofRefresh, AnExceptionFromALoaderStillEndsTheLoad)
{
    BehaviourPreview& w = open();
    list({{"a.tif", fake(PreviewImageKind::Tiff, 400, 300)}});
    host.images["a.tif"].throws = true;
    w.ShiftTimer()->start();
    w.fLastIndex = 0;  // no row selected: the refresh selects it again and loads
    EXPECT_THROW(w.RefreshUIFromSelection(false), std::runtime_error);
    EXPECT_TRUE(w.ShiftTimer()->isActive());
    EXPECT_FALSE(w.fRefreshingUI);
    EXPECT_FALSE(w.fIsBlackingOutPreviews);
}

TEST_F(SoftProofRefresh, WithoutASelectionTheLastRowIsLoadedAgain)
{
    BehaviourPreview& w = open();
    list({{"a.jpg", jpeg(400, 300)}, {"b.jpg", jpeg(400, 300)}, {"c.jpg", jpeg(400, 300)}});
    // Set without selecting a row, so the refresh has to fall back on the remembered index.
    w.fLastIndex = 2;
    w.RefreshUIFromSelection(false);
    EXPECT_EQ(w.FileListBox()->ListIndex(), 2);
    EXPECT_EQ(host.loads, QStringList{"JPEG c.jpg"});

    w.FileListBox()->SetListIndex(-1);
    // With neither a selection nor a last row the refresh does nothing: no load is added and no
    // alert raised.
    w.fLastIndex = -1;
    w.RefreshUIFromSelection(false);
    EXPECT_EQ(host.loads.size(), 1);
    EXPECT_TRUE(host.alerts.isEmpty());
}

// Each load drops the reader of the image before, so at most one of the two is held. The HEIC
// image goes through the system's reader and leaves both empty.
TEST_F(SoftProofRefresh, KeepsOnlyTheReaderOfTheKindShown)
{
    BehaviourPreview& w = open();
    list({{"a.jpg", jpeg(400, 300)},
          {"b.png", fake(PreviewImageKind::Png, 400, 300)},
          {"c.heic", fake(PreviewImageKind::Heic, 400, 300)}});
    select(0);
    EXPECT_TRUE(w.fJPEGImporter && !w.fPNGReader);
    select(1);
    EXPECT_TRUE(!w.fJPEGImporter && w.fPNGReader && w.fIsPNG);
    select(2);
    EXPECT_TRUE(!w.fJPEGImporter && !w.fPNGReader && w.fIsCoreImage);
    EXPECT_EQ(host.loads, (QStringList{"JPEG a.jpg", "PNG b.png", "CoreImage c.heic"}));
}

// The system image reader supplies no profile: a HEIC after a tagged JPEG is not taken in the
// JPEG's colour space.
TEST_F(SoftProofRefresh, AnImageWithoutAProfileDoesNotKeepTheOneBefore)
{
    BehaviourPreview& w = open();
    FakeImage tagged = jpeg(400, 300);
    // Not a valid profile, which does not matter here: the bytes are kept as they came from the
    // loader, and only their presence is compared.
    tagged.profile = "a JPEG's profile";
    list({{"a.jpg", tagged}, {"c.heic", fake(PreviewImageKind::Heic, 400, 300)}});
    select(0);
    EXPECT_EQ(w.fEmbeddedProfile, "a JPEG's profile");
    select(1);
    EXPECT_TRUE(w.fIsCoreImage);
    EXPECT_TRUE(w.fEmbeddedProfile.isEmpty());
}

// The saved crop is used once, and only by a refresh called with true. Ordinary selections in
// between show the whole image and leave the crop waiting.
TEST_F(SoftProofRefresh, TheRebuildAfterAWorkingSpaceChangeKeepsTheView)
{
    BehaviourPreview& w = open();
    list({{"a.jpg", jpeg(4000, 3000)}, {"b.jpg", jpeg(4000, 3000)}});
    select(0);
    w.OurSoftProofCanvas()->ScaleWindow(4);
    const ViewWindow zoomed = w.viewWindow();
    w.DoSaveImageCrop();  // as the settings window does before its rebuild

    select(1);  // another image: the waiting crop is neither read nor deleted
    EXPECT_FALSE(w.IsCropped());
    select(0);
    EXPECT_FALSE(w.IsCropped());

    w.RefreshUIFromSelection(true);
    // Three selections and the rebuild make four loads: the rebuild reads the image again and then
    // brings back the zoomed view.
    EXPECT_EQ(host.loads.size(), 4);
    EXPECT_EQ(w.viewWindow(), zoomed);
    // The view is reset first, so that a crop after the next rebuild could come only from a saved
    // one.
    w.ResetCropButton_Action();
    EXPECT_FALSE(w.IsCropped());
    w.RefreshUIFromSelection(true);  // the file went with the first restore
    EXPECT_FALSE(w.IsCropped());
}

TEST_F(SoftProofRefresh, ProgressCountsItsSteps)
{
    struct Case {
        const char* name;
        int64_t maximum, step;
        int steps;
        int redraws;
        int trueAt;  // the step (1-based) that answers true
    };
    // With a maximum of 100 and a step of 10 the bar is redrawn at 10, 20 and so on, ten times in
    // 100 calls. A negative step makes it redraw on every call. In these cases true comes when the
    // count reaches the maximum, or on the first call if that is 0.
    const Case cases[] = {
        {"the loaders' form redraws every step", 1000, -1000, 1000, 1000, 1000},
        {"a maximum of 0 ends at once", 0, 5, 1, 1, 1},
        {"steps of 10 gather", 100, 10, 100, 10, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BehaviourPreview& w = open();
        w.ProgressSetMax(c.maximum, c.step, 1);
        // Holds the first step that answered true, 0 if none did. In the loop the increment stands
        // left of &&, so it runs on every pass; with the operands swapped the counting would stop
        // after the first true.
        int firstTrue = 0;
        for (int i = 1; i <= c.steps; ++i)
            if (w.ProgressIncrementBy(1) && !firstTrue)
                firstTrue = i;
        EXPECT_EQ(w.fProgressBarUpdates, c.redraws);
        EXPECT_EQ(firstTrue, c.trueAt);
    }
}

TEST_F(SoftProofRefresh, ProgressStandsInForTheImageName)
{
    BehaviourPreview& w = open();
    list({{"a.jpg", jpeg(400, 300)}});
    select(0);
    w.ProgressShow();
    EXPECT_TRUE(w.ImageName()->isHidden());
    EXPECT_FALSE(w.ProgressBar1()->isHidden());
    // The bar takes the place of the name at the same height, so the two must not be visible
    // together.
    EXPECT_EQ(w.ProgressBar1()->y(), w.ImageName()->y());
    w.ShowImageControls(false);  // judged by the name: nothing changes
    EXPECT_FALSE(w.ProfilesPopup()->isHidden());
    w.ProgressHide();
    EXPECT_FALSE(w.ImageName()->isHidden());
    EXPECT_TRUE(w.ProgressBar1()->isHidden());
    EXPECT_TRUE(w.ProgressLabel()->isHidden());
}

}  // namespace
}  // namespace zentyr::prooftest
