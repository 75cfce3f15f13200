// The two name dialogs as the real dialog service shows them: the window, its controls and
// title, the name handed back whichever button ended it, keys that push nothing, and a fresh
// dialog for every call; the scripted service answers the same entry with a code and a text.
#include "common/ui/NameDialogs.h"
#include "common/ui/QtDialogService.h"
#include "common/ui/ScriptedDialogService.h"
#include "common/ui/builder/Canvas.h"
#include "tests/common/ui/DialogFixture.h"

#include <QGroupBox>

namespace zentyr::ui {
namespace {

using test::press;
using test::User;

// Fixture that gives the application a known name and version, from which the expected title
// "ZentyrCal 5.4" is made. Both belong to the whole process, so the old values are kept in SetUp
// and put back in TearDown; otherwise later tests in the same program would see them.
class NameDialogs : public testing::Test {
protected:
    void SetUp() override
    {
        m_name = QCoreApplication::applicationName();
        m_version = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationName("ZentyrCal");
        QCoreApplication::setApplicationVersion("5.4");
    }
    void TearDown() override
    {
        QCoreApplication::setApplicationName(m_name);
        QCoreApplication::setApplicationVersion(m_version);
    }
    static NameDialog& nameDialog(QDialog& dialog)
    {
        auto* found = qobject_cast<NameDialog*>(&dialog);
        EXPECT_NE(found, nullptr);
        return *found;
    }

    test::DialogWorld world;
    // Built from the context of the member above, so it has to stay declared after it.
    QtDialogService service{world.context};

private:
    QString m_name, m_version;
};

// Runs four cases in both dialogs, eight modal runs in all. A case acts on the dialog from inside
// its run and must end by clicking a button, because Return, Enter and Escape do not close these
// dialogs and DoModal would not come back.
TEST_F(NameDialogs, ButtonsAndKeysByATableInBothDialogs)
{
    struct Case {
        const char* name;
        std::function<void(NameDialog&)> act;
        int code;
        // The name expected in the caller's variable after the run, whichever button ended it.
        QString name_;
    } cases[] = {
        {"OK unedited", [](NameDialog& d) { d.m_OK()->click(); }, 1, "Studio left"},
        {"Cancel after an edit",
         [](NameDialog& d) {
             d.field()->setText("Edited");
             // Cancel gives code 2 but still hands back "Edited". A caller that wants the old name
             // kept has to look at the code and ignore the text.
             d.m_Cancel()->click();
         },
         2, "Edited"},
        {"cleared field and OK",
         [](NameDialog& d) {
             // An empty name is accepted with OK and code 1; the dialog does not refuse it or fall
             // back to "Studio left".
             d.field()->clear();
             d.m_OK()->click();
         },
         1, ""},
        {"Return, Enter and Escape close nothing",
         [](NameDialog& d) {
             for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
                 press(d, key);
                 EXPECT_TRUE(d.isVisible()) << key;
                 // kCancel is also the value the dialog holds before a button is pushed, so it
                 // cannot tell by itself that Cancel was clicked. The check that the dialog is
                 // still visible covers that.
                 EXPECT_EQ(d.m_Msg, NameDialog::kCancel) << "no button was pushed";
             }
             d.m_OK()->click();
         },
         1, "Studio left"},
    };
    for (NameForm form : {NameForm::ProfileName, NameForm::RenameDisplay}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (form == NameForm::RenameDisplay ? " (rename)" : " (profile)"));
            QString seenTitle;
            // Set up before DoModal, which blocks until the dialog ends. The title is noted before
            // the case acts, while the dialog is certainly still up.
            User user([&](QDialog& dialog) {
                seenTitle = dialog.windowTitle();
                c.act(nameDialog(dialog));
            });
            // DoModal takes the name in and writes the result back into the same variable, so each
            // run needs a fresh one.
            QString name = "Studio left";
            const int code = form == NameForm::RenameDisplay ? RenameDisplay::DoModal(service, name)
                                                             : ProfileName::DoModal(service, name);
            EXPECT_EQ(code, c.code);
            EXPECT_EQ(name, c.name_);
            EXPECT_EQ(seenTitle, "ZentyrCal 5.4");
        }
    }
}

TEST_F(NameDialogs, RenameShowsTheOldNameAndStartsInTheFieldEveryCallAfresh)
{
    // The order of the two runs matters. The first leaves its dialog with "typed in this one" in
    // the field, so the second, starting from an empty name, would show that text if anything were
    // carried over.
    for (const QString& start : {QString("Left"), QString()}) {
        SCOPED_TRACE(start.toStdString());
        User user([&](QDialog& dialog) {
            // The cast is unchecked. It holds because this test opens its dialogs through
            // RenameDisplay::DoModal alone.
            auto& rename = static_cast<RenameDisplay&>(nameDialog(dialog));
            EXPECT_EQ(rename.m_OldName()->text(), start);
            EXPECT_EQ(rename.m_NewName()->text(), start) << "never the text of the dialog before";
            // Asks the dialog which of its controls has the focus, which works even if the window
            // is not the active one.
            EXPECT_EQ(rename.focusWidget(), rename.m_NewName());
            EXPECT_TRUE(rename.m_NewName()->usesSpecialHighlightColor());
            EXPECT_EQ(rename.ScreenTitle()->text(), "Rename...");
            EXPECT_EQ(rename.m_Title1()->text(), "Old Name:");
            EXPECT_EQ(rename.m_Title2()->text(), "New Name:");
            // The field sits in the group box, so its position is relative to that box and not to
            // the dialog.
            EXPECT_EQ(rename.m_NewName()->parentWidget(), rename.GroupBox1());
            rename.m_NewName()->setText("typed in this one");
            rename.m_OK()->click();
        });
        QString name = start;
        EXPECT_EQ(RenameDisplay::DoModal(service, name), 1);
        EXPECT_EQ(name, "typed in this one");
    }
}

TEST_F(NameDialogs, WindowIsAFixedMovableModalBoxCentredOnTheScreenInFront)
{
    QWidget front;
    front.setGeometry(1500, 100, 400, 300);  // on the right screen
    front.show();
    // The dialog is expected on the screen of the window in front, so this one has to be active,
    // and on the screen, before DoModal is called.
    front.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&front));
    User user([&](QDialog& dialog) {
        NameDialog& d = nameDialog(dialog);
        EXPECT_EQ(d.size(), QSize(500, 240));
        // Equal limits are what fix the size; 500 by 240 is then the one size the window can take.
        EXPECT_EQ(d.minimumSize(), d.maximumSize()) << "not resizable";
        EXPECT_TRUE(d.isModal());
        // Without a close button in its title bar the dialog is left to end through OK or Cancel,
        // which fits the keys doing nothing.
        EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(d.windowFlags() & Qt::WindowMinMaxButtonsHint);
        EXPECT_EQ(d.geometry().center(), test::kRightRect.center());
        // Neither button is the default, so Return in the field has none to push.
        EXPECT_FALSE(d.m_OK()->isDefault());
        EXPECT_FALSE(d.m_Cancel()->isDefault());
        auto& profile = static_cast<ProfileName&>(d);
        EXPECT_EQ(profile.m_Message()->text(), "Specify Profile Name");
        // The alignment also carries a vertical part. The mask takes it off, so only the
        // horizontal part is compared.
        EXPECT_EQ(profile.m_Message()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        EXPECT_FALSE(profile.Canvas1()->backdrop().isNull());
        d.m_OK()->click();
    });
    QString name = "Display 1";
    EXPECT_EQ(ProfileName::DoModal(service, name), 1);
}

TEST_F(NameDialogs, ScriptedServiceAnswersACodeAndAText)
{
    ScriptedDialogService scripted{&test::catalogueText};
    // Answers are used up in the order they are queued, one for each dialog. Each names a button
    // and the text that is in the field when it is pressed.
    scripted.enqueue(ScriptedAnswer::press("OK").typing("Studio"));
    scripted.enqueue(ScriptedAnswer::press("Cancel").typing("Typed"));
    scripted.enqueue(ScriptedAnswer::pressDefault());  // Return: nothing to press
    QString name = "Left";
    EXPECT_EQ(RenameDisplay::DoModal(scripted, name), 1);
    EXPECT_EQ(name, "Studio");
    // Set again before each call, because the call before has overwritten it.
    name = "Left";
    EXPECT_EQ(ProfileName::DoModal(scripted, name), 2);
    EXPECT_EQ(name, "Typed");
    name = "Left";
    // With no default button in the request, the queued Return presses nothing. The caller gets 2,
    // the same code as for Cancel, and the service notes the one problem checked at the end.
    EXPECT_EQ(RenameDisplay::DoModal(scripted, name), 2) << "closed without a button: as Cancel";
    ASSERT_EQ(scripted.shown().size(), 3u);
    const DialogRequest& rename = scripted.shown()[0];
    EXPECT_EQ(rename.kind, DialogKind::NameEdit);
    EXPECT_EQ(rename.title, "ZentyrCal 5.4");
    EXPECT_EQ(rename.defaultText, "Left");
    // The order of the buttons is not the order of the codes: Cancel stands at index 0 and gives
    // 2, OK stands at index 1 and gives 1.
    EXPECT_EQ(rename.buttons, (QStringList{"Cancel", "OK"}));
    // -1 stands for no such button, so neither Return nor Escape has one to act on, as in the real
    // dialogs.
    EXPECT_EQ(rename.defaultButton, -1);
    EXPECT_EQ(rename.cancelButton, -1);
    EXPECT_EQ(scripted.problems().size(), 1) << "Return finds no button to press";
}

}  // namespace
}  // namespace zentyr::ui
