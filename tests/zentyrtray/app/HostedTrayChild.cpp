// The utility with the desktop's own status item, as a child of the host test: on an X server
// with a private bus whose panel host came first, since Qt picks its D-Bus tray once per process.
// It answers one line per command on its input until the input closes:
//   rows          "rows:" and the menu model's entries ("title|tag|on", "-") joined by tabs
//   timer         "timer:" command|title|display index|armed of the command timer
//   unplug        the right display goes away (seen by the next menu build)
#include "tests/zentyrtray/app/ProgramFixture.h"
#include "zentyrtray/tasks/CommandTimer.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace zentyr::test {
namespace {

class HostedTray : public ProgramFixture {
protected:
    void answer(const QByteArray& command)
    {
        QByteArray line;
        if (command == "rows") {
            line = "rows:" + menuRows().join('\t').toUtf8();
        } else if (command == "timer") {
            const tray::CommandTimer* timer = app->state().fTimerCommand;
            line = QStringLiteral("timer:%1|%2|%3|%4")
                       .arg(timer->fCommand)
                       .arg(timer->fTitle)
                       .arg(timer->fDisplayIndex)
                       .arg(timer->isArmed() ? "armed" : "idle")
                       .toUtf8();
        } else if (command == "unplug") {
            displays.remove(right);
            line = "unplugged";
        } else {
            line = "unknown:" + command;
        }
        line += '\n';
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
        std::fflush(stdout);
    }

    display::DisplayId right = 0;
};

TEST_F(HostedTray, AnswersUntilItsInputCloses)
{
    const QString bus = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("xcb") || bus.isEmpty())
        GTEST_SKIP() << "run by the host test on its X server and bus";
    const auto left = displays.add("Left", QRect(0, 0, 1920, 1080));
    right = displays.add("Right", QRect(1920, 0, 1920, 1080));
    writeRecordsWithDates({{{left, 1, "Left"}, "2026-01-02 10:00:00"}, {{right, 1, "Right"}, "-1"}});
    realStatusItem = true;
    open({"log"}, bus);
    std::fputs("ready\n", stdout);
    std::fflush(stdout);

    QEventLoop loop;
    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[512];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            loop.quit();
            return;
        }
        pending.append(buffer, got);
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            answer(pending.left(end).trimmed());
            pending.remove(0, end + 1);
        }
    });
    // A host test that died leaves no child behind.
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace
}  // namespace zentyr::test
