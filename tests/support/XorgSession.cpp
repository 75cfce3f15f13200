#include "tests/support/XorgSession.h"

#include "tests/support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

namespace zentyr::test {

namespace {

constexpr int kStartTimeoutMs = 20000;
const char* const kDummyDriver = "/usr/lib/xorg/modules/drivers/dummy_drv.so";

}  // namespace

XorgSession::XorgSession(const QStringList& serverArguments)
{
    const QString xorg = QStandardPaths::findExecutable("Xorg");
    if (xorg.isEmpty()) {
        m_problem = "Xorg is not installed (xserver-xorg-core)";
        return;
    }
    if (QStandardPaths::findExecutable("xrandr").isEmpty()) {
        m_problem = "xrandr is not installed (x11-xserver-utils)";
        m_missing = &rig::xrandr;
        return;
    }
    if (!QFile::exists(kDummyDriver)) {
        m_problem = "the dummy video driver is not installed (xserver-xorg-video-dummy)";
        m_missing = &rig::xorgDummy;
        return;
    }
    if (!m_dir.isValid() || !QDir(m_dir.path()).mkdir("xorg.conf.d")) {
        m_problem = "no temporary folder for the server";
        return;
    }
    // -displayfd: the server takes the first free display number and writes it to us.
    // -sharevts and -keeptty: stay on the current console, never switch a VT away.
    m_server.setProgram(xorg);
    m_server.setArguments(QStringList{"-displayfd", "1", "-config", testDataPath("xorg-dummy.conf"), "-configdir",
                                      m_dir.filePath("xorg.conf.d"), "-logfile", m_dir.filePath("xorg.log"),
                                      "-noreset", "+extension", "RANDR", "-nolisten", "tcp", "-novtswitch",
                                      "-sharevts", "-keeptty"} +
                          serverArguments);
    m_server.start();
    if (!m_server.waitForStarted(kStartTimeoutMs)) {
        m_problem = "Xorg did not start: " + m_server.errorString();
        return;
    }
    QByteArray number;
    while (!number.contains('\n') && m_server.state() == QProcess::Running &&
           m_server.waitForReadyRead(kStartTimeoutMs))
        number += m_server.readAllStandardOutput();
    bool ok = false;
    const int display = number.trimmed().toInt(&ok);
    if (ok) {
        m_display = display;
        return;
    }
    QFile log(m_dir.filePath("xorg.log"));
    const QByteArray tail = log.open(QIODevice::ReadOnly) ? log.readAll().right(600) : QByteArray();
    m_problem = "Xorg with the dummy driver did not come up: " + QString::fromLocal8Bit(tail);
    m_missing = &rig::xorgDummy;
}

XorgSession::~XorgSession() = default;

int XorgSession::run(const QString& program, const QStringList& arguments, QByteArray* output,
                     const QStringList& environment, int timeoutMs)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display());
    for (const QString& entry : environment)
        env.insert(entry.section('=', 0, 0), entry.section('=', 1));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(timeoutMs);
    if (!finished) {
        process.kill();
        process.waitForFinished(1000);
    }
    if (output)
        *output = process.readAll();
    return finished && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

bool XorgSession::xrandr(const QStringList& arguments, QByteArray* output)
{
    return run("xrandr", arguments, output) == 0;
}

bool XorgSession::enableOutput(int n, const QString& mode, int x, int y, bool primary)
{
    const QString output = QString("DUMMY%1").arg(n);
    QByteArray listing;
    if (!xrandr({}, &listing))
        return false;
    // A dummy output offers no modes until one is added; adding it twice is refused.
    const QByteArray block = listing.mid(listing.indexOf(output.toLatin1() + ' '));
    const QByteArray modes = block.left(block.indexOf("\nDUMMY", 1));
    if (!modes.contains("   " + mode.toLatin1() + ' ') && !xrandr({"--addmode", output, mode})) {
        // A mode the driver does not list (1366x768, 2560x1440) is made first: 60 Hz with short
        // blanking, well inside the dummy monitor's ranges.
        const QStringList size = mode.split(QLatin1Char('x'));
        const int w = size.value(0).toInt(), h = size.value(1).toInt();
        if (size.size() != 2 || w <= 0 || h <= 0)
            return false;
        const int totalW = w + 160, totalH = h + 25;
        const QString clock = QString::number(60.0 * totalW * totalH / 1e6, 'f', 2);
        const auto n = [](int v) { return QString::number(v); };
        if (!xrandr({"--newmode", mode, clock, n(w), n(w + 48), n(w + 80), n(totalW), n(h), n(h + 3), n(h + 8),
                     n(totalH), "+hsync", "-vsync"}) ||
            !xrandr({"--addmode", output, mode}))
            return false;
    }
    QStringList arguments{"--output", output, "--mode", mode, "--pos", QString("%1x%2").arg(x).arg(y)};
    if (primary)
        arguments << "--primary";
    // A window manager that sets the outputs itself (mutter, after each change it sees) changes
    // the server's configuration between xrandr's look and its set, and the server refuses a set
    // made against a configuration gone: xrandr looks again on each try.
    bool set = false;
    for (int attempt = 0; attempt < 10 && !(set = xrandr(arguments)); ++attempt)
        QThread::msleep(100 * (attempt + 1));
    // An output just given its mode shows as connected in the server's current resources (what
    // a program's first look reads) only after the next probe: xrandr's plain listing.
    return set && xrandr({});
}

bool XorgSession::disableOutput(int n) { return xrandr({"--output", QString("DUMMY%1").arg(n), "--off"}); }

}  // namespace zentyr::test
