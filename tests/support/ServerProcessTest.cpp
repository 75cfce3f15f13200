// A test's servers end with it: colord with the helpers it started when the test stops it, and
// every server (Xorg, the buses, colord and its helpers) when the test process crashes.
#include "tests/support/ServerProcess.h"
#include "tests/support/ColordDaemon.h"
#include "tests/support/RigTools.h"
#include "tests/support/SessionBus.h"
#include "tests/support/XorgSession.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>

namespace zentyr::test {
namespace {

const char* const kMark = "ZENTYR_SERVER_PROCESS_MARK";

// The processes that carry this mark in their environment (what the servers inherit from the
// test that started them), as "pid name" lines.
QStringList markedProcesses(const QString& mark)
{
    const QByteArray entry = QByteArray(kMark) + "=" + mark.toUtf8();
    QStringList found;
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile environment("/proc/" + pid + "/environ");
        if (pid.toLongLong() <= 0 || !environment.open(QIODevice::ReadOnly) ||
            !environment.readAll().split('\0').contains(entry))
            continue;
        QFile name("/proc/" + pid + "/comm");
        name.open(QIODevice::ReadOnly);
        found << pid + " " + QString::fromUtf8(name.readAll()).trimmed();
    }
    return found;
}

QStringList whenGone(const QString& mark, int ms)
{
    const QDeadlineTimer deadline(ms);
    QStringList left = markedProcesses(mark);
    while (!left.isEmpty() && !deadline.hasExpired()) {
        QThread::msleep(50);
        left = markedProcesses(mark);
    }
    return left;
}

// When each of the processes ended (a zombie or gone), in ms from now; missing for one still
// running after `ms`.
QMap<QString, qint64> endings(const QStringList& pids, int ms)
{
    QElapsedTimer clock;
    clock.start();
    QMap<QString, qint64> ended;
    while (ended.size() < pids.size() && clock.elapsed() < ms) {
        for (const QString& pid : pids) {
            QFile stat("/proc/" + pid + "/stat");
            const QByteArray text = stat.open(QIODevice::ReadOnly) ? stat.readAll() : QByteArray();
            const qsizetype name = text.lastIndexOf(')');
            if (!ended.contains(pid) && (name < 0 || text.mid(name + 2, 1) == "Z"))
                ended.insert(pid, clock.elapsed());
        }
        QThread::msleep(5);
    }
    return ended;
}

// While it lives the test process is the subreaper of its descendants: the orphans of a child
// that crashed become its own children, and stand as zombies until it reaps them.
class Subreaper {
public:
    Subreaper() : m_ok(::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0) {}
    ~Subreaper() { ::prctl(PR_SET_CHILD_SUBREAPER, 0); }
    Subreaper(const Subreaper&) = delete;
    Subreaper& operator=(const Subreaper&) = delete;
    bool ok() const { return m_ok; }

private:
    bool m_ok;
};

// What a server of the test's lacked, as the child reports it.
const RigTool* toolNamed(const QByteArray& name)
{
    for (const RigTool* tool : {&rig::xorg, &rig::xorgDummy, &rig::xrandr, &rig::dbusDaemon, &rig::colord})
        if (name == tool->name)
            return tool;
    return &rig::colord;
}

// The child of the crash test: its servers up, it says so, waits for the word and aborts.
TEST(ServerProcessChild, StartsItsServersAndCrashes)
{
    if (qEnvironmentVariableIsEmpty(kMark))
        GTEST_SKIP() << "run as a child by ServerProcess.EveryServerEndsWithATestThatCrashes";
    XorgSession xorg;
    SessionBus bus;
    ColordDaemon colord;
    const RigTool* missing = !xorg.available() ? &xorg.missingTool()
        : !bus.available()                     ? &rig::dbusDaemon
        : !colord.available()                  ? &colord.missingTool()
                                               : nullptr;
    if (missing) {
        std::printf("servers missing\n%s\n%s %s\n", missing->name, qPrintable(xorg.problem()),
                    qPrintable(colord.problem()));
        std::fflush(stdout);
        return;
    }
    std::printf("servers up\n");
    std::fflush(stdout);
    char word[8];
    if (std::fgets(word, sizeof word, stdin))
        std::abort();
}

// The keeper ends the servers of a test that crashed, and ends itself once they have ended:
// the servers it ended stand as zombies until init reaps them (a second or more on a machine
// whose init reaps now and then), here until the test reaps them, and none of them holds the
// keeper meanwhile.
TEST(ServerProcess, EveryServerEndsWithATestThatCrashes)
{
    const QString mark = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const Subreaper reaper;
    ASSERT_TRUE(reaper.ok());
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kMark, mark);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ServerProcessChild.*"});
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray said;
    const QDeadlineTimer deadline(90000);
    const auto answered = [&said] { return said.contains("servers up\n") || said.contains("servers missing\n"); };
    while (!answered() && child.state() == QProcess::Running && !deadline.hasExpired())
        if (child.waitForReadyRead(500))
            said += child.readAllStandardOutput();
    said += child.readAllStandardOutput();
    if (said.contains("servers missing\n")) {
        child.waitForFinished(30000);
        const QList<QByteArray> lines = said.mid(said.indexOf("servers missing\n")).split('\n');
        ZENTYR_MISSING_TOOL(*toolNamed(lines.value(1)), lines.value(2).toStdString());
    }
    ASSERT_TRUE(said.contains("servers up\n")) << said.toStdString() << child.readAllStandardError().toStdString();
    const QStringList servers = markedProcesses(mark);
    // The child itself, Xorg, colord and its bus and the session bus at least.
    EXPECT_GE(servers.size(), 5) << servers.join(", ").toStdString();

    // The keeper is forked from the child: of its name.
    const QString crashed = QString::number(child.processId());
    const QString childName = servers.filter(QRegularExpression("^" + crashed + " ")).value(0).section(' ', 1);
    QStringList pids;
    QString keeper;
    for (const QString& process : servers) {
        const QString pid = process.section(' ', 0, 0);
        if (pid != crashed)
            pids << pid;
        if (pid != crashed && process.section(' ', 1) == childName)
            keeper = pid;
    }
    ASSERT_FALSE(keeper.isEmpty()) << servers.join(", ").toStdString();

    child.write("go\n");
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    const QMap<QString, qint64> ended = endings(pids, 10000);
    const QStringList left = markedProcesses(mark);
    EXPECT_TRUE(left.isEmpty()) << "still running after the test crashed: " << left.join(", ").toStdString()
                                << "\nthere were: " << servers.join(", ").toStdString();
    qint64 lastServer = 0;
    for (const QString& pid : pids)
        if (pid != keeper)
            lastServer = std::max(lastServer, ended.value(pid, 10000));
    // Within a part of its grace for the servers' SIGTERM (2 s), which the zombies made it wait out.
    EXPECT_LT(ended.value(keeper, 10000) - lastServer, 1000) << "the keeper waited for the servers to be reaped";
    for (const QString& process : left)
        ::kill(process.section(' ', 0, 0).toInt(), SIGKILL);
    for (const QString& pid : pids)
        ::waitpid(pid.toInt(), nullptr, 0);
}

TEST(ServerProcess, StoppingColordEndsTheHelpersItStarted)
{
    const QString mark = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // colord starts its scanner helper as it takes its name. Finding no scanner the helper
    // leaves within some tens of milliseconds, often before a loaded machine's first look;
    // here it waits for good to read its SANE configuration, a pipe nobody writes. Held
    // stopped as well, it stands for one that would never leave by itself.
    QTemporaryDir sane;
    ASSERT_TRUE(sane.isValid());
    ASSERT_EQ(::mkfifo(QFile::encodeName(sane.filePath("dll.conf")).constData(), 0600), 0);
    qputenv(kMark, mark.toUtf8());
    qputenv("SANE_CONFIG_DIR", QFile::encodeName(sane.path()));
    ColordDaemon colord;
    qunsetenv(kMark);
    qunsetenv("SANE_CONFIG_DIR");
    if (!colord.available())
        ZENTYR_MISSING_TOOL(colord.missingTool(), colord.problem().toStdString());
    QString helper;
    const QDeadlineTimer deadline(10000);
    while (helper.isEmpty() && !deadline.hasExpired()) {
        for (const QString& process : markedProcesses(mark))
            if (process.endsWith(" colord-sane"))
                helper = process.section(' ', 0, 0);
        QThread::msleep(10);
    }
    ASSERT_FALSE(helper.isEmpty()) << markedProcesses(mark).join(", ").toStdString();
    ::kill(helper.toInt(), SIGSTOP);

    colord.stop();
    const QStringList left = markedProcesses(mark);
    EXPECT_EQ(left.size(), 1) << "only colord's bus stays: " << left.join(", ").toStdString();
    EXPECT_TRUE(left.join(' ').contains("dbus-daemon")) << left.join(", ").toStdString();
    for (const QString& process : left)
        if (process.endsWith(" colord-sane"))
            ::kill(process.section(' ', 0, 0).toInt(), SIGKILL);
}

// What a server started in the background ends with it, and its output is in its own log.
TEST(ServerProcess, EndingAServerEndsWhatItStartedAndItsOutputIsItsOwn)
{
    const QString mark = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QTemporaryDir folder;
    ServerProcess server("a shell", folder.filePath("shell.log"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kMark, mark);
    server.setProcessEnvironment(environment);
    server.start("sh", {"-c", "sleep 300 & echo started; echo to-error >&2; exec sleep 301"});
    ASSERT_TRUE(server.waitForStarted(10000));
    const QDeadlineTimer deadline(10000);
    while (markedProcesses(mark).size() < 2 && !deadline.hasExpired())
        QThread::msleep(20);
    EXPECT_EQ(markedProcesses(mark).size(), 2) << markedProcesses(mark).join(", ").toStdString();

    server.end();
    EXPECT_TRUE(whenGone(mark, 5000).isEmpty()) << markedProcesses(mark).join(", ").toStdString();
    EXPECT_EQ(server.logTail(), "started\nto-error");
}

}  // namespace
}  // namespace zentyr::test
