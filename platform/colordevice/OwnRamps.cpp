#include "platform/colordevice/OwnRamps.h"

#include "common/base/AppFolders.h"
#include "common/base/RegularFile.h"
#include "common/base/SharedFile.h"
#include "common/base/UnheldFile.h"
#include "common/base/WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zentyr::colordevice {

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
const QString kRunInfix = QStringLiteral(".run-");

QString keyOf(const QString& uuid) { return uuid.toUpper(); }

// This process's run: one name for every note it writes in.
const QString& thisRun()
{
    static const QString run = QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QChar('0'));
    return run;
}

bool isRunName(const QString& run)
{
    static const QRegularExpression kRun(QStringLiteral("^[0-9a-f]{16}$"));
    return kRun.match(run).hasMatch();
}

QString runLockOf(const QString& note, const QString& run) { return note + kRunInfix + run; }

// The run locks this process holds, by path: open for as long as it has entries in their note.
struct HeldRuns {
    QMutex mutex;
    QHash<QString, int> files;
};
HeldRuns& heldRuns()
{
    static auto* held = new HeldRuns;  // left to the process's end, as the locks are
    return *held;
}

// Made and locked under the note's lock, before the note names the run.
bool holdRunLock(const QString& note)
{
    const QString path = runLockOf(note, thisRun());
    HeldRuns& held = heldRuns();
    QMutexLocker lock(&held.mutex);
    if (held.files.contains(path))
        return true;
    const QByteArray name = QFile::encodeName(path);
    const auto create = [&] {
        return ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    };
    int fd = create();
    if (fd < 0 && errno == EEXIST) {
        // A file of this run's name that nobody holds is a leftover: taken over.
        if (const int left = base::holdUnheldFile(path, 0); left >= 0) {
            ::unlink(name.constData());
            ::close(left);
        }
        fd = create();
    }
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::unlink(name.constData());
        ::close(fd);
        return false;
    }
    held.files.insert(path, fd);
    return true;
}

// Once the note names the run no more.
void letRunLockGo(const QString& note)
{
    const QString path = runLockOf(note, thisRun());
    HeldRuns& held = heldRuns();
    QMutexLocker lock(&held.mutex);
    if (!held.files.contains(path))
        return;
    const int fd = held.files.take(path);
    ::unlink(QFile::encodeName(path).constData());
    ::close(fd);
}

// Run locks beside the note that no entry names and nobody holds: runs that died before they
// could clear their note.
void removeLeftRunLocks(const QString& note, const QSet<QString>& named)
{
    const QFileInfo info(note);
    const QString prefix = info.fileName() + kRunInfix;
    const QDir folder = info.absoluteDir();
    for (const QString& name : folder.entryList({prefix + "*"}, QDir::Files | QDir::System | QDir::Hidden)) {
        const QString run = name.mid(prefix.size());
        if (!isRunName(run) || run == thisRun() || named.contains(run))
            continue;
        const QString path = folder.filePath(name);
        if (const int fd = base::holdUnheldFile(path, 0); fd >= 0) {
            ::unlink(QFile::encodeName(path).constData());
            ::close(fd);
        }
    }
}

// An entry as this note writes it: the run, and the pid for a reader of the file.
bool isEntry(const QString& key, const QJsonValue& value)
{
    if (key.isEmpty() || key.size() > kMaxKeyLength || !value.isObject())
        return false;
    const QJsonObject entry = value.toObject();
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        const bool known = (it.key() == QLatin1String("pid") && it.value().isDouble()) ||
            (it.key() == QLatin1String("run") && isRunName(it.value().toString()));
        if (!known)
            return false;
    }
    return true;
}

// The note's entries of its own form; nothing for a note that cannot be read (a link under its
// name is not read through).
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
    static QMutex mutex;
    static QSet<QByteArray> told;
    QMutexLocker lock(&mutex);
    if (told.contains(text))
        return;
    told.insert(text);
    qWarning("%s: %s", text, qPrintable(why));
}

// The changes into the note, read and written whole under its lock held already.
base::Status applyChanges(const QString& path, const QHash<QString, bool>& changes)
{
    QJsonObject note = readNote(path);
    const QJsonObject before = note;
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (it.value())
            note.insert(it.key(), QJsonObject{{"pid", QCoreApplication::applicationPid()}, {"run", thisRun()}});
        else
            note.remove(it.key());
    }
    QSet<QString> named;
    for (const QJsonValue& entry : note)
        named.insert(entry.toObject().value("run").toString());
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
    const QString run = entry.toObject().value("run").toString();
    if (run == thisRun())
        return RampHolder::This;
    // An entry of an earlier version names no run: nothing tells that its process still runs.
    return isRunName(run) && base::isHeldFile(runLockOf(path, run)) ? RampHolder::Running : RampHolder::Abandoned;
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

}  // namespace zentyr::colordevice
