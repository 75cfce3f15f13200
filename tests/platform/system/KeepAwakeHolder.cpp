// Takes a keep-awake on the X servers named in its arguments and holds it until it is killed:
// the test ends it by its process id to see the servers let go of a program that died holding.
#include "platform/system/DesktopSystemServices.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    zentyr::system::DesktopOptions options;
    options.sessionBusAddress = "unix:path=/nonexistent/bus";
    options.systemBusAddress = "unix:path=/nonexistent/bus";
    options.xDisplays = app.arguments().mid(1);
    zentyr::system::DesktopSystemServices services(std::move(options));
    const auto token = services.keepAwake("Held until killed");
    std::printf("%s\n", token.ok() ? "held" : "refused");
    std::fflush(stdout);
    return token.ok() ? app.exec() : 1;
}
