#include "platform/colordevice/OwnRamps.h"

#include "common/base/RegularFile.h"
#include "common/base/SharedFile.h"
#include "common/base/WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>

#include <unistd.h>

namespace zentyr::colordevice {

namespace {

QString keyOf(const QString& uuid) { return uuid.toUpper(); }

QJsonObject readRecord(const QString& path)
{
    const auto bytes = base::readRegularFile(path, base::kMaxSettingsBytes);
    if (!bytes)
        return {};
    return QJsonDocument::fromJson(bytes.value()).object();
}

bool processRuns(qint64 pid)
{
    if (pid <= 0)
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// Read, changed and written whole under the file's lock; a record that cannot be written is said
// once in the log: the ramp is changed all the same.
void change(const QString& path, const QString& uuid, bool taken)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return;
    const base::Status done =
        base::updateUnderLock(path, base::Error{1, (path + " stays locked").toStdString()}, [&]() -> base::Status {
            QJsonObject record = readRecord(path);
            const QJsonObject before = record;
            if (taken)
                record.insert(keyOf(uuid), QJsonObject{{"pid", QCoreApplication::applicationPid()}});
            else
                record.remove(keyOf(uuid));
            if (record == before)
                return {};
            if (const auto written = base::replaceFileWhole(path, QJsonDocument(record).toJson()))
                return base::Error{1, (path + ": " + written->reason).toStdString()};
            return {};
        });
    if (!done) {
        static bool told = false;
        if (!std::exchange(told, true))
            qWarning("The record of the displays whose ramp is ours cannot be written: %s",
                     done.error().message.c_str());
    }
}

}  // namespace

QString OwnRamps::defaultFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/Orvanta/OwnRamps.json";
}

QString OwnRamps::file() const { return m_file.isEmpty() ? defaultFile() : m_file; }

void OwnRamps::take(const QString& displayUuid)
{
    QMutexLocker lock(&m_mutex);
    if (m_taken.contains(keyOf(displayUuid)))
        return;
    change(file(), displayUuid, true);
    m_taken.insert(keyOf(displayUuid));
}

void OwnRamps::release(const QString& displayUuid)
{
    QMutexLocker lock(&m_mutex);
    m_taken.remove(keyOf(displayUuid));
    if (readRecord(file()).contains(keyOf(displayUuid)))
        change(file(), displayUuid, false);
}

RampHolder OwnRamps::holder(const QString& displayUuid)
{
    QMutexLocker lock(&m_mutex);
    const QJsonValue entry = readRecord(file()).value(keyOf(displayUuid));
    if (!entry.isObject())
        return RampHolder::Nobody;
    const qint64 pid = entry.toObject().value("pid").toInteger();
    if (pid == QCoreApplication::applicationPid())
        return RampHolder::This;
    return processRuns(pid) ? RampHolder::Running : RampHolder::Abandoned;
}

}  // namespace zentyr::colordevice
