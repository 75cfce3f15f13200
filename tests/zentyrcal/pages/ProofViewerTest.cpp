// The viewer engine under the before/after page: the shared built-in set and its failures,
// the navigation by canvas clicks, the index and the predicates, the working-space search over
// folders of other contents.
#include "tests/zentyrcal/pages/BeforeAfterFixture.h"

#include <QFileInfo>

#include <stdexcept>

namespace zentyr::pages::test {
namespace {

// value() gives an empty string for an index past the end, so a list that is too short fails the
// name comparison instead of stopping the run.
QString fileNameAt(int64_t index) { return QFileInfo(proof::WizardProofer::fMatrixFiles.value(index)).fileName(); }

// QImage equality also compares the pixel format, so the decoded picture is brought to one fixed
// format before it is held against the viewer's.
QImage decodedAt(int64_t index)
{
    return QImage(proof::WizardProofer::fMatrixFiles.value(index)).convertToFormat(QImage::Format_RGB888);
}

// One byte is enough: building the set succeeds below with these files, so it tests that they are
// there, not that they decode as pictures. The file is closed when the function returns.
bool touch(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

TEST_F(BeforeAfter, BuildsTheSharedSetAndReportsMissingFiles)
{
    // The list is static and outlives a page. One entry instead of 25 makes sure that the size
    // expected below comes from this run and not from an earlier test.
    proof::WizardProofer::fMatrixFiles = {QString()};
    world.services.proofFolder.clear();
    for (int page = 0; page < 2; ++page)
        dialogs.enqueue(ui::ScriptedAnswer::pressDefault());  // "Couldn't load a matrix image!" twice
    auto page = makePage();
    EXPECT_TRUE(messages().contains("Couldn't load a matrix image!"));
    // Neither value is 0, so a reset would show. With no folder both must survive the failed
    // build.
    page->fImageGrid = 3;
    page->fImageIndex = 7;
    EXPECT_FALSE(page->DoBuildMatrixArray());
    EXPECT_EQ(proof::WizardProofer::fMatrixFiles, QStringList(25, QString())) << "25 empty entries";
    EXPECT_EQ(page->fImageGrid, 3) << "no folder: grid and index untouched";
    EXPECT_EQ(page->fImageIndex, 7);

    // A copy of the set without "GrayRamp.jpg".
    const QString folder = scratch.filePath("Proof");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char* name : proof::WizardProofer::kMatrixFileNames) {
        if (QString(name) != "GrayRamp.jpg") {
            ASSERT_TRUE(touch(QDir(folder).filePath(name)));
        }
    }
    page.reset();
    world.services.proofFolder = folder;
    page = makePage();
    page->fImageGrid = 3;
    EXPECT_FALSE(page->DoBuildMatrixArray()) << "one file missing";
    // Entry 24 is the last of the 25. A missing file keeps its place in the list, so the indexes
    // of the others do not shift.
    EXPECT_EQ(fileNameAt(24), "GrayRamp.jpg") << "the entry still names it";
    // Unlike the case without a folder, a folder with a gap still resets the grid, although the
    // build returns false.
    EXPECT_EQ(page->fImageGrid, 0);

    ASSERT_TRUE(touch(QDir(folder).filePath("GrayRamp.jpg")));
    // Both start away from 0, so the zeros below prove that the successful build wrote them.
    page->fImageGrid = 999;
    page->fImageIndex = 11;
    EXPECT_TRUE(page->DoBuildMatrixArray());
    EXPECT_EQ(page->fImageGrid, 0);
    EXPECT_EQ(page->fImageIndex, 0);
    const QStringList built = proof::WizardProofer::fMatrixFiles;
    auto second = makePage();
    EXPECT_EQ(proof::WizardProofer::fMatrixFiles, built) << "one list for every page";
    EXPECT_EQ(built.size(), 25);
    EXPECT_EQ(built[17], QDir(folder).filePath("B&Wportrait(q4i1).jpg"));
}

// Levels and indexes work together: from the overview a click on quadrant q shows sheet q, from
// sheet s it shows image 4 * s + q. Sheet 2 with the bottom left (3) gives 11, sheet 4 with the
// top left (1) gives 17. From a single image, or from a level that is not known, a click leads
// back to index 0.
TEST_F(BeforeAfter, CanvasClicksStepThroughTheSet)
{
    DisplayOnlyGamma display(1);
    auto page = makePage();
    page->mGamma = &display;
    proof::ProofCanvas& canvas = *page->BeforeAfterCanvas();
    canvas.resize(400, 300);
    // The canvas is 400 by 300, so these are the centres of its four quarters, well away from the
    // dividing lines.
    const QPoint topLeft(100, 75), topRight(300, 75), bottomLeft(100, 225), bottomRight(300, 225);
    struct Case {
        const char* name;
        int64_t grid, index, whichImage;
        std::vector<QPoint> clicks;
        int64_t shownIndex;  // -1: nothing changes
    };
    // The fourth case needs two clicks in a row: the first must also move the level from overview
    // to sheet, or the second would be read as another click on the overview and show sheet 1
    // instead of image 17.
    const Case cases[] = {
        {"overview, top right", 0, 0, 0, {topRight}, 2},
        {"sheet 2, bottom left", 2, 2, 0, {bottomLeft}, 11},
        {"image 11, any", 999, 11, 0, {bottomRight}, 0},
        {"overview, then sheet 4", 0, 0, 0, {bottomRight, topLeft}, 17},
        {"a grid of no level", 500, 5, 0, {topLeft}, 0},
        {"custom image shown", 2, 2, 1, {topLeft}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page->fImageGrid = c.grid;
        page->fImageIndex = c.index;
        page->fWhichImage = c.whichImage;
        // Drops what the previous case loaded. Without it the null test for the custom image would
        // see an old picture.
        page->DoUnloadPreviews();
        for (const QPoint& at : c.clicks)
            EXPECT_FALSE(canvas.Event_MouseDown(at.x(), at.y()));
        if (c.shownIndex < 0) {
            EXPECT_EQ(page->fImageGrid, c.grid);
            EXPECT_EQ(page->fImageIndex, c.index);
            EXPECT_EQ(page->fPrintPreviewPictureMBS, nullptr) << "nothing loaded";
            continue;
        }
        EXPECT_EQ(page->fImageIndex, c.shownIndex);
        page->fWhichImage = 0;
        // The index alone would not show that the click loaded anything, so the drawn picture is
        // compared with the file itself.
        EXPECT_EQ(proof::imageOf(page->PictureToDrawMBS(false)), decodedAt(c.shownIndex))
            << fileNameAt(c.shownIndex).toStdString();
    }
    // Ties the numbers used above to the order of the names: a reordered set would still pass the
    // index checks but show other pictures.
    EXPECT_EQ(fileNameAt(2), "Skintones(q2).jpg");
    EXPECT_EQ(fileNameAt(11), "Cuba(q2i3).jpg");
    EXPECT_EQ(fileNameAt(17), "B&Wportrait(q4i1).jpg");

    // Quadrants count 1 top left, 2 top right, 3 bottom left. The two dividing lines are treated
    // differently: x = 200 already belongs to the far side, y = 150 still to the near one.
    EXPECT_EQ(proof::ProofCanvas::quadrantOf(200, 10, 400, 300), 2) << "half the width is right";
    EXPECT_EQ(proof::ProofCanvas::quadrantOf(10, 150, 400, 300), 1) << "half the height is top";
    EXPECT_EQ(proof::ProofCanvas::quadrantOf(10, 150.5, 400, 300), 3);
    EXPECT_EQ(proof::ProofCanvas::quadrantOf(-1, 10, 400, 300), 2) << "left of the canvas counts as right";

    // The track is shared state, so this comes after the cases that need the steps. The same click
    // took the overview to index 2 in the first case.
    app::WizardState::shared().setTrack(app::kTrackMatching);
    page->fImageGrid = page->fImageIndex = 0;
    canvas.Event_MouseDown(topRight.x(), topRight.y());
    EXPECT_EQ(page->fImageIndex, 0) << "no steps on the display-matching track";
}

TEST_F(BeforeAfter, SetsTheIndexWithoutARangeTest)
{
    auto page = makePage();
    page->fImageGrid = 3;
    page->SetImageIndex(21);
    ASSERT_TRUE(page->DoSetProofImage(nullptr));
    EXPECT_EQ(proof::imageOf(page->PictureToDrawMBS(false)), decodedAt(21)) << "Yellow.jpg";
    // The setter stores any number; the range matters when the picture is loaded. Entry 30 does
    // not exist among 25, so entry 0 is loaded while the index stays 30.
    page->SetImageIndex(30);
    EXPECT_EQ(page->fImageIndex, 30);
    ASSERT_TRUE(page->DoSetProofImage(nullptr));
    EXPECT_EQ(proof::imageOf(page->PictureToDrawMBS(false)), decodedAt(0)) << "Matrix(All).jpg";
    page->SetImageIndex(22);
    EXPECT_EQ(page->fImageGrid, 3) << "the level stays";
}

TEST_F(BeforeAfter, AnswersThePredicatesExactly)
{
    displayProfile = writeSrgbProfile(scratch.filePath("display.icc"));
    DisplayOnlyGamma display(1);
    auto page = makePage();
    // The zoom is compared with exactly 1.0, without a tolerance: even 1e-12 more counts as
    // cropped, and so does 0.
    const struct {
        double scale;
        bool cropped;
    } zooms[] = {{1.0, false}, {0.0, true}, {1.5, true}, {1.0 + 1e-12, true}};
    for (const auto& zoom : zooms) {
        page->fSZoomScale = zoom.scale;
        EXPECT_EQ(page->IsCropped(), zoom.cropped) << zoom.scale;
    }
    // A value outside the known ones answers no to both questions, so neither predicate may be
    // written as the opposite of the other. The same holds for the image choice below.
    page->fMagnifyMode = 2;
    EXPECT_FALSE(page->IsMagnifyLarge());
    EXPECT_FALSE(page->IsMagnifySmall());
    page->fWhichImage = 2;
    EXPECT_FALSE(page->IsStandardImage());
    EXPECT_FALSE(page->IsCustomImage());
    EXPECT_FALSE(page->IsInvisible("Adobe RGB (1998).icc"));

    const QString file = scratch.filePath("mine.jpg");
    // Works on a copy, because the file is deleted below and the shared set must stay whole.
    ASSERT_TRUE(QFile::copy(proof::WizardProofer::fMatrixFiles[5], file));
    page->mGamma = &display;
    ASSERT_TRUE(page->DoOpenImage(file));
    EXPECT_TRUE(page->HasCustomImage());
    ASSERT_TRUE(QFile::remove(file));
    // The answer follows the file on disk at the time of the call. False does not mean that the
    // pictures were released.
    EXPECT_FALSE(page->HasCustomImage()) << "the file is gone";
    EXPECT_TRUE(page->fUserPictureMBS && page->fUserMatchedPictureMBS) << "its pictures are still held";
}

TEST_F(BeforeAfter, ResetsTheToolsOnlyOnABeforeAfterPage)
{
    auto page = makePage();
    page->fIsHandTool = true;
    page->fMagnifyMode = 1;
    page->ResetInitialState();
    EXPECT_TRUE(page->IsMagnifierTool());
    EXPECT_FALSE(page->isHandTool());
    EXPECT_TRUE(page->IsMagnifyLarge());
    EXPECT_TRUE(page->ShiftTimer()->isActive());
    EXPECT_TRUE(page->BeforeAfterCanvas()->IsDirty());

    // A viewer made on its own, not as a page. The throw must come before the first change, which
    // the hand tool still being on confirms.
    proof::WizardProofer bare(world.services);
    bare.fIsHandTool = true;
    EXPECT_THROW(bare.ResetInitialState(), std::runtime_error);
    EXPECT_TRUE(bare.isHandTool()) << "nothing changed";
}

TEST_F(BeforeAfter, FindsTheWorkingSpacesByName)
{
    const QString adobe = QDir(world.services.workingSpacesFolder).filePath("Adobe RGB (1998).icc");
    // In these cases the result is true exactly when the Adobe profile is there; an L* or Lab
    // profile alone is not enough. The others list puts names first and pads with empty entries,
    // and holds one empty entry even for an empty folder.
    struct Case {
        const char* name;
        QStringList files;
        bool found;
        const char* adobe;  // the file taken as the default; nullptr: none
        bool lStar;
        QStringList others;
    };
    const Case cases[] = {
        {"all kinds",
         {"Adobe RGB (1998).icc", "LStar-RGB.icc", "Lab.icc", "Other.icc"},
         true,
         "Adobe RGB (1998).icc",
         true,
         {"Other.icc", "", ""}},
        {"Lab alone", {"Lab.icc"}, false, nullptr, false, {""}},
        {"L* alone", {"LStar-RGB.icc"}, false, nullptr, true, {""}},
        {"other letter case", {"adobe rgb (1998).ICC"}, true, "adobe rgb (1998).ICC", false, {""}},
        {"an .icm", {"X.icm", "Adobe RGB (1998).icc"}, true, "Adobe RGB (1998).icc", false, {""}},
        {"empty", {}, false, nullptr, false, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        // Every file has the same contents, so nothing but its name can decide how it is sorted.
        for (const QString& name : c.files)
            ASSERT_TRUE(QFile::copy(adobe, folder.filePath(name)));
        proof::ProofViewerServices services = world.services;
        services.workingSpacesFolder = folder.path();
        proof::WizardProofer viewer(services);
        // Starts at 1 to show that the search puts the choice back to the first space, also when
        // it finds nothing.
        viewer.fWorkingSpaceIndex = 1;
        EXPECT_EQ(viewer.DoInitWorkingSpaces(), c.found);
        EXPECT_EQ(viewer.fWorkingSpaceIndex, 0);
        EXPECT_EQ(viewer.fAdobeRGBProfile, c.adobe ? folder.filePath(c.adobe) : QString());
        EXPECT_EQ(viewer.fLStarProfile, c.lStar ? folder.filePath("LStar-RGB.icc") : QString());
        QStringList others;
        for (const QString& entry : viewer.fWorkingSpaceProfiles)
            others << QFileInfo(entry).fileName();
        EXPECT_EQ(others, c.others);
        // Without a default the plain getter answers with an empty string, while the absolute one
        // throws. Callers of the second must know that a profile was found.
        if (c.adobe) {
            EXPECT_EQ(viewer.GetWorkingSpaceProfileAbsolutePath(),
                      QFileInfo(folder.filePath(c.adobe)).absoluteFilePath());
        } else {
            EXPECT_EQ(viewer.GetWorkingSpaceProfile(), QString());
            EXPECT_THROW((void)viewer.GetWorkingSpaceProfileAbsolutePath(), std::runtime_error);
        }
        // Index 1 stands for the L* profile. The getter looks at the disk on each call, so
        // deleting the file switches it to the Adobe one without a new search.
        if (c.adobe && c.lStar) {
            viewer.fWorkingSpaceIndex = 1;
            EXPECT_EQ(viewer.GetWorkingSpaceProfile(), viewer.fLStarProfile);
            ASSERT_TRUE(QFile::remove(viewer.fLStarProfile));
            EXPECT_EQ(viewer.GetWorkingSpaceProfile(), viewer.fAdobeRGBProfile) << "the L* file deleted";
        }
    }
    proof::ProofViewerServices none = world.services;
    none.workingSpacesFolder.clear();
    proof::WizardProofer viewer(none);
    // Filled in beforehand, so that a search that cleared its results before testing the folder
    // would be noticed.
    viewer.fAdobeRGBProfile = adobe;
    EXPECT_FALSE(viewer.DoInitWorkingSpaces()) << "no folder";
    EXPECT_EQ(viewer.fAdobeRGBProfile, adobe) << "nothing changes";
}

}  // namespace
}  // namespace zentyr::pages::test
