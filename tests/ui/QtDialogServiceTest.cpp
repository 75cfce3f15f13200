/*
 * Runs the real Qt dialogs of QtDialogService and answers them from inside their modal loops. Each
 * test first creates a User, which queues its action on a zero timer, then makes the blocking
 * service call; that call's event loop fires the timer, and the action presses keys or buttons
 * until the dialog ends. The service's answer is then compared with what was pressed.
 */
#include "common/ui/QtDialogService.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace zentyr::ui {
namespace {

// Stands in for the user: acts on the dialog once it is up inside run(). Whatever the user
// leaves open is closed, so a fault can fail the test but never hang it.
class User {
public:
    // Must be created before the service call it answers, since that call blocks. The action is
    // moved into the timer's lambda, so it does not depend on the User object; locals it captures
    // by reference must last until the call returns.
    explicit User(std::function<void(QDialog&)> act)
    {
        QTimer::singleShot(0, [act = std::move(act)] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no dialog came up";
                return;
            }
            act(*dialog);
            // Covers an action that pressed something without effect, or returned early: rejecting
            // the dialog lets the blocked service call return.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog was left open";
                dialog->reject();
            }
        });
    }
};

// Keys go to the widget with the focus, as from a real keyboard, and to the dialog itself when
// nothing in it has the focus.
void press(QDialog& dialog, Qt::Key key)
{
    QWidget* target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    QTest::keyClick(target, key);
}

// Finds a button by its exact caption, null when there is none; the tests click the result
// unchecked, so a changed caption must be changed here too.
QPushButton* button(QDialog& dialog, const QString& caption)
{
    for (auto* candidate : dialog.findChildren<QPushButton*>())
        if (candidate->text() == caption)
            return candidate;
    return nullptr;
}

// The default button counts from 1: 1 is OK (here "Yes") and 2 is Cancel (here "No").
ConfirmRequest okCancel(bool showCancel, int defaultButton)
{
    ConfirmRequest request;
    request.message = "Move the window to the other display?";
    request.showCancel = showCancel;
    request.okCaption = "Yes";
    request.cancelCaption = "No";
    request.defaultButton = defaultButton;
    return request;
}

TEST(QtDialogServiceTest, ReturnAndEscapePressTheButtonsOfTheCallersRoles)
{
    // Return follows the default button, while Escape follows the cancel role whatever the default
    // is. With OK alone on the dialog, Escape presses OK, as the last row expects.
    const struct {
        const char* name;
        bool showCancel;
        int defaultButton;
        Qt::Key key;
        int expected;
    } rows[] = {
        {"OK default, Return", true, 1, Qt::Key_Return, ConfirmAnswer::kOk},
        {"OK default, Enter", true, 1, Qt::Key_Enter, ConfirmAnswer::kOk},
        {"OK default, Escape", true, 1, Qt::Key_Escape, ConfirmAnswer::kCancel},
        {"Cancel default, Return", true, 2, Qt::Key_Return, ConfirmAnswer::kCancel},
        {"Cancel default, Escape", true, 2, Qt::Key_Escape, ConfirmAnswer::kCancel},
        {"OK only, Return", false, 1, Qt::Key_Return, ConfirmAnswer::kOk},
        {"OK only, Escape", false, 1, Qt::Key_Escape, ConfirmAnswer::kOk},
    };
    QtDialogService service;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        User user([&](QDialog& dialog) { press(dialog, row.key); });
        EXPECT_EQ(service.confirm(okCancel(row.showCancel, row.defaultButton)).code, row.expected);
    }
}

TEST(QtDialogServiceTest, AKeyWithoutARoleLeavesTheDialogOpen)
{
    QtDialogService service;
    bool stayedOpen = false;
    User user([&](QDialog& dialog) {
        press(dialog, Qt::Key_Escape);  // no cancel role: QDialog would have rejected
        press(dialog, Qt::Key_Return);  // the error dialog has no default button either
        // Read before the click below, which is what ends the dialog.
        stayedOpen = dialog.isVisible();
        button(dialog, "DialogStrings.IDS_OK")->click();
    });
    const ErrorAnswer answer = service.error({"ZentyrCal 5.4", "Sorry but an error occurred.", "Gamma 812",
                                              "1203 (0x4B3)", 1203, true});
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(answer, ErrorAnswer::Ok);
}

TEST(QtDialogServiceTest, ATextPromptAnswersWhatWasTypedWithinItsLimit)
{
    QtDialogService service;
    User user([](QDialog& dialog) {
        auto* field = dialog.findChild<QLineEdit*>();
        // A failed ASSERT leaves only this lambda; User then finds the dialog still open and
        // closes it.
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), "Display 1");
        // The default text already takes 9 of the 10 characters allowed, so without clearing only
        // one typed character would fit.
        field->clear();
        QTest::keyClicks(field, "Studio left monitor");
        press(dialog, Qt::Key_Return);
    });
    const TextPromptAnswer answer = service.textPrompt({.title = "Save As...", .prompt = "Save Display Profile:", .defaultText = "Display 1", .maxLength = 10});
    EXPECT_FALSE(answer.cancelled);
    // The first ten characters of the 19 typed, the space counted; the rest is cut off, not
    // refused as a whole.
    EXPECT_EQ(answer.reply, "Studio lef");
}

TEST(QtDialogServiceTest, TheCheckBoxAndAClosingWithoutButtonAreReported)
{
    QtDialogService service;
    ConfirmRequest request = okCancel(true, 1);
    request.useDontShowAgain = true;
    request.dontShowAgainText = "Don't show again";
    {
        // The scope ties one User to one dialog. The tick is reported although "No" was pressed,
        // so it does not depend on the answer.
        User user([](QDialog& dialog) {
            dialog.findChild<QCheckBox*>()->setChecked(true);
            button(dialog, "No")->click();
        });
        const ConfirmAnswer answer = service.confirm(request);
        EXPECT_EQ(answer.code, ConfirmAnswer::kCancel);
        EXPECT_TRUE(answer.dontShowAgain);
    }
    {
        // Rejecting without a button must give kClosed, which the caller can tell from a pressed
        // Cancel.
        User user([](QDialog& dialog) { dialog.reject(); });  // the application quitting under it
        EXPECT_EQ(service.confirm(request).code, ConfirmAnswer::kClosed);
    }
}

TEST(QtDialogServiceTest, TheDialogIsParentedToTheActiveWindowAndPlacedByThePlacer)
{
    QWidget window;
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_EQ(QApplication::activeWindow(), &window);
    uint32_t placedOn = 0;
    int placement = 0;
    // The placer only records the display and mode it is handed, which must be those of the
    // request, 3 and 2.
    QtDialogService service([&](QWidget&, uint32_t display, int mode) {
        placedOn = display;
        placement = mode;
    });
    QWidget* parent = nullptr;
    User user([&](QDialog& dialog) {
        // Taken while the dialog is up, because confirm() hands back only the answer and not the
        // dialog.
        parent = dialog.parentWidget();
        press(dialog, Qt::Key_Return);
    });
    ConfirmRequest request = okCancel(true, 1);
    request.display = 3;
    request.placement = 2;
    EXPECT_EQ(service.confirm(request).code, ConfirmAnswer::kOk);
    EXPECT_EQ(parent, &window);
    EXPECT_EQ(placedOn, 3u);
    EXPECT_EQ(placement, 2);
}

}  // namespace
}  // namespace zentyr::ui
