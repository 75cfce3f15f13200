// Places a window by its client area, hides it and shows it again three times through the
// place-keeping pair, and prints the client area's top at each showing: "top 384 384 384 384".
#include "common/ui/WindowPlacement.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QWidget>

namespace {

void settle(int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(640, 360);
    window.setGeometry(300, 384, 640, 360);
    window.show();
    settle(800);
    QTextStream out(stdout);
    out << "top " << window.geometry().top();
    for (int i = 0; i < 3; ++i) {
        zentyr::ui::hideKeepingPlace(window);
        settle(400);
        zentyr::ui::showInKeptPlace(window);
        settle(800);
        out << ' ' << window.geometry().top();
    }
    out << '\n';
    return 0;
}
