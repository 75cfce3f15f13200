/*
 * Checks the dialog service that answers from a script instead of showing windows. A test queues
 * answers, then makes the calls; each dialog takes the next answer, is recorded in shown(), and
 * returns what the pressed button means for its kind. An answer that does not fit its dialog, or a
 * dialog with no answer left, adds to problems() and the dialog counts as closed without a button.
 * So a clean run ends with no problems and no pending answers.
 */
#include "common/ui/ScriptedDialogService.h"

#include <gtest/gtest.h>

namespace zentyr::ui {
namespace {

// A confirmation with every field the record should carry filled in; tests change single fields of
// the copy they get.
ConfirmRequest yesNo(int defaultButton = 1)
{
    ConfirmRequest request;
    request.title = "ZentyrCal 5.4";
    request.message = "Is this a wide-gamut display?";
    request.cancelCaption = "No";
    request.okCaption = "Yes";
    request.useDontShowAgain = true;
    request.dontShowAgainText = "Don't show again";
    request.suppressionKey = "dontShowAgain_CoreSampleTechCheck";
    request.defaultButton = defaultButton;
    request.display = 2;
    return request;
}

// One button and neither a text field nor a check box, so answers that need more do not fit it.
AlertRequest okAlert(const QString& message)
{
    AlertRequest request;
    request.title = "Title";
    request.message = message;
    request.buttons = QStringList{"OK"};
    return request;
}

TEST(ScriptedDialogServiceTest, AnswersFromItsQueueInOrderAndRecordsEachDialog)
{
    ScriptedDialogService dialogs;
    // Order matters: the first answer goes to the first dialog, whatever its kind. Here two
    // confirmations and then a text prompt use up the three.
    dialogs.enqueue(ScriptedAnswer::press("Yes").ticking());
    dialogs.enqueue(ScriptedAnswer::press("No"));
    dialogs.enqueue(ScriptedAnswer::press("OK").typing("My Display"));

    const ConfirmAnswer first = dialogs.confirm(yesNo());
    EXPECT_EQ(first.code, ConfirmAnswer::kOk);
    EXPECT_TRUE(first.dontShowAgain);
    const ConfirmAnswer second = dialogs.confirm(yesNo());
    EXPECT_EQ(second.code, ConfirmAnswer::kCancel);
    // The tick belongs to the first answer alone and does not carry over to the next dialog.
    EXPECT_FALSE(second.dontShowAgain);
    const TextPromptAnswer name =
        dialogs.textPrompt({"Save As...", "Save Display Profile:", "Display 1", 63, "OK", "Cancel"});
    EXPECT_FALSE(name.cancelled);
    EXPECT_EQ(name.reply, "My Display");

    ASSERT_EQ(dialogs.shown().size(), 3u);
    const DialogRequest& shown = dialogs.shown()[0];
    EXPECT_EQ(shown.kind, DialogKind::Confirm);
    EXPECT_EQ(shown.title, "ZentyrCal 5.4");
    EXPECT_EQ(shown.message, "Is this a wide-gamut display?");
    // The cancel button comes first in the recorded list, so a button's index is not the 1 or 2
    // that defaultButton uses.
    EXPECT_EQ(shown.buttons, (QStringList{"No", "Yes"}));
    EXPECT_EQ(shown.suppressionKey, "dontShowAgain_CoreSampleTechCheck");
    EXPECT_EQ(shown.checkBoxText, "Don't show again");
    EXPECT_EQ(shown.display, 2u);
    EXPECT_EQ(dialogs.shown()[2].kind, DialogKind::TextPrompt);
    EXPECT_EQ(dialogs.shown()[2].defaultText, "Display 1");
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join('\n').toStdString();
    // Every queued answer was used; one left over would mean a dialog that never came.
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

TEST(ScriptedDialogServiceTest, ReturnAndEscapeFollowTheConfirmationsRoles)
{
    // Any default other than 2 in these rows means OK. In the last row the default points at a
    // Cancel that is not shown, so Return presses nothing and the dialog ends as closed, while
    // Escape still finds OK.
    const struct {
        const char* name;
        bool showCancel;
        int defaultButton;
        int onReturn;  // the answer code; 0: no button pressed
        int onEscape;
    } rows[] = {
        {"OK default", true, 1, ConfirmAnswer::kOk, ConfirmAnswer::kCancel},
        {"default 0 means OK", true, 0, ConfirmAnswer::kOk, ConfirmAnswer::kCancel},
        {"default -1 means OK", true, -1, ConfirmAnswer::kOk, ConfirmAnswer::kCancel},
        {"Cancel default", true, 2, ConfirmAnswer::kCancel, ConfirmAnswer::kCancel},
        {"OK only: Escape presses OK", false, 1, ConfirmAnswer::kOk, ConfirmAnswer::kOk},
        {"OK only, Cancel default: Return has no visible button", false, 2, ConfirmAnswer::kClosed, ConfirmAnswer::kOk},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ConfirmRequest request = yesNo(row.defaultButton);
        request.showCancel = row.showCancel;
        // A new service for each row, so that shown()[0] is this row's dialog and no answer is
        // left from the row before.
        ScriptedDialogService dialogs;
        dialogs.enqueue(ScriptedAnswer::pressDefault());
        dialogs.enqueue(ScriptedAnswer::pressCancel());
        EXPECT_EQ(dialogs.confirm(request).code, row.onReturn);
        EXPECT_EQ(dialogs.confirm(request).code, row.onEscape);
        EXPECT_EQ(dialogs.shown()[0].buttons.size(), row.showCancel ? 2 : 1);
    }
}

TEST(ScriptedDialogServiceTest, AnUnexpectedDialogClosesWithoutAButtonAndIsReported)
{
    ScriptedDialogService dialogs;
    // Nothing is queued yet, so the confirmation is the unanswered one.
    EXPECT_EQ(dialogs.confirm(yesNo()).code, ConfirmAnswer::kClosed);
    dialogs.enqueue(ScriptedAnswer::press("Maybe"));
    EXPECT_EQ(dialogs.alert(okAlert("Attach the sensor")).button, -1);
    // The button exists this time, but the alert has no field to type into, and that alone makes
    // the answer unfit: the result is -1, not OK's index 0.
    dialogs.enqueue(ScriptedAnswer::press("OK").typing("text"));
    EXPECT_EQ(dialogs.alert(okAlert("No field here")).button, -1);
    ASSERT_EQ(dialogs.problems().size(), 3);
    EXPECT_TRUE(dialogs.problems()[0].startsWith("unanswered confirmation \"ZentyrCal 5.4\""));
    EXPECT_TRUE(dialogs.problems()[1].contains("no button \"Maybe\""));
    EXPECT_TRUE(dialogs.problems()[2].contains("no text field"));
    // Dialogs that met a problem are recorded like the others.
    EXPECT_EQ(dialogs.shown().size(), 3u);
}

TEST(ScriptedDialogServiceTest, EachKindReadsItsAnswerFromTheButtonPressed)
{
    ScriptedDialogService prompts;
    // Typed text is dropped when Cancel is pressed: the reply is empty, neither the typed text nor
    // the default.
    prompts.enqueue(ScriptedAnswer::press("Cancel").typing("typed, then cancelled"));
    prompts.enqueue(ScriptedAnswer::closeWithoutButton());
    const TextPromptRequest prompt{"Save As...", "Name:", "Display 1", 0, "OK", "Cancel"};
    const TextPromptAnswer cancelled = prompts.textPrompt(prompt);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(cancelled.reply, "");
    EXPECT_TRUE(prompts.textPrompt(prompt).cancelled) << "closed without a button counts as cancelled";

    ScriptedDialogService errors;
    // An error has three outcomes, and closing without a button is kept apart from OK, unlike the
    // text prompt above, where it counts as cancelled.
    errors.enqueue(ScriptedAnswer::press("Get Online Help"));
    errors.enqueue(ScriptedAnswer::press("OK"));
    errors.enqueue(ScriptedAnswer::closeWithoutButton());
    const ErrorRequest failure{"ZentyrCal+ 5.4", "Sorry but an error occurred.", "Gamma 812", "1203 (0x4B3)", "OK",
                               "Get Online Help"};
    EXPECT_EQ(errors.error(failure), ErrorAnswer::Help);
    EXPECT_EQ(errors.error(failure), ErrorAnswer::Ok);
    EXPECT_EQ(errors.error(failure), ErrorAnswer::Closed);
    const DialogRequest& shown = errors.shown()[0];
    EXPECT_EQ(shown.buttons, (QStringList{"Get Online Help", "OK"}));
    EXPECT_EQ(shown.details, (QStringList{"Gamma 812", "1203 (0x4B3)"}));
    // With neither role set, no button stands for Return or Escape; an error has to be answered by
    // naming its button.
    EXPECT_EQ(shown.defaultButton, -1);
    EXPECT_EQ(shown.cancelButton, -1);

    ErrorRequest noCode = failure;
    // Empty place and code texts leave no detail lines, and an empty help caption leaves out the
    // help button, so only OK remains.
    noCode.where.clear();
    noCode.what.clear();
    noCode.helpCaption.clear();
    errors.enqueue(ScriptedAnswer::press("OK"));
    EXPECT_EQ(errors.error(noCode), ErrorAnswer::Ok);
    // The last record is read because this service has already shown three errors.
    EXPECT_EQ(errors.shown().back().buttons, QStringList{"OK"});
    EXPECT_TRUE(errors.shown().back().details.isEmpty());

    ScriptedDialogService alerts;
    // Indexes count from 0 in the order of the captions, so 2 is "Quit", and an alert answers with
    // that index.
    alerts.enqueue(ScriptedAnswer::pressIndex(2).ticking());
    const AlertAnswer answer =
        alerts.alert({"", "Quit now?", {"Cancel", "Later", "Quit"}, 2, 0, "Don't show this again"});
    EXPECT_EQ(answer.button, 2);
    EXPECT_TRUE(answer.dontShowAgain);
    EXPECT_TRUE(alerts.problems().isEmpty());
}

TEST(ScriptedDialogServiceTest, TheDontShowAgainBoxIsReportedOnlyWhenItWasShown)
{
    ConfirmRequest request = yesNo();
    // The text and the key stay set, so this shows that the flag alone decides whether the box
    // appears.
    request.useDontShowAgain = false;
    ScriptedDialogService dialogs;
    dialogs.enqueue(ScriptedAnswer::press("Yes"));
    const ConfirmAnswer answer = dialogs.confirm(request);
    EXPECT_EQ(answer.code, ConfirmAnswer::kOk);
    EXPECT_FALSE(answer.dontShowAgain);
    EXPECT_TRUE(dialogs.shown()[0].checkBoxText.isEmpty());
    EXPECT_EQ(dialogs.shown()[0].suppressionKey, "dontShowAgain_CoreSampleTechCheck") << "recorded all the same";

    // A tick with no box to put it on is reported as a problem, not ignored.
    dialogs.enqueue(ScriptedAnswer::press("Yes").ticking());
    (void)dialogs.confirm(request);
    EXPECT_TRUE(dialogs.problems().last().contains("no check box"));
}

}  // namespace
}  // namespace zentyr::ui
