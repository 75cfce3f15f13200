// The profile window's state, opening and closing, title, paint and scale factor.
#include "zentyrtray/profiles/ProfileManagement.h"

#include "common/texts/DallowStrings.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/FrameOnScreen.h"
#include "platform/process/NamedMutex.h"
#include "zentyrtray/core/UtilityApp.h"

#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

namespace zentyr::tray {

namespace strings = texts::DallowStrings;

// Runs the profile window from opening to closing and keeps its title, prompt and backdrop
// current. Opening first takes the named mutex, and only a window that gets it goes on to reset
// its state, find its screen, fill the list and show itself. Closing empties that state, stops the
// move timer and gives the mutex back. The DMI reader stands apart and yields empty text when its
// file cannot be opened.
QString computerModelFromDmi()
{
    QFile file(QStringLiteral("/sys/class/dmi/id/product_name"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readLine(256)).trimmed();
}

// Defined here because the header only forward-declares NamedMutex, and destroying a unique_ptr
// needs the complete type.
ProfileManagement::~ProfileManagement() = default;

void ProfileManagement::showModal()
{
    Event_Open();
    // A window that found the mutex held has hidden itself: the modal display ends at once.
    if (isVisible())
        exec();
}

void ProfileManagement::Event_Open()
{
    setAutoFillBackground(false);
    if (const PictureRef icon = app().GetZentyrIcon(); icon && IconCanvas())
        IconCanvas()->setBackdrop(QPixmap::fromImage(icon->normal));

    // Nothing below runs when the lock is refused. The mutex object then stays in fMutexPM while
    // fMutexPMEntered is not set, and that flag tells Event_Close whether there is a lock to
    // release.
    fMutexPM = std::make_unique<process::NamedMutex>(QStringLiteral("ProfileManagement"));
    if (!fMutexPM->tryLock().ok()) {
        hide();
        return;
    }
    fMutexPMEntered = true;

    m_currentScaleFactor = float(devicePixelRatioF());
    m_MainScreenScaleFactor = m_currentScaleFactor;

    fOSXSystemProfilesFolder = panovex().profilesFolder(kSystemDomain).value_or(QString());
    fOSXLocalProfilesFolder = panovex().profilesFolder(kLocalDomain).value_or(QString());
    fOSXUserProfilesFolder = panovex().profilesFolder(kUserDomain).value_or(QString());

    SetButtonsVisible(false);

    // Set afresh at each opening, so a window opened again does not carry over the last selection
    // or the last view options.
    fRLSSelected = false;
    fRLSSelectedBaseName.clear();
    fRLSSelectedBaseExtension = QStringLiteral("xxx");
    fRLSSelectedContainsDisplayProfile = false;
    fShowDisplayProfileName = false;
    fShowProtectedProfiles = false;
    fShowNoCalibrationLUTProfiles = false;
    fShowFullPathNames = false;
    fShowCrossPlatformProfiles = false;
    fDisplayProfile.reset();
    fMyScreen = 0;

    (void)DoFindMyScreen(true, false);
    DoUpdateTitle();

    const QRect frame = windowRect();
    fLastTop = frame.top();
    fLastLeft = frame.left();
    DoCenterOnScreen(fMyScreen);

    m_promptAlone = PromptText()->text();
    DoUpdatePrompt();

    // The later systems' path: the list is filled at opening whatever the screen step found.
    DoFillProfilesList();

    show();
    // Screens added, taken away or resized: the tracking looks again once the place keeper has
    // moved the window, as after a drag.
    ui::followScreens(*this, [this] { Event_Moved(); });
    // The native window handle is sure to exist only once the window has been shown, so this
    // follows show(). The unique connection keeps a second opening from running the slot twice per
    // change.
    if (QWindow* handle = windowHandle())
        connect(handle, &QWindow::screenChanged, this, &ProfileManagement::Event_ScaleFactorChanged,
                Qt::UniqueConnection);
}

void ProfileManagement::DoUpdatePrompt()
{
    // Another screen to drag the window to only while there is one: an output taken away leaves
    // none to name.
    PromptText()->setText(fNumScreens > 1 ? m_promptAlone + QLatin1Char(' ') + strings::kProfileManagerPrompt2()
                                          : m_promptAlone);
}

void ProfileManagement::DoUpdateTitle()
{
    // With display "Left", profile "Photo" and screen 1, and both options on, the title ends in
    // "[Left] (Photo) <1>".
    QString title = QStringLiteral("Orvanta ") + strings::kProfileManagement() + QStringLiteral(" [") +
        titleDisplayName() + QLatin1Char(']');
    if (fShowDisplayProfileName) {
        if (fDisplayProfile)
            title += QStringLiteral(" (") + listedName(*fDisplayProfile) + QLatin1Char(')');
        else
            title += QStringLiteral(" (? No display profile found ?)");
    }
    if (fShowScreenNumber)
        title += QStringLiteral(" <") + QString::number(fMyScreen) + QLatin1Char('>');
    setWindowTitle(title);
    // The list draws on its viewport, so the repaint has to be asked of that widget and not of the
    // list box.
    ProfilesListBox()->viewport()->update();
}

QString ProfileManagement::titleDisplayName() const
{
    // Only the start of the name counts, in either case: "unknown display" falls back to
    // fDisplayName, while "My Unknown" is kept.
    const bool usable =
        !fDisplayNameUser.isEmpty() && !fDisplayNameUser.startsWith(QLatin1String("Unknown"), Qt::CaseInsensitive);
    return usable ? fDisplayNameUser : fDisplayName;
}

void ProfileManagement::Event_Paint(QPainter& g)
{
    g.fillRect(QRect(0, 0, width() + 1, height() + 1), QColor(0x2F, 0x2F, 0x2F));
}

void ProfileManagement::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    Event_Paint(g);
}

// Hiding a dialog ends its exec loop, so showModal returns after this. The list, timer and mutex
// are not touched here; Event_Close deals with those.
void ProfileManagement::FinishedButton_Action()
{
    app().state().fDoingProfileManagement = false;
    hide();
}

void ProfileManagement::Event_Close()
{
    app().state().fDoingProfileManagement = false;
    ProfilesListBox()->clear();
    fProfileFolderItems.clear();
    fDisplayProfileColorSpace.clear();
    fDisplayProfile.reset();
    fDisplayProfileFolderItem.clear();
    fLastDisplayProfileFolderItem.clear();
    fOSXLocalProfilesFolder.clear();
    fOSXSystemProfilesFolder.clear();
    fOSXUserProfilesFolder.clear();
    // Stopped first so that it cannot fire while it waits for deleteLater, and set to null so that
    // a second close skips it.
    if (m_windowMovedTimer) {
        m_windowMovedTimer->Stop();
        m_windowMovedTimer->deleteLater();
        m_windowMovedTimer = nullptr;
    }
    // Unlocks only what this window locked, and does so before the object goes; clearing the flag
    // makes a repeated close harmless to the lock.
    if (fMutexPM && fMutexPMEntered) {
        fMutexPM->unlock();
        fMutexPMEntered = false;
        fMutexPM.reset();
    }
    hide();
}

void ProfileManagement::Event_ScaleFactorChanged()
{
    // The old factor must be saved before the new one is read. Moving from a screen at 1.0 to one
    // at 1.5 leaves 1.0 as last and 1.5 as current, while m_MainScreenScaleFactor keeps its value
    // from the opening.
    m_lastScaleFactor = m_currentScaleFactor;
    m_currentScaleFactor = float(devicePixelRatioF());
}

}  // namespace zentyr::tray
