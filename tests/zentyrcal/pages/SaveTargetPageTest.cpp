// Page 43 and its two panes on the display-matching track: the views, the name filter, the
// default name, the save through the built liblutorix.so (the target file read back with lcms2,
// "otherTarget" with an XML parser), a failed write, and the way on to page 1.
#include "tests/zentyrcal/pages/SaveTargetFixture.h"
#include "zentyrcal/pages/ProfileNameText.h"

#include <lcms2.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

#include <sys/stat.h>

namespace zentyr::pages::test {
namespace {

// Drives the page from typing a name to the finished save and compares three places: the view
// shown, the preference held in memory and the files on disk. The tests come in through page 41,
// so the page's own entry code has run before anything is checked. From there they type into the
// field or save under a given name, then expect either the saved or the unsaved view. The window
// and the globals are shared fixture state, so a test that opens a second time deletes the window
// and resets the globals first.
TEST_F(SaveTarget, FirstEntryWaitsForTheSaveAndBackLeavesNextEnabled)
{
    openFrom41();
    expectUnsavedView();
    EXPECT_EQ(page().ScreenTitle()->text(), "Save Target");
    EXPECT_EQ(field().text(), "UnisyncTarget");
    EXPECT_EQ(window->focusWidget(), &field());
    // OnKillActive is called directly, not by moving on, so the page is still shown while its
    // answer is checked. The state of Next is read straight afterwards because that answer is what
    // sets it.
    EXPECT_TRUE(page().OnKillActive());
    EXPECT_TRUE(next().isEnabled()) << "the pane's answer enables Next";

    // The direct OnKillActive call above ran the leaving step without leaving, so the page is
    // entered again before Help and Back are tried.
    page().OnSetActive();
    page().WP_Help();
    // value(0) gives a default value for an empty list, so a Help call that opened nothing fails
    // the comparison instead of reading out of range.
    EXPECT_EQ(app.helpFiles.value(0), "UnisyncMany-2.htm");
    page().WP_Back();
    EXPECT_EQ(shown(), 41);
    EXPECT_TRUE(next().isEnabled());
}

TEST_F(SaveTarget, LayoutTablesAndHelp)
{
    openFrom41();
    EXPECT_TRUE(tableFaults({"CAL_SaveTarget", "TargetSaveControl", "TargetCreatedControl"}).isEmpty())
        << tableFaults({"CAL_SaveTarget", "TargetSaveControl", "TargetCreatedControl"}).join("; ").toStdString();
    // Places are in page coordinates. Rectangle4 covers rows 170 to 270 and Rectangle3 starts at
    // 269, so the two share two pixel rows. CongratulationsRectangle starts at the same height as
    // Rectangle3 and takes over its upper part after a save.
    const struct {
        const char* name;
        QRect place;
    } rows[] = {
        {"ScreenTitle", {175, 81, 798, 28}},
        {"StaticText2", {182, 135, 790, 24}},
        {"Rectangle3", {172, 269, 800, 351}},
        {"CongratulationsRectangle", {170, 269, 800, 200}},
        {"TargetCreatedControl1", {170, 269, 800, 200}},
        {"Rectangle4", {172, 170, 800, 101}},
        {"TargetSaveControl1", {210, 190, 503, 60}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto* control = page().controls().get<QWidget>(QString::fromLatin1(row.name));
        // ASSERT ends the test here, so a control missing from the table is never passed on as
        // null.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(pagePlace(&page(), control), row.place);
    }
    EXPECT_EQ(fillOf(page().Rectangle3()), 0x3B3B3Bu);
    EXPECT_EQ(fillOf(page().Rectangle4()), 0x3B3B3Bu);
    EXPECT_EQ(fillOf(page().CongratulationsRectangle()), 0x4D4D4Du);
    // These checks use geometry(), which is relative to the control's parent, so the numbers
    // cannot be compared with the page places above.
    EXPECT_EQ(field().geometry(), QRect(20, 18, 298, 22));
    EXPECT_EQ(pane().SaveButton()->geometry(), QRect(340, 18, 126, 22));
    EXPECT_EQ(field().font().pixelSize(), 14);
    EXPECT_EQ(page().TargetCreatedControl1()->m_Path()->geometry(), QRect(132, 53, 650, 58));

    EXPECT_TRUE(
        missingHelpPages("UnisyncMany-2.htm", {"Rectangle3", "Rectangle4", "CongratulationsRectangle"}).isEmpty());
    // The record joins page number and control name, which is why page 43 gives "43:Rectangle4".
    hover(page().Rectangle4());
    EXPECT_TRUE(helpAsked.contains("43:Rectangle4")) << helpAsked.join(", ").toStdString();
}

TEST_F(SaveTarget, TheFieldKeepsOutWhatFileNamesMayNotHold)
{
    openFrom41();
    field().clear();
    app.beeps = 0;
    // The keys arrive one by one: "a" stays, the slash is taken out with one beep, and "b"
    // follows, which leaves "ab" and the caret at 2.
    QTest::keyClicks(&field(), "a/b");
    EXPECT_EQ(field().text(), "ab");
    EXPECT_EQ(app.beeps, 1);
    EXPECT_EQ(field().cursorPosition(), 2);

    // A paste reaches the field as one change. Three slashes and a colon go, leaving "xyzw", and
    // the beeps count the different refused characters, two, not the four removals.
    QApplication::clipboard()->setText("x/y//z:w");
    field().clear();
    app.beeps = 0;
    field().paste();
    EXPECT_EQ(field().text(), "xyzw");
    EXPECT_EQ(app.beeps, 2) << "one for the slashes, one for the colon";

    // A plain line edit would leave the caret at 2 after inserting at 1. The expected 5 is the
    // length of "xqyzw".
    field().setCursorPosition(1);
    QTest::keyClick(&field(), 'q');
    EXPECT_EQ(field().text(), "xqyzw");
    EXPECT_EQ(field().cursorPosition(), 5) << "the caret goes to the end after every change";

    app.beeps = 0;
    QTest::keyClick(&field(), Qt::Key_Tab);
    EXPECT_EQ(field().text(), "xqyzw\t");
    EXPECT_EQ(window->focusWidget(), &field()) << "Tab types into the field";
    EXPECT_EQ(app.beeps, 0);

    // Beeps are again counted per different character: "<a>|" holds three refused ones, so three
    // beeps. A line end is not refused and gives none.
    const struct {
        const char* name;
        QString text;
        int beeps;
    } refused[] = {{"backslash", "a\\b", 1},
                   {"asterisk and question mark", "a*b?", 2},
                   {"quote", "a\"b", 1},
                   {"angle brackets and bar", "<a>|", 3},
                   {"line ends stay", "a\nb", 0}};
    for (const auto& row : refused) {
        SCOPED_TRACE(row.name);
        app.beeps = 0;
        // setText is a change made by the program, so these rows also show that the filter acts on
        // more than typed keys.
        field().setText(row.text);
        EXPECT_EQ(app.beeps, row.beeps);
        // The expected text comes from removeRefused with the page's own list, which ties the
        // field to that helper. Only the beep counts are written out by hand.
        QString expected = row.text;
        removeRefused(expected, kTargetNameRefused);
        EXPECT_EQ(field().text(), expected);
    }
}

TEST_F(SaveTarget, OnlyReturnSavesAndTheKeyNeverReachesTheField)
{
    openFrom41();
    field().setText("Typed");
    // Enter as a keyboard that delivers character code 3 sends it.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::NoModifier, QStringLiteral("\x03"));
    // sendEvent delivers the event before it returns, so the file and the field can be checked at
    // once.
    QApplication::sendEvent(&field(), &enter);
    EXPECT_FALSE(QFile::exists(targetsFolder() + "/Typed.tgt"));
    EXPECT_EQ(field().text(), "Typed");
    QTest::keyClick(&field(), Qt::Key_Return);
    EXPECT_TRUE(QFile::exists(targetsFolder() + "/Typed.tgt"));
    EXPECT_EQ(field().text(), "Typed");
    EXPECT_TRUE(next().isEnabled());
}

TEST_F(SaveTarget, DefaultNameByTranslation)
{
    const struct {
        const char* name;
        QString translation;
        QString expected;
    } rows[] = {
        {"capital extension", "Ziel.TGT", "Ziel"},
        {"small extension", "Ziel.tgt", "Ziel"},
        {"curve extension mixed", "Ziel.Crv", "Ziel"},
        {"refused character", "Ziel/Alle", "ZielAlle"},
        {"too short to lose", ".tgt", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The text is copied out of the row and captured by value, so the callback owns it however
        // long the window keeps the callback.
        const QString translation = row.translation;
        openFrom41(0, [translation](QStringView key) -> std::optional<QString> {
            // Only the default name is replaced. Other keys go on to the normal texts, so the rest
            // of the page is built as usual.
            return key == u"Vosk3_10_Strings.IDS_UnisyncTargetName" ? std::optional<QString>(translation)
                                                                    : texts::textForKey(key);
        });
        EXPECT_EQ(field().text(), row.expected);
        // The default goes only into a field without a name, as the end of this test shows, so
        // each row needs a new page.
        delete window;
        globals.reset();
    }
    // The extension is cut only at the very end of the name; here an X follows it, so nothing is
    // lost.
    EXPECT_EQ(cleanTargetName("A.tgtX"), "A.tgtX");

    openFrom41();
    field().setText("Mine");
    // Back and Next run the entry code again on the same page object, now with a name in the
    // field.
    page().WP_Back();
    wizardPage(41).WP_Next();
    EXPECT_EQ(field().text(), "Mine") << "a field holding a name keeps it";
}

TEST_F(SaveTarget, SaveWritesTheTargetFileAndShowsWhereItWent)
{
    openFrom41();
    // Gamma and white point are set before the save so that the written profile carries values
    // that can be recognised when it is read back.
    plugins::GammaTargetObject target(host, globals->gGamma);
    target.SetTargetGammaExt(2.4);
    target.SetTargetWhitePoint(int32_t(5000));
    const colour::XYZColor white = target.GetTargetWhitePoint();
    QDir(targetsFolder()).removeRecursively();

    saveAs("Studio");
    const QString path = targetsFolder() + "/Studio.tgt";
    ASSERT_TRUE(QFileInfo(path).isFile()) << "the missing folder was made by the save";
    EXPECT_EQ(globals->gNewPrefs->GetValue("otherTarget"), path);
    EXPECT_EQ(storedOtherTarget(), path);
    expectSavedView(path);
    EXPECT_EQ(field().text(), "Studio");

    cmsHPROFILE profile = cmsOpenProfileFromFile(path.toUtf8().constData(), "r");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(cmsGetDeviceClass(profile), cmsSigDisplayClass);
    // The tags read by lcms2 belong to the profile. They must not be freed here, nor used after
    // cmsCloseProfile.
    const auto* stored = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, cmsSigMediaWhitePointTag));
    ASSERT_NE(stored, nullptr);
    // Dividing by the sum compares the colour of the two whites without their brightness: (1, 2,
    // 1) and (2, 4, 2) both give 0.25 and 0.5. The third share follows from the other two.
    const double sum = stored->X + stored->Y + stored->Z, expectedSum = white.X + white.Y + white.Z;
    EXPECT_NEAR(stored->X / sum, white.X / expectedSum, 1e-3);
    EXPECT_NEAR(stored->Y / sum, white.Y / expectedSum, 1e-3);
    const auto* red = static_cast<const cmsToneCurve*>(cmsReadTag(profile, cmsSigRedTRCTag));
    ASSERT_NE(red, nullptr);
    // The second argument is the precision lcms2 demands. A curve too far from a pure power gives
    // -1, so the shape is checked along with the exponent.
    EXPECT_NEAR(cmsEstimateGamma(red, 0.01), 2.4, 0.01);
    cmsCloseProfile(profile);

    // The pane disabled, the same name written again without a question.
    const qint64 before = QFileInfo(path).size();
    // Cutting the file to ten bytes makes the second save visible: the old size comes back only if
    // the file is really written again.
    QFile::resize(path, 10);
    pane().setEnabled(true);
    pane().OnSetActive();
    saveAs("Studio");
    EXPECT_EQ(QFileInfo(path).size(), before);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(SaveTarget, AFailedWriteIsShownOnceAndTheUserCanSaveAgain)
{
    openFrom41();
    // A known earlier value, so that a failed save which touched the preference would show both in
    // memory and in the stored file.
    globals->gNewPrefs->SetValue(QStringLiteral("otherTarget"), QStringLiteral("/kept.tgt"), true);
    // Made read-only; a folder standing at the file's name also stops a user whom permissions
    // do not stop (the tests may run as root).
    const QString path = targetsFolder() + "/Studio.tgt";
    // The folders have to be made before the mode change below, which takes away the right to
    // create anything in the targets folder.
    ASSERT_TRUE(QDir().mkpath(path + "/kept"));
    ASSERT_EQ(chmod(QFile::encodeName(targetsFolder()).constData(), 0555), 0);
    int saves = 0;
    // The counter runs across both attempts: still 0 after the failure, 1 after the save that
    // works.
    QObject::connect(&pane(), &TargetSaveControl::OnSave, [&saves] { ++saves; });
    answerErrors();
    saveAs("Studio");
    // The mode is restored before the first ASSERT, because an early exit would otherwise leave a
    // folder whose contents cannot be removed.
    chmod(QFile::encodeName(targetsFolder()).constData(), 0755);

    // One box, the pane's, in the library's words: the file and the cause.
    const std::vector<ui::DialogRequest> errors = paneErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errorBoxes(), 1u) << "one failure, one box";
    EXPECT_EQ(errors[0].message,
              "Sorry, there was a problem writing the Target file. " + path + " is a folder, not a regular file");
    const QString details = errors[0].details.join('\n');
    EXPECT_TRUE(details.contains("App-SaveTarget ")) << details.toStdString();
    EXPECT_TRUE(details.contains("(0x")) << details.toStdString();
    EXPECT_EQ(errors[0].placement, 6);
    EXPECT_EQ(globals->gNewPrefs->GetValue("otherTarget"), "/kept.tgt");
    EXPECT_EQ(storedOtherTarget(), "/kept.tgt");
    EXPECT_EQ(saves, 0);
    expectUnsavedView();
    EXPECT_FALSE(page().isProfileSaved().value(globals->currentDisplayId(), false));

    ASSERT_TRUE(QDir(path).removeRecursively());
    // The list of shown dialogs keeps growing, so the failure's box is already in it. Only a
    // difference from this count would mean a new one.
    const size_t shownBefore = dialogs.shown().size();
    saveAs("Studio");
    EXPECT_EQ(dialogs.shown().size(), shownBefore);
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(storedOtherTarget(), path);
    expectSavedView(path);
}

TEST_F(SaveTarget, ATargetsFolderThatCannotBeMadeIsReportedAndNothingIsSaved)
{
    openFrom41();
    // A plain file takes the folder's place, so creating anything beneath it fails whatever the
    // user's rights. The inner block closes the file, and so writes it out, before the save.
    QDir(targetsFolder()).removeRecursively();
    {
        QFile blocking(targetsFolder());
        ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
        blocking.write("not a folder");
    }
    const QString before = storedOtherTarget();
    answerErrors(1);
    saveAs("Studio");
    // The blocking file goes before the ASSERT, so an early exit does not leave it behind.
    QFile::remove(targetsFolder());
    const std::vector<ui::DialogRequest> errors = paneErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, "Sorry, there was a problem writing the Target file.");
    // The details give the error number in decimal and then in hex. ENOTDIR is 20 on Linux, so "20
    // (0x" is looked for there.
    EXPECT_TRUE(errors[0].details.join('\n').contains(QString::number(ENOTDIR) + " (0x"))
        << errors[0].details.join('\n').toStdString();
    EXPECT_EQ(storedOtherTarget(), before);
    expectUnsavedView();
}

TEST_F(SaveTarget, ReturningForTheSameDisplayKeepsTheSavedView)
{
    openFrom41();
    saveAs("Both");
    const QString path = targetsFolder() + "/Both.tgt";
    page().WP_Back();
    ASSERT_EQ(shown(), 41);
    wizardPage(41).WP_Next();
    ASSERT_EQ(shown(), CAL_SaveTarget::kNumber);
    expectSavedView(path);
    EXPECT_EQ(field().text(), "Both");
    EXPECT_TRUE(page().OnKillActive());
}

TEST_F(SaveTarget, NextGoesToTheFirstTickedDisplayAndBackFindsItUnsaved)
{
    // Display 1 current here; Next makes the first ticked display (0) current.
    openFrom41(1);
    // The id is read before Next, which changes the current display from index 1 to index 0.
    const uint32_t second = globals->currentDisplayId();
    saveAs("Both");
    EXPECT_TRUE(page().isProfileSaved().value(second));
    page().WP_Next();
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(currentIndex(), 0);
    EXPECT_NE(globals->currentDisplayId(), second);
    EXPECT_TRUE(near(window->geometry().center(), displayCentre(0))) << "the main window moved onto it";

    // Saves are remembered by display id. Display 0 is current now and has no entry, so the
    // unsaved view returns, while the field belongs to the page object and keeps its text.
    wizardPage(1).WP_Back();
    ASSERT_EQ(shown(), CAL_SaveTarget::kNumber);
    expectUnsavedView();
    EXPECT_TRUE(page().CongratulationsRectangle()->isHidden());
    EXPECT_EQ(field().text(), "Both") << "the typed name stays";
    EXPECT_TRUE(page().OnKillActive()) << "True whether saved or not";
}

TEST_F(SaveTarget, ANewPageObjectKnowsNoSavedDisplay)
{
    openFrom41();
    saveAs("Once");
    // Checked first, because an empty map on the new page proves something only if the old page's
    // map was filled.
    ASSERT_FALSE(page().isProfileSaved().isEmpty());
    delete window;
    globals.reset();
    openFrom41();
    EXPECT_TRUE(page().isProfileSaved().isEmpty());
    expectUnsavedView();
}

TEST_F(SaveTarget, CreatedPaneTextFromTheStoredPath)
{
    openFrom41();
    TargetCreatedControl& created = *page().TargetCreatedControl1();
    const struct {
        const char* name;
        QString stored;
        QString shown;
    } rows[] = {
        {"empty", "", "Your target has been saved to \r"},
        {"placeholder in the path", "/home/u/#1 target.tgt", "Your target has been saved to /home/u/#1 target.tgt\r"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        globals->gNewPrefs->SetValue(QStringLiteral("otherTarget"), row.stored, true);
        // Activating twice shows that the sentence is built anew from its template. With "#1"
        // inside the path, filling in the already filled text would change the path itself.
        created.OnSetActive();
        created.OnSetActive();
        EXPECT_EQ(created.m_Path()->text(), row.shown);
    }
    EXPECT_TRUE(page().CongratulationsRectangle()->isHidden()) << "filled on entry, seen only after a save";
}

}  // namespace
}  // namespace zentyr::pages::test
