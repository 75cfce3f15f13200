// A program's start under the environment's scale factors, on a real X server: the factors
// checked as every program checks them, then the application and one window painted on the
// screen. Prints "painted at ratio <r>" and exits 0; a crash or a hang is the test's failure.
// scale_factor_helper <variable> <value> [<variable> <value>]   (set before anything else)
#include "common/ui/ScaleFactors.h"

#include <QApplication>
#include <QPainter>
#include <QTextStream>
#include <QWidget>

#include <chrono>

namespace {

class PaintedWindow : public QWidget {
public:
    bool painted = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), Qt::white);
        painted = true;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 5)
        return 2;
    for (int i = 1; i + 1 < argc; i += 2)
        qputenv(argv[i], argv[i + 1]);
    zentyr::ui::keepUsableScaleFactors("scale_factor_helper");
    QApplication application(argc, argv);
    PaintedWindow window;
    window.resize(200, 150);
    window.show();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!window.painted && std::chrono::steady_clock::now() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!window.painted)
        return 3;
    QTextStream(stdout) << "painted at ratio " << window.devicePixelRatio() << "\n";
    return 0;
}
