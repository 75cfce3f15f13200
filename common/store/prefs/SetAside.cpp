#include "common/store/prefs/SetAside.h"

#include <QFile>
#include <QFileInfo>

namespace zentyr::store {
namespace {

// More copies of one file than this are not worth a longer search.
constexpr int kMaxCopies = 10000;

}  // namespace

QString setAsideAsBad(const QString& path)
{
    const QFileInfo info(path);
    QString stem = info.fileName();
    if (stem.size() > 4 && stem.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive))
        stem.chop(4);
    const QString folder = info.path() + u'/';
    for (int copy = 1; copy <= kMaxCopies; ++copy) {
        const QString aside =
            folder + stem + (copy == 1 ? QString() : u'.' + QString::number(copy)) + QStringLiteral(".BAD");
        // QFile::rename never replaces an existing file; another program may take a name
        // between the check and the rename, so a failure with the name taken tries the next.
        if (QFileInfo::exists(aside) || QFileInfo(aside).isSymLink())
            continue;
        if (QFile::rename(path, aside))
            return aside;
        if (!QFileInfo::exists(aside))
            return {};
    }
    return {};
}

}  // namespace zentyr::store
