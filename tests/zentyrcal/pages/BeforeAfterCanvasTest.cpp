// The before/after page's canvas on the page: fitted to each picture shown, its clicks acting
// for the display that shows the page, and dropped files reaching the page's popup, its refresh
// and the device preview's report of skipped files.
#include "tests/zentyrcal/pages/BeforeAfterFixture.h"

#include "zentyrcal/proof/canvas/WindowRefreshTimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMimeData>
#include <QSignalSpy>
#include <QUrl>

namespace zentyr::pages::test {
namespace {

// Saves a picture of one flat colour and hands the path back, so that a call can stand where the
// file name is wanted.
QString writePicture(const QString& path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(QColor(90, 120, 200));
    image.save(path, "PNG");
    return path;
}

// The caller owns the result; the tests keep it in a unique_ptr across the drop. The URLs keep the
// order of the list, which the check for the drop's first file relies on.
QMimeData* dropOf(const QStringList& files)
{
    auto* item = new QMimeData;
    QList<QUrl> urls;
    for (const QString& file : files)
        urls << QUrl::fromLocalFile(file);
    item->setUrls(urls);
    return item;
}

TEST_F(BeforeAfter, FitsTheCanvasToEachPictureInsideItsLayoutRectangle)
{
    DisplayOnlyGamma display(1);
    auto page = makePage();
    page->mGamma = &display;
    proof::ProofCanvas& canvas = *page->BeforeAfterCanvas();
    // Taken before a picture is loaded. Both cases are fitted to this rectangle and not to the
    // last fit: the second needs a height of 450 after the first has left the canvas 430 high.
    const QRect layout = canvas.geometry();
    EXPECT_EQ(layout, QRect(174, 170, 574, 450));
    struct Case {
        const char* name;
        int width, height;
        QRect fitted;
        int64_t sw, sh;
    };
    // The slack is halved and added to the layout's origin: 450 - 430 = 20 moves the top from 170
    // to 180, and 574 - 225 = 349 moves the left from 174 by 174 to 348.
    const Case cases[] = {
        // 4:3 is wider than 574:450: the width stays, the height trunc(574 / (4 / 3)) = 430;
        // the source height comes from the truncated ratio: trunc(80 / (574 / 430)) = 59.
        {"wider than the canvas", 80, 60, {174, 180, 574, 430}, 80, 59},
        // 1:2 is narrower: the height stays, the width 225, moved right by trunc(349 / 2).
        {"narrower than the canvas", 100, 200, {348, 170, 225, 450}, 100, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file =
            writePicture(scratch.filePath(QString("%1x%2.png").arg(c.width).arg(c.height)), c.width, c.height);
        ASSERT_TRUE(page->DoSetUserProofImage(&display, file));
        EXPECT_EQ(canvas.geometry(), c.fitted);
        EXPECT_EQ(page->fSW, c.sw);
        EXPECT_EQ(page->fSH, c.sh);
        EXPECT_EQ(page->fSZoomScale, 1.0);
        EXPECT_EQ(page->fSavedSW, page->fSW);
        // isHidden reads the canvas's own state, so it can be checked although the test never
        // shows the page.
        EXPECT_FALSE(canvas.isHidden()) << "shown again after the fit";
    }
}

TEST_F(BeforeAfter, ClicksLoadTheNextPictureForTheDisplayShowingThePage)
{
    std::vector<const store::RecordGamma*> matchedFor;
    // Records which display object the page asks a profile for; the last one after a click tells
    // for which display the picture was made.
    world.services.displayProfile = [&](const store::RecordGamma& gamma) {
        matchedFor.push_back(&gamma);
        return QString();
    };
    DisplayOnlyGamma first(1), second(2), current(3);
    world.objects = {&first, &second, &current};
    world.current = &current;
    auto page = makePage();
    proof::ProofCanvas& canvas = *page->BeforeAfterCanvas();
    // Display 2 makes WindowIsOnThisDevice true for the second object alone; with no display it is
    // false for all three, and the world's current object is expected instead.
    const std::pair<std::optional<display::DisplayId>, const store::RecordGamma*> cases[] = {{2, &second},
                                                                                             {std::nullopt, &current}};
    for (const auto& [display, gamma] : cases) {
        world.windowDisplay = display;
        page->fImageGrid = page->fImageIndex = 0;
        matchedFor.clear();
        canvas.Event_MouseDown(10, 10);
        EXPECT_EQ(page->fImageIndex, 1);
        // Stops here when no profile was asked for, since back() needs a filled vector.
        ASSERT_FALSE(matchedFor.empty());
        EXPECT_EQ(matchedFor.back(), gamma);
    }
    // The page hands the canvas its run's track: on the display-matching track a click is no step.
    app::WizardState::shared().setTrack(app::kTrackMatching);
    // The click before left the index at 1; from 0 an ignored click is told from a step.
    page->fImageGrid = page->fImageIndex = 0;
    canvas.Event_MouseDown(10, 10);
    EXPECT_EQ(page->fImageIndex, 0);
}

TEST_F(BeforeAfter, ADroppedImageSelectsTheUsersImageOnceThenOnlyRepaints)
{
    displayProfile = writeSrgbProfile(scratch.filePath("display.icc"));
    DisplayOnlyGamma display(1);
    auto page = makePage();
    page->mGamma = &display;
    proof::ProofCanvas& canvas = *page->BeforeAfterCanvas();
    ASSERT_TRUE(canvas.fAcceptingDrops) << "program mode 1";
    // Counts the popup's changes, which tells a selection of the user's image from a plain
    // repaint.
    QSignalSpy changes(page->ProofModePopup(), &QComboBox::currentIndexChanged);
    const QString file = writePicture(scratch.filePath("mine.png"), 80, 60);
    const QString other = writePicture(scratch.filePath("other.png"), 40, 60);

    std::unique_ptr<QMimeData> item(dropOf({file, other}));
    canvas.Event_DropObject(*item);
    EXPECT_EQ(page->ProofModePopup()->currentIndex(), 1);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(page->fUserImageFile, file) << "the first file of the drop";
    // Kept to show below that the second drop uses the same timer again.
    proof::WindowRefreshTimer* timer = canvas.fDragAndDropRefreshTimer.get();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->window(), page.get());

    item.reset(dropOf({other}));
    canvas.Event_DropObject(*item);
    EXPECT_EQ(changes.count(), 1) << "the popup already shows the user's image: only a repaint";
    EXPECT_EQ(page->fUserImageFile, other);
    EXPECT_EQ(canvas.fDragAndDropRefreshTimer.get(), timer);
    // Runs the event loop by hand until the timer stops, for at most 5 s, so a timer that stays
    // active cannot hang the test.
    QElapsedTimer clock;
    clock.start();
    while (timer->isActive() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(world.skippedReports, 1) << "one refresh after the drops, with the device preview's report";

    const QString notes = scratch.filePath("notes.txt");
    QFile(notes).open(QIODevice::WriteOnly);
    item.reset(dropOf({notes}));
    canvas.Event_DropObject(*item);
    EXPECT_EQ(world.beeps, 1);
    EXPECT_EQ(page->fUserImageFile, other) << "a text file is not opened";
}

}  // namespace
}  // namespace zentyr::pages::test
