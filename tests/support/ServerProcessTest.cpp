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
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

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

TEST(ServerProcess, EveryServerEndsWithATestThatCrashes)
{
    const QString mark = QUuid::createUuid().toString(QUuid::WithoutBraces);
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

    child.write("go\n");
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    const QStringList left = whenGone(mark, 10000);
    EXPECT_TRUE(left.isEmpty()) << "still running after the test crashed: " << left.join(", ").toStdString()
                                << "\nthere were: " << servers.join(", ").toStdString();
    for (const QString& process : left)
        ::kill(process.section(' ', 0, 0).toInt(), SIGKILL);
}

TEST(ServerProcess, StoppingColordEndsTheHelpersItStarted)
{
    const QString mark = QUuid::createUuid().toString(QUuid::WithoutBraces);
    qputenv(kMark, mark.toUtf8());
    ColordDaemon colord;
    qunsetenv(kMark);
    if (!colord.available())
        ZENTYR_MISSING_TOOL(colord.missingTool(), colord.problem().toStdString());
    // colord starts its scanner helper as it takes its name. Held stopped, the helper stands
    // for one that would never leave by itself (waiting on a bus already gone).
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
