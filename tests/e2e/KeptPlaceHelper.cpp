// Places a window by its client area with the program's place keeper on, then hides and shows
// it three times with a pause between, three times at once (a window made modal is hidden and
// shown in one go), and opens a box over it twice; prints the client area's top after each:
// "top 384 384 384 384 384 384 384 384 384".
#include "common/ui/KeptPlaces.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

constexpr int kTop = 384;

void settle(int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Until the window is on the screen (at its place, where one is asked), or a long wait is over.
void waitShown(QWidget& window, int top = -1)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 20000 &&
           !(window.windowHandle()->isExposed() && (top < 0 || window.geometry().top() == top)))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Then a moment for a late move of the window manager's.
int shownTop(QWidget& window)
{
    waitShown(window, kTop);
    settle(300);
    return window.geometry().top();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    zentyr::ui::keepWindowPlaces(app);
    QWidget window;
    window.setFixedSize(640, 360);
    window.setGeometry(300, kTop, 640, 360);
    window.show();
    QTextStream out(stdout);
    out << "top " << shownTop(window);
    for (int i = 0; i < 3; ++i) {
        window.hide();
        settle(400);
        window.show();
        out << ' ' << shownTop(window);
    }
    for (int i = 0; i < 3; ++i) {
        window.hide();
        window.show();
        out << ' ' << shownTop(window);
    }
    for (int i = 0; i < 2; ++i) {
        QDialog box(&window);
        box.resize(300, 120);
        QTimer::singleShot(0, &box, [&box] {
            waitShown(box);
            box.accept();
        });
        box.exec();
        out << ' ' << shownTop(window);
    }
    out << '\n';
    return 0;
}
