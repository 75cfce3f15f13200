// ZentyrEngage: a windowless application (its toasts aside) that keeps running when a toast
// closes; everything starts from the delegate once the event loop runs.
#include "common/ui/ScaleFactors.h"
#include "zentyrengage/app/AppDelegate.h"

#include <QApplication>
#include <QDBusConnection>
#include <QTimer>

int main(int argc, char** argv)
{
    zentyr::ui::keepUsableScaleFactors("ZentyrEngage");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZentyrEngage"));
    QApplication::setApplicationVersion(QStringLiteral(ZENTYR_ENGAGE_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);

    zentyr::engage::AppDelegate delegate(QDBusConnection::sessionBus());
    QTimer::singleShot(0, &delegate, [&] { delegate.applicationDidFinishLaunching(QApplication::arguments()); });
    return QApplication::exec();
}
