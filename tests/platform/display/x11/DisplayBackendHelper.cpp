// Prints what the display factory chose in this environment, one "key=value" line each, so
// that a test can run the real start-up (the simulation's attach, then the factory) under
// several environments. "write-lut S" first sets display 0's tables to identity scaled by S;
// every run prints display 0's table at its middle entry as "lut-middle=r,g,b".
#include "platform/display/DisplayServices.h"
#include "sim/attach/SimulationAttach.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (const auto attached = zentyr::sim::attachSimulation(); !attached)
        std::printf("attach=%s\n", attached.error().message.c_str());
    auto& services = zentyr::display::displayServices();
    const auto available = services.availability();
    const auto displays = services.activeDisplays();
    std::printf("backend=%s\n", services.metaObject()->className());
    std::printf("available=%s\n", available ? "yes" : available.error().message.c_str());
    std::printf("displays=%d\n", static_cast<int>(displays.size()));
    if (displays.isEmpty())
        return 0;
    const auto first = displays.front();
    const auto panel = services.panelProfile(first.id);
    std::printf("panel=%s\n", panel ? qPrintable(panel.value()) : "none");
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == "write-lut") {
        auto tables = zentyr::display::TransferTables::identity(first.gammaCapacity > 1 ? first.gammaCapacity : 256);
        const float scale = args[2].toFloat();
        for (QVector<float>* channel : {&tables.red, &tables.green, &tables.blue})
            for (float& value : *channel)
                value *= scale;
        if (const auto written = services.setTransferTables(first.id, tables); !written) {
            std::printf("write=%s\n", written.error().message.c_str());
            return 1;
        }
    }
    const auto tables = services.transferTables(first.id);
    if (tables) {
        const int middle = tables.value().size() / 2;
        std::printf("lut-middle=%.4f,%.4f,%.4f\n", tables.value().red[middle], tables.value().green[middle],
                    tables.value().blue[middle]);
    }
    return 0;
}
