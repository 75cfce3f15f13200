/*
 * Sets up the display, buses and optional window manager for a tray run, then publishes them
 * through this process's environment so that the programs it starts inherit them. The functions
 * after it observe and tidy up such a run: gamma ramps, windows on the server, leftover processes,
 * changed files and held locks. The window functions reach the X tools through traySession(), so
 * setTraySession() has to come before them.
 */
#include "tests/e2e/tray/TrayRunFixtures.h"

#include "platform/process/NamedMutex.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <lcms2.h>

#include <csignal>
#include <cstdlib>

namespace zentyr::e2e {
namespace {

// Borrowed, not owned: null until setTraySession(), and the session must outlive its use here.
TraySession* gSession = nullptr;

// A variable the programs inherit, or its removal.
void setVariable(const char* name, const QString& value)
{
    // Empty means unset, not set to an empty string; the constructor's last loop relies on this to
    // clear what it inherited.
    if (value.isEmpty())
        qunsetenv(name);
    else
        qputenv(name, value.toLocal8Bit());
}

}  // namespace

// Each stage needs the ones before it. The first failure fills m_problem and m_missing and
// returns, so the environment is changed only when everything came up.
TraySession::TraySession(bool windowManager)
{
    if (!m_xorg.available()) {
        m_problem = m_xorg.problem();
        m_missing = &m_xorg.missingTool();
        return;
    }
    if (!m_xorg.enableOutput(0, QStringLiteral("1920x1080"), 0, 0, true) || !m_xorg.disableOutput(1)) {
        m_problem = QStringLiteral("DUMMY0 could not be set to 1920x1080 alone");
        m_missing = &zentyr::test::rig::xorgDummy;
        return;
    }
    if (!m_session.available() || !m_system.available()) {
        m_problem = QStringLiteral("no private bus (dbus-daemon)");
        m_missing = &zentyr::test::rig::dbusDaemon;
        return;
    }
    if (windowManager) {
        // GNOME's mutter in openbox's place where the run asks for it.
        const bool mutter = qEnvironmentVariable("ZENTYR_E2E_TRAY_WINDOW_MANAGER") == QLatin1String("mutter");
        m_windowManager.emplace(m_xorg, mutter ? WindowManager::Kind::Mutter : WindowManager::Kind::Openbox, sessionBus());
        if (!m_windowManager->available()) {
            m_problem = m_windowManager->problem();
            m_missing = &m_windowManager->missingTool();
            return;
        }
        // mutter gives the output its preferred mode at its start.
        if (mutter && !m_xorg.enableOutput(0, QStringLiteral("1920x1080"), 0, 0, true)) {
            m_problem = QStringLiteral("DUMMY0 could not be set to 1920x1080 under mutter");
            m_missing = &zentyr::test::rig::xorgDummy;
            return;
        }
    }
    // Set in this process, not for one child, so it also changes what later code here reads from
    // the environment.
    setVariable("DISPLAY", display());
    setVariable("QT_QPA_PLATFORM", QStringLiteral("xcb"));
    setVariable("DBUS_SESSION_BUS_ADDRESS", sessionBus());
    setVariable("DBUS_SYSTEM_BUS_ADDRESS", systemBus());
    setVariable("ZENTYR_SIMULATE", QStringLiteral("1"));
    setVariable("ZENTYR_SIM_PANEL", test::testDataPath(QStringLiteral("panel-reference.icc")));
    setVariable("ZENTYR_SIM_SEED", QString::number(kSeed));
    // No desktop's own platform theme: Qt's generic one makes the D-Bus status item.
    for (const char* name : {"XDG_CURRENT_DESKTOP", "QT_QPA_PLATFORMTHEME", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE",
                             "ZENTYR_SIM_SENSOR", "ZENTYR_SIM_FAULTS", "ZENTYR_SIM_TIMESCALE"})
        setVariable(name, {});
}

TraySession& traySession() { return *gSession; }
void setTraySession(TraySession* session) { gSession = session; }

// Placed at x = 1920, directly right of DUMMY0, which the session set to 1920 pixels wide.
bool switchDummy1On(test::XorgSession& xorg)
{
    return xorg.enableOutput(1, QStringLiteral("%1x%2").arg(kDummy1Width).arg(kDummy1Height), 1920, 0);
}

// Spreads 0 to 65535 evenly over the entries, both ends included: with 256 entries the step is
// 65535 / 255 = 257, so entry 128 is 32896.
Ramp16 identityRamp(int size)
{
    Ramp16 ramp;
    for (int i = 0; i < size; ++i) {
        const auto value = static_cast<uint16_t>(std::lround(65535.0 * i / (size - 1)));
        ramp.red << value;
        ramp.green << value;
        ramp.blue << value;
    }
    return ramp;
}

// Allows each channel one 16-bit step of rounding: with 256 entries, entry 1 should be 257, so 256
// to 258 pass and 259 doesn't.
bool isIdentity(const Ramp16& ramp)
{
    const Ramp16 identity = identityRamp(ramp.size());
    for (int i = 0; i < ramp.size(); ++i)
        for (const auto* channel : {&ramp.red, &ramp.green, &ramp.blue})
            if (std::abs(int((*channel)[i]) - int(identity.red[i])) > 1)
                return false;
    // A ramp of no entries passes the loop unchecked, so the size decides here that it is no
    // identity.
    return ramp.size() > 1;
}

// True when the ramp holds the profile's own calibration curves; a profile that can't be opened or
// has no vcgt tag gives false.
bool isVcgtOf(const Ramp16& ramp, const QString& profilePath)
{
    cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(profilePath).constData(), "r");
    if (!profile)
        return false;
    // lcms gives three curves, red, green and blue, in the order of channels below. They belong to
    // the profile, so they are not freed here and must not be used after cmsCloseProfile().
    auto* curves = static_cast<cmsToneCurve**>(cmsReadTag(profile, cmsSigVcgtTag));
    // Starting false keeps both loops from running, so neither missing curves nor a division by
    // size - 1 = 0 is reached.
    bool same = curves && ramp.size() > 1;
    const QVector<uint16_t>* channels[3] = {&ramp.red, &ramp.green, &ramp.blue};
    for (int c = 0; same && c < 3; ++c)
        for (int i = 0; same && i < ramp.size(); ++i) {
            // The entry's place becomes an input from 0 to 1: entry 51 of 256 is read at 51 / 255
            // = 0.2. The result may differ by one 16-bit step, plus a little for float rounding.
            const double expected = cmsEvalToneCurveFloat(curves[c], float(i) / float(ramp.size() - 1));
            same = std::abs((*channels[c])[i] / 65535.0 - expected) <= 1.0 / 65535 + 1e-6;
        }
    cmsCloseProfile(profile);
    return same;
}

std::vector<ServerWindow> viewableWindows(const QString& display, const QString& instance)
{
    QByteArray tree;
    // A failed xwininfo gives the same empty list as a display without matching windows.
    if (traySession().xorg().run(QStringLiteral("xwininfo"), {"-root", "-tree", "-display", display}, &tree) != 0)
        return {};
    // "     0x1200003 "title": ("instance" "Class")  800x600+0+0  +1920+0"
    static const QRegularExpression line(
        R"re(^\s+(0x[0-9a-f]+) (?:"(.*)"|\(has no name\)): \("([^"]*)" "[^"]*"\)\s+(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+))re");
    std::vector<ServerWindow> found;
    for (const QString& text : QString::fromUtf8(tree).split('\n')) {
        const QRegularExpressionMatch match = line.match(text);
        // The instance must match exactly; a window without a class doesn't fit the pattern and is
        // passed over.
        if (!match.hasMatch() || match.captured(3) != instance)
            continue;
        // Takes the last pair of offsets, which is the place on the root window, not the one
        // relative to the parent: the sample line gives a rectangle at 1920, 0 of 800 by 600.
        ServerWindow window{match.captured(1), match.captured(2), match.captured(3),
                            QRect(match.captured(6).toInt(), match.captured(7).toInt(), match.captured(4).toInt(),
                                  match.captured(5).toInt())};
        // The tree doesn't tell whether a window is mapped, so each match is asked about by its
        // id. One that vanished in between yields no map state and is left out.
        QByteArray state;
        traySession().xorg().run(QStringLiteral("xwininfo"), {"-id", window.id, "-display", display}, &state);
        window.viewable = state.contains("Map State: IsViewable");
        if (window.viewable)
            found.push_back(window);
    }
    return found;
}

bool xdotool(const QString& display, const QStringList& arguments)
{
    return traySession().xorg().run(QStringLiteral("xdotool"), arguments, nullptr, {"DISPLAY=" + display}) == 0;
}

std::vector<qint64> runProcesses(const QString& executable, const QString& sessionBus)
{
    // Links are resolved because /proc names the real file behind a running program.
    const QString target = QFileInfo(executable).canonicalFilePath();
    // The bus address tells this run's processes from others of the same program; the whole entry
    // must match, not a part of it.
    const QByteArray busEntry = "DBUS_SESSION_BUS_ADDRESS=" + sessionBus.toLocal8Bit();
    std::vector<qint64> found;
    for (const QFileInfo& entry : QDir(QStringLiteral("/proc")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.fileName().toLongLong(&number);
        if (!number || QFileInfo(entry.filePath() + "/exe").symLinkTarget() != target)
            continue;
        // Entries are separated by NUL bytes. A process whose environment can't be read is not
        // counted.
        QFile environment(entry.filePath() + "/environ");
        if (environment.open(QIODevice::ReadOnly) && environment.readAll().split('\0').contains(busEntry))
            found.push_back(pid);
    }
    return found;
}

int endRunProcesses(const QString& executable, const QString& sessionBus)
{
    const std::vector<qint64> left = runProcesses(executable, sessionBus);
    for (const qint64 pid : left)
        ::kill(pid_t(pid), SIGTERM);
    // Waits up to 60 times 50 ms, 3 seconds in all, and stops as soon as none is left.
    for (int i = 0; i < 60 && !runProcesses(executable, sessionBus).empty(); ++i)
        QThread::msleep(50);
    // Looked up afresh, so only processes that outlasted SIGTERM are killed.
    for (const qint64 pid : runProcesses(executable, sessionBus))
        ::kill(pid_t(pid), SIGKILL);
    // Counts the processes found at the start, including those that ended on SIGTERM.
    return int(left.size());
}

QStringList folderListing(const QString& folder)
{
    QStringList listing;
    QDirIterator files(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        // The time to the millisecond makes a rewritten file differ even when its name is the
        // same.
        listing << file.filePath() + " " + file.lastModified().toString(Qt::ISODateWithMs);
    }
    // QDirIterator promises no order; sorted, two listings of an unchanged folder compare equal.
    listing.sort();
    return listing;
}

QStringList heldNamedMutexes()
{
    const auto folder = process::NamedMutex::lockFolder();
    QStringList held;
    if (!folder)
        return held;
    for (const QString& file : QDir(folder.value()).entryList({"*.lock"}, QDir::Files)) {
        // Drops the five characters of ".lock": "abc.lock" asks about the mutex "abc".
        const QString name = file.chopped(5);
        const auto elsewhere = process::NamedMutex::isHeldElsewhere(name);
        // A query that fails counts as not held, so the list has only confirmed locks.
        if (elsewhere && elsewhere.value())
            held << name;
    }
    return held;
}

}  // namespace zentyr::e2e
