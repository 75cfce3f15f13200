#include "common/base/SaidOnce.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSet>

namespace zentyr::base {

bool firstTimeSaid(const QString& what)
{
    static QMutex mutex;
    static QSet<QString> said;
    const QMutexLocker lock(&mutex);
    if (said.contains(what))
        return false;
    said.insert(what);
    return true;
}

}  // namespace zentyr::base
