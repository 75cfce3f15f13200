#include "platform/system/FileManagerReveal.h"

#include "platform/system/SystemServices.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QUrl>

namespace zentyr::system {
namespace {

const QString kService = QStringLiteral("org.freedesktop.FileManager1");
const QString kPath = QStringLiteral("/org/freedesktop/FileManager1");
constexpr int kCallTimeoutMs = 5000;

}  // namespace

base::Status showItemInFileManager(const QString& file, const QString& busAddress)
{
    const QDBusConnection bus = busAddress.isEmpty()
        ? QDBusConnection::sessionBus()
        : QDBusConnection::connectToBus(busAddress, QStringLiteral("zentyr-file-manager ") + busAddress);
    if (!bus.isConnected())
        return base::Error{int(SystemError::NotSupported), "no session bus"};
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString()} << QString();
    const QDBusMessage answer = bus.call(call, QDBus::BlockWithGui, kCallTimeoutMs);
    if (answer.type() != QDBusMessage::ReplyMessage)
        return base::Error{int(SystemError::NotSupported), "no file manager answers on the session bus"};
    return {};
}

}  // namespace zentyr::system
