// The utility's alert: how each way of ending it reads back, its geometry and look, and its
// self-dismissal through the tray's alert entry on the program's (manual) clock.
#include "zentyrtray/dialogs/AlertDialog.h"
#include "tests/zentyrtray/dialogs/UtilityFixture.h"

#include "common/ui/builder/Canvas.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

#include <optional>

namespace zentyr::tray {
namespace {

using namespace std::chrono_literals;

// The key goes to the widget with the focus, as a user's would, and to the window itself when
// nothing inside holds the focus.
void press(QWidget& window, Qt::Key key)
{
    QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
    QTest::keyClick(target, key);
}

class TrayAlert : public testing::Test {
protected:
    // An empty ticked picks the constructor without the box; a value picks the one with it and
    // becomes the box's first state. So false means "offered but clear", which is not the same as
    // not offered.
    std::unique_ptr<AlertDialog> make(std::optional<bool> ticked, bool showCancel, const QString& message = "Note")
    {
        return ticked ? std::make_unique<AlertDialog>(world.context, world.app, message, *ticked, showCancel)
                      : std::make_unique<AlertDialog>(world.context, world.app, message, showCancel);
    }

    test::UtilityWorld world;
};

// The rows cross the ways of ending (button, key, timer) with the box's first state, and check
// that the cancel answer and the tick are recorded independently: Cancel still reports a tick, and
// a timer ending counts as OK even where Cancel is offered.
TEST_F(TrayAlert, EachWayOfEndingReadsBack)
{
    struct Row {
        const char* name;
        std::optional<bool> ticked;  // nothing: made without the box
        bool showCancel;
        // The step receives the world as well as the alert, because the timer rows touch no
        // control and just move the clock.
        std::function<void(AlertDialog&, test::UtilityWorld&)> user;
        bool cancelled, dontShow;
    } rows[] = {
        {"no Cancel, Return", std::nullopt, false, [](AlertDialog& a, auto&) { press(a, Qt::Key_Return); }, false,
         false},
        {"box ticked, cleared, OK", true, true,
         [](AlertDialog& a, auto&) {
             // The box starts ticked, so this click clears it and DontShow() has to read false.
             a.DontShowBox()->click();
             a.OKButton()->click();
         },
         false, false},
        {"box clear, ticked, Cancel", false, true,
         [](AlertDialog& a, auto&) {
             a.DontShowBox()->click();
             a.CancelButton()->click();
         },
         true, true},
        {"box clear, Escape", false, true, [](AlertDialog& a, auto&) { press(a, Qt::Key_Escape); }, true, false},
        {"no Cancel, its timer fires", std::nullopt, false, [](AlertDialog&, auto& w) { w.advance(30s); }, false,
         false},
        {"Cancel offered and the box ticked, its timer fires: as OK", true, true,
         [](AlertDialog&, auto& w) { w.advance(30s); }, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto alert = make(row.ticked, row.showCancel);
        // The period is 30000 ms, which the timer rows reach exactly with advance(30s). In the
        // other rows the clock stands still, so the timer stays pending until Stop().
        ButtonPushTimer timer(world.app, alert.get(), 30000);
        timer.Start();
        // The user's step has to be set up before exec(), which blocks until the alert ends.
        test::whenModal([&](QDialog&) { row.user(*alert, world); });
        alert->exec();
        timer.Stop();
        EXPECT_FALSE(alert->isVisible());
        EXPECT_EQ(alert->DidCancel(), row.cancelled);
        EXPECT_EQ(alert->DontShow(), row.dontShow);
        // isVisibleTo() asks whether the box would show if the alert did. Plain isVisible() would
        // be false in all rows here, since the alert is already hidden.
        EXPECT_EQ(alert->DontShowBox()->isVisibleTo(alert.get()), row.ticked.has_value());
    }
}

// OK alone: Escape ends the alert as OK does, the box's state kept; Return too.
TEST_F(TrayAlert, WithoutCancelOnlyOkShowsAndEscapePressesIt)
{
    struct Row {
        const char* name;
        std::optional<bool> ticked;
        Qt::Key key;
        bool dontShow;
    } rows[] = {
        {"no box, Escape", std::nullopt, Qt::Key_Escape, false},
        {"box ticked, Escape", true, Qt::Key_Escape, true},
        {"no box, Return", std::nullopt, Qt::Key_Return, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto alert = make(row.ticked, false);
        // These checks run while the alert is open, because a child's isVisible() turns false as
        // soon as its window hides.
        test::whenModal([&](QDialog&) {
            EXPECT_TRUE(alert->OKButton()->isVisible());
            EXPECT_EQ(alert->OKButton()->pos(), QPoint(492, 266));
            EXPECT_FALSE(alert->CancelButton()->isVisible());
            EXPECT_EQ(alert->DontShowBox()->isVisible(), row.ticked.has_value());
            press(*alert, row.key);
            // A key that failed to end the alert would leave exec() blocked for good, so the
            // failure is recorded and OK is clicked to let the test finish.
            if (alert->isVisible()) {
                ADD_FAILURE() << "the key left the alert open";
                alert->OKButton()->click();
            }
        });
        alert->exec();
        EXPECT_FALSE(alert->isVisible());
        EXPECT_FALSE(alert->DidCancel());
        EXPECT_EQ(alert->DontShow(), row.dontShow);
    }
}

TEST_F(TrayAlert, GeometryLookAndTitle)
{
    QString longMessage;
    // Eighty lines cannot fit the 234 pixel high text area, which gives the scroll bar a range
    // above 0.
    for (int i = 0; i < 80; ++i)
        longMessage += QStringLiteral("Line %1 of a message longer than the text area.\n").arg(i);
    auto alert = make(false, true, longMessage);
    alert->show();
    // Pending show and layout events are handled first, so that the positions read below are the
    // settled ones.
    QCoreApplication::processEvents();
    EXPECT_EQ(alert->size(), QSize(600, 300));
    // On the 1920 x 1080 screen, (1920 - 600) / 2 = 660 and (1080 - 300) / 4 = 195: the quarter is
    // taken of the height left over, not of the whole screen.
    EXPECT_EQ(alert->pos(), QPoint(660, 195)) << "centred across the main screen, a quarter down";
    EXPECT_EQ(alert->windowTitle(), "ZentyrTray 5.4");
    EXPECT_EQ(alert->AlertText()->geometry(), QRect(96, 14, 484, 234));
    EXPECT_GT(alert->AlertText()->verticalScrollBar()->maximum(), 0) << "a long message scrolls";
    EXPECT_TRUE(alert->AlertText()->isReadOnly());
    EXPECT_EQ(alert->AlertText()->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(alert->AlertText()->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(alert->AlertCanvas()->geometry(), QRect(20, 9, 64, 64));
    EXPECT_FALSE(alert->AlertCanvas()->backdrop().isNull()) << "the utility's icon";
    EXPECT_EQ(alert->DontShowBox()->text(), "Don't show this again");
    EXPECT_EQ(alert->minimumSize(), QSize(64, 64));
    EXPECT_EQ(alert->maximumSize(), QSize(32000, 32000));
    EXPECT_TRUE(alert->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(alert->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(alert->autoFillBackground()) << "the window paints its own background";

    // The border is checked in the painted pixels. In a 600 x 300 window the last column is 599
    // and the last row 299.
    const QImage grabbed = alert->grab().toImage();
    const QRgb dark = 0xFF2F2F2F;
    EXPECT_EQ(grabbed.pixel(599, 150), dark) << "right edge";
    EXPECT_EQ(grabbed.pixel(300, 299), dark) << "bottom edge";
    EXPECT_EQ(grabbed.pixel(599, 299), dark) << "bottom right corner";

    // Growing by 100 both ways shows what each control is tied to: the text area stretches from
    // 484 x 234 to 584 x 334, OK and Cancel move right and down, the box moves down, and the icon
    // stays.
    alert->resize(700, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(alert->AlertText()->geometry(), QRect(96, 14, 584, 334));
    EXPECT_EQ(alert->OKButton()->pos(), QPoint(592, 366));
    EXPECT_EQ(alert->CancelButton()->pos(), QPoint(492, 366));
    EXPECT_EQ(alert->DontShowBox()->pos(), QPoint(20, 363));
    EXPECT_EQ(alert->AlertCanvas()->pos(), QPoint(20, 9));
}

TEST_F(TrayAlert, AfterItEndsALaterDisposeRecordsAgain)
{
    auto alert = make(false, true);
    // The alert is ended without having been shown, so the recording is seen to work without a
    // modal loop.
    alert->DisposeFromButton(true);
    EXPECT_TRUE(alert->DidCancel());
    alert->DontShowBox()->setChecked(true);
    // Dispose() counts as OK, so it overwrites the cancel recorded above, and the tick made
    // between the two endings is reported too.
    alert->Dispose();
    EXPECT_FALSE(alert->DidCancel());
    EXPECT_TRUE(alert->DontShow());
    EXPECT_FALSE(alert->isVisible());
}

// The tray's alert entry with a self-dismissal period, on the application's one timer.
class AlertEntry : public testing::Test, protected test::TrayDialogsWorld {};

// Two requests run one after the other through the same entry, to show that neither the timer nor
// the tick of the first carries over to the second.
TEST_F(AlertEntry, OneAlertAtATimeAndTheBoxReportedOnlyWhenOffered)
{
    test::whenModal([&](QDialog&) {
        // The box starts clear, so one click ticks it. The clock then reaches the 30000 ms period
        // and ends the alert as OK, with the tick kept.
        dialogs.heldAlert()->DontShowBox()->click();
        world.advance(30s);
    });
    const ui::AlertAnswer first = dialogs.alert({.message = "First", .offerDontShow = true, .dismissAfterMs = 30000});
    EXPECT_FALSE(first.cancelled);
    EXPECT_TRUE(first.dontShow);
    EXPECT_FALSE(dismissal.isArmed());
    test::whenModal([&](QDialog& shown) {
        EXPECT_EQ(static_cast<AlertDialog&>(shown).AlertText()->toPlainText(), "Second");
        EXPECT_FALSE(dismissal.isArmed()) << "no period, no timer";
        // An hour is far beyond the first alert's 30 s, so a period left over from it would end
        // this one before Return does.
        world.advance(1h);
        press(shown, Qt::Key_Return);
    });
    // The second request does not offer the box, so the answer is false although the first alert's
    // box was ticked.
    EXPECT_FALSE(dialogs.alert({.message = "Second"}).dontShow);
}

TEST_F(AlertEntry, AnAlertStillOpenIsEndedAsOk)
{
    test::whenModal([&](QDialog& shown) {
        // Called from inside the modal show, this hides the alert and so lets the waiting alert()
        // call return. The answer is "not cancelled" even though Cancel was offered.
        dialogs.endOpenAlert();
        EXPECT_FALSE(shown.isVisible());
    });
    EXPECT_FALSE(dialogs.alert({.message = "Waiting", .showCancel = true}).cancelled);
}

}  // namespace
}  // namespace zentyr::tray
