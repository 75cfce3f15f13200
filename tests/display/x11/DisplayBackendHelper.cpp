// Prints what the display factory chose in this environment, one "key=value" line each, so
// that a test can run the real factory under several environments.
#include "platform/display/DisplayServices.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    auto& services = zentyr::display::displayServices();
    const auto available = services.availability();
    const auto displays = services.activeDisplays();
    std::printf("backend=%s\n", services.metaObject()->className());
    std::printf("available=%s\n", available ? "yes" : available.error().message.c_str());
    std::printf("displays=%d\n", static_cast<int>(displays.size()));
    if (!displays.isEmpty()) {
        const auto panel = services.panelProfile(displays.front().id);
        std::printf("panel=%s\n", panel ? qPrintable(panel.value()) : "none");
    }
    return 0;
}
