// The expert console over the program's own world: the application object over the real
// libraries, the popup module with the application's target and curve folders in the test
// home, the display tuning of a profile tuned as the tuning page does, the correction switch
// on the simulated display's video LUT and the real display chooser on two simulated displays.
#include "tests/zentyrcal/pages/ExpertConsoleFixture.h"
#include "tests/zentyrcal/pagekit/TargetFileWriter.h"
#include "tests/zentyrcal/tools/InformationDoubles.h"
#include "tests/zentyrcal/pagekit/TuneFixture.h"

#include "common/base/WholeFile.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/AppGamma.h"
#include "zentyrcal/app/AppTargetFiles.h"
#include "zentyrcal/app/HostExpertConsoleWorld.h"

#include <QAction>

#include <lcms2.h>

namespace zentyr::pages::test {
namespace {

// Puts the application's own world behind the console in place of the recording double. Its start
// builds the application from the simulated displays and device, then hands the resulting world to
// the fixture; the page picks that world up when openExpert creates it, so start must come first.
class ExpertConsoleHost : public ExpertConsole {
protected:
    void start(int count, int mode = 2)
    {
        ExpertConsole::start(count, mode);
        // The base start names each display's target after a file "A.tgt" that does not exist here
        // yet. "Untitled" keeps the page from looking for it on entry.
        for (int i = 0; i < count; ++i)
            object(i).SetTargetName("Untitled");
        gamma = std::make_unique<app::HostAppGamma>(*globals, host);
        library = std::make_unique<app::HostTargetFileLibrary>(*globals, host);
        // The environment carries pointers to objects owned by this fixture and its base, so these
        // have to exist before the application is built and stay alive as long as it does.
        app::AppEnvironment environment{*globals, dialogs, rig.clock()};
        environment.gamma = gamma.get();
        environment.displays = &rig.displays();
        environment.targetFiles = library.get();
        environment.colorDevice = &rig.colorDevice();
        environment.dialogContext = &worldUi.context;
        // The same folder that programTargets() fills, which is how the files written there reach
        // the application's list.
        environment.applicationDir = QDir::home().filePath("program");
        application = std::make_unique<app::App>(environment);
        // Both settings are made before module() is called for the world below, so that the popup
        // module works on the application's files.
        filePopups = applicationFilePopups(*application);
        realPopups = true;
        hostWorld = std::make_unique<HostExpertConsoleWorld>(*application, module());
        // Must be set before the page is created: the page receives this pointer in its
        // constructor, and a later change would not reach it.
        pageWorld = hostWorld.get();
        // The correction switch ticks these two menu items, and the tests read their state back
        // from the members.
        globals->MenuItemCalibrationOn = &calibrationOn;
        globals->MenuItemCalibrationOff = &calibrationOff;
    }

    // Creates the folder on demand, so asking for a path is enough to make it exist. The check is
    // an EXPECT because GoogleTest's ASSERT cannot be used in a function that returns a value.
    static QString folderOf(const QString& parent, const QString& child)
    {
        const QString folder = QDir(parent).filePath(child);
        EXPECT_TRUE(QDir().mkpath(folder));
        return folder;
    }
    static QString programTargets() { return folderOf(QDir::home().filePath("program"), "Targets"); }
    static QString userTargets()
    {
        return folderOf(store::PreferencesUtils::GetFolderItemForPreferencesFolder("Orvanta", "ZentyrCal").value(),
                        "Targets");
    }
    // A profile made by lcms2 alone, without the target data this program's library writes, to
    // stand for a file from elsewhere.
    static void writePlainProfile(const QString& path)
    {
        cmsHPROFILE profile = cmsCreate_sRGBProfile();
        ASSERT_TRUE(cmsSaveProfileToFile(profile, QFile::encodeName(path).constData()));
        cmsCloseProfile(profile);
    }
    // "A.tgt" written by the library from a gamma 1.8 target beside the program, the plain
    // profiles "B.icc" and "c.icm" and a text file in the user's folder.
    void writeTargetFiles()
    {
        // The file has to hold 1.8 while the display goes back to its former gamma. A test that
        // later finds 1.8 on the display then knows it was read from the file.
        const double kept = current().GetTargetGamma();
        current().SetTargetGamma(1.8);
        writeWithLibrary(host, globals->gGamma, kSaveTargetFile, programTargets() + "/A.tgt");
        current().SetTargetGamma(kept);
        writePlainProfile(userTargets() + "/B.icc");
        writePlainProfile(userTargets() + "/c.icm");
        QFile text(userTargets() + "/x.txt");
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("not a target");
        current().SetTargetName("Untitled");  // the library names the display's target after the file
    }
    void choose(QComboBox& popup, const QString& row)
    {
        // Matches the beginning, since a row can carry more than the tests spell out: "5000K"
        // finds a row that starts so. The first match wins, so the text given must be specific
        // enough.
        const int index = popup.findText(row, Qt::MatchStartsWith);
        ASSERT_GE(index, 0) << row.toStdString() << " in " << rows(&popup).join(", ").toStdString();
        // A combo box signals a change only when the index differs. Choosing the row that is
        // already selected therefore does nothing on the page.
        popup.setCurrentIndex(index);
    }
    // What the popup module selects for the display as it now is.
    QString moduleRow(void (TargetPopupOperations::*setup)(QComboBox&),
                      void (TargetPopupOperations::*select)(QComboBox&))
    {
        // A fresh popup filled and selected by the module gives the expected text without copying
        // the module's rows into the tests. Setup has to come first, as there is nothing to select
        // in an empty popup.
        QComboBox fresh;
        (module().*setup)(fresh);
        (module().*select)(fresh);
        return fresh.currentText();
    }
    // The target, gamma and white-point controls show the display's target.
    void expectControlsShowTheDisplay()
    {
        EXPECT_EQ(expert().WhitepointPopup()->currentText(),
                  moduleRow(&TargetPopupOperations::WhitePointPopup_Setup,
                            &TargetPopupOperations::WhitePointPopup_SetToCurrentTarget));
        // A target gamma of -1 means the target is no plain power curve. The page then checks the
        // other button, and the gamma popup is not compared because it has no gamma to show.
        const bool gammaMode = current().GetTargetGamma() != -1;
        EXPECT_EQ(expert().GammaButton()->isChecked(), gammaMode);
        EXPECT_EQ(expert().NonGammaButton()->isChecked(), !gammaMode);
        if (gammaMode) {
            EXPECT_EQ(expert().GammaPopup()->currentText(),
                      moduleRow(&TargetPopupOperations::GammaPopup_Setup,
                                &TargetPopupOperations::GammaPopup_SetToCurrentTarget));
        }
        EXPECT_EQ(expert().TargetPopup()->currentText(), current().GetTargetName());
        // Luminance mode 1 is the measured one; any other mode must leave the button off.
        EXPECT_EQ(expert().MeasuredButton()->isChecked(), current().mLuminanceMode() == 1);
    }
    // The argument is an index into the whole list of dialogs, questions included, not a count of
    // errors. A test takes the list's size before a step and passes it here to see that step's
    // errors alone.
    QStringList errors(size_t first = 0) const
    {
        QStringList shown;
        for (size_t i = first; i < dialogs.shown().size(); ++i)
            if (dialogs.shown()[i].kind == ui::DialogKind::Error)
                shown << dialogs.shown()[i].message;
        return shown;
    }
    // Queues the answers before the step that may need them. More can be queued than get used,
    // which suits tests where the number of boxes is not the point.
    void answerErrors(int count = 3)
    {
        for (int i = 0; i < count; ++i)
            dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    }

    // Members are destroyed in reverse order, so the world goes first, then the application, then
    // the library and gamma objects the application points to. Moving the application above them
    // would leave it with dangling pointers at the end.
    std::unique_ptr<app::HostAppGamma> gamma;
    std::unique_ptr<app::HostTargetFileLibrary> library;
    std::unique_ptr<app::App> application;
    std::unique_ptr<HostExpertConsoleWorld> hostWorld;
    QAction calibrationOn, calibrationOff;
};

TEST_F(ExpertConsoleHost, TargetRowsFromBothFoldersSortedOtherFilesLeftOut)
{
    start(1);
    writeTargetFiles();
    openExpert();
    const QStringList shown = rows(expert().TargetPopup());
    // "A" lies in the program's folder, "B" and "c" in the user's, so the order shows one merged
    // list instead of one folder after the other. Further rows may follow, hence only the first
    // three are compared.
    EXPECT_EQ(shown.mid(0, 3), (QStringList{"A", "B", "c"})) << shown.join(", ").toStdString();
    EXPECT_FALSE(shown.contains("x"));
    EXPECT_FALSE(shown.contains("x.txt"));

    choose(*expert().TargetPopup(), "A");
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    // The display was put back to its own gamma after the file was written, so 1.8 proves the file
    // was read.
    EXPECT_NEAR(current().GetTargetGamma(), 1.8, 0.01);
    expectControlsShowTheDisplay();
}

TEST_F(ExpertConsoleHost, ATruncatedTargetFileIsReportedAndTheControlsShowTheDisplay)
{
    start(1);
    writeTargetFiles();
    {
        // The inner block closes the file before the page opens, so the shortened length is on
        // disk by then. Cut to a third, it still has its name and is still listed, and the fault
        // appears on reading.
        QFile file(programTargets() + "/A.tgt");
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(file.size() / 3));
    }
    openExpert();
    answerErrors();
    choose(*expert().TargetPopup(), "A");
    // Looks for the message among the errors instead of counting boxes, since up to three answers
    // are ready.
    EXPECT_TRUE(errors().contains("Sorry, there was a problem reading the Target file."))
        << errors().join(" | ").toStdString();
    // Whatever target the failed read left on the display, the controls must agree with it, not
    // with the row that was picked.
    expectControlsShowTheDisplay();
}

TEST_F(ExpertConsoleHost, AForeignProfileIsTakenAsATarget)
{
    start(1);
    writeTargetFiles();
    openExpert();
    choose(*expert().TargetPopup(), "B");
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    // A profile's name keeps its extension, so it comes back as an extra row.
    EXPECT_EQ(current().GetTargetName(), "B.icc");
    // The three listed files come first; behind them a separator and the name that matches none of
    // their rows. The file row is "B", the target's name "B.icc".
    EXPECT_EQ(rows(expert().TargetPopup()).mid(3), (QStringList{"-", "B.icc"}));
    // lcms2's sRGB curve is a parametric curve with a linear foot, no power law: the target is
    // that curve, and its white the profile's own D65, not the PCS's D50.
    EXPECT_EQ(current().GetTargetGamma(), -1);
    const auto white = current().GetTargetWhitePoint();
    // x = X / (X + Y + Z). D65 lies at 0.3127 and D50 at about 0.3457, so a tolerance of 0.002
    // tells the two apart clearly.
    EXPECT_NEAR(white.X / (white.X + white.Y + white.Z), 0.3127, 2e-3);
    expectControlsShowTheDisplay();
}

// Entering reads the display's target again from its file. A target known by name alone (a
// new display's default, or the name a profile carries) has no file to read.
TEST_F(ExpertConsoleHost, EnteringReadsTheTargetAgainFromItsFileAndNoFileForANameAlone)
{
    start(1);
    writeTargetFiles();
    // Answers are queued although no error is expected, so that an unwanted box is closed and then
    // reported by the check on the errors.
    answerErrors();
    current().SetTargetName("2.2-6500");
    openExpert();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_EQ(current().GetTargetName(), "2.2-6500");
    // The gamma is still the display's own 2.2; reading "A.tgt" by mistake would have made it 1.8.
    EXPECT_NEAR(current().GetTargetGamma(), 2.2, 0.01);
    expectControlsShowTheDisplay();

    // The name of a listed file: its row is chosen and the file read again.
    current().SetTargetName("A");
    // Taken just before entering again, so the next check covers that entry alone.
    const size_t shown = dialogs.shown().size();
    expert().OnSetActive();
    EXPECT_TRUE(errors(shown).isEmpty()) << errors(shown).join(" | ").toStdString();
    EXPECT_NEAR(current().GetTargetGamma(), 1.8, 0.01);
    expectControlsShowTheDisplay();
}

// Writes a target through the page, then reads the file back by two routes: lcms2, which knows
// nothing of this program, and the library on a second display that did not hold these values.
TEST_F(ExpertConsoleHost, SavingWritesTheDisplaysTargetReadBackByLcmsAndTheLibrary)
{
    start(2);
    current().SetTargetGamma(1.8);
    // Measured mode comes before the page opens, so that the white luminance field is in use when
    // 150 is typed into it.
    current().setLuminanceMode(1);
    openExpert();
    type(*expert().WhiteLumVal(), "150");

    const QString path = userTargets() + "/MyTarget.tgt";
    // Answers the save dialog as if the user had typed this path and pressed the default button.
    // It has to be queued before the click that opens the dialog.
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault().typing(path));
    expert().SaveTargetButton()->click();
    ASSERT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_EQ(current().GetTargetName(), "MyTarget");
    const QStringList shown = rows(expert().TargetPopup());
    // Saving adds the new name to the list; neither the name nor the separator may appear twice.
    EXPECT_EQ(shown.count("-"), 1) << shown.join(", ").toStdString();
    EXPECT_EQ(shown.count("MyTarget"), 1) << shown.join(", ").toStdString();
    EXPECT_EQ(expert().TargetPopup()->currentText(), "MyTarget");

    cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
    ASSERT_TRUE(profile);
    for (const cmsTagSignature channel : {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag}) {
        const auto* curve = static_cast<const cmsToneCurve*>(cmsReadTag(profile, channel));
        ASSERT_TRUE(curve);
        // cmsEstimateGamma returns -1 when the curve strays too far from a power law, so this also
        // fails for a curve of the wrong shape, not just the wrong exponent.
        EXPECT_NEAR(cmsEstimateGamma(curve, 0.01), 1.8, 0.01);
    }
    const auto* white = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, cmsSigMediaWhitePointTag));
    ASSERT_TRUE(white);
    const plugins::IGammaTarget::XYZ targetWhite = current().GetTargetWhitePoint();
    // Ratios to Y compare the colour of the two whites without regard to their scale, so the
    // luminance of 150 plays no part here.
    EXPECT_NEAR(white->X / white->Y, targetWhite.X / targetWhite.Y, 1e-3);
    EXPECT_NEAR(white->Z / white->Y, targetWhite.Z / targetWhite.Y, 1e-3);
    // The curves and the white read above belong to the profile and are gone after this. What the
    // second half needs, the display's own white, is a copy.
    cmsCloseProfile(profile);

    // The library's reader on the other display.
    world.makeDisplayCurrent(1);
    application->OpenTargetFile(path);
    ASSERT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_NEAR(object(1).GetTargetGamma(), 1.8, 0.01);
    // The luminance typed into the page travels in the file too, not only the curves and the
    // white.
    EXPECT_DOUBLE_EQ(object(1).GetTargetWhiteLuminance(), 150);
    const plugins::IGammaTarget::XYZ readWhite = object(1).GetTargetWhitePoint();
    EXPECT_NEAR(readWhite.X / readWhite.Y, targetWhite.X / targetWhite.Y, 1e-3);
    EXPECT_EQ(object(1).GetTargetName(), "MyTarget");
}

TEST_F(ExpertConsoleHost, ACancelledSaveOnlyReselectsTheTarget)
{
    start(1);
    writeTargetFiles();
    openExpert();
    choose(*expert().TargetPopup(), "A");
    const QStringList before = rows(expert().TargetPopup());
    // While the popup is hidden a change of its index is not taken as a choice. That leaves the
    // popup on "B" with the display still on "A", so the reselection has something to correct.
    expert().TargetPopup()->hide();
    expert().TargetPopup()->setCurrentIndex(1);  // away from the display's row, as no choice
    expert().TargetPopup()->show();
    dialogs.enqueue(ui::ScriptedAnswer::pressCancel());
    expert().SaveTargetButton()->click();
    EXPECT_EQ(dialogs.shown().back().kind, ui::DialogKind::SaveFile);
    EXPECT_EQ(current().GetTargetName(), "A");
    EXPECT_EQ(expert().TargetPopup()->currentText(), "A") << "reselected";
    EXPECT_EQ(rows(expert().TargetPopup()), before);
    // The user's folder holds just what writeTargetFiles put there: cancelling created no file.
    EXPECT_EQ(QDir(userTargets()).entryList(QDir::Files), (QStringList{"B.icc", "c.icm", "x.txt"}));
}

TEST_F(ExpertConsoleHost, ATargetThatCannotBeWrittenIsReported)
{
    start(1);
    openExpert();
    // A folder at the file's name: no write succeeds there, as root neither.
    const QString path = userTargets() + "/Blocked.tgt";
    ASSERT_TRUE(QDir().mkpath(path));
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault().typing(path));
    answerErrors();
    expert().SaveTargetButton()->click();
    ASSERT_EQ(errors().size(), 1) << "one failure, one box: " << errors().join(" | ").toStdString();
    EXPECT_EQ(errors()[0],
              "Sorry, there was a problem writing the Target file. " + path + " is a folder, not a regular file");
    // A failed save must not rename the display's target, and the popup has to stay with the name
    // the display still has.
    EXPECT_NE(current().GetTargetName(), "Blocked");
    EXPECT_EQ(expert().TargetPopup()->currentText(), current().GetTargetName());
}

TEST_F(ExpertConsoleHost, AWhitePointChangeKeepsAGammaNameOnly)
{
    start(1);
    // Set before the files are written, so both hold 6500 K and picking either brings the display
    // back to that white.
    setTargetKelvin(6500);
    for (const char* name : {"Gamma 2.2", "Studio"})
        writeWithLibrary(host, globals->gGamma, kSaveTargetFile, userTargets() + "/" + name + ".tgt");
    // Writing a file names the display's target after it. Without this reset the page would open
    // on "Studio".
    current().SetTargetName("Untitled");
    openExpert();
    for (const auto& [name, after] : {std::pair{"Gamma 2.2", "Gamma 2.2"}, std::pair{"Studio", "Untitled"}}) {
        SCOPED_TRACE(name);
        choose(*expert().TargetPopup(), name);
        ASSERT_EQ(current().GetTargetName(), name);
        // Picks the white the display does not have, since choosing the selected row would signal
        // nothing. Each file brings 6500 K, so the pick is 5000K; "Gamma 2.2" survives it while
        // "Studio" becomes "Untitled".
        choose(*expert().WhitepointPopup(), current().GetTargetKelvin() == 5000 ? "6500K" : "5000K");
        EXPECT_EQ(current().GetTargetName(), after);
        EXPECT_EQ(expert().TargetPopup()->currentText(), after);
    }
}

// Adds a saved and tuned display profile. While it is tuned the profile has the tag QV01 and its
// vcgt differs from QV00; once the tuning is removed QV01 is gone and vcgt equals QV00 again.
class ExpertConsoleTuning : public ExpertConsoleHost {
protected:
    // Has to run before the page opens, because the page reads the state of the tuning when it is
    // entered. The profile is saved first, as the tuning works on it.
    void tune()
    {
        path = saveDisplayProfile(host, globals->gGamma, dialogs, rig.colorDevice(), current().GetMonitorHandle(),
                                  "Studio.icc");
        untuned = tuneDisplayProfile(rig.displays(), rig.colorDevice(), current());
        ASSERT_TRUE(zentyr::test::lcmsHasTag(path, "QV01"));
        // If the tuning changed nothing, the comparison in expectUntuned would hold without any
        // reset, so this difference is required up front.
        ASSERT_NE(zentyr::test::lcmsRawTag(path, "vcgt"), zentyr::test::lcmsRawTag(path, "QV00"));
    }
    // Checks the file and the page together: the tuning must still be in the profile and the page
    // must still say so.
    void expectTuned()
    {
        EXPECT_TRUE(zentyr::test::lcmsHasTag(path, "QV01"));
        EXPECT_FALSE(expert().ZentyrTuneText()->isHidden());
    }
    // Looks at the file alone, so it can also be used after the page has been left.
    void expectUntuned()
    {
        EXPECT_FALSE(zentyr::test::lcmsHasTag(path, "QV01"));
        EXPECT_EQ(zentyr::test::lcmsRawTag(path, "vcgt"), zentyr::test::lcmsRawTag(path, "QV00"));
    }

    // Read from the simulated display at each call, so it gives the tables in effect now and not
    // those stored in the profile.
    display::TransferTables held() { return rig.displays().transferTables(current().GetMonitorHandle()).value(); }

    QString path;
    display::TransferTables untuned;  // the LUT before the tuning
    const QString kLeaveQuestion = "You have chosen to turn off ZentyrTune Adjustments. This will reset ZentyrTune "
                                   "and cannot be undone. Do you wish to continue?";
};

TEST_F(ExpertConsoleTuning, TheBoxFollowsTheProfile)
{
    start(1);
    path = saveDisplayProfile(host, globals->gGamma, dialogs, rig.colorDevice(), current().GetMonitorHandle(),
                              "Studio.icc");
    openExpert();
    EXPECT_FALSE(expert().ZentyrTuneBox()->isChecked());
    EXPECT_FALSE(expert().ZentyrTuneBox()->isEnabled());
    EXPECT_TRUE(expert().ZentyrTuneText()->isHidden());

    // The tuning happens while the page is open and is not noticed by itself; going to page 24
    // again makes the page read the profile.
    tuneDisplayProfile(rig.displays(), rig.colorDevice(), current());
    go(24);
    EXPECT_TRUE(expert().ZentyrTuneBox()->isChecked());
    EXPECT_TRUE(expert().ZentyrTuneBox()->isEnabled());
    expectTuned();
}

// Tries to leave three times: refused at the question, stopped by a failed write, then carried
// out. The dialog counts run from one to three to four, since the failed attempt shows both the
// question and an error.
TEST_F(ExpertConsoleTuning, LeavingWithTheBoxUncheckedAsksThenResets)
{
    start(1);
    tune();
    openExpert();
    const size_t before = dialogs.shown().size();
    // Unchecking asks nothing and resets nothing yet. The count after Next is just one higher, so
    // the single question belongs to leaving.
    expert().ZentyrTuneBox()->setChecked(false);

    dialogs.enqueue(ui::ScriptedAnswer::press("No"));
    next();
    EXPECT_EQ(shown(), 24);
    ASSERT_EQ(dialogs.shown().size(), before + 1);
    EXPECT_EQ(dialogs.shown().back().message, kLeaveQuestion);
    expectTuned();

    // The profile cannot be written: the error, and the page stays tuned.
    dialogs.enqueue(ui::ScriptedAnswer::press("Yes"));
    answerErrors(1);
    {
        // Makes writes fail until the end of this block, so it covers the one Next and the last
        // attempt can write again.
        base::ScopedWriteFailure failing;
        next();
    }
    EXPECT_EQ(shown(), 24);
    ASSERT_EQ(dialogs.shown().size(), before + 3);
    EXPECT_EQ(dialogs.shown().back().kind, ui::DialogKind::Error);
    expectTuned();

    dialogs.enqueue(ui::ScriptedAnswer::press("Yes"));
    next();
    // Leaving succeeds only on this attempt, and the question was asked once more: an earlier Yes
    // whose write failed is not remembered.
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(dialogs.shown().size(), before + 4);
    expectUntuned();
}

// Here the question comes at once, when the popup changes, not on leaving. Unless the tuning is
// removed, the white point and the popup's row must go back to 6500 K.
TEST_F(ExpertConsoleTuning, APopupChangeOnATunedDisplayAsksFirst)
{
    start(1);
    // Fixed before the tuning so that 5000K is a real change of row and the display has a known
    // value to return to.
    setTargetKelvin(6500);
    tune();
    openExpert();
    const size_t before = dialogs.shown().size();

    dialogs.enqueue(ui::ScriptedAnswer::press("No"));
    choose(*expert().WhitepointPopup(), "5000K");
    ASSERT_EQ(dialogs.shown().size(), before + 1);
    EXPECT_TRUE(dialogs.shown().back().message.startsWith("ZentyrTune adjustments have been applied to this display."));
    EXPECT_EQ(current().GetTargetKelvin(), 6500);
    EXPECT_TRUE(expert().WhitepointPopup()->currentText().startsWith("6500K"));
    expectTuned();

    // The profile cannot be written: the error, and nothing changes.
    dialogs.enqueue(ui::ScriptedAnswer::press("Yes"));
    answerErrors(1);
    {
        base::ScopedWriteFailure failing;
        choose(*expert().WhitepointPopup(), "5000K");
    }
    ASSERT_EQ(dialogs.shown().size(), before + 3);
    EXPECT_EQ(dialogs.shown().back().kind, ui::DialogKind::Error);
    // 1/255, about 0.004, is one step of an 8-bit value. A difference above it means the tables
    // are still the tuned ones, below it that they match those from before the tuning but for
    // rounding.
    EXPECT_GT(largestDifference(held(), untuned), 1.0 / 255) << "the tuned LUT stays";
    EXPECT_EQ(current().GetTargetKelvin(), 6500);
    EXPECT_TRUE(expert().WhitepointPopup()->currentText().startsWith("6500K"));
    expectTuned();

    dialogs.enqueue(ui::ScriptedAnswer::press("Yes"));
    choose(*expert().WhitepointPopup(), "5000K");
    EXPECT_EQ(dialogs.shown().size(), before + 4);
    EXPECT_EQ(current().GetTargetKelvin(), 5000);
    // The page is still open this time, so its text has to vanish together with the tuning in the
    // profile.
    EXPECT_TRUE(expert().ZentyrTuneText()->isHidden());
    expectUntuned();
    EXPECT_LT(largestDifference(held(), untuned), 1.0 / 255) << "the LUT reloaded from the profile";
}

TEST_F(ExpertConsoleHost, TheCorrectionBoxSwitchesTheVideoLut)
{
    start(1);
    // The display must be measured off its target, otherwise the correction would be the identity
    // and switching it could not be seen.
    zentyr::test::measureDisplayOffTheTarget(current());
    ASSERT_EQ(application->ToolsCorrectionEnable(true), 0);
    const display::DisplayId id = current().GetMonitorHandle();
    const display::TransferTables corrected = rig.displays().transferTables(id).value();
    // Built with the size of the tables read from the display, so the comparison does not fail
    // over a different number of entries.
    const display::TransferTables identity = display::TransferTables::identity(corrected.size());
    ASSERT_NE(corrected, identity);
    openExpert();
    ASSERT_TRUE(expert().VideoLutsBox()->isChecked());

    expert().VideoLutsBox()->setChecked(false);
    // Off means the identity is loaded, and the menu items change places with the box.
    EXPECT_EQ(rig.displays().transferTables(id).value(), identity);
    EXPECT_TRUE(calibrationOff.isChecked());
    EXPECT_FALSE(calibrationOn.isChecked());

    expert().VideoLutsBox()->setChecked(true);
    // Switching on again must give exactly the tables from before, so the test compares without a
    // tolerance.
    EXPECT_EQ(rig.displays().transferTables(id).value(), corrected);
    EXPECT_TRUE(calibrationOn.isChecked());
    EXPECT_FALSE(calibrationOff.isChecked());
}

TEST_F(ExpertConsoleHost, ACorrectionThatCannotBeLoadedLeavesTheBoxOff)
{
    start(1);  // never measured: the library has no correction to load
    // Switched off before the page opens, so the box starts unchecked and checking it counts as a
    // change.
    ASSERT_EQ(application->ToolsCorrectionEnable(false), 0);
    openExpert();
    ASSERT_FALSE(expert().VideoLutsBox()->isChecked());
    expert().VideoLutsBox()->setChecked(true);
    EXPECT_FALSE(application->isCalibrationOn);
    // The box was checked a moment ago by the test; the page has to take that back once the
    // correction failed to load, so that box, menu and application agree.
    EXPECT_FALSE(expert().VideoLutsBox()->isChecked());
    EXPECT_TRUE(calibrationOff.isChecked());
}

// Two displays that differ in each setting the console shows, so a control that was not refilled
// after a pick keeps a value that is wrong for the new display.
class ExpertConsoleSwitch : public ExpertConsoleHost {
protected:
    // Display 0 an LCD in visual mode, gamma 2.2, no room light, faster gray balance; display 1
    // a CRT in measured mode at 150, gamma 1.8, room light on, no gray balance (grayBalance).
    void startTwo(int grayBalance = 0)
    {
        start(2);
        // Both calibrated and identified: a pick asks for no identification.
        for (int display : {1, 0}) {
            world.makeDisplayCurrent(display);
            setRecord("LastCalibrated", "2026-12-01");
            setRecord("SensorMode", "2");
            setRecord("NewMonitorList", "0");
        }
        // The loop ends on display 0, so these settings go to it. Changing the loop's order would
        // put them on the CRT's display, where the block below would then overwrite most of them.
        current().setLuminanceMode(0);
        current().SetTargetGamma(2.2);
        current().setAmbientLight(0);
        setProperty("mGrayBalanced", 1);
        world.makeDisplayCurrent(1);
        current().SetMonitorType(store::gamma_codes::kGA_MonitorCRT);
        current().setLuminanceMode(1);
        current().SetUserWhiteLuminance(150);
        current().SetTargetGamma(1.8);
        current().setAmbientLight(1);
        setProperty("mGrayBalanced", grayBalance);
        // Back to display 0, so that the page opens on it and a pick of row 1 is a real move.
        world.makeDisplayCurrent(0);
        // The program's information window, open through the globals.
        informationWorld.displays.add("Studio");
        information = informationWorld.window();
        // Notes each time the window's contents are set. The list is declared before the window
        // and so outlives it, which keeps this callback valid while the window is destroyed.
        QObject::connect(information.get(), &tools::Information::infoSet,
                         [this] { refreshed << "Information.SetInfo"; });
        globals->gInfo = information.get();
    }
    void pick(int row) { expert().m_selectMonitorControl()->m_Monitor()->setListIndex(row); }

    QStringList refreshed;
    zentyr::test::InformationWorld informationWorld;
    std::unique_ptr<tools::Information> information;
};

TEST_F(ExpertConsoleSwitch, APickInTheChooserRefillsEveryControlAndAsksOnlyOnLeaving)
{
    startTwo();
    openExpert();
    // Makes sure the page starts out different from what display 1 should show; otherwise the
    // checks after the pick could pass without any refill.
    ASSERT_FALSE(expert().MeasuredButton()->isChecked());
    ASSERT_EQ(expert().GrayBalancePopup()->currentIndex(), 1);
    // Opening the page may already have refreshed the window, so the notes start afresh with the
    // pick.
    refreshed.clear();
    const size_t before = dialogs.shown().size();

    pick(1);
    EXPECT_EQ(world.currentDisplayIndex(), 1);
    EXPECT_TRUE(expert().MeasuredButton()->isChecked());
    EXPECT_TRUE(expert().WhiteLumVal()->isEnabled());
    EXPECT_EQ(expert().WhiteLumVal()->text(), "150.0");
    EXPECT_EQ(
        expert().GammaPopup()->currentText(),
        moduleRow(&TargetPopupOperations::GammaPopup_Setup, &TargetPopupOperations::GammaPopup_SetToCurrentTarget));
    EXPECT_TRUE(expert().AmbientLightBox()->isChecked());
    EXPECT_EQ(rows(expert().GrayBalancePopup()), (QStringList{"Better", "Faster", "Off - Recommended"}));
    // The rows run opposite to the stored value: 2 is row 0, 1 is row 1 and 0 is row 2. Display 0
    // with its 1 stood on "Faster"; display 1 with 0 stands on "Off - Recommended".
    EXPECT_EQ(expert().GrayBalancePopup()->currentIndex(), 2);
    expectControlsShowTheDisplay();
    EXPECT_EQ(shownMessages(before), QStringList()) << "the move is asked about when the page is left";
    EXPECT_FALSE(refreshed.isEmpty());
    // How often the window is refreshed does not matter, only that it is and that nothing else is
    // noted.
    refreshed.removeDuplicates();
    EXPECT_EQ(refreshed, QStringList{"Information.SetInfo"})
        << "the open window refreshed, the closed ones stay closed";
    EXPECT_TRUE(globals->gCurves.isNull());
    EXPECT_TRUE(globals->gCurvesEdit.isNull());

    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    next();
    EXPECT_EQ(shown(), 1);
    // Exactly one box on leaving, the question about the move that the pick itself had left
    // unasked.
    ASSERT_EQ(dialogs.shown().size(), before + 1);
    EXPECT_EQ(dialogs.shown().back().buttons, (QStringList{"Cancel", "OK"}));
    EXPECT_EQ(world.currentDisplayIndex(), 1);
}

TEST_F(ExpertConsoleSwitch, CancellingBetterGrayBalanceDoesNotAskAboutTheMove)
{
    // Gray balance 2 puts display 1 on "Better", row 0, which brings its own question when the
    // page is left.
    startTwo(2);
    openExpert();
    pick(1);
    ASSERT_EQ(expert().GrayBalancePopup()->currentIndex(), 0);
    const size_t before = dialogs.shown().size();
    dialogs.enqueue(ui::ScriptedAnswer::press("Cancel"));
    next();
    EXPECT_EQ(shown(), 24);
    // The question about gray balance comes before the one about the move, and Cancel ends the
    // leaving there, so a single box is shown and the page stays.
    ASSERT_EQ(dialogs.shown().size(), before + 1);
    EXPECT_TRUE(dialogs.shown().back().message.startsWith("Better Gray Balance is selected."));
    EXPECT_EQ(world.currentDisplayIndex(), 1) << "the pick stands";
}

}  // namespace
}  // namespace zentyr::pages::test
