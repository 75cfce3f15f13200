/*
 * Changes file modes and the process's effective user so that a permission is really refused, even
 * when the tests run as root. Only the effective id moves, which is what lets root be taken back
 * at the end. Modes are therefore changed before the switch to the other user, and given back only
 * after the return from it.
 */
#include "tests/support/AnotherUser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace zentyr::test {
namespace {
constexpr uid_t kNobody = 65534;

// Adds `bits` to the folder's mode; false when it cannot be read or changed.
bool addModeBits(const QString& dir, mode_t bits)
{
    struct stat info {};
    const QByteArray name = QFile::encodeName(dir);
    // The mask drops the file type bits that st_mode also carries. For example 0700 with 0755
    // added gives 0755, and 01777 stays 01777.
    return stat(name.constData(), &info) == 0 && chmod(name.constData(), (info.st_mode & 07777) | bits) == 0;
}
}  // namespace

bool canActAsAnotherUser() { return geteuid() == 0; }

void letAnotherUserReach(const QString& folder)
{
    // For /tmp/a/b this visits b, a and tmp and stops before the root folder. A folder whose mode
    // cannot be changed is passed over.
    for (QString dir = QFileInfo(folder).absoluteFilePath(); dir != QDir::rootPath() && !dir.isEmpty();
         dir = QFileInfo(dir).path())
        addModeBits(dir, 0755);
}

void makeReadableByRootOnly(const QString& file)
{
    const QString folder = QFileInfo(file).path();
    chmod(QFile::encodeName(file).constData(), 0600);
    letAnotherUserReach(folder);
    addModeBits(folder, 0777);
}

AsAnotherUser::AsAnotherUser() : ok(seteuid(kNobody) == 0) {}

AsAnotherUser::~AsAnotherUser()
{
    if (ok)
        (void)seteuid(0);
}

UnreadableFile::UnreadableFile(const QString& file)
{
    if (canActAsAnotherUser()) {
        makeReadableByRootOnly(file);
        m_nobody.emplace();
    } else {
        QFile::setPermissions(file, {});
    }
    // Tried after the switch of user, since only a real attempt to open shows whether the file is
    // refused.
    m_ok = (!m_nobody || m_nobody->ok) && !QFile(file).open(QIODevice::ReadOnly);
}

ReadOnlyFolder::ReadOnlyFolder(const QString& folder) : m_folder(folder)
{
    const QByteArray name = QFile::encodeName(folder);
    struct stat info {};
    if (stat(name.constData(), &info) != 0)
        return;
    m_mode = info.st_mode & 07777;
    if (canActAsAnotherUser())
        letAnotherUserReach(QFileInfo(folder).path());
    // 0555 still lets the folder be listed and entered. It has to come before the switch, as the
    // other user may not change this folder's mode.
    m_changed = chmod(name.constData(), 0555) == 0;
    if (m_changed && canActAsAnotherUser())
        m_nobody.emplace();
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    m_nobody.reset();  // root again, who may give the mode back
    if (m_changed)
        chmod(QFile::encodeName(m_folder).constData(), m_mode);
}

bool ReadOnlyFolder::ok() const { return m_changed && (!canActAsAnotherUser() || (m_nobody && m_nobody->ok)); }

}  // namespace zentyr::test
