// Acts on the simulated world from another process: display_world_helper <state file> <command>
//   write-lut <value>     sets the first display's LUT to value × identity
//   add-display <icc>     attaches another display
//   print-lut             prints the first display's LUT entries 0, 128 and 255 of red
#include "tests/support/SimulatedRig.h"

#include <QGuiApplication>
#include <QTextStream>

using namespace zentyr::display;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    // An empty panel list: this program joins the world as it is and describes nothing itself.
    zentyr::test::SimulatedRig rig({}, args[1]);
    SimulatedDisplayServices& services = rig.displays();
    const QVector<DisplayInfo> displays = services.activeDisplays();
    const QString command = args[2];
    if (command == "write-lut" && args.size() == 4 && !displays.isEmpty()) {
        TransferTables tables = TransferTables::identity(displays.front().gammaCapacity);
        const float scale = args[3].toFloat();
        for (int i = 0; i < tables.size(); ++i) {
            tables.red[i] *= scale;
            tables.green[i] *= scale * scale;
        }
        return services.setTransferTables(displays.front().id, tables) ? 0 : 1;
    }
    if (command == "add-display" && args.size() == 4)
        return services.addDisplay({args[3], 256}) ? 0 : 1;
    if (command == "print-lut" && !displays.isEmpty()) {
        const auto tables = services.transferTables(displays.front().id);
        if (!tables)
            return 1;
        QTextStream out(stdout);
        out.setRealNumberPrecision(9);
        out << tables.value().red[0] << ' ' << tables.value().red[128] << ' ' << tables.value().red[255];
        return 0;
    }
    return 2;
}
