// What the wait for a patch costs while the screen shows something else: a full-screen patch on
// the X server of $DISPLAY under a window that keeps itself above it, waited for until the limit.
// Prints the share of a core this process used over the wait, and the X server's too when its
// process id is given (the grabs and repaints cost it as well).
//   patch_wait_bench [seconds] [X server pid]
#include "common/ui/PatchOnScreen.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTextStream>
#include <QTimer>

#include <sys/resource.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace {

using namespace zentyr;

double ownCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// User and system time of another process, from /proc; 0 where it cannot be read.
double processCpuSeconds(long pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (pid <= 0 || !std::getline(stat, line))
        return 0;
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 13; ++i)
        fields >> field;
    double user = 0, system = 0;
    fields >> user >> system;
    return (user + system) / double(sysconf(_SC_CLK_TCK));
}

void settle(int milliseconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const long serverPid = argc > 2 ? atol(argv[2]) : 0;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();

    QWidget patch;
    patch.setWindowFlag(Qt::FramelessWindowHint);
    patch.setStyleSheet("background: white");
    patch.setGeometry(screen);
    patch.show();
    QWidget cover;
    cover.setWindowFlags(Qt::FramelessWindowHint | Qt::ToolTip | Qt::WindowStaysOnTopHint);
    cover.setStyleSheet("background: black");
    cover.setGeometry(QRect(screen.center() - QPoint(10, 10), QSize(20, 20)));
    cover.show();
    // Above the patch however often the wait raises it, as a window that keeps itself on top.
    QTimer keepAbove;
    QObject::connect(&keepAbove, &QTimer::timeout, &cover, [&] { cover.raise(); });
    keepAbove.start(20);
    settle(1000);

    ui::PatchShowing showing(patch, [&] { patch.repaint(); });
    const ui::PatchSpot spot{screen.center(), Qt::white};
    const double ownBefore = ownCpuSeconds(), serverBefore = processCpuSeconds(serverPid);
    const auto begin = std::chrono::steady_clock::now();
    const ui::PatchWaitEnd end = ui::awaitPatch([&] { return showing.shown(spot); }, {},
                                                [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 10); },
                                                std::chrono::seconds(seconds));
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    QTextStream out(stdout);
    out << "wait of " << wall << " s ended " << (end == ui::PatchWaitEnd::NotShown ? "not shown" : "otherwise") << "\n";
    out << "this process: " << (ownCpuSeconds() - ownBefore) / wall << " of a core\n";
    if (serverPid > 0)
        out << "X server: " << (processCpuSeconds(serverPid) - serverBefore) / wall << " of a core\n";
    return 0;
}
