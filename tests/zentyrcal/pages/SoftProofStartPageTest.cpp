// The soft-proof start page (page 55) in the real main window at level 2: its layout, the
// one-time language adjustments, the main window's Next and Back moved on entry and put back
// on every way out, Next turned into the sample profiles and the device preview, the profile
// installer over the temporary home's profile folder and the link label.
#include "tests/zentyrcal/pages/SoftProofFixture.h"

#include "tests/support/AnotherUser.h"
#include "tests/support/RigTools.h"
#include "tests/support/TestFiles.h"
#include "zentyrcal/app/AppColorSpaces.h"

#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QTest>

#include <cstdio>

#include <unistd.h>

namespace zentyr::pages::test {
namespace {

// Runs the page against doubles: the file chooser answers from a queue, softProof records the
// sample, preview and alert calls, and app records links and help files. openIn builds the main
// window in a language, and reachStart then leaves page 54 for page 55. Page 55's object exists as
// soon as the window does, so some tests call it without going there. Installing copies real files
// into the profile folder, so its results are read from disk. Tests that loop delete the window at
// the end of a round, because the next openIn makes another.
class SoftProofStart : public SoftProofPages {
protected:
    QRect at(const QWidget* control) { return place(&start(), control); }
    QString profileFolder() { return *app::AppColorSpaces::DoGetSystemProfilesFolder(0); }
    // A file of the test's own, outside the profile folder.
    QString makeFile(const QString& name, const QByteArray& bytes = "profile")
    {
        // Writing the same name again replaces the earlier file. The file is closed on return, so
        // its bytes are on disk before the path is used.
        const QString path = QDir(sources.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // The chooser answers with these files (empty: Cancel).
    void choose(const QStringList& files)
    {
        // Several files are given as one typed answer with a line end between the paths. The
        // answer has to be queued before the click or call that opens the chooser.
        dialogs.enqueue(files.isEmpty() ? ui::ScriptedAnswer::pressCancel()
                                        : ui::ScriptedAnswer::press("Continue").typing(files.join('\n')));
    }
    // Lists plain files only, read afresh from disk on each call. A folder that does not exist
    // gives an empty list, which is why the missing-folder row can expect 0.
    QStringList installed() { return QDir(profileFolder()).entryList(QDir::Files); }

    QTemporaryDir sources;
};

TEST_F(SoftProofStart, Layout)
{
    openIn("ENU");
    EXPECT_EQ(start().controls().entries().size(), 17u);
    EXPECT_EQ(start().ScreenTitle()->text(), "SoftProof");
    EXPECT_EQ(start().ScreenTitle()->width(), 400);
    // The blocks overlap slightly: the first covers rows 170 to 319 and the second starts at 319,
    // and the second ends at 470 while the third starts at 469.
    EXPECT_EQ(at(start().HelpRectangle1()), QRect(172, 170, 800, 150));
    EXPECT_EQ(at(start().HelpRectangle2()), QRect(172, 319, 800, 152));
    EXPECT_EQ(at(start().HelpRectangle3()), QRect(172, 469, 800, 152));
    // The retail block is made before the home block.
    int retail = -1, home = -1, i = 0;
    for (const auto& entry : start().controls().entries()) {
        if (entry.name == u"HelpRectangle2")
            retail = i;
        if (entry.name == u"HelpRectangle1")
            home = i;
        ++i;
    }
    // In Qt a sibling made later lies above an earlier one, so the order of making decides which
    // block is seen where the two overlap.
    EXPECT_LT(retail, home);
    // Still hidden because the page has not been entered. The entry test below sees the button
    // shown.
    EXPECT_FALSE(visibleFlag(start().InstallProfilesButton()));
    EXPECT_EQ(at(start().InstallProfilesButton()).topLeft(), QPoint(172, 637));
    EXPECT_EQ(at(start().InstructionsButton()).topLeft(), QPoint(389, 637));
    EXPECT_EQ(textColourOf(start().HomePrinterBody2()), kCustomLinkColor);
    EXPECT_TRUE(start().HomePrinterBody2()->font().underline());
    for (const char* picture : {"RetailPrinter", "HomePrinter", "Tablet"})
        EXPECT_FALSE(pictures.picture(picture).isNull()) << picture;
    EXPECT_TRUE(INF_SoftProofStart::IsEventImplemented(u"OnButtonClick"));

    reachStart();
    // Entering the page may already have asked for help, and the comparison below is with the
    // whole list in order.
    helpAsked.clear();
    for (QWidget* control :
         {static_cast<QWidget*>(start().HelpRectangle1()), static_cast<QWidget*>(start().HelpRectangle2()),
          static_cast<QWidget*>(start().HelpRectangle3()), static_cast<QWidget*>(start().InstallProfilesButton()),
          static_cast<QWidget*>(start().InstructionsButton())}) {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(control, &enter);
    }
    EXPECT_EQ(helpAsked,
              QStringList({"55:HelpRectangle1", "55:HelpRectangle2", "55:HelpRectangle3", "55:InstallProfilesButton",
                           "55:InstructionsButton"}));
}

TEST_F(SoftProofStart, OpenAdjustsTheTextsByLanguageOnce)
{
    // English is the base layout. French, Spanish, Japanese and Russian raise the header by 10 and
    // the body by 14 and make the body 18 taller; French and German shrink the prompt by one.
    // promptPoints is compared with the font's pixel size.
    const struct {
        const char* language;
        int promptPoints, headerTop, bodyTop, bodyHeight;
    } rows[] = {
        {"FRA", 13, 325, 351, 114}, {"DEU", 13, 335, 365, 96}, {"ESP", 14, 325, 351, 114}, {"JPN", 14, 325, 351, 114},
        {"RUS", 14, 325, 351, 114}, {"ENU", 14, 335, 365, 96}, {"ITA", 14, 335, 365, 96},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.language);
        openIn(row.language);
        // If the shift were applied again, the French header would go from 325 to 315.
        // fSoftProofUIUpdated records that the adjustment has been made.
        start().Event_Open();  // a second Open moves nothing
        EXPECT_TRUE(start().fSoftProofUIUpdated);
        EXPECT_EQ(start().SoftProofPrompt()->font().pixelSize(), row.promptPoints);
        EXPECT_EQ(at(start().RetailPrinterHeader()).top(), row.headerTop);
        EXPECT_EQ(at(start().RetailPrinterBody()), QRect(354, row.bodyTop, 596, row.bodyHeight));
        delete window;
    }
}

TEST_F(SoftProofStart, EntryMovesTheButtonsAndEveryExitPutsThemBack)
{
    // Next grows to the left and its right edge stays put: 875 + 100, 855 + 120 and 800 + 175 are
    // all 975. Back makes room by moving left too, by 20 in French and by 70 in Italian, Spanish
    // and Russian.
    const struct {
        const char* language;
        int backBefore, nextLeft, nextWidth, backLeft;
    } rows[] = {
        {"ENU", 761, 875, 100, 761}, {"DEU", 761, 875, 100, 761}, {"FRA", 756, 855, 120, 736},
        {"ITA", 761, 800, 175, 691}, {"ESP", 761, 800, 175, 691}, {"RUS", 761, 800, 175, 691},
    };
    enum Exit { ByBack, ByJump, ByPreview };
    for (const auto& row : rows)
        for (Exit exit : {ByBack, ByJump, ByPreview}) {
            SCOPED_TRACE(QString("%1 exit %2").arg(row.language).arg(int(exit)).toStdString());
            openIn(row.language);
            QPushButton* next = window->NextButton();
            QPushButton* back = window->BackButton();
            // The starting places are asserted first, because the checks after the exit expect
            // exactly these values back.
            ASSERT_EQ(back->x(), row.backBefore);
            ASSERT_EQ(next->geometry().left(), 875);
            // Kept from before the entry, since page 55 replaces the caption and must hand the old
            // one back.
            const QString caption = next->text();
            reachStart();
            EXPECT_EQ(next->text(), "SoftProof");
            EXPECT_EQ(next->x(), row.nextLeft);
            EXPECT_EQ(next->width(), row.nextWidth);
            EXPECT_EQ(back->x(), row.backLeft);
            EXPECT_TRUE(visibleFlag(start().InstallProfilesButton()));
            EXPECT_EQ(start().InstallProfilesButton()->y(), next->y());
            EXPECT_EQ(start().InstructionsButton()->y(), next->y());
            // If the move started from the current place each time, a second entry would put the
            // French Next at 835 instead of 855.
            start().OnSetActive();  // a second entry without an exit moves nothing again
            EXPECT_EQ(next->x(), row.nextLeft);
            EXPECT_EQ(back->x(), row.backLeft);
            switch (exit) {
            case ByBack: start().WP_Back(); break;
            case ByJump: start().MenuItemGoWelcome_Action(); break;
            // The preview double steps back from page 55 when it is called, so this exit happens
            // inside the page's own Next handling.
            case ByPreview: next->click(); break;
            }
            // The exits need not end on the same page, so only having left page 55 is checked
            // here.
            EXPECT_NE(shown(), 55);
            EXPECT_EQ(next->text(), caption);
            EXPECT_EQ(next->x(), 875);
            EXPECT_EQ(next->width(), 100);
            EXPECT_EQ(back->x(), row.backBefore);
            EXPECT_FALSE(start().fNextButtonResized);
            delete window;
        }
}

TEST_F(SoftProofStart, NextOffersTheSamplesThenThePreviewAndNeverMovesOn)
{
    openIn("ENU");
    reachStart();
    window->NextButton()->click();
    // The order counts: the sample profiles are offered before the preview opens.
    EXPECT_EQ(softProof.calls, QStringList({"samples", "preview"}));
    // It is the double's preview that steps back to page 54. Next itself leads to no later page.
    EXPECT_EQ(shown(), 54);
    EXPECT_EQ(window->NextButton()->text(), "Next");

    // cancel is how the page tells the main window that it has dealt with the click itself. For
    // these buttons it must stay false so that the window carries on as usual.
    for (int type : {app::kButtonBack, app::kButtonHelp, app::kButtonAction}) {
        bool cancel = false;
        start().OnButtonClick(cancel, type);
        EXPECT_FALSE(cancel) << type;
    }
    bool cancel = false;
    // Page 54 is showing at this point, so the double's preview would not step back and reachStart
    // below still begins from the right page.
    start().OnButtonClick(cancel, app::kButtonNext);
    EXPECT_TRUE(cancel);

    reachStart();
    window->HelpButton()->click();
    // The Help button opens the page's own help file, while the Instructions button opens a
    // different one.
    EXPECT_EQ(app.helpFiles.last(), "INF_SoftproofStart.htm");
    start().InstructionsButton()->click();
    EXPECT_EQ(app.helpFiles.last(), "HLP_Softproof.htm");
}

TEST_F(SoftProofStart, InstallingProfiles)
{
    // The number of the setup becomes the first part of the file names: SameName is 4, so its file
    // is "4-0.icc". Changing the order of these values changes the names expected in the causes
    // below.
    enum Setup { Plain, OneRemoved, NoneExist, NoFolder, SameName, ChosenFolder, ReadOnly };
    const struct {
        const char* name;
        int files;
        Setup setup;
        const char* message;  // nullptr: none
        QStringList causes;   // a part of each line under the count
        int installedAfter;
    } rows[] = {
        {"cancelled", 0, Plain, nullptr, {}, 0},
        {"one of one", 1, Plain, "Installed 1 profile.", {}, 1},
        {"three of three", 3, Plain, "Installed 3 profiles.", {}, 3},
        {"two of three", 3, OneRemoved, "Installed 2 of 3 profiles.", {"1-1.icc"}, 2},
        {"none copied", 2, NoneExist, "Unable to install any profiles.", {"2-0.icc", "2-1.icc"}, 0},
        {"folder missing", 1, NoFolder, "Unable to install any profiles.", {": the profile folder does not exist"}, 0},
        {"same name kept", 1, SameName, "Unable to install any profiles.",
         {"4-0.icc: a file of that name is there already, and is kept"}, 1},
        {"a folder chosen by mistake", 1, ChosenFolder, "Unable to install any profiles.", {"5-0.icc"}, 0},
        {"read-only folder", 2, ReadOnly, "Unable to install any profiles.", {"6-0.icc", "6-1.icc"}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        openIn("ENU");
        // The double outlives the windows, so alerts of the row before would otherwise be counted
        // here.
        softProof.alerts.clear();
        const QString folder = profileFolder();
        // Removes what the row before installed. With NoFolder the folder then stays missing,
        // which is the case under test.
        QDir(folder).removeRecursively();
        if (row.setup != NoFolder) {
            ASSERT_TRUE(QDir().mkpath(folder));
        }
        QStringList files;
        for (int i = 0; i < row.files; ++i)
            files << makeFile(QString("%1-%2.icc").arg(row.setup).arg(i));
        // The file is made and then removed, so the chooser hands over a path that no longer leads
        // anywhere. The other two are still installed, which gives "2 of 3".
        if (row.setup == OneRemoved)
            QFile::remove(files[1]);
        if (row.setup == NoneExist)
            for (const QString& file : files)
                QFile::remove(file);
        if (row.setup == ChosenFolder) {
            QFile::remove(files[0]);
            ASSERT_TRUE(QDir().mkpath(files[0]));
        }
        if (row.setup == SameName) {
            // A different content under the same name, so that the check at the end of the row can
            // tell a kept file from an overwritten one.
            QFile mine(QDir(folder).filePath(QFileInfo(files[0]).fileName()));
            ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
            mine.write("the user's own");
        }
        // As root, whom no mode holds back, the install is made as another user, who may read
        // the chosen files.
        std::optional<zentyr::test::ReadOnlyFolder> readOnly;
        if (row.setup == ReadOnly) {
            if (zentyr::test::canActAsAnotherUser())
                zentyr::test::letAnotherUserReach(QFileInfo(files[0]).path());
            readOnly.emplace(folder);
            ASSERT_TRUE(readOnly->ok());
        }
        choose(files);
        start().InstallProfilesButton()->click();
        // The folder becomes writable again before any ASSERT can leave the test and before the
        // next row clears it.
        readOnly.reset();

        ASSERT_EQ(softProof.alerts.size(), row.message ? 1 : 0);
        if (row.message) {
            const QStringList lines = softProof.alerts.front().split('\n');
            EXPECT_EQ(lines.front(), row.message);
            // One line for the message and one for each cause. The count is asserted first so that
            // the indexing below stays inside the list.
            ASSERT_EQ(lines.size(), row.causes.size() + 1) << softProof.alerts.front().toStdString();
            for (qsizetype i = 0; i < row.causes.size(); ++i)
                EXPECT_TRUE(lines[i + 1].contains(row.causes[i])) << lines[i + 1].toStdString();
            // The three digits are withDontShowAgain, showCancel and keepPlacement in that order,
            // so only keepPlacement is set.
            EXPECT_EQ(softProof.alertFlags.last(), "001");
        }
        EXPECT_EQ(installed().size(), row.installedAfter);
        // Installing must not create the missing folder on the side.
        if (row.setup == NoFolder) {
            EXPECT_FALSE(QFileInfo::exists(folder));
        }
        if (row.setup == SameName) {
            QFile mine(QDir(folder).filePath(QFileInfo(files[0]).fileName()));
            ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
            EXPECT_EQ(mine.readAll(), "the user's own");
        }
        delete window;
    }
}

TEST_F(SoftProofStart, TheChooserIsAskedForProfilesSeveralAtATime)
{
    openIn("ENU");
    // An empty list queues Cancel, so the request can be examined without anything being
    // installed, and no alert may follow.
    choose({});
    start().DoInstallProfiles();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const ui::DialogRequest& asked = dialogs.shown().front();
    EXPECT_EQ(asked.title, "Select one or more profile(s) to install:");
    EXPECT_EQ(asked.buttons, QStringList({"Cancel", "Continue"}));
    ASSERT_EQ(dialogs.openRequests.size(), 1u);
    const ui::OpenFileRequest& request = dialogs.openRequests.front();
    EXPECT_EQ(request.kind, 0);
    EXPECT_TRUE(request.multipleSelection);
    EXPECT_FALSE(request.showHiddenFiles);
    EXPECT_FALSE(request.allowFolderSelection);
    EXPECT_TRUE(request.directory.isEmpty());
    EXPECT_TRUE(softProof.alerts.isEmpty());
}

TEST_F(SoftProofStart, LinkLabel)
{
    openIn("ENU");
    QLabel* link = start().HomePrinterBody2();
    // The second colour shows that leaving restores whatever colour was there on entry. A fixed
    // return to the link colour would pass the first round only.
    for (uint32_t before : {kCustomLinkColor, 0x123456u}) {
        setTextColour(link, before);
        QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
        QApplication::sendEvent(link, &enter);
        EXPECT_EQ(textColourOf(link), 0xFFFFFFu);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(link, &leave);
        EXPECT_EQ(textColourOf(link), before);
    }

    const struct {
        const char* setting;  // nullptr: the default
        bool opens;
    } rows[] = {{nullptr, true},
                {"https://printing.example/profiles", true},
                {"javascript:alert(1)", false},
                {"file:///etc/passwd", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.setting ? row.setting : "default");
        app.links.clear();
        if (row.setting)
            prefs->SetValue(INF_SoftProofStart::kPrinterProfilingUrl, QString::fromLatin1(row.setting), true);
        QTest::mousePress(link, Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_EQ(app.links.size(), row.opens ? 1 : 0);
        if (row.opens) {
            // Without a setting there is no address to compare with, so this line compares the
            // value with itself and the https check below does the work.
            EXPECT_EQ(app.links.value(0), row.setting ? QString(row.setting) : app.links.value(0));
            EXPECT_TRUE(app.links.value(0).startsWith("https://"));
        }
    }
}

// A folder whose filesystem is full says so, by the system's own words, and keeps no part of a
// copy.
TEST_F(SoftProofStart, InstallingIntoAFullFolderSaysWhy)
{
    openIn("ENU");
    softProof.alerts.clear();
    const QString folder = profileFolder();
    const QStringList files{makeFile("Wide.icc", QByteArray(64 * 1024, 'p'))};
    // Queued before the run starts, so the answer is already there when the button is clicked
    // inside it.
    choose(files);
    // The work inside judges itself and hands back a single bool, which comes out as Passed. What
    // was said instead is printed to stderr, because the outer test sees only the result.
    const zentyr::test::FullFolderRun run = zentyr::test::inChildOnFullFolder(folder, [&] {
        start().InstallProfilesButton()->click();
        const QString expected = "Unable to install any profiles.\n" + QDir(folder).filePath("Wide.icc") +
            ": No space left on device";
        const bool said = softProof.alerts == QStringList{expected};
        if (!said)
            std::fprintf(stderr, "said: %s\n", qPrintable(softProof.alerts.join(" | ")));
        return said && QDir(folder).entryList(QDir::Files).isEmpty();
    });
    // A machine that cannot mount such a filesystem skips the test. Where the rig is required the
    // same condition is a failure, so the check cannot drop out unnoticed.
    if (run == zentyr::test::FullFolderRun::Unavailable) {
        if (zentyr::test::rigRequired())
            FAIL() << "no full filesystem of the test's own could be mounted [ZENTYR_REQUIRE_RIG]";
        GTEST_SKIP() << "no full filesystem of the test's own could be mounted";
    }
    EXPECT_EQ(run, zentyr::test::FullFolderRun::Passed);
    delete window;
}

TEST(SoftProofInstallMessage, CountsByTheTexts)
{
    // "#" stands for the number installed and "@" for the number chosen. None installed gives the
    // first text whatever was chosen, one of one has its own wording, 12 of 12 uses the third, and
    // 1 of 2 falls to the last.
    const InstallTexts texts{"none", "one", "all #", "# of @"};
    EXPECT_EQ(installedMessage(texts, 0, 3), "none");
    EXPECT_EQ(installedMessage(texts, 1, 1), "one");
    EXPECT_EQ(installedMessage(texts, 12, 12), "all 12");
    EXPECT_EQ(installedMessage(texts, 1, 2), "1 of 2");
}

}  // namespace
}  // namespace zentyr::pages::test
