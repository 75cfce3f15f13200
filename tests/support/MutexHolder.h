#pragma once
// Which live process holds a named mutex, read from its lock file (the holder's pid on the
// first line) without entering it, as NamedMutex::isHeldElsewhere tests it.
#include "platform/process/NamedMutex.h"

#include <QFile>
#include <QString>

#include <csignal>
#include <optional>

namespace zentyr::test {

inline std::optional<qint64> mutexHolder(const QString& name)
{
    const auto folder = process::NamedMutex::lockFolder();
    if (!folder)
        return std::nullopt;
    QFile lock(folder.value() + "/" + name + ".lock");
    if (!lock.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    const qint64 pid = lock.readLine().trimmed().toLongLong(&ok);
    if (!ok || pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) != 0)
        return std::nullopt;  // none, or one left behind by a process that is gone
    return pid;
}

}  // namespace zentyr::test
