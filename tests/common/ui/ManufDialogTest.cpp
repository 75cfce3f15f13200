// The manufacturer dialog as the real dialog service shows it: the answer by button and field,
// keys that push nothing, the field empty and focused at every opening, the window centred over
// the window in front; the scripted service answers the same entry with a code and a text.
#include "common/ui/ManufDialog.h"
#include "common/ui/QtDialogService.h"
#include "common/ui/ScriptedDialogService.h"
#include "common/ui/builder/Canvas.h"
#include "tests/common/ui/DialogFixture.h"

namespace zentyr::ui {
namespace {

using test::press;
using test::User;

class Manufacturer : public testing::Test {
protected:
    // Gives the callbacks the concrete dialog, since User hands over a plain QDialog.
    static ManufDialog& manufDialog(QDialog& dialog)
    {
        auto* found = qobject_cast<ManufDialog*>(&dialog);
        EXPECT_NE(found, nullptr);
        return *found;
    }

    test::DialogWorld world;
    QtDialogService service{world.context};
};

TEST_F(Manufacturer, AnswersByATable)
{
    struct Case {
        const char* name;
        std::function<void(ManufDialog&)> act;
        int code;
        QString value;
    } cases[] = {
        {"OK with an empty field", [](ManufDialog& d) { d.PB_OK1()->click(); }, 2, ""},
        {"OK with blanks",
         [](ManufDialog& d) {
             d.m_Value()->setText("   ");
             d.PB_OK1()->click();
         },
         1, "   "},
        {"OK with a name in another script",
         [](ManufDialog& d) {
             d.m_Value()->setText(QString::fromUtf8("Ёлка & <Co>"));
             d.PB_OK1()->click();
         },
         1, QString::fromUtf8("Ёлка & <Co>")},
        {"Cancel after typing",
         [](ManufDialog& d) {
             d.m_Value()->setText("Acme");
             d.PB_Cancel1()->click();
         },
         2, "Acme"},
        {"Return, Enter and Escape push nothing",
         [](ManufDialog& d) {
             d.m_Value()->setText("Acme");
             // After each key the dialog must still be visible; the click on OK afterwards shows
             // that it still answers normally and that the text was not lost.
             for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
                 press(d, key);
                 EXPECT_TRUE(d.isVisible()) << key;
             }
             d.PB_OK1()->click();
         },
         1, "Acme"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to exist before Ask is called, because Ask returns only once the dialog has been
        // answered, and it is this callback that answers it.
        User user([&](QDialog& dialog) {
            ManufDialog& d = manufDialog(dialog);
            EXPECT_EQ(d.GetValue(), "") << "the field starts empty";
            EXPECT_EQ(d.focusWidget(), d.m_Value());
            c.act(d);
        });
        const NameAnswer answer = ManufDialog::Ask(service);
        EXPECT_EQ(answer.code, c.code);
        EXPECT_EQ(answer.name, c.value) << "still answered after the window was hidden";
    }
}

TEST_F(Manufacturer, EveryDoModalStartsEmptyAndTheValueOutlivesTheButton)
{
    // One dialog object serves both rounds, so text left from "First" would show up when the
    // second round checks for an empty field.
    ManufDialog dialog(world.context, QPixmap(64, 64));
    for (const QString& typed : {QString("First"), QString("Second")}) {
        User user([&](QDialog& shown) {
            EXPECT_EQ(&shown, &dialog);
            EXPECT_EQ(dialog.GetValue(), "");
            EXPECT_EQ(dialog.focusWidget(), dialog.m_Value());
            dialog.m_Value()->setText(typed);
            dialog.PB_OK1()->click();
        });
        // The argument does not reach the field: the callback finds it empty in both rounds.
        EXPECT_EQ(dialog.DoModal("ignored"), 1);
        EXPECT_FALSE(dialog.isVisible());
        // Read after the window is hidden. The field is therefore emptied at the next opening, not
        // when the dialog closes.
        EXPECT_EQ(dialog.GetValue(), typed);
    }
}

TEST_F(Manufacturer, WindowIsAFixedMovableModalBoxCentredOverTheWindowInFront)
{
    QWidget front;
    // Placed far from the screen's origin, so that a dialog centred on something else would be
    // unlikely to pass the check on the centres.
    front.setGeometry(1500, 100, 400, 300);
    front.show();
    front.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&front));
    User user([&](QDialog& dialog) {
        ManufDialog& d = manufDialog(dialog);
        EXPECT_EQ(d.size(), QSize(350, 175));
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        EXPECT_EQ(d.minimumSize(), d.maximumSize()) << "not resizable";
        EXPECT_TRUE(d.isModal());
        EXPECT_EQ(d.windowTitle(), "Manufacturer");
        EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(d.windowFlags() & Qt::WindowMinMaxButtonsHint);
        // The small tolerance allows for rounding: the dialog is 175 high, an odd number, so its
        // centre falls between two pixels.
        EXPECT_LE((d.geometry().center() - front.frameGeometry().center()).manhattanLength(), 2);
        EXPECT_FALSE(d.PB_OK1()->isDefault());
        EXPECT_FALSE(d.PB_Cancel1()->isDefault());
        EXPECT_EQ(d.lblManuf()->text(), "Enter other display Manufacturer");
        EXPECT_FALSE(d.Canvas1()->backdrop().isNull());
        d.PB_Cancel1()->click();
    });
    EXPECT_EQ(ManufDialog::Ask(service).code, 2);
}

TEST_F(Manufacturer, ScriptedServiceAnswersACodeAndAText)
{
    ScriptedDialogService scripted{&test::catalogueText};
    // Answers are used up in the order they are queued: the first Ask below gets OK with "Acme",
    // the second gets Cancel.
    scripted.enqueue(ScriptedAnswer::press("OK").typing("Acme"));
    scripted.enqueue(ScriptedAnswer::press("Cancel"));
    NameAnswer answer = ManufDialog::Ask(scripted);
    EXPECT_EQ(answer.code, 1);
    EXPECT_EQ(answer.name, "Acme");
    EXPECT_EQ(ManufDialog::Ask(scripted).code, 2);
    // Requests are recorded whichever way they were answered, so the cancelled one counts too.
    ASSERT_EQ(scripted.shown().size(), 2u);
    const DialogRequest& shown = scripted.shown()[0];
    EXPECT_EQ(shown.kind, DialogKind::NameEdit);
    EXPECT_EQ(shown.title, "Manufacturer");
    EXPECT_EQ(shown.message, "Enter other display Manufacturer");
    EXPECT_EQ(shown.defaultText, "");
    // With -1 no button is the default and none is the cancel button, in keeping with the real
    // dialog, where Return and Escape push nothing.
    EXPECT_EQ(shown.defaultButton, -1);
    EXPECT_EQ(shown.cancelButton, -1);
}

}  // namespace
}  // namespace zentyr::ui
