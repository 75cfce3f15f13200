#include "tests/support/OtherUser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace zentyr::test {

bool canActAsAnotherUser() { return geteuid() == 0; }

void makeReadableByRootOnly(const QString& file)
{
    const QString folder = QFileInfo(file).path();
    chmod(QFile::encodeName(file).constData(), 0600);
    // Folders above only gain the bits another user needs to pass: the machine's own (/tmp's
    // sticky 1777 among them) keep theirs.
    for (QString dir = folder; dir != QDir::rootPath() && !dir.isEmpty(); dir = QFileInfo(dir).path()) {
        struct stat info {};
        const QByteArray name = QFile::encodeName(dir);
        if (stat(name.constData(), &info) != 0)
            continue;
        chmod(name.constData(), (info.st_mode & 07777) | (dir == folder ? 0777 : 0755));
    }
}

namespace {
constexpr uid_t kNobody = 65534;
}

AsAnotherUser::AsAnotherUser() : ok(seteuid(kNobody) == 0) {}

AsAnotherUser::~AsAnotherUser()
{
    if (ok)
        (void)seteuid(0);
}

}  // namespace zentyr::test
