// The profile window's screen: which screen shows it after a drag, the re-centring of a window
// left straddling two screens, that display's current profile, its name, and the list refill.
// Screens are QGuiApplication::screens() in their order, each by its full geometry. After the
// screens themselves change the window's screen is the one under its frame (builder/FrameOnScreen),
// where the place keeper has brought it: a drag's rule and its re-centring are for drags.
#include "zentyrtray/profiles/ProfileManagement.h"

#include "zentyrtray/core/ProfileLookup.h"
#include "zentyrtray/core/UtilityApp.h"
#include "zentyrtray/core/WindowProfile.h"
#include "zentyrtray/tasks/MonitorMonitors.h"

#include "common/ui/builder/FrameOnScreen.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QScreen>

namespace zentyr::tray {
namespace {

QRect screenRect(int64_t index)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (index < 0 || index >= screens.size())
        return {};
    return screens[qsizetype(index)]->geometry();
}

QList<QRect> screenRects()
{
    QList<QRect> rects;
    for (const QScreen* screen : QGuiApplication::screens())
        rects << screen->geometry();
    return rects;
}

// The first screen whose left and right edges lie strictly on either side of x; -1 for none.
int64_t screenStrictlyAround(int64_t x)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const QRect s = screens[i]->geometry();
        if (s.left() < x && x < int64_t(s.left()) + s.width())
            return i;
    }
    return -1;
}

bool beginsWithUnknown(const QString& name) { return name.startsWith(QLatin1String("UNKNOWN"), Qt::CaseInsensitive); }

}  // namespace

QRect ProfileManagement::windowRect() const { return geometry(); }

void ProfileManagement::setWindowTopLeft(int64_t top, int64_t left)
{
    QRect frame = geometry();
    frame.moveTo(int(left), int(top));
    setGeometry(frame);
}

void ProfileManagement::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    Event_Moved();
}

void ProfileManagement::Event_Moved()
{
    // One timer per drag: further moves find it pending (where the button state cannot be
    // read, a move starts its period over).
    if (!m_windowMovedTimer)
        m_windowMovedTimer = new ui::WindowMovedTimer(*this, *this, kWindowMovedPeriodMs, m_services.mouseButtons);
    m_windowMovedTimer->windowMoved();
}

void ProfileManagement::DoWindowsWindowMovedMouseUp()
{
    DoMoved();
    if (m_windowMovedTimer) {
        m_windowMovedTimer->Stop();
        m_windowMovedTimer->deleteLater();
        m_windowMovedTimer = nullptr;
    }
}

void ProfileManagement::refreshDisplayNames()
{
    QString name, userName;
    // The display the window stands on, by its id: a profile file two displays share names
    // only the first of them, and a display plugged in since the tracker was made has none.
    const QRect w = windowRect();
    uint32_t id = panovex().DisplayIDForWindow(w.left(), w.top(), w.width(), w.height());
    if (!DoGetDisplayInfoForID(app(), id, name, userName)) {
        id = 0;
        DoGetThisDisplayInfo(app(), fDisplayProfileFolderItem, name, userName, id);
    }
    fDisplayName = name;
    fDisplayNameUser = userName;
    fDisplayID = id;
    DoFixDisplayName();
}

void ProfileManagement::DoMoved()
{
    (void)DoFindMyScreen(false, false);
    DoUpdateTitle();
}

bool ProfileManagement::DoFindMyScreen(bool isOpening, bool refreshList)
{
    if (MonitorMonitors* watcher = app().state().fMonitorMonitors) {
        int64_t count = 0;
        (void)watcher->MonitorMonitorsUpdate(count);
    }
    const int64_t previous = fMyScreen;
    const QList<QRect> screens = screenRects();
    fNumScreens = screens.size();
    // Screens added, taken away or resized since the last look: an index may now name another
    // screen, and the window stands where the place keeper put it.
    const bool screensChanged = !isOpening && screens != m_screensSeen;
    m_screensSeen = screens;
    if (screensChanged)
        DoUpdatePrompt();
    bool contained = false;
    if (screensChanged) {
        fMyScreen = ui::screenIndexUnder(ui::frameOf(*this), screens);
    } else if (fNumScreens > 1) {
        for (int64_t i = 0; i < fNumScreens; ++i)
            if (InScreenCompletely(i)) {
                fMyScreen = i;
                contained = true;
                break;
            }
        if (!contained) {
            int64_t index = fMyScreen;
            if (InScreenToLeftPartial(index))
                fMyScreen = index;
            else if (index = fMyScreen; InScreenToRightPartial(index))
                fMyScreen = index;
        }
    } else {
        fMyScreen = 0;
    }
    // A screen that has gone leaves no index behind.
    if (fMyScreen < 0 || fMyScreen >= std::max<int64_t>(fNumScreens, 1))
        fMyScreen = 0;
    const bool changed = fMyScreen != previous || screensChanged;
    if (!isOpening && changed && !contained && !screensChanged)
        DoCenterOnScreen(fMyScreen);

    bool reloaded = false;
    if (isOpening || changed || refreshList) {
        fMBSDisplayName.clear();
        fMBSHMonitor = 0;
        fDisplayProfileFolderItem = DoGetDisplayProfileFolderItem(fMBSDisplayName, fMBSHMonitor, fMyScreen);
        bool sameFile = false;
        if (!fDisplayProfileFolderItem.isEmpty() && QFileInfo::exists(fDisplayProfileFolderItem)) {
            sameFile = !fLastDisplayProfileFolderItem.isEmpty() && QFileInfo::exists(fLastDisplayProfileFolderItem) &&
                QFileInfo(fLastDisplayProfileFolderItem)
                        .fileName()
                        .compare(QFileInfo(fDisplayProfileFolderItem).fileName(), Qt::CaseInsensitive) == 0;
            if (!sameFile) {
                fLastDisplayProfileFolderItem = fDisplayProfileFolderItem;
                fDisplayProfile = OpenedProfile::open(fDisplayProfileFolderItem);
            }
        }
        if (!sameFile && fDisplayProfile) {
            // The window's colour space: none on X11 and Wayland, so the comparison finds the
            // names differ and the replacement has nothing to change.
            if (windowColorSpaceName().compare(GetNameFromDesc(fDisplayProfile.get(), false), Qt::CaseInsensitive) != 0)
                replaceWindowColorSpace();
            // Without a file the display lookup has nothing to match: the names stay.
            if (!fDisplayProfileFolderItem.isEmpty()) {
                refreshDisplayNames();
                reloaded = true;
            }
        } else if (changed && sameFile) {
            // Another display with the same profile file: still another display to name.
            refreshDisplayNames();
        }
    }
    if (reloaded || refreshList)
        DoFillProfilesList();

    const QRect screen = screenRect(fMyScreen);
    fLastScreenTop = screen.top();
    fLastScreenLeft = screen.left();
    fLastScreenWidth = screen.width();
    fLastScreenHeight = screen.height();
    const QRect frame = windowRect();
    fLastTop = frame.top();
    fLastLeft = frame.left();
    return changed;
}

bool ProfileManagement::InScreenCompletely(int64_t screenIndex) const
{
    const QRect s = screenRect(screenIndex);
    const QRect w = windowRect();
    const int64_t L = w.left(), T = w.top(), W = w.width(), H = w.height();
    return T >= s.top() && L >= s.left() && L + W <= int64_t(s.left()) + s.width() &&
        T + H <= int64_t(s.top()) + s.height();
}

bool ProfileManagement::InScreenToLeftPartial(int64_t& screenIndex) const
{
    const int64_t L = windowRect().left();
    if (L >= fLastScreenLeft)
        return false;
    screenIndex = screenStrictlyAround(L);
    return screenIndex != -1;
}

bool ProfileManagement::InScreenToRightPartial(int64_t& screenIndex) const
{
    const QRect w = windowRect();
    const int64_t R = int64_t(w.left()) + w.width();
    if (R <= fLastScreenLeft + fLastScreenWidth)
        return false;
    screenIndex = screenStrictlyAround(R);
    return screenIndex != -1;
}

void ProfileManagement::DoCenterOnScreen(int64_t screenIndex)
{
    const QRect s = screenRect(screenIndex);
    const QRect w = windowRect();
    const auto top = int64_t((double(s.height()) - w.height()) / 2.0 + s.top());
    const auto left = int64_t((double(s.width()) - w.width()) / 2.0 + s.left());
    setWindowTopLeft(top, left);
}

void ProfileManagement::DoFixDisplayName()
{
    if (!beginsWithUnknown(fDisplayName))
        return;
    if (!fDisplayNameUser.isEmpty()) {
        const QString first = fDisplayNameUser.split(QLatin1Char('-')).first();
        if (!first.isEmpty() && first.compare(QLatin1String("UNKNOWN"), Qt::CaseInsensitive) != 0)
            fDisplayName = first;
    }
    if (!beginsWithUnknown(fDisplayName))
        return;
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (fMyScreen < 0 || fMyScreen >= screens.size())
        return;
    const QString localised = screens[qsizetype(fMyScreen)]->name();
    if (localised.isEmpty())
        return;
    if (localised.compare(QLatin1String("Built-in Retina Display"), Qt::CaseInsensitive) != 0) {
        fDisplayName = localised;
        return;
    }
    const QString model = m_services.computerModel ? m_services.computerModel() : QString();
    fDisplayName = model.startsWith(QLatin1String("iMac"), Qt::CaseInsensitive) ? QStringLiteral("iMac")
                                                                                : QStringLiteral("Color LCD");
}

QByteArray ProfileManagement::DoGetNSColorSpaceForWindow(const QWidget* window)
{
    const auto space = tray::DoGetNSColorSpaceForWindow(app(), window);
    return space.ok() ? space.value().profile : QByteArray();
}

QString ProfileManagement::DoGetDisplayProfileFolderItem(const QString&, int64_t, int64_t)
{
    const QRect w = windowRect();
    const uint32_t id = panovex().DisplayIDForWindow(w.left(), w.top(), w.width(), w.height());
    const QString path = panovex().GetProfilePath(id);
    return path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

void ProfileManagement::replaceWindowColorSpace()
{
    // X11 and Wayland keep no colour space per window: nothing to replace.
    ++m_colorSpaceReplacements;
}

}  // namespace zentyr::tray
