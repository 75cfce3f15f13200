// The device preview on the displays: the layout by their sizes, the display under the window
// after a drag, the centring and the band at the top, the display profile, the end of a drag.
#include "tests/support/LutDisplayProfile.h"
#include "tests/zentyrcal/proof/PreviewBehaviourFixture.h"
#include "tests/zentyrcal/proof/PreviewProfiles.h"
#include "zentyrcal/proof/canvas/CanvasPictures.h"

#include <QPainter>

#include <QTest>

namespace zentyr::prooftest {
namespace {

// Places the preview window on made-up displays and checks which layout it takes, which display it
// believes it is on, where it is moved to and which display profile it then uses. This helper
// describes one display by its full rectangle and the part left below a reserved band. Tests put
// such displays in screens.list, move the window with place() and start the search through
// DoFindMyScreen(), DoMovedEvent() or a simulated drag. The layout is chosen at opening, the
// display by each later search, so it matters whether the list is set before or after open().
PreviewScreen screen(int x, int y, int w, int h, int reservedTop = 0)
{
    return {QRect(x, y, w, h), QRect(x, y + reservedTop, w, h - reservedTop)};
}

class SoftProofPlacement : public PreviewBehaviour {
protected:
    // A profile file of that name in a folder of its own, holding a shipped working space.
    QString profileFile(const QString& folderName, const QString& name, const char* space)
    {
        QDir(folder.path()).mkpath(folderName);
        const QString file = QDir(folder.filePath(folderName)).filePath(name);
        // QFile::copy does not overwrite: if the file is there already, it stays as it is and the
        // copy fails unnoticed. To put another profile under the same name, remove the file first.
        QFile::copy(shippedSpace(space), file);
        return file;
    }
    // Sets the area inside the window's frame, so a title bar lies above the given y. The size is
    // kept.
    void place(int x, int y) { window->setGeometry(QRect(x, y, window->width(), window->height())); }
    // Opened in the designed layout (1238 x 750), then shown these displays.
    BehaviourPreview& openOn(const QVector<PreviewScreen>& displays)
    {
        // With no display listed the opening takes the designed layout, whatever displays the test
        // needs afterwards. Positions worked out from 1238 x 750 depend on this order.
        screens.list = {};
        BehaviourPreview& w = open();
        screens.list = displays;
        return w;
    }
};

TEST_F(SoftProofPlacement, ChoosesTheLayoutByTheDisplays)
{
    // The order matters: the values index the array of expected sizes in the loop below.
    enum Layout { Designed, Larger, Shorter };
    struct Case {
        const char* name;
        QVector<PreviewScreen> screens;
        Layout layout;
    };
    // Below 800 high the layout is the shorter one; the larger one needs both 1000 in height and
    // 1400 in width. With two displays the smaller measure counts, so heights of 1200 and 900 are
    // taken as 900. A reserved band is subtracted first: 820 less 27 leaves 793, which is under
    // 800.
    const Case cases[] = {
        {"799 high", {screen(0, 0, 1920, 799)}, Shorter},
        {"800 high", {screen(0, 0, 1920, 800)}, Designed},
        {"999 high", {screen(0, 0, 1920, 999)}, Designed},
        {"1000 x 1400", {screen(0, 0, 1400, 1000)}, Larger},
        {"1000 x 1399", {screen(0, 0, 1399, 1000)}, Designed},
        {"1200 and 900 high", {screen(0, 0, 1920, 1200), screen(1920, 0, 1920, 900)}, Designed},
        {"1280 and 1920 wide", {screen(0, 0, 1280, 1024), screen(1280, 0, 1920, 1200)}, Designed},
        {"a reserved band counts", {screen(0, 0, 1920, 820, 27)}, Shorter},
        {"no display", {}, Designed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screens.list = c.screens;
        BehaviourPreview& w = open();
        const QSize expected[] = {{1238, 750}, {1411, 880}, {1238, 692}};
        EXPECT_EQ(w.size(), expected[c.layout]);
    }
}

TEST_F(SoftProofPlacement, TheLayoutsPlaceTheirControls)
{
    struct Case {
        const char* name;
        int screenHeight;
        std::vector<std::pair<const char*, QRect>> rects;
    };
    // SourceButtonFiles belongs below the window's edge in both layouts: at y 940 in a window 880
    // high, and at y 810 in one 692 high.
    const Case cases[] = {
        {"larger",
         1200,
         {{"OurSoftProofCanvas", {551, 131, 840, 630}},
          {"FileListBox", {23, 131, 380, 630}},
          {"ImageName", {551, 99, 840, 27}},
          {"AdvancedSettingsButton", {110, 838, 195, 20}},
          {"CloseButton", {1256, 838, 135, 20}},
          {"SourceButtonFiles", {196, 940, 160, 20}}}},
        {"shorter",
         700,
         {{"OurSoftProofCanvas", {632, 131, 589, 442}},
          {"FileListBox", {23, 131, 456, 442}},
          {"ImageName", {632, 99, 586, 27}},
          {"AdvancedSettingsButton", {148, 650, 195, 20}},
          {"CloseButton", {1083, 650, 135, 20}},
          {"SourceButtonFiles", {196, 810, 160, 20}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screens.list = {screen(0, 0, 1920, c.screenHeight)};
        BehaviourPreview& w = open();
        for (const auto& [name, rect] : c.rects) {
            SCOPED_TRACE(name);
            auto* control = qobject_cast<QWidget*>(w.controls().object(QString::fromLatin1(name)));
            ASSERT_TRUE(control);
            EXPECT_EQ(control->geometry(), rect);
        }
        // The ratio has to follow the canvas as it was laid out, since the two differ slightly:
        // 840 / 630 is 1.3333 and 589 / 442 is 1.3326.
        EXPECT_DOUBLE_EQ(w.OurSoftProofCanvas()->fRatio,
                         w.OurSoftProofCanvas()->width() / static_cast<double>(w.OurSoftProofCanvas()->height()));
        EXPECT_EQ(w.OurSoftProofCanvas()->fOrigWidth, w.OurSoftProofCanvas()->width());
    }
}

TEST_F(SoftProofPlacement, FindsTheDisplayUnderTheWindow)
{
    const PreviewScreen left = screen(0, 0, 1920, 1080), right = screen(1920, 0, 1920, 1080);
    struct Case {
        const char* name;
        QVector<PreviewScreen> screens;
        QPoint to;
        int64_t screen;
        QPoint placed;
    };
    // At x 1500 the 1238 wide window has 420 pixels on the left display and 818 on the right one.
    // It goes to display 1 and is centred there: 1920 + (1920 - 1238) / 2 = 2261 and (1080 - 750)
    // / 2 = 165. A window wholly on a display is not moved, nor is the one with only 200 of its
    // 750 rows on the display above.
    const Case cases[] = {
        {"wholly on display 1", {left, right}, {2000, 100}, 1, {2000, 100}},
        {"straddling to the right", {left, right}, {1500, 100}, 1, {2261, 165}},
        {"partly onto a display above", {left, screen(0, -1080, 1920, 1080)}, {100, -200}, 0, {100, -200}},
        {"wholly on the first again", {left, right}, {300, 200}, 0, {300, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BehaviourPreview& w = openOn(c.screens);
        // Each case starts from a search that settled on display 0, so the next search returns
        // true exactly when the case ends on another display.
        place(100, 100);
        w.DoFindMyScreen(false);
        ASSERT_EQ(w.fMyScreen, 0);
        place(c.to.x(), c.to.y());
        EXPECT_EQ(w.DoFindMyScreen(false), c.screen != 0);
        EXPECT_EQ(w.fMyScreen, c.screen);
        EXPECT_EQ(w.geometry().topLeft(), c.placed);
        EXPECT_EQ(w.fLastScreenLeft, c.screens.at(c.screen).full.x());
        // The position remembered is the one after any centring, 2261 and not 1500 in the
        // straddling case.
        EXPECT_EQ(w.fLastLeft, c.placed.x());
    }
}

TEST_F(SoftProofPlacement, ADisplayGoneAndABandAtTheTop)
{
    BehaviourPreview& w = openOn({screen(0, 0, 1920, 1080), screen(1920, 0, 1920, 1080)});
    place(2000, 100);
    w.DoFindMyScreen(false);
    ASSERT_EQ(w.fMyScreen, 1);
    // The window still stands at x 2000, where no display is left, so it is brought to the
    // remaining one and centred: (1920 - 1238) / 2 = 341.
    screens.list = {screen(0, 0, 1920, 1080)};
    w.DoFindMyScreen(false);
    EXPECT_EQ(w.fMyScreen, 0);
    EXPECT_EQ(w.geometry().topLeft(), QPoint(341, 165));

    // Two displays, the window's display gone and neither test finding one: the first display.
    screens.list = {screen(0, 0, 1920, 1080), screen(0, 1080, 1920, 1080)};
    // Index 5 is past the end of a list of two. At y 900 the window has 180 rows on the first
    // display and 570 on the second, yet the search falls back to the first.
    w.fMyScreen = 5;
    place(100, 900);
    w.DoFindMyScreen(false);
    EXPECT_EQ(w.fMyScreen, 0);

    screens.list = {screen(0, 0, 1920, 1080, 27)};
    w.titleBar = 24;
    // With a title bar of 24 the frame would begin at y -4, under the band of 27. The window is
    // moved down to 27 + 24 + 1 = 52 and keeps its x. At y 60 the frame begins at 36, already
    // below the band.
    place(100, 20);
    w.DoFindMyScreen(false);
    EXPECT_EQ(w.geometry().topLeft(), QPoint(100, 52));
    place(100, 60);  // the frame clear of the band: left alone
    w.DoFindMyScreen(false);
    EXPECT_EQ(w.geometry().y(), 60);
}

TEST_F(SoftProofPlacement, ReloadsTheDisplayProfileWhenItsFileChanges)
{
    struct Case {
        const char* name;
        QString second;     // the profile file name of display 1
        const char* space;  // what it holds
        bool reloaded;
    };
    // Whether to reload is decided by the file name, without regard to letter case. The second
    // case therefore keeps the loaded profile although its file lies in another folder and holds
    // another colour space. A file that cannot be read as a profile leaves the earlier one in use.
    const Case cases[] = {
        {"another name", "wide.icc", "Adobe RGB (1998).icc", true},
        {"the same name in another letter case", "PANEL.ICC", "Adobe RGB (1998).icc", false},
        {"a file that is no profile", "broken.icc", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screens.list = {screen(0, 0, 1920, 1080), screen(1920, 0, 1920, 1080)};
        const QString first = profileFile("one", "panel.icc", "sRGB IEC61966-2.1.icc");
        QString second = QDir(folder.filePath("two")).filePath(c.second);
        if (c.space) {
            // Needed because profileFile() cannot replace a file that is already there.
            QFile::remove(second);
            second = profileFile("two", c.second, c.space);
        } else {
            QDir(folder.path()).mkpath("two");
            QFile broken(second);
            ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
            broken.write("not a profile");
        }
        window.reset();
        SoftProofServices s = world.services();
        s.host = &host;
        s.screens = &screens;
        window = std::make_unique<BehaviourPreview>(QString(), s);
        BehaviourPreview& w = *window;
        w.profileOfScreen = {{0, first}, {1, second}};
        place(100, 100);
        w.DoFindMyScreen(true);
        ASSERT_EQ(w.fLastDisplayProfileFolderItem, base::Folder(first));
        ASSERT_TRUE(w.fDisplayProfileColorSpace.isValid());
        const QString before = w.GetNameFromDesc(w.fDisplayProfile);
        // Cleared after the first search, which loaded a profile, so that a flag set below can
        // only come from the move.
        w.fTransformNormalDirty = w.fTransformSoftproofDirty = false;

        place(2000, 100);
        w.DoMovedEvent();
        EXPECT_EQ(w.fMyScreen, 1);
        // The current file follows the display in all three cases; the last loaded one changes
        // only with a reload, and the two transforms are marked for rebuilding only then.
        EXPECT_EQ(w.fDisplayProfileFolderItem, base::Folder(second));
        EXPECT_EQ(w.fLastDisplayProfileFolderItem, base::Folder(c.reloaded ? second : first));
        EXPECT_EQ(w.fTransformNormalDirty, c.reloaded);
        EXPECT_EQ(w.fTransformSoftproofDirty, c.reloaded);
        // The key puts the display profile's name in the title, which shows the profile really in
        // use: the new one after a reload, otherwise the name noted before the move.
        EXPECT_TRUE(w.Event_KeyDown("d"));
        EXPECT_TRUE(w.windowTitle().contains(c.reloaded ? QStringLiteral("Adobe RGB (1998)") : before))
            << w.windowTitle().toStdString();
        EXPECT_TRUE(w.fDisplayProfileColorSpace.isValid());
    }
}

// The first display taken away under the window: the one left now has the first place in the
// list, and the previews are converted to its profile (the search went by the place and kept the
// profile of the display that had gone).
TEST_F(SoftProofPlacement, TheFirstDisplayTakenAwayGivesTheProfileOfTheOneLeft)
{
    const QString first = profileFile("one", "panel.icc", "sRGB IEC61966-2.1.icc");
    const QString second = profileFile("two", "wide.icc", "Adobe RGB (1998).icc");
    BehaviourPreview& w = openOn({screen(0, 0, 1920, 1080), screen(1920, 0, 1920, 1080)});
    w.profileOfScreen = {{0, first}, {1, second}};
    place(100, 100);
    w.DoFindMyScreen(true);
    ASSERT_EQ(w.fLastDisplayProfileFolderItem, base::Folder(first));
    w.fTransformNormalDirty = w.fTransformSoftproofDirty = false;

    screens.list = {screen(1920, 0, 1920, 1080)};
    // The map goes by place in the list, so the remaining display's profile moves from 1 to 0. The
    // window's display number is 0 before and after, and only the file tells that the display is
    // another one.
    w.profileOfScreen = {{0, second}};
    place(2000, 100);  // where the place keeper brought it
    w.DoMovedEvent();
    EXPECT_EQ(w.fMyScreen, 0);
    EXPECT_EQ(w.fLastDisplayProfileFolderItem, base::Folder(second));
    EXPECT_TRUE(w.fTransformNormalDirty);
    EXPECT_TRUE(w.Event_KeyDown("d"));
    EXPECT_TRUE(w.windowTitle().contains(QStringLiteral("Adobe RGB (1998)"))) << w.windowTitle().toStdString();
}

TEST_F(SoftProofPlacement, ALutBasedDisplayProfileStillGivesTheCanvasItsColourSpace)
{
    QDir(folder.path()).mkpath("lut");
    const QString file = QDir(folder.filePath("lut")).filePath("display.icc");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(zentyr::test::lutDisplayProfile());
    // Closed before the search reads the file, as the bytes may still be in the buffer until then.
    out.close();
    BehaviourPreview& w = openOn({screen(0, 0, 1920, 1080)});
    w.profileOfScreen = {{0, file}};
    place(100, 100);
    w.DoFindMyScreen(true);
    ASSERT_EQ(w.fLastDisplayProfileFolderItem, base::Folder(file));
    ASSERT_TRUE(w.fDisplayProfile);
    ASSERT_TRUE(w.fDisplayProfileColorSpace.isValid());

    // The canvas's last step draws the matched pixels tagged with it.
    QImage shown(4, 2, QImage::Format_RGB32);
    shown.fill(Qt::black);
    std::vector<uint8_t> pixels(4 * 2 * 3, 0);
    // Every third byte is a red value, so all eight pixels are (200, 0, 0). The image starts
    // black, so the red read back can only come from the drawing, and its value must be unchanged.
    for (size_t i = 0; i < pixels.size(); i += 3)
        pixels[i] = 200;
    QPainter g(&shown);
    EXPECT_TRUE(proof::drawPackedRgb(g, pixels, 4, 2, w.fDisplayProfileColorSpace, QRectF(0, 0, 4, 2)));
    g.end();
    EXPECT_EQ(QColor(shown.pixel(1, 1)), QColor(200, 0, 0));
}

TEST_F(SoftProofPlacement, ADragEndsInOneSearchAfterTheRelease)
{
    BehaviourPreview& w = openOn({screen(0, 0, 1920, 1080), screen(1920, 0, 1920, 1080)});
    place(100, 100);
    w.DoFindMyScreen(false);
    // Searches are counted from here, because the one that set the starting display has been
    // counted already.
    const int searches = w.searches;
    world.world.buttonDown = true;
    for (int x : {600, 1100, 1500}) {
        place(x, 100);
        w.Event_Moved();
    }
    // A guarded pointer, as the timer goes away once its work is done. It also shows that the same
    // timer is still waiting after the pause with the button held.
    QPointer<ui::WindowMovedTimer> timer = w.fWindowMovedTimer;
    ASSERT_TRUE(timer);
    QTest::qWait(160);  // the button held: the timer waits on
    EXPECT_EQ(w.searches, searches);
    EXPECT_EQ(w.fWindowMovedTimer, timer);
    world.world.buttonDown = false;
    QTRY_COMPARE_WITH_TIMEOUT(w.searches, searches + 1, 2000);
    EXPECT_FALSE(w.fWindowMovedTimer);
    EXPECT_EQ(w.fMyScreen, 1);
    EXPECT_EQ(w.geometry().topLeft(), QPoint(2261, 165));
    // The search has itself moved the window to the centre of display 1. The further wait shows
    // that this starts no second search and that none is left over from the three moves.
    QTest::qWait(120);
    EXPECT_EQ(w.searches, searches + 1);
}

}  // namespace
}  // namespace zentyr::prooftest
