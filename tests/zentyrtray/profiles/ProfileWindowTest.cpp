// The profile window's tables, opening and closing, title and paint, over two offscreen screens
// side by side.
#include "tests/zentyrtray/profiles/ProfilesFixture.h"

#include "common/ui/builder/DialogKeys.h"
#include "common/ui/builder/PopupMenu.h"
#include "common/ui/builder/TableCheck.h"
#include "platform/process/NamedMutex.h"
#include "zentyrtray/app/MenuCommands.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

using namespace zentyr;
using namespace zentyr::test;

namespace {

// The base constructor has already made the folders and one simulated display per screen, so this
// one can point screen 0 at a profile. Screen 1 keeps a display without a current profile.
class ProfileWindowTest : public ProfilesFixture {
protected:
    ProfileWindowTest()
    {
        // profile() writes the file and also adds it to the plug-in's installed list, so an opened
        // window has a row to show.
        studio = profile(panovex.user, "Studio.icc", displayProfile("Studio"));
        // The last argument is the display's name, not the profile's description. Both read
        // "Studio" here, which is why the longest title below shows the word twice.
        setDisplayProfile(0, studio, "Studio");
    }
    QString studio;
};

const QString kPrompt = "This window shows the display profiles on your system, and highlights the current display "
                        "profile for this screen. Select a profile to see more information about it and to rename, "
                        "duplicate, delete, or set it to be the current display profile.";

TEST_F(ProfileWindowTest, TheTablesPassTheCheckAndBuildingRunsNoHandler)
{
    // The check covers the declared windows of the whole registry, so its answer is filtered by
    // this window's key. Faults found elsewhere don't fail the test, though the message prints
    // them too.
    const QStringList faults =
        ui::builder::checkDeclaredWindows(kinds, [](QStringView key) { return texts::textForKey(key); });
    EXPECT_TRUE(faults.filter("tray.ProfileManagement").isEmpty()) << faults.join('\n').toStdString();

    // makeWindow() only constructs; Event_Open has not run. What follows therefore describes the
    // declared tables alone, before any profile or screen is read.
    const auto window = makeWindow();
    // No handler ran: the plug-in was never asked, the list is empty and no folder is known.
    EXPECT_EQ(panovex.listsAsked + panovex.profilesAsked + panovex.foldersAsked, 0);
    EXPECT_EQ(window->ProfilesListBox()->count(), 0);
    EXPECT_EQ(window->controls().entries().size(), 28u);
    EXPECT_EQ(window->size(), QSize(1000, 592));
    EXPECT_EQ(window->windowTitle(), "Profile Management");
    EXPECT_EQ(window->TypeFilterPopup()->ListIndex(), 1);
    EXPECT_EQ(window->TypeFilterPopup()->List(3), "Tablet Only");
    EXPECT_EQ(window->DomainFilterPopup()->ListIndex(), 0);
    EXPECT_EQ(window->CreatorFilterPopup()->ListIndex(), 0);
    EXPECT_EQ(window->CreatorFilterPopup()->ListCount(), 3);
    EXPECT_EQ(window->AssociatedWithDisplayFilterPopup()->ListIndex(), 0);
    EXPECT_EQ(window->AssociatedWithDisplayFilterPopup()->List(1), "Only profiles associated with this display");
    EXPECT_TRUE(window->ExportButton()->isHidden());
    EXPECT_FALSE(window->RenameButton()->isHidden());
    EXPECT_EQ(window->PromptText()->text(), kPrompt);
    EXPECT_TRUE(window->InfoText()->text().isEmpty());
    // The filters stand below the visible area, so they keep their first values.
    for (QWidget* hidden : std::initializer_list<QWidget*>{window->TypeFilterPopup(), window->NameFilterField(),
                                                           window->DomainFilterPopup(), window->CreatorFilterLabel()})
        EXPECT_GE(hidden->geometry().top(), 592);
    EXPECT_EQ(window->ProfilesListBox()->geometry(), QRect(20, 123, 435, 320));
    EXPECT_EQ(window->ProfilesListBox()->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(window->ProfilesListBox()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(window->ProfilesListBox()->font().pixelSize(), 12);
    EXPECT_TRUE(window->BoldLabel()->font().bold());
    EXPECT_TRUE(window->ItalicLabel()->font().italic());
    EXPECT_EQ(window->ItalicLabel()->palette().color(QPalette::WindowText), QColor(255, 255, 255));
}

TEST_F(ProfileWindowTest, ReturnAndEscapePressNoButton)
{
    // The window must be open, since the visibility check further down would mean nothing on one
    // that was never shown.
    const auto window = openWindow();
    int pressed = 0;
    // A counter on each push button found catches a default or cancel button whichever one it is.
    for (QPushButton* button : window->findChildren<QPushButton*>())
        QObject::connect(button, &QPushButton::clicked, [&pressed] { ++pressed; });
    for (const char* key : {"\r", "\x1b"})
        ui::builder::processKeyText(*window, QString::fromLatin1(key));
    EXPECT_EQ(pressed, 0);
    // The click count alone would miss Escape closing the window by a route other than a button.
    EXPECT_TRUE(window->isVisible());
    window->Event_Close();
}

TEST_F(ProfileWindowTest, AMutexHeldElsewhereHidesTheWindowAndReadsNothing)
{
    // The holder is another process. Waiting for its "held" answer makes sure the mutex is taken
    // before the window tries to enter it.
    Holder holder("ProfileManagement");
    ASSERT_EQ(holder.answer(), "held");
    const auto window = makeWindow();
    window->Event_Open();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->fMutexPMEntered);
    // The counters only grow, so a sum of zero proves that none of the three kinds of question was
    // asked.
    EXPECT_EQ(panovex.listsAsked + panovex.foldersAsked + panovex.profilesAsked, 0);
    EXPECT_TRUE(dialogs.shown().empty());
    // Title and prompt are still the built ones: an opened window would show "Orvanta Profile
    // Management [Studio]" and the sentence about dragging.
    EXPECT_EQ(window->windowTitle(), "Profile Management");
    EXPECT_EQ(window->PromptText()->text(), kPrompt);
    // This window never entered the mutex, so closing it must not release the one the other
    // process holds.
    window->Event_Close();
    // The child's mutex is still its own.
    EXPECT_TRUE(process::NamedMutex::isHeldElsewhere("ProfileManagement").value());
}

TEST_F(ProfileWindowTest, WhileOpenAnotherProcessFindsTheMutexHeld)
{
    const auto window = openWindow();
    // Without this the "busy" answer below could come from some other owner of the mutex.
    ASSERT_TRUE(window->fMutexPMEntered);
    {
        // The inner scope ends the probe before the window closes, so that it plays no part in the
        // second attempt.
        Holder probe("ProfileManagement");
        EXPECT_EQ(probe.answer(), "busy");
    }
    window->Event_Close();
    // "held" means the new process got the mutex, which it can only do once Event_Close has left
    // it.
    Holder after("ProfileManagement");
    EXPECT_EQ(after.answer(), "held");
}

TEST_F(ProfileWindowTest, TwoScreensAddTheDragSentenceToThePrompt)
{
    // The extra sentence depends on the number of screens, so the test stops here if the platform
    // doesn't offer two.
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    const auto window = openWindow();
    EXPECT_EQ(window->PromptText()->text(),
              kPrompt + " To change the display profile for a different screen, drag this window to it.");
    EXPECT_EQ(window->fNumScreens, 2);
    window->Event_Close();
}

TEST_F(ProfileWindowTest, TitlesFollowTheKeySwitches)
{
    const auto window = openWindow();
    EXPECT_EQ(window->windowTitle(), "Orvanta Profile Management [Studio]");
    // Setting a switch changes nothing by itself; the title is composed again only when
    // DoUpdateTitle runs.
    window->fShowScreenNumber = true;
    window->DoUpdateTitle();
    // The screen number counts from zero, so the first screen is <0>.
    EXPECT_EQ(window->windowTitle(), "Orvanta Profile Management [Studio] <0>");
    window->fShowDisplayProfileName = true;
    window->DoUpdateTitle();
    // The order is fixed: display name in square brackets, profile name in round ones, then the
    // screen number.
    EXPECT_EQ(window->windowTitle(), "Orvanta Profile Management [Studio] (Studio) <0>");
    // With no opened profile the title shows a placeholder instead of leaving the round brackets
    // out.
    window->fDisplayProfile.reset();
    window->DoUpdateTitle();
    EXPECT_EQ(window->windowTitle(), "Orvanta Profile Management [Studio] (? No display profile found ?) <0>");
    window->fShowScreenNumber = false;
    // Both names are emptied so that neither can supply the text. The square brackets stay, with
    // nothing between them.
    window->fDisplayName.clear();
    window->fDisplayNameUser.clear();
    window->DoUpdateTitle();
    EXPECT_EQ(window->windowTitle(), "Orvanta Profile Management [] (? No display profile found ?)");
    window->fShowDisplayProfileName = false;
    window->DoUpdateTitle();
    EXPECT_EQ(window->windowTitle(), "Orvanta Profile Management []");
    window->Event_Close();
}

TEST_F(ProfileWindowTest, ThePaintCoversOnePointBeyondTheWindow)
{
    const auto window = openWindow();
    // The window is 1000 x 592, so a canvas one point larger each way has its last pixel at (1000,
    // 592), just outside the window. The white fill makes an unpainted pixel show up.
    QImage canvas(1001, 593, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    window->Event_Paint(painter);
    // Ending the painter completes the drawing before the pixels are read.
    painter.end();
    EXPECT_EQ(canvas.pixelColor(1000, 592), QColor(0x2F, 0x2F, 0x2F));
    EXPECT_EQ(canvas.pixelColor(0, 0), QColor(0x2F, 0x2F, 0x2F));
    // Qt must not fill the background itself, since Event_Paint does it.
    EXPECT_FALSE(window->autoFillBackground());
    window->Event_Close();
}

// The status menu's windows: the real profile window behind the command's handle.
class ProfileWindows : public tray::TrayWindows {
public:
    explicit ProfileWindows(ProfilesFixture& fixture, std::function<std::unique_ptr<tray::ProfileManagement>()> make)
        : m_make(std::move(make))
    {
        (void)fixture;
    }
    void showPreferences() override {}
    std::unique_ptr<tray::ProfileManagementWindow> newProfileManagement() override
    {
        // The handle owns the window and forwards the command's two calls to it, so the command
        // drives a real window while the test gets a turn inside the modal loop.
        struct Handle : tray::ProfileManagementWindow {
            std::unique_ptr<tray::ProfileManagement> window;
            std::function<void(tray::ProfileManagement&)> whileOpen;
            void showModal() override
            {
                // This is queued before showModal() because that call returns only after the
                // window has closed; the zero timer fires once its event loop runs. With the
                // window as context, the call is dropped if the window is destroyed first.
                QTimer::singleShot(0, window.get(), [this] { whileOpen(*window); });
                window->showModal();
            }
            void close() override { window->Event_Close(); }
        };
        auto handle = std::make_unique<Handle>();
        handle->window = m_make();
        // The callback is copied when the window is made, so a test has to set it before it runs
        // the command.
        handle->whileOpen = whileOpen;
        last = handle->window.get();
        ++made;
        return handle;
    }
    std::function<void(tray::ProfileManagement&)> whileOpen;
    tray::ProfileManagement* last = nullptr;
    int made = 0;

private:
    std::function<std::unique_ptr<tray::ProfileManagement>()> m_make;
};

TEST_F(ProfileWindowTest, TheCloseButtonThenTheUtilitysCloseEndEverythingOnce)
{
    ProfileWindows windows(*this, [this] { return makeWindow(); });
    tray::MenuCommands commands(*app, windows, {});
    bool timerWasPending = false;
    // This runs inside DoProfileManagement, while the window is modal, and so sees the state that
    // exists only during the command.
    windows.whileOpen = [&](tray::ProfileManagement& window) {
        EXPECT_TRUE(app->state().fDoingProfileManagement);
        EXPECT_GT(window.ProfilesListBox()->count(), 0);
        window.fShowScreenNumber = window.fShowDisplayProfileName = window.fShowProtectedProfiles = true;
        // A held button keeps the drag timer waiting, so the window is closed with the timer still
        // pending.
        buttonDown = true;
        window.Event_Moved();
        timerWasPending = window.fWindowMovedTimer() != nullptr;
        window.FinishedButton()->click();
    };
    // The call returns after the window has closed and the command has done its own closing, so
    // the checks below see the final state.
    commands.DoProfileManagement();
    // The flag starts false, so this also proves that the callback ran at all.
    EXPECT_TRUE(timerWasPending);
    EXPECT_EQ(windows.made, 1);
    EXPECT_FALSE(app->state().fDoingProfileManagement);
    EXPECT_EQ(commands.fProfileManagement(), nullptr);
    // The mutex was left: another process can take it now.
    Holder after("ProfileManagement");
    EXPECT_EQ(after.answer(), "held");
}

TEST_F(ProfileWindowTest, ClosingEmptiesTheListStopsTheTimerAndLeavesTheMutexOnce)
{
    const auto window = openWindow();
    buttonDown = true;
    window->Event_Moved();
    // The timer has to exist here, or finding it gone after the close would prove nothing.
    ASSERT_NE(window->fWindowMovedTimer(), nullptr);
    window->FinishedButton()->click();
    EXPECT_FALSE(app->state().fDoingProfileManagement);
    window->Event_Close();
    EXPECT_EQ(window->ProfilesListBox()->count(), 0);
    EXPECT_TRUE(window->fProfileFolderItems.isEmpty());
    EXPECT_EQ(window->fWindowMovedTimer(), nullptr);
    EXPECT_EQ(window->fDisplayProfile, nullptr);
    EXPECT_FALSE(window->fMutexPMEntered);
    // One more close on an emptied window must change nothing: the list, profile and mutex are
    // already let go.
    window->Event_Close();
    Holder after("ProfileManagement");
    EXPECT_EQ(after.answer(), "held");
}

TEST_F(ProfileWindowTest, AReopenedWindowStartsWithEveryKeySwitchOff)
{
    {
        // The block destroys the first window before the second is made, so a switch could survive
        // only outside the window object.
        const auto first = openWindow();
        first->fShowScreenNumber = first->fShow3DLutProfiles = first->fShowFullPathNames = true;
        first->Event_Close();
    }
    const auto second = openWindow();
    EXPECT_FALSE(second->fShowScreenNumber || second->fShow3DLutProfiles || second->fShowFullPathNames ||
                 second->fShowDisplayProfileName || second->fShowProtectedProfiles ||
                 second->fShowNoCalibrationLUTProfiles || second->fShowCrossPlatformProfiles);
    EXPECT_EQ(second->fRLSSelectedBaseExtension, "xxx");
    second->Event_Close();
}

TEST_F(ProfileWindowTest, WhileTheCalibrationProgramRunsTheCommandMakesNoWindow)
{
    // This is a different mutex from the window's own. The command has to notice it before it asks
    // for a window.
    Holder calibration("ZentyrA");
    ASSERT_EQ(calibration.answer(), "held");
    ProfileWindows windows(*this, [this] { return makeWindow(); });
    tray::MenuCommands commands(*app, windows, {});
    commands.DoProfileManagement();
    // The count rises only in newProfileManagement, so zero shows that the command stopped earlier
    // than that, not that a window was made and then hidden.
    EXPECT_EQ(windows.made, 0);
    EXPECT_FALSE(app->state().fDoingProfileManagement);
}

}  // namespace
