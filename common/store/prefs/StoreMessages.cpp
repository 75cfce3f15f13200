/*
 * Passes reports to two replaceable callbacks, one for developer blocks and one for the user's
 * messages, both guarded by one mutex. Senders copy the callback under the mutex and call it after
 * release. The plain box and the error dialog both fill a UserMessage and go through the same user
 * callback.
 */
#include "common/store/prefs/StoreMessages.h"

#include <QDebug>
#include <QMutex>

namespace zentyr::store {
namespace {

QMutex& sinkMutex()
{
    static QMutex mutex;
    return mutex;
}
DebugSink& debugSink()
{
    static DebugSink sink;
    return sink;
}
UserSink& userSink()
{
    static UserSink sink;
    return sink;
}

}  // namespace

// A sender on another thread may have copied the old sink already, so that sink can still be
// called after this returns.
DebugSink setDebugSink(DebugSink sink)
{
    QMutexLocker lock(&sinkMutex());
    return std::exchange(debugSink(), std::move(sink));
}

UserSink setUserSink(UserSink sink)
{
    QMutexLocker lock(&sinkMutex());
    return std::exchange(userSink(), std::move(sink));
}

void debugMessage(const QString& block)
{
    DebugSink sink;
    {
        // The lock ends with this inner block: the mutex is not recursive, so a sink that sends a
        // message or installs another sink would otherwise deadlock.
        QMutexLocker lock(&sinkMutex());
        sink = debugSink();
    }
    if (sink)
        sink(block);
}

void userMessage(const UserMessage& message)
{
    UserSink sink;
    {
        QMutexLocker lock(&sinkMutex());
        sink = userSink();
    }
    if (sink)
        sink(message);
    else
        qWarning().noquote() << message.text;
}

void userMessage(const QString& text, const QString& title)
{
    UserMessage message;
    message.text = text;
    message.title = title;
    userMessage(message);
}

void errorDialog(const QString& text, qint64 code, const QString& source, const QString& method, int placement)
{
    userMessage(UserMessage{text, {}, code, source, method, placement});
}

QString blockOf(std::initializer_list<QString> lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1Char('\n');
    return text;
}

}  // namespace zentyr::store
