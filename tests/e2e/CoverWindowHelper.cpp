// Another program's small window over the middle of the screen, where the sensor reads, kept
// above everything as an on-screen display keeps itself: black, W × H pixels, raised again and
// again over whatever was raised over it. Prints "covering" once shown; runs until
// killed. Its top left lies DX, DY from the screen's centre where given, else it is centred.
// e2e_cover_window_helper <width> <height> [<dx> <dy>]
#include <QApplication>
#include <QScreen>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3 && argc != 5)
        return 2;
    const QSize size(QString(argv[1]).toInt(), QString(argv[2]).toInt());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint offset = argc == 5 ? QPoint(QString(argv[3]).toInt(), QString(argv[4]).toInt())
                                    : -QPoint(size.width() / 2, size.height() / 2);
    QWidget cover;
    cover.setWindowFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint | Qt::WindowStaysOnTopHint);
    cover.setStyleSheet("background: black");
    cover.setGeometry(QRect(screen.center() + offset, size));
    cover.show();
    QTimer above;
    QObject::connect(&above, &QTimer::timeout, &cover, [&] { cover.raise(); });
    above.start(10);
    QTimer::singleShot(200, &app, [] { QTextStream(stdout) << "covering" << Qt::endl; });
    return app.exec();
}
