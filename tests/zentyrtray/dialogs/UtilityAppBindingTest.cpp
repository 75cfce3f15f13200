// The utility's windows bound to its application object: DoAlert on the program's (manual)
// clock ending the alert from inside its modal show, DisplayError showing the error window, and
// DoAbout replacing its about window.
#include "tests/support/TempHome.h"
#include "tests/zentyrtray/dialogs/UtilityFixture.h"
#include "zentyrtray/dialogs/DisplayErrorDial.h"
#include "zentyrtray/dialogs/UtilityAppWindows.h"

#include "common/store/prefs/Kwx_Prefs.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/texts/UtilityStrings.h"
#include "zentyrtray/core/UtilityApp.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace zentyr::tray {
namespace {

using namespace std::chrono_literals;

// Member order matters here. The application name is set first, the world exists before services()
// reads its clock, and the windows come last because they refer to both the application and the
// dialog context.
class BoundUtility : public testing::Test {
protected:
    // This body runs after all the members are built, so the dialog context's build part and the
    // preferences are filled in once the windows are already bound.
    BoundUtility()
    {
        dialogContext.build = world.context;
        app.globals().gPrefs =
            std::make_shared<store::Kwx_Prefs>(store::kCompanyFolder, store::kTrayFolder, store::kPreferencesFileName);
    }
    // Runs while app is being constructed, so it may use only members declared above app, such as
    // the world and quits.
    UtilityServices services()
    {
        UtilityServices s;
        s.clock = world.clock;
        // A quit is recorded with its status and the process goes on, so tests can check whether
        // and how the utility would have ended.
        s.quit = [this](int status) { quits.push_back(status); };
        return s;
    }
    // The period is stored as text, which lets a test store an empty or non-numeric value as well.
    void storeDismissal(const QString& text)
    {
        app.globals().gPrefs->SetValue(QStringLiteral("DismissDialogs"), text, true);
    }
    AlertDialog* alert() { return windows.dialogs().heldAlert(); }

    // The comma expression is there for its side effect: it sets the name when the fixture's first
    // member is initialised, before the temporary home and the application are made.
    bool m_named = (QCoreApplication::setApplicationName(QStringLiteral("ZentyrTray")), true);
    test::TempHome home;
    test::UtilityWorld world;
    std::vector<int> quits;
    UtilityApp app{services()};
    ui::DialogContext dialogContext;
    UtilityWindows windows{app, dialogContext};
};

TEST_F(BoundUtility, DoAlertEndsItselfOnceTheStoredPeriodHasPassed)
{
    // The stored text counts seconds: "30" ends the alert at 30000 ms, and at 29999 ms it is still
    // open.
    storeDismissal("30");
    test::whenModal([&](QDialog& shown) {
        world.advance(29999ms);
        EXPECT_TRUE(shown.isVisible()) << "still open at 29.999 s";
        world.advance(1ms);
        EXPECT_FALSE(shown.isVisible()) << "ended at 30 s";
    });
    EXPECT_FALSE(app.DoAlert("Calibrated.", false, false, true));
    EXPECT_FALSE(windows.fTimerDialogButtonPush().isArmed());
    EXPECT_EQ(windows.fTimerDialogButtonPush().fWindow(), alert()) << "stays bound to the last alert";
}

TEST_F(BoundUtility, DoAlertWithoutAPeriodStartsNoTimer)
{
    // Zero, an empty text and a text that is no number all mean "no period", so the alert waits
    // for the user.
    for (const char* stored : {"0", "", "x"}) {
        SCOPED_TRACE(stored);
        storeDismissal(QString::fromLatin1(stored));
        test::whenModal([&](QDialog& shown) {
            EXPECT_FALSE(windows.fTimerDialogButtonPush().isArmed());
            world.advance(24h);
            EXPECT_TRUE(shown.isVisible());
            // With no timer to end the alert, this key is what lets DoAlert return.
            QTest::keyClick(shown.focusWidget() ? shown.focusWidget() : &shown, Qt::Key_Return);
        });
        EXPECT_FALSE(app.DoAlert("Stays.", false, false, true));
    }
}

TEST_F(BoundUtility, CancelBeforeThePeriodEndsItAsCancelled)
{
    storeDismissal("30");
    test::whenModal([&](QDialog&) {
        world.advance(10s);
        alert()->CancelButton()->click();
    });
    EXPECT_TRUE(app.DoAlert("Go on?", false, true, true));
    EXPECT_FALSE(windows.fTimerDialogButtonPush().isArmed()) << "stopped when the modal show returned";
    // The clock goes to 70 s in all, past the 30 s period. A firing would end the alert as OK and
    // turn DidCancel() back to false, so this shows that the timer was really stopped.
    world.advance(60s);
    EXPECT_TRUE(alert()->DidCancel()) << "the later period changes nothing";
    EXPECT_TRUE(app.state().fUserCancel);
}

TEST_F(BoundUtility, AnUnansweredQuitConfirmationQuits)
{
    storeDismissal("30");
    // Nobody answers, and the timer alone ends the alert. DoAlert returns whether the user
    // cancelled, so false here means the quit goes ahead.
    test::whenModal([&](QDialog&) { world.advance(30s); });
    EXPECT_FALSE(app.DoAlert(texts::UtilityStrings::kQuitConfirm(), false, true, true))
        << "left alone, the quit confirmation ends as OK: the user chose Quit";
    EXPECT_EQ(alert()->AlertText()->toPlainText(), texts::UtilityStrings::kQuitConfirm());
}

TEST_F(BoundUtility, AnAlertAskedForWhileAnotherWaitsEndsThatOneAsOk)
{
    // Starts as true, so that the false expected at the end can only have come from the inner
    // DoAlert call.
    bool secondCancelled = true;
    // The steps nest: while "First" waits in its modal show, its step sets up the answer for
    // "Second" and then asks for it. That call ends "First" as OK, runs "Second" to its end and
    // returns, and after that the outer DoAlert returns.
    test::whenModal([&](QDialog&) {
        test::whenModal([&](QDialog& second) {
            EXPECT_EQ(static_cast<AlertDialog&>(second).AlertText()->toPlainText(), "Second");
            QTest::keyClick(second.focusWidget() ? second.focusWidget() : &second, Qt::Key_Return);
        });
        secondCancelled = app.DoAlert("Second", false, true, false);
    });
    EXPECT_FALSE(app.DoAlert("First", false, true, false)) << "the waiting alert ended as OK";
    EXPECT_FALSE(secondCancelled);
}

TEST_F(BoundUtility, TheBoxAnswerIsKeptWhenOffered)
{
    test::whenModal([&](QDialog&) {
        alert()->DontShowBox()->click();
        alert()->OKButton()->click();
    });
    EXPECT_FALSE(app.DoAlert("Note", true, false, false));
    // DoAlert's return value carries the cancel answer alone; the tick is left in the
    // application's state.
    EXPECT_TRUE(app.state().fDSA);
}

TEST_F(BoundUtility, DisplayErrorShowsTheErrorWindowAndAFatalErrorGoesOn)
{
    test::whenModal([&](QDialog& shown) {
        auto& window = static_cast<DisplayErrorDial&>(shown);
        EXPECT_EQ(window.where()->text(), "c.cpp 42");
        EXPECT_EQ(window.what()->text(), "16 (0x10)");
        EXPECT_FALSE(window.PB_HELP()->isVisible());
        EXPECT_EQ(window.pos(), QPoint(660, 195));
        window.PB_OK1()->click();
    });
    app.DisplayError("The table could not be loaded.", 16, "a/b/c.cpp", "42", true, 0);
    EXPECT_TRUE(quits.empty()) << "the utility goes on after a fatal error";
}

// An alert whose ending fails, to see the dismissal timer's catch-all reach the application.
class FailingAlert : public AlertDialog {
public:
    using AlertDialog::AlertDialog;
    // Both this file and the timer's own test define a class of this name; the unnamed namespaces
    // keep the two apart when they are linked together.
    void DisposeFromButton(bool) override { throw std::runtime_error("cannot end"); }
};

TEST_F(BoundUtility, AFailureWhileTheTimerFiresIsTheApplicationsReport)
{
    FailingAlert failing(world.context, windows.services(), QStringLiteral("x"), false);
    ButtonPushTimer& timer = windows.fTimerDialogButtonPush();
    // The application's own dismissal timer is bound by hand to the failing alert, so the failure
    // takes the path of a real alert's timer.
    timer.Init(&failing, 10);
    timer.Start();
    QString report;
    // The report opens as a modal box from inside advance() below, so its step has to be ready
    // before the clock moves.
    test::whenModal([&](QDialog& box) {
        // Text is gathered from the labels and the text areas alike, so the check does not depend
        // on which of them carries the code.
        for (const QLabel* line : box.findChildren<QLabel*>())
            report += line->text();
        for (const QTextEdit* area : box.findChildren<QTextEdit*>())
            report += area->toPlainText();
        // Hiding the box ends its modal show; without that, advance() would not return.
        box.hide();
    });
    world.advance(10ms);
    EXPECT_TRUE(report.contains(QLatin1String("[010:005]"))) << report.toStdString();
    EXPECT_EQ(quits, std::vector<int>{0}) << "the report ends the utility";
}

// Looks through Qt's top-level windows for visible about windows. The visibility test matters
// because a replaced window may be hidden and still exist.
QList<SplashScreen*> shownAboutWindows()
{
    QList<SplashScreen*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* about = qobject_cast<SplashScreen*>(widget); about && about->isVisible())
            shown << about;
    return shown;
}

// The first window opens at 0 s and the second at 10 s. At 15 s the first one's period is over and
// the second still shows; at 25 s the second has had its full 15 s and none is left.
TEST_F(BoundUtility, DoAboutReplacesItsAboutWindow)
{
    app.DoAbout(false, false);
    QList<SplashScreen*> shown = shownAboutWindows();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0]->fDelayTimer()->fPeriod(), 15000);
    EXPECT_EQ(shown[0]->pos(), QPoint(613, 212));
    world.advance(10s);
    app.DoAbout(false, false);
    ASSERT_EQ(shownAboutWindows().size(), 1) << "the first is hidden, the new one shows";
    world.advance(5s);
    EXPECT_EQ(shownAboutWindows().size(), 1) << "the new window has its own full period";
    world.advance(10s);
    EXPECT_TRUE(shownAboutWindows().isEmpty());
}

}  // namespace
}  // namespace zentyr::tray
