// Page 2 in the real main window after stub page 1 on track 0: the default names, the name
// filter, the save and its failures, the tuning carry-over, the created pane, the page's two
// states and the reminder in the tray's preferences.
#include "tests/zentyrcal/pages/ProfilePagesFixture.h"

#include "zentyrcal/pages/ProfileNameText.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

namespace zentyr::pages::test {
namespace {

using Profiles = ProfilePages;

// Written out here instead of being built by the page's code, so a changed wording fails the test.
// The created pane puts this sentence first and the line with the file and folder after a line
// break.
const QString kInUse = "Your new profile has been created and your system will automatically use this new profile.";

// displayName is handed to reach, profileName goes into the display's ProfileName record, and
// shown is the text the field must hold on entry.
struct DefaultNameCase {
    const char* name;
    QString displayName, profileName;
    bool oneClick, promptForName;
    QString shown;
};

TEST_F(Profiles, DefaultNameComesCleanedFromTheRecord)
{
    // In the first row the extension, the colon and the slash go, but the space after the colon
    // stays, giving "Studio LeftMain". The last two rows differ just in promptForName, which
    // decides between the stored ProfileName and the display's name.
    const DefaultNameCase cases[] = {
        {"display name", "Studio: Left/Main.icc", "", false, false, "Studio LeftMain"},
        {"icm in capitals", "Office.ICM", "", false, false, "Office"},
        {"only the extension", ".icc", "", false, false, ""},
        {"one-click asking for a name", "Studio", "Proofing", true, true, "Proofing"},
        {"one-click not asking", "Studio", "Proofing", true, false, "Studio"},
    };
    for (const DefaultNameCase& c : cases) {
        // The fourth row leaves this true, so without the reset the fifth would go through reach
        // as a one-click run.
        app.oneClick = false;
        app.promptForName = c.promptForName;
        // Stored before reach, so that the record is in place by the time the page works out its
        // default.
        world_.records().SetValue(world_.display, "ProfileName", c.profileName);
        reach(c.displayName);
        // A one-click run has its own page order: it comes in by the jump.
        app.oneClick = c.oneClick;
        // The page has to be left and entered again: the flag changed after reach, and the default
        // name is chosen on entry.
        window->BackButton()->click();
        ASSERT_TRUE(wizardPage(1).WP_Go(CAL_ProfileName::kNumber)) << c.name;
        EXPECT_EQ(pane().m_ProfileName()->text(), c.shown) << c.name;
        EXPECT_TRUE(pane().SaveButton()->isEnabled()) << c.name;
        EXPECT_EQ(QApplication::focusWidget(), pane().m_ProfileName()) << c.name;
        // The default is cleaned silently, even in the first row, where refused characters are
        // dropped. Beeps are for what the user enters.
        EXPECT_EQ(app.beeps, 0) << c.name;
        delete window;
    }
}

TEST_F(Profiles, FieldRefusesCharactersAsTheyComeAndReturnSaves)
{
    reach("Office");
    // The beep counts below add up over the whole test: one for the bar, two more for slash and
    // colon, two more for tab and line feed, which makes 1, 3 and 5.
    type("a|b");
    EXPECT_EQ(pane().m_ProfileName()->text(), "ab");
    EXPECT_EQ(pane().m_ProfileName()->cursorPosition(), 2);
    EXPECT_EQ(app.beeps, 1);
    pane().m_ProfileName()->clear();
    // Inserted in one go, as a paste would be. The two slashes are one kind and share a beep, the
    // colon gets its own.
    pane().m_ProfileName()->insert("a/b/c:d");
    EXPECT_EQ(pane().m_ProfileName()->text(), "abcd");
    EXPECT_EQ(app.beeps, 3);
    type("x\ty\nz");
    EXPECT_EQ(pane().m_ProfileName()->text(), "xyz");
    EXPECT_EQ(app.beeps, 5);

    // Return is sent straight to the field, without touching the Save button, and must start the
    // same save with the filtered text.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(pane().m_ProfileName(), &press);
    ASSERT_EQ(world_.display.saved.size(), 1u);
    EXPECT_EQ(world_.display.saved[0].name, "xyz");
    EXPECT_EQ(pane().m_ProfileName()->text(), "xyz");
}

TEST_F(Profiles, SaveKeepsSingleByteCharactersOrBeeps)
{
    reach("Office");
    // É would fit in one Latin-1 byte but lies above 127, so it is dropped with the same alert as
    // true double-byte characters. The save still goes ahead with what is left.
    type(QString::fromUtf8("Écran 2"));
    save();
    EXPECT_EQ(world_.alerts,
              QStringList{"Some characters from your entry were removed, because they are double-byte "
                          "and can’t be used in a profile name."});
    EXPECT_EQ(pane().m_ProfileName()->text(), "cran 2");
    ASSERT_EQ(world_.display.saved.size(), 1u);
    EXPECT_EQ(world_.display.saved[0].name, "cran 2");

    world_.alerts.clear();
    type(QString::fromUtf8("画面"));
    save();
    ASSERT_EQ(world_.alerts.size(), 1);
    EXPECT_TRUE(world_.alerts[0].startsWith("All of the characters in your entry were removed"));
    EXPECT_EQ(pane().m_ProfileName()->text(), "");
    // The first beep of this test: the earlier alert for a partly reduced name came without one.
    // With no character left there is an alert and a beep, but no save.
    EXPECT_EQ(app.beeps, 1);

    // The field is empty by now, so there is nothing to remove: the press gives a beep without an
    // alert, and the number of saves stays at one.
    world_.alerts.clear();
    save();
    EXPECT_TRUE(world_.alerts.isEmpty());
    EXPECT_EQ(app.beeps, 2);
    EXPECT_EQ(world_.display.saved.size(), 1u);
}

// One save and its expected traces: utility tells whether DoUpdateUtilityInfoFile is called,
// fullStamps whether LastFullCAL and CalibrationMode are written, and report whether a report is
// written and sent.
struct SaveCase {
    const char* name;
    double targetGamma;
    int64_t type;
    bool fullCalibration;
    const char* share;  // nullptr: not stored
    int32_t singleGamma;
    bool utility, fullStamps, report;
};

TEST_F(Profiles, SaveWritesTheProfileStampsTheRecordAndRaisesOnSaveLast)
{
    namespace codes = store::gamma_codes;
    // A target gamma of 2.2 is saved as single-point gamma 1, while -1 and 0 both give 0. The
    // projector row is the one that leaves the utility file alone, and a report needs the stored
    // value "true".
    const SaveCase cases[] = {
        {"gamma 2.2, full calibration, sharing", 2.2, codes::kGA_MonitorLCD, true, "true", 1, true, true, true},
        {"curve target", -1, codes::kGA_MonitorLCD, false, "false", 0, true, false, false},
        {"native tone, projector", 0, codes::kGA_MonitorProjector, false, nullptr, 0, false, false, false},
    };
    for (const SaveCase& c : cases) {
        world_.display.saved.clear();
        world_.calls.clear();
        world_.share.calls.clear();
        world_.display.targetGamma = c.targetGamma;
        world_.display.SetMonitorType(c.type);
        // Every stamp starts with a marker, so that a record the save left untouched can be told
        // from one it wrote.
        for (const char* key : {"LastCalibrated", "LastCheckCAL", "LastFullCAL", "CalibrationMode"})
            world_.records().SetValue(world_.display, key, "before");
        reach("Office");
        // Set after reach, so the save meets this row's value whatever happened on the way to the
        // page.
        app.g.gFullCalibration = c.fullCalibration;
        if (c.share)
            prefs->SetValue("shareInformation", QString(c.share), true);
        QStringList order;
        // Takes a snapshot at the moment OnSave is raised: the calls so far, the stamp and the
        // number of report calls. Work done after the signal would be absent from it, and if the
        // signal did not come, order would stay empty and the comparison would fail.
        QObject::connect(&pane(), &ProfileSaveControl::OnSave, [&] {
            order = world_.calls;
            order << QString("records written=%1").arg(world_.value("LastCalibrated"));
            order << QString("reports=%1").arg(world_.share.calls.size());
        });
        save();
        ASSERT_EQ(world_.display.saved.size(), 1u) << c.name;
        const auto& saved = world_.display.saved[0];
        EXPECT_EQ(saved.name, "Office") << c.name;
        EXPECT_EQ(saved.singlePointGamma, c.singleGamma) << c.name;
        EXPECT_TRUE(saved.setSysProfile) << c.name;
        EXPECT_TRUE(saved.qv02Text.startsWith("<")) << c.name << saved.qv02Text.left(20).toStdString();
        EXPECT_EQ(world_.value("LastCalibrated"), "2026-12-19 13:45:00") << c.name;
        EXPECT_EQ(world_.value("LastCheckCAL"), "2026-12-19 13:45:00") << c.name;
        EXPECT_EQ(world_.value("LastFullCAL"), c.fullStamps ? "2026-12-19 13:45:00" : "before") << c.name;
        EXPECT_EQ(world_.value("CalibrationMode"), c.fullStamps ? "FullCAL" : "before") << c.name;
        // A successful save uses up the flag, so it is false afterwards even in the row that set
        // it.
        EXPECT_FALSE(app.g.gFullCalibration) << c.name;
        QStringList expected{"Active", "SaveProfileToDisk", "AllowEventsFor(60)"};
        if (c.utility)
            expected << "DoUpdateUtilityInfoFile";
        // Two report calls stand for one report: writing the file and sending it. Both must have
        // been made before OnSave.
        expected << "records written=2026-12-19 13:45:00" << QString("reports=%1").arg(c.report ? 2 : 0);
        EXPECT_EQ(order, expected) << c.name;
        const QStringList reports{"WriteFile(Report)", "SendXML(/reports/Report.xml,false)"};
        EXPECT_EQ(world_.share.calls, c.report ? reports : QStringList()) << c.name;
        // Also ends the pane's connection, whose lambda refers to the local order, while that
        // variable still exists.
        delete window;
    }
}

// The presses of Save as the desktop delivers them (a double click's second press comes as a
// double click), each with its time in ms: a double or triple click saves and reports once, a
// press after the double-click interval again, as does a press while the save's pause runs.
TEST_F(Profiles, ADoubleOrTripleClickOnSaveSavesAndReportsOnce)
{
    struct Press {
        ulong at;
        bool secondOfDouble;
    };
    // The third press of the triple click comes as an ordinary press 240 ms after the first, so
    // the event type alone cannot tell it from a new click; the time has to. The press at 3000
    // comes two seconds after the first and counts as a second save.
    const struct {
        const char* name;
        std::vector<Press> presses;
        bool pressDuringPause;
        size_t saves;
    } cases[] = {
        {"double click", {{1000, false}, {1120, true}}, false, 1},
        {"triple click", {{1000, false}, {1120, true}, {1240, false}}, false, 1},
        {"two clicks a while apart", {{1000, false}, {3000, false}}, false, 2},
        {"a press while the save pauses", {{1000, false}}, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world_.display.saved.clear();
        world_.share.calls.clear();
        reach("Office");
        prefs->SetValue("shareInformation", QString("true"), true);
        QPushButton& button = *pane().SaveButton();
        // Clicks Save from inside the running save. The exchange clears the flag before the click,
        // so if that click led to another pause, it would not click again and recurse.
        world_.duringPause = [&, again = c.pressDuringPause]() mutable {
            if (std::exchange(again, false))
                button.click();
        };
        int raised = 0;
        QObject::connect(&pane(), &ProfileSaveControl::OnSave, [&] { ++raised; });
        const QPointF centre = QRectF(button.rect()).center();
        for (const Press& p : c.presses) {
            QMouseEvent press(p.secondOfDouble ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, centre,
                              button.mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            // Events built by hand carry no time of their own. Without this the presses would all
            // seem to come at the same moment and the cases could not be told apart.
            press.setTimestamp(p.at);
            QApplication::sendEvent(&button, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, centre, button.mapToGlobal(centre), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            // A Qt push button reports its click on release, so each press needs its release to
            // count as a click at all.
            release.setTimestamp(p.at + 60);
            QApplication::sendEvent(&button, &release);
        }
        EXPECT_EQ(world_.display.saved.size(), c.saves);
        EXPECT_EQ(raised, int(c.saves));
        EXPECT_EQ(world_.share.calls.count("WriteFile(Report)"), qsizetype(c.saves)) << "one report a save";
        // The hook holds a reference to this window's button, so it is taken away before the
        // window is deleted.
        world_.duringPause = nullptr;
        delete window;
    }
}

TEST_F(Profiles, SecondSaveAfterAFullCalibrationWritesNoFullStamps)
{
    reach("Office");
    app.g.gFullCalibration = true;
    save();
    EXPECT_EQ(world_.value("CalibrationMode"), "FullCAL");
    // The value the first save wrote is replaced by a marker, because a second "FullCAL" written
    // over the first would go unnoticed.
    world_.records().SetValue(world_.display, "CalibrationMode", "kept");
    // A minute later, so the two saves can be told apart by their stamps: LastCalibrated moves to
    // 13:46 while LastFullCAL stays at 13:45.
    world_.pressed = world_.pressed.addSecs(60);
    save();
    EXPECT_EQ(world_.display.saved.size(), 2u);
    EXPECT_EQ(world_.value("CalibrationMode"), "kept");
    EXPECT_EQ(world_.value("LastFullCAL"), "2026-12-19 13:45:00");
    EXPECT_EQ(world_.value("LastCalibrated"), "2026-12-19 13:46:00");
}

TEST_F(Profiles, FailedSaveShowsTheCodeAndLeavesEverythingAsItWas)
{
    reach("Office");
    // With tuning in force, a failed save also has to skip the steps that would carry the tuning
    // into the new profile.
    world_.tuned = true;
    app.g.gFullCalibration = true;
    prefs->SetValue("shareInformation", QString("true"), true);
    // Any result other than the 0 used for the retry below would do; the details must show this
    // one in decimal and in hexadecimal, 8989 being 0x231D.
    world_.saveResult = 8989;
    // Queued before the save, because the error dialog opens and wants its answer while save is
    // still running.
    dialogs.enqueue(ui::ScriptedAnswer::pressIndex(0));
    int raised = 0;
    QObject::connect(&pane(), &ProfileSaveControl::OnSave, [&] { ++raised; });
    save();
    ASSERT_EQ(dialogs.records().size(), 1u);
    const auto& shown = dialogs.records()[0].request;
    EXPECT_EQ(shown.kind, ui::DialogKind::Error);
    EXPECT_EQ(shown.message, "Sorry, there was a problem creating the profile.");
    EXPECT_TRUE(shown.details.join('\n').contains("ProfileSaveControl SaveProfile"));
    EXPECT_TRUE(shown.details.join('\n').contains("8989 (0x231D)"));
    // The list ends with the pause: the tuning had been read before the attempt, but neither
    // InitFromProfile and the steps after it nor the utility update follow a failure.
    EXPECT_EQ(world_.calls,
              (QStringList{"Active", "InitFromVideo", "TuneValuesLoad", "SaveProfileToDisk", "AllowEventsFor(60)"}));
    EXPECT_EQ(world_.value("LastCalibrated"), "<none>");
    // The flag outlasts the failure, so a later successful save still counts as the full
    // calibration.
    EXPECT_TRUE(app.g.gFullCalibration);
    EXPECT_TRUE(world_.share.calls.isEmpty());
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(window->NextButton()->isEnabled());
    EXPECT_TRUE(page().CongratulationsRectangle()->isHidden());
    EXPECT_TRUE(pane().SaveButton()->isEnabled());
    EXPECT_EQ(pane().m_ProfileName()->text(), "Office");

    // The retry runs on the same pane without entering the page again, which shows that the
    // failure left it usable.
    world_.saveResult = 0;
    save();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(window->NextButton()->isEnabled());
}

TEST_F(Profiles, TuningInForceIsCarriedOverInOrderAroundTheSave)
{
    reach("Office");
    world_.tuned = true;
    save();
    // The tuning is read before SaveProfileToDisk and applied to the new profile after it. The
    // adjusted table must be written to the profile before the tune values are stored, and the
    // utility file comes last.
    EXPECT_EQ(world_.calls,
              (QStringList{"Active", "InitFromVideo", "TuneValuesLoad", "SaveProfileToDisk", "AllowEventsFor(60)",
                           "InitFromProfile", "AdjustLUT(0.9)", "UpdateMonitorProfileVCGT", "TuneValuesSave(4,0.9)",
                           "DoUpdateUtilityInfoFile"}));
    // Without tuning the six calls that read, apply and store it drop out, and the other four keep
    // their order.
    world_.tuned = false;
    world_.calls.clear();
    save();
    EXPECT_EQ(world_.calls,
              (QStringList{"Active", "SaveProfileToDisk", "AllowEventsFor(60)", "DoUpdateUtilityInfoFile"}));
}

TEST_F(Profiles, SavedStateShowsTheCreatedPaneAndMarksTheDisplay)
{
    reach("Office");
    EXPECT_FALSE(window->NextButton()->isEnabled());
    EXPECT_TRUE(page().CongratulationsRectangle()->isHidden());
    EXPECT_FALSE(page().RecalibrationRectangle()->isHidden());
    EXPECT_EQ(page().StaticText2()->text(), "Name and save your new profile");

    save();
    EXPECT_TRUE(window->NextButton()->isEnabled());
    // Qt gives no focus to a disabled widget, so Next has to be enabled before the focus can move
    // to it.
    EXPECT_EQ(QApplication::focusWidget(), window->NextButton());
    EXPECT_EQ(page().StaticText2()->text(), "Your profile has been created and saved");
    EXPECT_TRUE(page().RecalibrationRectangle()->isHidden());
    EXPECT_FALSE(page().CongratulationsRectangle()->isHidden());
    EXPECT_EQ(place(&page(), page().CongratulationsRectangle()), QRect(172, 270, 800, 351));
    EXPECT_EQ(place(&page(), page().ProfileCreatedControl1()).top(), 270);
    // The mark is kept in the shared wizard state under the display's handle, and entering the
    // page again later depends on it.
    EXPECT_TRUE(app::WizardState::shared().isProfileSaved.value(zentyr::test::kLeftDisplay));
    EXPECT_EQ(page().ProfileCreatedControl1()->m_Path()->text(),
              kInUse + "\nYour profile (Office.icc) has been saved to /home/u/.local/share/icc");

    // A second save without leaving the page must replace the path shown, not keep that of the
    // first.
    type("Second");
    save();
    EXPECT_EQ(page().ProfileCreatedControl1()->m_Path()->text(),
              kInUse + "\nYour profile (Second.icc) has been saved to /home/u/.local/share/icc");
    EXPECT_TRUE(pane().SaveButton()->isEnabled()) << "the pane stays enabled after a save";

    // Back to page 1 and in again: only the pane is disabled; the field keeps its text.
    window->BackButton()->click();
    EXPECT_EQ(shown(), 1);
    // Puts the focus on a known widget before the entry, so that a focus taken by the name field
    // would show.
    window->NextButton()->setFocus();
    enter();
    EXPECT_FALSE(pane().isEnabled());
    EXPECT_FALSE(pane().SaveButton()->isEnabled());
    EXPECT_EQ(pane().m_ProfileName()->text(), "Second");
    EXPECT_EQ(QApplication::focusWidget(), window->NextButton()) << "a disabled pane leaves the focus alone";
    EXPECT_TRUE(window->NextButton()->isEnabled());
    EXPECT_EQ(page().StaticText2()->text(), "Your profile has been created and saved");
    EXPECT_TRUE(page().OnKillActive());

    // Another display gets the naming state.
    world_.display.handle = zentyr::test::kLeftDisplay + 1;
    window->BackButton()->click();
    enter();
    EXPECT_TRUE(pane().isEnabled());
    EXPECT_FALSE(window->NextButton()->isEnabled());
    EXPECT_TRUE(page().CongratulationsRectangle()->isHidden());

    // Next goes on to page 0; the pane's exit enabled it.
    EXPECT_TRUE(page().OnKillActive());
    EXPECT_TRUE(window->NextButton()->isEnabled());
}

TEST_F(Profiles, BackFromTheNamingStateLeavesNextEnabledAndANewPageKnowsNoSave)
{
    reach("Office");
    save();
    EXPECT_FALSE(app::WizardState::shared().isProfileSaved.isEmpty());
    // Page 2 is left with Next disabled by hand, so the checks below do not rest on the save
    // having enabled it.
    window->NextButton()->setEnabled(false);
    type("Other");
    world_.display.handle = zentyr::test::kLeftDisplay + 7;
    window->BackButton()->click();
    enter();
    EXPECT_FALSE(window->NextButton()->isEnabled());
    window->BackButton()->click();
    EXPECT_EQ(shown(), 1);
    // The naming state disables Next, but page 1 needs it, so leaving by Back has to enable it
    // again.
    EXPECT_TRUE(window->NextButton()->isEnabled());
    // The shared state outlives the window. The empty map after the next reach shows that marks
    // from the earlier run do not carry over.
    delete window;
    reach("Office");
    EXPECT_TRUE(app::WizardState::shared().isProfileSaved.isEmpty());
}

// Event_Activate: each time the main window becomes active the Save button takes the pane's
// Enabled again, whatever was done to the button meanwhile.
TEST_F(Profiles, ActivatingTheWindowGivesSaveThePanesEnabled)
{
    reach("Office");
    QWidget other;
    other.show();
    // The other window goes first because activating a window that is already active would bring
    // no activation event. The ASSERT leaves just the lambda, so after a failure the test carries
    // on.
    const auto activateAfterOther = [&] {
        QApplication::setActiveWindow(&other);
        QApplication::setActiveWindow(window);
        ASSERT_EQ(QApplication::activeWindow(), window);
    };
    pane().SaveButton()->setEnabled(false);
    activateAfterOther();
    EXPECT_TRUE(pane().SaveButton()->isEnabled());

    // A disabled pane disables the button itself, so that enabling the pane alone does not.
    pane().setEnabled(false);
    activateAfterOther();
    // Qt remembers that the button was disabled in its own right during the activation, so
    // enabling its parent does not bring it back. The next activation does.
    pane().setEnabled(true);
    EXPECT_FALSE(pane().SaveButton()->isEnabled());
    activateAfterOther();
    EXPECT_TRUE(pane().SaveButton()->isEnabled());
}

// The help pane over the program's own help pages keeps a page while the pointer crosses the
// naming group into the name field and on to Save, which has no help of its own and shows its
// group's, also when Save with no name only beeps.
TEST_F(Profiles, TheHelpPaneKeepsAPageInTheNameFieldAndAfterAnEmptySave)
{
    const QString folder = qEnvironmentVariable("ZENTYR_TEST_DATA") + "/../../resources/Support/Help Files";
    app::InteractiveHelp::Wiring wiring;
    wiring.location = {QString(), QDir(folder).absolutePath(), "ENU"};
    // Fixed to true, so the help follows the pointer whatever window the desktop holds active
    // during the run.
    wiring.mainWindowActive = [] { return true; };
    help = app::InteractiveHelp(std::move(wiring));
    reach("Office");
    // The page is looked up when the router asks for it, so the help follows page changes instead
    // of holding on to one page.
    router = help.router([this] { return qobject_cast<app::WizardPage*>(window->PagePanel1()->CurrentPage()); });
    const struct {
        const char* name;
        QWidget* under;
    } steps[] = {
        {"naming group", page().Rectangle4()},
        {"name field", pane().m_ProfileName()},
        {"Save", pane().SaveButton()},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // The steps share one help object and run in order, so each move starts from the help page
        // the previous widget left.
        QTest::mouseMove(step.under, QPoint(5, 5));
        EXPECT_FALSE(help.mBlank) << help.CurrentFile.toStdString();
    }
    type("");
    save();
    EXPECT_EQ(app.beeps, 1);
    EXPECT_FALSE(help.mBlank);
    EXPECT_TRUE(help.CurrentFile.endsWith("Interactive/CAL_SaveProfile/Rectangle4.htm"))
        << help.CurrentFile.toStdString();
}

struct ReminderCase {
    const char* stored;
    const char* row;
};

TEST_F(Profiles, ReminderShowsTheStoredDaysAndWritesOnlyTheUsersChoice)
{
    // A number between two choices goes up to the next: 8 gives 2 Weeks and 121 gives 6 Months,
    // which is also the top for 400. The fraction of 7.9 is dropped first, or it would give 2
    // Weeks. Zero, negative and unreadable values give Never.
    const ReminderCase cases[] = {
        {"0", "Never"},     {"-5", "Never"},     {"abc", "Never"},    {"1", "1 Day"},
        {"3", "1 Week"},    {"7", "1 Week"},     {"7.9", "1 Week"},   {"8", "2 Weeks"},
        {"45", "2 Months"}, {"120", "4 Months"}, {"121", "6 Months"}, {"400", "6 Months"},
    };
    reach("Office");
    for (const ReminderCase& c : cases) {
        // Written by the tray between two entries.
        store::Kwx_Prefs tray(store::kCompanyFolder, store::kTrayFolder, store::kPreferencesFileName);
        tray.SetValue("RecalDays", QString(c.stored), true);
        window->BackButton()->click();
        enter();
        EXPECT_EQ(page().mRecalMenu()->currentText().toStdString(), c.row) << c.stored;
        // Showing "1 Week" for a stored 3 must not turn the 3 into 7. Selecting the row in code on
        // entry must not pass for a user's choice.
        EXPECT_EQ(utility("RecalDays"), c.stored) << c.stored << ": entering wrote";
    }
    // A changed row is written at once, without a save: row 5 stores 30 days and row 9 stores 180.
    page().mRecalMenu()->setCurrentIndex(5);
    EXPECT_EQ(utility("RecalDays"), "30");
    page().mRecalMenu()->setCurrentIndex(9);
    EXPECT_EQ(utility("RecalDays"), "180");
    window->BackButton()->click();
    EXPECT_EQ(utility("RecalDays"), "180");
    EXPECT_TRUE(world_.display.saved.empty());
}

TEST_F(Profiles, ProfileCreatedPageIsReachedByItsNumberAndLeavesTheButtons)
{
    reach("Office");
    const QString paths[] = {"/A/B/Display.icc", "unknown"};
    // Next gets a state and a text the page would hardly set itself, so any change it made to the
    // button would show.
    window->NextButton()->setEnabled(false);
    window->NextButton()->setText("Finish");
    for (const QString& path : paths) {
        world_.path = path;
        // In the second round the created page is still the current one; going back to page 1
        // makes the jump a real entry that reads the new path.
        sheet().setCurrentNumber(1);
        ASSERT_TRUE(wizardPage(1).WP_Go(CAL_ProfileCreated::kNumber));
        auto& created = *static_cast<CAL_ProfileCreated*>(sheet().page(CAL_ProfileCreated::kNumber));
        // Checks that the page shows what the shared function returns for this path; the wording
        // itself is tested with that function.
        EXPECT_EQ(created.m_Instructions1()->text(), profileCreatedText(path, "/")) << path.toStdString();
        EXPECT_FALSE(window->NextButton()->isEnabled());
        EXPECT_EQ(window->NextButton()->text(), "Finish");
    }
    // A click on a disabled button does nothing in Qt, so Back is enabled first.
    window->BackButton()->setEnabled(true);
    window->BackButton()->click();
    EXPECT_EQ(window->NextButton()->text(), "Next");
}

}  // namespace
}  // namespace zentyr::pages::test
