#include "common/ui/ScriptedDialogService.h"

#include <gtest/gtest.h>

#include <functional>

namespace zentyr::ui {
namespace {

// defaultButton counts differently from a recorded button index: here 1 makes OK the default and 2
// makes Cancel the default, while the recorded button is a zero-based position in the shown list,
// where Cancel is 0 and OK is 1.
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

// A few captions as the catalogue gives them.
std::optional<QString> englishCaption(QStringView key)
{
    // Dialog kinds look up the same word under different keys, so all three have to resolve for
    // the captions to come out alike.
    if (key == u"AlertDialog.kOK" || key == u"TextPromptWindowModal.kOK" || key == u"DialogStrings.IDS_OK")
        return QStringLiteral("OK");
    if (key == u"AlertDialog.kCancel" || key == u"TextPromptWindowModal.kCancel" || key == u"DialogStrings.IDS_Cancel")
        return QStringLiteral("Cancel");
    if (key == u"Vosk3_10_Strings.IDS_GetHelp")
        return QStringLiteral("Get Online Help");
    // nullopt means the catalogue has no entry for the key, which differs from an entry holding
    // empty text.
    return std::nullopt;
}

TEST(ScriptedDialogServiceTest, EveryKindReturnsItsScriptedAnswerAndIsRecordedWithIt)
{
    // One service serves all the cases, and the lambdas hold it by reference, so records pile up
    // from case to case.
    ScriptedDialogService dialogs(englishCaption);
    struct Case {
        const char* name;
        ScriptedAnswer answer;
        // Each kind returns its own answer type; flattening them to a string lets one table
        // compare them all.
        std::function<QString()> raise;  // what the kind answered
        DialogKind kind;
        // Position in the shown button list, so "Yes" is 1 because the cancel button stands before
        // it, and a lone OK is 0.
        int button;
    } cases[] = {
        {"confirmation", ScriptedAnswer::press("Yes").ticking(),
         [&] {
             const ConfirmAnswer a = dialogs.confirm(yesNo());
             return QStringLiteral("%1 %2").arg(a.code).arg(a.dontShowAgain);
         },
         DialogKind::Confirm, 1},
        {"alert", ScriptedAnswer::press("Cancel"),
         [&] {
             const AlertAnswer a = dialogs.alert({.message = "Attach the sensor", .showCancel = true});
             return QStringLiteral("%1 %2").arg(a.cancelled).arg(a.dontShow);
         },
         DialogKind::Alert, 0},
        {"error", ScriptedAnswer::press("Get Online Help"),
         [&] {
             return QString::number(int(dialogs.error({"ZentyrCal+ 5.4", "Sorry", "Gamma 812", "1203 (0x4B3)", 1203})));
         },
         DialogKind::Error, 0},
        {"text prompt", ScriptedAnswer::pressDefault().typing("  My Display "),
         [&] {
             return dialogs
                 .textPrompt({.title = "Save As...", .prompt = "Save Display Profile:", .defaultText = "Display 1"})
                 .reply;
         },
         DialogKind::TextPrompt, 1},
        {"message", ScriptedAnswer::press("OK"),
         [&] {
             dialogs.message({"", "No monitors found", ""});
             return QStringLiteral("shown");
         },
         DialogKind::Message, 0},
    };
    // Matched to cases by index, so a new case needs its entry at the same place. "1 1" is the OK
    // code followed by a ticked box; the spaces around "My Display" show that the reply is not
    // trimmed.
    const char* expected[] = {"1 1", "1 0", "2", "  My Display ", "shown"};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        dialogs.enqueue(cases[i].answer);
        EXPECT_EQ(cases[i].raise(), QString::fromUtf8(expected[i]));
        // Exactly one record per dialog. Being an ASSERT, it also stops the test before back() and
        // the index i - 1 below could read a missing record.
        ASSERT_EQ(dialogs.records().size(), i + 1);
        const ScriptedDialogService::Record& record = dialogs.records().back();
        EXPECT_EQ(record.request.kind, cases[i].kind);
        EXPECT_EQ(record.outcome.button, cases[i].button);
        if (i > 0) {
            // Equal times are allowed, since two dialogs can be raised within one clock step.
            EXPECT_GE(record.at, dialogs.records()[i - 1].at);
        }
    }
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("\n").toStdString();
}

TEST(ScriptedDialogServiceTest, UnscriptedOrUnfittingAnswersLandInProblemsWithTheirText)
{
    ScriptedDialogService dialogs;
    // Nothing is queued yet, so the dialog counts as closed without a button and leaves the first
    // problem.
    EXPECT_EQ(dialogs.confirm(yesNo()).code, ConfirmAnswer::kClosed);
    // The alert offers no such button; the caller still gets an answer, and it is not a cancel.
    dialogs.enqueue(ScriptedAnswer::press("Maybe"));
    EXPECT_FALSE(dialogs.alert({.message = "Attach the sensor"}).cancelled);
    // The button is named by its catalogue key here; the complaint expected is about the typed
    // text, as an alert has nowhere to put it.
    dialogs.enqueue(ScriptedAnswer::press("AlertDialog.kOK").typing("text"));
    dialogs.alert({.message = "No field here"});
    // One problem for each of the three dialogs, and a guard for the indexes below.
    ASSERT_EQ(dialogs.problems().size(), 3);
    EXPECT_TRUE(dialogs.problems()[0].startsWith("unanswered confirmation \"ZentyrCal 5.4\": Is this a wide-gamut"));
    EXPECT_TRUE(dialogs.problems()[1].contains("Attach the sensor"));
    EXPECT_TRUE(dialogs.problems()[1].contains("no button \"Maybe\""));
    EXPECT_TRUE(dialogs.problems()[2].contains("no text field"));
    // Dialogs whose answer was missing or unfitting are recorded too, with -1 standing for no
    // button pressed.
    EXPECT_EQ(dialogs.records().size(), 3u);
    EXPECT_EQ(dialogs.records()[0].outcome.button, -1);
}

TEST(ScriptedDialogServiceTest, ConfirmationRolesCaptionsAndBox)
{
    struct Case {
        const char* name;
        bool showCancel;
        int defaultButton;
        // pressDefault() plays Return and pressCancel() plays Escape; these are the codes each
        // should give.
        int onReturn, onEscape;
    } cases[] = {
        {"OK default", true, 1, ConfirmAnswer::kOk, ConfirmAnswer::kCancel},
        {"Cancel default takes both keys", true, 2, ConfirmAnswer::kCancel, ConfirmAnswer::kCancel},
        {"without Cancel both keys give OK", false, 1, ConfirmAnswer::kOk, ConfirmAnswer::kOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogService dialogs;
        ConfirmRequest request = yesNo(c.defaultButton);
        request.showCancel = c.showCancel;
        // Both answers are queued ahead, so the first confirm() takes the default press and the
        // second the cancel press.
        dialogs.enqueue(ScriptedAnswer::pressDefault());
        dialogs.enqueue(ScriptedAnswer::pressCancel());
        EXPECT_EQ(dialogs.confirm(request).code, c.onReturn);
        EXPECT_EQ(dialogs.confirm(request).code, c.onEscape);
    }

    // Without the box no box state is reported, and the key is recorded all the same.
    ConfirmRequest request = yesNo();
    request.useDontShowAgain = false;
    // A caption that differs from the dialog's own word only in case is shown in the catalogue's
    // spelling, so "oK" becomes "OK"; "Cancel it" is more than that word and stays as given.
    request.okCaption = "oK";
    request.cancelCaption = "Cancel it";
    ScriptedDialogService dialogs(englishCaption);
    dialogs.enqueue(ScriptedAnswer::press("OK"));
    const ConfirmAnswer answer = dialogs.confirm(request);
    EXPECT_EQ(answer.code, ConfirmAnswer::kOk);
    EXPECT_FALSE(answer.dontShowAgain);
    const DialogRequest& shown = dialogs.shown()[0];
    EXPECT_EQ(shown.buttons, (QStringList{"Cancel it", "OK"}));
    EXPECT_TRUE(shown.checkBoxText.isEmpty());
    EXPECT_EQ(shown.suppressionKey, "dontShowAgain_CoreSampleTechCheck");
    // The button fits but the tick has no box to go to, and that alone is enough for a problem.
    dialogs.enqueue(ScriptedAnswer::press("OK").ticking());
    (void)dialogs.confirm(request);
    EXPECT_TRUE(dialogs.problems().last().contains("no check box"));
}

TEST(ScriptedDialogServiceTest, RecordsOfTheOtherKinds)
{
    ScriptedDialogService dialogs(englishCaption);
    dialogs.enqueue(ScriptedAnswer::closeWithoutButton());
    const AlertAnswer untouched = dialogs.alert({.message = "Instructions",
                                                 .offerDontShow = true,
                                                 .dontShowTicked = true,
                                                 .onMainScreen = false,
                                                 .display = 3u});
    EXPECT_TRUE(untouched.dontShow) << "no button: the box state as passed";
    const DialogRequest& alert = dialogs.shown()[0];
    EXPECT_EQ(alert.buttons, QStringList{"OK"});
    EXPECT_EQ(alert.defaultButton, 0);
    // With no Cancel button shown, an alert has no cancel position, even though its lone OK is the
    // default.
    EXPECT_EQ(alert.cancelButton, -1);
    EXPECT_EQ(alert.display, 3u);

    dialogs.enqueue(ScriptedAnswer::press("OK"));
    // The closing false leaves out the help button, so only OK remains, and the empty detail texts
    // add no details.
    dialogs.error({"ZentyrCal 5.4", "Sorry", "", "", 0, false});
    EXPECT_EQ(dialogs.shown()[1].buttons, QStringList{"OK"});
    EXPECT_TRUE(dialogs.shown()[1].details.isEmpty());
    // Unlike the alert, an error dialog here has no default button.
    EXPECT_EQ(dialogs.shown()[1].defaultButton, -1);

    // Typing into a prompt that is then cancelled is a fitting answer, but the typed text is
    // dropped and the reply is empty.
    dialogs.enqueue(ScriptedAnswer::press("Cancel").typing("typed, then cancelled"));
    const TextPromptAnswer cancelled =
        dialogs.textPrompt({.title = "Save As...", .prompt = "Name:", .defaultText = QString(80, 'x')});
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(cancelled.reply, "");
    // The 80 characters passed in are cut to 64.
    EXPECT_EQ(dialogs.shown()[2].defaultText.size(), 64);
    EXPECT_EQ(dialogs.shown()[2].cancelButton, -1) << "Escape presses neither button";
    EXPECT_TRUE(dialogs.problems().isEmpty());
}

TEST(ScriptedDialogServiceTest, ACatalogueWithoutTheDialogsOwnCaptionsStillGivesTheirWords)
{
    // This catalogue knows no key at all, so the captions must come from built-in words, and the
    // confirmation's "cancel" and "ok" must still turn into "Cancel" and "OK".
    ScriptedDialogService dialogs([](QStringView) { return std::optional<QString>(); });
    const struct {
        const char* name;
        std::function<void()> raise;
        QStringList buttons;
    } cases[] = {
        {"message",
         [&] {
             dialogs.message({"ZentyrTray 5.4.0", "LogFile"});
         },
         {"OK"}},
        {"confirmation",
         [&] { (void)dialogs.confirm({.message = "Go on?", .cancelCaption = "cancel", .okCaption = "ok"}); },
         {"Cancel", "OK"}},
        {"alert", [&] { (void)dialogs.alert({.message = "Attach the sensor", .showCancel = true}); }, {"Cancel", "OK"}},
        {"error",
         [&] {
             (void)dialogs.error({"ZentyrTray 5.4.0", "Sorry"});
         },
         {"Get Online Help", "OK"}},
    };
    for (const auto& c : cases) {
        dialogs.enqueue(ScriptedAnswer::closeWithoutButton());
        c.raise();
        ASSERT_FALSE(dialogs.shown().empty()) << c.name;
        // Joined into one string, so a failure prints the captions readably and a wrong order
        // fails as well as a wrong word.
        EXPECT_EQ(dialogs.shown().back().buttons.join('|').toStdString(), c.buttons.join('|').toStdString()) << c.name;
    }
}

TEST(ScriptedDialogServiceTest, TheColourPickerAnswersACancelOrTheTypedColour)
{
    ScriptedDialogService dialogs;
    const struct {
        const char* name;
        ScriptedAnswer answer;
        // nullopt stands for no colour chosen, whether by Cancel, by closing, or by OK on text
        // that names no colour; "reddish" does not fall back to the preset.
        std::optional<QColor> colour;
    } rows[] = {
        {"cancel", ScriptedAnswer::press("Cancel"), std::nullopt},
        {"OK as preset", ScriptedAnswer::press("OK"), QColor(10, 255, 30)},
        {"OK with a colour typed", ScriptedAnswer::pressDefault().typing("#ff0000"), QColor(255, 0, 0)},
        {"OK with no colour", ScriptedAnswer::press("OK").typing("reddish"), std::nullopt},
        {"closed", ScriptedAnswer::closeWithoutButton(), std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        dialogs.enqueue(row.answer);
        EXPECT_EQ(dialogs.pickColor({.preset = QColor(10, 255, 30), .prompt = {}}).colour, row.colour);
        const DialogRequest& shown = dialogs.shown().back();
        EXPECT_EQ(shown.kind, DialogKind::ColorPicker);
        // The preset is offered as lower-case hex text: 10, 255, 30 gives 0a, ff, 1e.
        EXPECT_EQ(shown.defaultText, "#0aff1e");
        EXPECT_TRUE(shown.title.isEmpty());
    }
    // Even the unreadable colour name is an ordinary answer here, not a problem.
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("\n").toStdString();
}

}  // namespace
}  // namespace zentyr::ui
