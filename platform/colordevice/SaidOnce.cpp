/*
 * Remembers every text asked about in a set that only grows.
 */
#include "platform/colordevice/SaidOnce.h"

#include <QByteArray>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

namespace zentyr::colordevice {

bool saidForTheFirstTime(const char* what)
{
    static QMutex mutex;
    static QSet<QByteArray> said;
    // Held across lookup and insert, so two threads with one text cannot both get true.
    const QMutexLocker lock(&mutex);
    if (said.contains(what))
        return false;
    said.insert(what);
    return true;
}

}  // namespace zentyr::colordevice
