// A small child process for the process tests.
//   hold NAME          takes the named mutex, prints "held" or "busy", then waits for stdin to close
//   hold-for NAME MS   takes the named mutex, prints "held" or "busy", leaves it MS later
//   write-args FILE .. writes each further argument on its own line into FILE
//   probe NAME         tests the named mutex over and over, prints "probing" once and, when
//                      stdin closes, "PROBES HELD" (how many tests, how many found it held)
#include "platform/process/NamedMutex.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == "hold") {
        zentyr::process::NamedMutex mutex(args[2]);
        const bool held = mutex.tryLock().ok();
        std::cout << (held ? "held" : "busy") << std::endl;
        std::string line;
        while (std::getline(std::cin, line)) {
        }
        return held ? 0 : 1;
    }
    if (args.size() >= 4 && args[1] == "hold-for") {
        zentyr::process::NamedMutex mutex(args[2]);
        const bool held = mutex.tryLock().ok();
        std::cout << (held ? "held" : "busy") << std::endl;
        std::this_thread::sleep_for(std::chrono::milliseconds(args[3].toInt()));
        return held ? 0 : 1;
    }
    if (args.size() >= 3 && args[1] == "probe") {
        std::atomic<bool> closed = false;
        std::thread watcher([&closed] {
            std::string line;
            while (std::getline(std::cin, line)) {
            }
            closed = true;
        });
        std::cout << "probing" << std::endl;
        long probes = 0, held = 0;
        while (!closed) {
            const auto answer = zentyr::process::NamedMutex::isHeldElsewhere(args[2]);
            ++probes;
            held += answer.ok() && answer.value();
        }
        watcher.join();
        std::cout << probes << " " << held << std::endl;
        return 0;
    }
    if (args.size() >= 3 && args[1] == "write-args") {
        QSaveFile file(args[2]);
        if (!file.open(QIODevice::WriteOnly))
            return 2;
        for (qsizetype i = 3; i < args.size(); ++i)
            file.write(args[i].toUtf8() + '\n');
        return file.commit() ? 0 : 2;
    }
    std::cerr << "usage: hold NAME | hold-for NAME MS | write-args FILE ARGS... | probe NAME" << std::endl;
    return 64;
}
