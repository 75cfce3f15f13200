#include "platform/colordevice/OwnRamps.h"

#include "platform/colordevice/RunLocks.h"

#include "common/base/AppFolders.h"
#include "common/base/RegularFile.h"
#include "common/base/SaidOnce.h"
#include "common/base/SharedFile.h"
#include "common/base/WholeFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <optional>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace zentyr::colordevice {

using namespace detail;

// Per note file, what each display's entry is to become.
struct OwnRamps::Unwritten {
    QMutex mutex;
    QHash<QString, QHash<QString, bool>> changes;
    bool retrying = false;
};

namespace {

// Long enough for another program's write of the note (a few milliseconds), short enough that
// the window thread of the tray's start does not stand still.
constexpr std::chrono::milliseconds kQuickLockWait{250};
constexpr int kNoteLocked = 2;
// Display UUIDs; a key beyond it is no entry of ours.
constexpr qsizetype kMaxKeyLength = 64;

QString keyOf(const QString& uuid) { return uuid.toUpper(); }

// An entry under a display's key: an object. What this version knows of it (the run, the pid) is
// read where it has that form; the rest, another version's, is kept as it is.
bool isEntry(const QString& key, const QJsonValue& value)
{
    return !key.isEmpty() && key.size() <= kMaxKeyLength && value.isObject();
}

// The note's entries; nothing for a note that cannot be read (a link under its name is not read
// through).
QJsonObject readNote(const QString& path)
{
    const auto bytes = base::readOwnRegularFile(path, base::kMaxSettingsBytes);
    if (!bytes)
        return {};
    QJsonObject note = QJsonDocument::fromJson(bytes.value()).object();
    for (auto it = note.begin(); it != note.end();)
        it = isEntry(it.key(), it.value()) ? std::next(it) : note.erase(it);
    return note;
}

// The entry's run where it names one in the form this version makes them.
QString runOf(const QJsonObject& entry)
{
    const QString run = entry.value("run").toString();
    return isRunName(run) ? run : QString();
}

// The note's folder when it is the user's own that nobody else may write in (who could would
// plant a link under the note's name); why not, otherwise.
std::optional<QString> folderRefusal(const QString& note)
{
    const QString folder = QFileInfo(note).absolutePath();
    if (const auto failed = base::makeUserFolder(folder))
        return failed->folder + ": " + failed->reason;
    struct stat info {};
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0)
        return folder + ": " + QString::fromLocal8Bit(std::strerror(errno));
    if (S_ISLNK(info.st_mode))
        return folder + ": it is a link";
    if (!S_ISDIR(info.st_mode))
        return folder + ": it is no folder";
    if (info.st_uid != ::geteuid())
        return folder + ": it belongs to another user";
    if (info.st_mode & (S_IWGRP | S_IWOTH))
        return folder + ": others may write in it";
    return std::nullopt;
}

void sayOnce(const char* text, const QString& why)
{
    if (base::firstTimeSaid(text))
        qWarning("%s: %s", text, qPrintable(why));
}

// The changes into the note, read and written whole under its lock held already.
base::Status applyChanges(const QString& path, const QHash<QString, bool>& changes)
{
    QJsonObject note = readNote(path);
    const QJsonObject before = note;
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        // The entry taken is this run's alone; the others stay as they are, another version's
        // fields in them too.
        if (it.value())
            note.insert(it.key(), QJsonObject{{"pid", QCoreApplication::applicationPid()}, {"run", thisRun()}});
        else
            note.remove(it.key());
    }
    QSet<QString> named;
    for (const QJsonValue& entry : note)
        if (const QString run = runOf(entry.toObject()); !run.isEmpty())
            named.insert(run);
    const bool ours = named.contains(thisRun());
    if (ours && !holdRunLock(path))
        return base::Error{1, (runLockOf(path, thisRun()) + ": the run's lock cannot be made").toStdString()};
    removeLeftRunLocks(path, named);
    if (note != before) {
        const QByteArray bytes = QJsonDocument(note).toJson(QJsonDocument::Compact);
        if (const auto written = base::replaceFileWhole(path, bytes, base::LinkPolicy::ReplaceLink))
            return base::Error{1, (path + ": " + written->reason).toStdString()};
    }
    if (!ours)
        letRunLockGo(path);
    return {};
}

// Whatever is unwritten for the note, within `wait` for its lock; false while another process
// holds that lock. A note that cannot be kept (its folder refused, a failed write) is said once:
// the ramp is changed all the same.
bool writeUnwritten(OwnRamps::Unwritten& unwritten, const QString& path, std::chrono::milliseconds wait)
{
    const auto forget = [&](const QString& why) {
        QMutexLocker lock(&unwritten.mutex);
        unwritten.changes.remove(path);
        sayOnce("The note of the displays whose ramp is ours cannot be written", why);
        return true;
    };
    if (const std::optional<QString> refused = folderRefusal(path))
        return forget(*refused);
    QHash<QString, bool> batch;
    const base::Status done = base::updateUnderLock(
        path, base::Error{kNoteLocked, (path + " stays locked").toStdString()},
        [&]() -> base::Status {
            {
                QMutexLocker lock(&unwritten.mutex);
                batch = unwritten.changes.value(path);
            }
            if (batch.isEmpty())
                return {};
            return applyChanges(path, batch);
        },
        wait);
    if (done.code() == kNoteLocked)
        return false;
    if (!done.ok())
        return forget(QString::fromStdString(done.error().message));
    // What came meanwhile stays for the next write.
    QMutexLocker lock(&unwritten.mutex);
    QHash<QString, bool>& left = unwritten.changes[path];
    for (auto it = batch.begin(); it != batch.end(); ++it)
        if (left.value(it.key(), !it.value()) == it.value())
            left.remove(it.key());
    if (left.isEmpty())
        unwritten.changes.remove(path);
    return true;
}

// Off the caller's thread: the note's lock waited for as long as any writer waits, the changes
// written once it is free. One that stays locked still is tried again at the next change.
void retryLater(const std::shared_ptr<OwnRamps::Unwritten>& unwritten, const QString& path)
{
    {
        QMutexLocker lock(&unwritten->mutex);
        if (std::exchange(unwritten->retrying, true))
            return;
    }
    sayOnce("The note of the displays whose ramp is ours is locked by another process",
            path + ": it is written once the lock is free");
    std::thread([unwritten, path] {
        while (true) {
            const bool had = writeUnwritten(*unwritten, path, base::kSharedLockWait);
            QMutexLocker lock(&unwritten->mutex);
            if (!had || !unwritten->changes.contains(path)) {
                unwritten->retrying = false;
                return;
            }
        }
    }).detach();
}

}  // namespace

QString OwnRamps::defaultFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/Orvanta/OwnRamps.json";
}

OwnRamps::OwnRamps(QString fileName) : m_file(std::move(fileName)), m_unwritten(std::make_shared<Unwritten>()) {}

OwnRamps::~OwnRamps() = default;

QString OwnRamps::file() const { return m_file.isEmpty() ? defaultFile() : m_file; }

void OwnRamps::change(const QString& key, bool taken)
{
    const QString path = file();
    {
        QMutexLocker lock(&m_unwritten->mutex);
        m_unwritten->changes[path].insert(key, taken);
    }
    if (!writeUnwritten(*m_unwritten, path, kQuickLockWait))
        retryLater(m_unwritten, path);
}

void OwnRamps::take(const QString& displayUuid)
{
    QMutexLocker lock(&m_mutex);
    if (m_taken.contains(keyOf(displayUuid)))
        return;
    change(keyOf(displayUuid), true);
    m_taken.insert(keyOf(displayUuid));
}

void OwnRamps::release(const QString& displayUuid)
{
    QMutexLocker lock(&m_mutex);
    const QString key = keyOf(displayUuid);
    m_taken.remove(key);
    bool unwrittenTake = false;
    {
        QMutexLocker unwritten(&m_unwritten->mutex);
        unwrittenTake = m_unwritten->changes.value(file()).value(key, false);
    }
    if (unwrittenTake || readNote(file()).contains(key))
        change(key, false);
}

RampHolder OwnRamps::holder(const QString& displayUuid)
{
    QMutexLocker lock(&m_mutex);
    const QString path = file();
    const QString key = keyOf(displayUuid);
    {
        QMutexLocker unwritten(&m_unwritten->mutex);
        const QHash<QString, bool> changes = m_unwritten->changes.value(path);
        if (changes.contains(key))
            return changes.value(key) ? RampHolder::This : RampHolder::Nobody;
    }
    const QJsonValue entry = readNote(path).value(key);
    if (!entry.isObject())
        return RampHolder::Nobody;
    const QString run = runOf(entry.toObject());
    if (run == thisRun())
        return RampHolder::This;
    if (!run.isEmpty())
        return runLives(path, run) ? RampHolder::Running : RampHolder::Abandoned;
    // An earlier version's entry names its process by its pid alone: left to that process while
    // it runs, unless it started after the note was last written (a pid reused since).
    const QJsonValue pid = entry.toObject().value("pid");
    return pid.isDouble() && pidLives(path, qint64(pid.toDouble())) ? RampHolder::Running : RampHolder::Abandoned;
}

bool OwnRamps::takenHere(const QString& displayUuid) const
{
    QMutexLocker lock(&m_mutex);
    return m_taken.contains(keyOf(displayUuid));
}

QStringList OwnRamps::takenHere() const
{
    QMutexLocker lock(&m_mutex);
    return QStringList(m_taken.begin(), m_taken.end());
}

OwnRamps::HandBack OwnRamps::handBackUnderLock(const QString& displayUuid,
                                               const std::function<base::Status(RampHolder)>& handBack,
                                               std::chrono::milliseconds wait, bool whateverTheEntry)
{
    const QString path = file();
    const QString key = keyOf(displayUuid);
    HandBack out;
    const auto turn = [&]() -> base::Status {
        out.holder = holder(displayUuid);
        out.ran = whateverTheEntry || out.holder == RampHolder::This || out.holder == RampHolder::Abandoned;
        if (!out.ran)
            return {};
        out.status = handBack(out.holder);
        if (!out.status.ok())
            return {};
        {
            QMutexLocker lock(&m_mutex);
            m_taken.remove(key);
        }
        {
            QMutexLocker unwritten(&m_unwritten->mutex);
            QHash<QString, bool>& changes = m_unwritten->changes[path];
            changes.remove(key);
            if (changes.isEmpty())
                m_unwritten->changes.remove(path);
        }
        return readNote(path).contains(key) ? applyChanges(path, {{key, false}}) : base::Status();
    };
    // A note that cannot be kept has no lock to share: the hand-back goes on as it would.
    if (const std::optional<QString> refused = folderRefusal(path)) {
        (void)turn();
        return out;
    }
    const base::Status done =
        base::updateUnderLock(path, base::Error{kNoteLocked, (path + " stays locked").toStdString()}, turn, wait);
    out.locked = done.code() == kNoteLocked;
    if (!done.ok() && !out.locked)
        sayOnce("The note of the displays whose ramp is ours cannot be written", QString::fromStdString(done.error().message));
    return out;
}

QStringList OwnRamps::abandoned()
{
    QStringList out;
    for (const QString& key : readNote(file()).keys())
        if (holder(key) == RampHolder::Abandoned)
            out << key;
    return out;
}

}  // namespace zentyr::colordevice
