// Under a real window manager, with two outputs side by side (DUMMY0 and DUMMY1, both
// 1920 x 1080), windows of the programs' shapes on the second: a main window with a menu and a
// 1280 x 677 page, and a built 1000 x 560 box (Profile Management's width). The helper takes the
// second output away, then makes the first 800 x 600, 640 x 480 and 1920 x 1080 again (xrandr,
// the modes already given to the output), and after each step, once the screens and the windows
// have settled, prints "<step> area x y w h", "<step> main frame x y w h", "<step> main client
// x y w h scrolls|whole" and "<step> box frame ...", "<step> box client ..." in Qt's pixels.
// With "--help-viewer" it opens the help viewer at its first place instead and prints
// "help frame ..." and "help area ...".
#include "common/texts/Catalogue.h"
#include "common/texts/HelpFiles.h"
#include "common/texts/TextLookup.h"
#include "common/ui/HelpViewer.h"
#include "common/ui/KeptPlaces.h"
#include "common/ui/ScreenFittedArea.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/builder/KindRegistry.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWindow>

#include <functional>

namespace {

namespace builder = zentyr::ui::builder;

QString rect(const QRect& r) { return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

// Waits until `settled` holds and the windows' frames have stayed where they are through ten
// looks at the event queue in a row, or 15 s have passed.
void waitSettled(const std::function<bool()>& settled, const QList<QWidget*>& windows)
{
    QElapsedTimer waited;
    waited.start();
    QList<QRect> last;
    int still = 0;
    while (waited.elapsed() < 15000 && still < 10) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QList<QRect> now;
        for (const QWidget* window : windows)
            now << window->frameGeometry();
        still = settled() && now == last ? still + 1 : 0;
        last = now;
    }
}

bool xrandr(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xrandr"), arguments);
    return process.waitForFinished(20000) && process.exitCode() == 0;
}

class Displays : public zentyr::ui::DisplayLayout {
public:
    QVector<Display> activeDisplays() const override
    {
        QVector<Display> displays;
        for (const QScreen* screen : QGuiApplication::screens())
            displays.append({zentyr::ui::DisplayId(displays.size() + 1), screen->geometry()});
        return displays;
    }
    QRect mainScreen() const override { return QGuiApplication::primaryScreen()->geometry(); }
};

constexpr builder::ControlSpec kBox[] = {
    builder::control("OK", builder::kind::PushButton, {890, 520, 88, 22}).withText(builder::literal("OK")).tab(0),
    builder::control("List", builder::kind::PushButton, {13, 14, 970, 490}).tab(1),
};
constexpr builder::WindowSpec kBoxSpec = builder::window(1000, 560);

int helpViewer(QTextStream& out)
{
    zentyr::texts::installCatalogue(&zentyr::texts::textForKey);  // the buttons' own words
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("Help Files/ENU"));
    QFile page(dir.filePath("Help Files/ENU/INF_Welcome.htm"));
    if (!page.open(QIODevice::WriteOnly))
        return 2;
    page.write("<html><body><h1>Welcome</h1></body></html>");
    page.close();
    zentyr::ui::HelpEngine engine(zentyr::base::HelpLocation{zentyr::base::Folder(dir.path()),
                                                             zentyr::base::Folder(dir.filePath("Help Files")), "ENU"},
                                  QStringLiteral("ZentyrCal"), QStringLiteral("5.4"), {});
    engine.Run(page.fileName());
    QWidget* viewer = engine.viewer();
    if (!viewer)
        return 3;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    waitSettled([&] { return viewer->windowHandle()->isExposed() && viewer->frameGeometry() != viewer->geometry(); },
                {viewer});
    out << "help area " << rect(area) << '\n' << "help frame " << rect(viewer->frameGeometry()) << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    zentyr::ui::keepWindowPlaces(app);
    QTextStream out(stdout);
    if (argc > 1 && QByteArray(argv[1]) == "--help-viewer")
        return helpViewer(out);
    if (QGuiApplication::screens().size() != 2) {
        out << "screens " << QGuiApplication::screens().size() << '\n';
        return 2;
    }

    QMainWindow main;
    main.menuBar()->addMenu(QStringLiteral("File"));
    auto* content = new QWidget;
    content->setFixedSize(1280, 677);
    auto* next = new QPushButton(QStringLiteral("Next"), content);
    next->setGeometry(1170, 638, 100, 30);
    auto& area = zentyr::ui::ScreenFittedArea::install(main, *content);
    main.layout()->setSizeConstraint(QLayout::SetFixedSize);
    static const builder::KindRegistry kinds = builder::KindRegistry::withPlainKinds();
    const builder::BuildContext context{&kinds, [](QStringView) { return QString(); }, nullptr, nullptr};
    QWidget box;
    const builder::ControlTable table = builder::build(box, context, kBoxSpec, {kBox});

    // Both on the second display, the box in its lower right part, as the programs place them.
    Displays displays;
    zentyr::ui::WindowPlacement placement(displays);
    const QList<QWidget*> windows{&main, &box};
    main.show();
    placement.PositionWindowOnThisDevice(&main, 2, 1);
    placement.PositionWindowOnThisDevice(&box, 2, 3);
    box.show();
    const auto exposed = [&] { return main.windowHandle()->isExposed() && box.windowHandle()->isExposed(); };
    waitSettled(exposed, windows);
    placement.PositionWindowOnThisDevice(&main, 2, 1);

    const auto scrolls = [&] { return area.horizontalScrollBar()->isVisible() || area.verticalScrollBar()->isVisible(); };
    const auto report = [&](const char* step) {
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        out << step << " area " << rect(free) << '\n';
        out << step << " main frame " << rect(main.frameGeometry()) << '\n';
        out << step << " main client " << rect(main.geometry()) << (scrolls() ? " scrolls" : " whole") << '\n';
        out << step << " box frame " << rect(box.frameGeometry()) << '\n';
        out << step << " box client " << rect(box.geometry()) << '\n';
        out.flush();
    };
    const auto onOneScreenOf = [&](QSize size) {
        return [&, size] {
            const QList<QScreen*> screens = QGuiApplication::screens();
            return exposed() && screens.size() == 1 && screens.first()->geometry().size() == size &&
                screens.first()->availableGeometry().contains(main.frameGeometry()) &&
                screens.first()->availableGeometry().contains(box.frameGeometry());
        };
    };
    waitSettled(exposed, windows);
    report("before");

    if (!xrandr({"--output", "DUMMY1", "--off"}))
        return 4;
    waitSettled(onOneScreenOf({1920, 1080}), windows);
    report("removed");
    for (const auto& [mode, step] : {std::pair{"800x600", "800x600"}, {"640x480", "640x480"}, {"1920x1080", "regrown"}}) {
        if (!xrandr({"--output", "DUMMY0", "--mode", mode}))
            return 5;
        const QStringList wh = QString::fromLatin1(mode).split('x');
        waitSettled(onOneScreenOf({wh[0].toInt(), wh[1].toInt()}), windows);
        if (QByteArray(step) == "regrown")
            // Holding the layout again: the page area whole.
            waitSettled([&, check = onOneScreenOf({1920, 1080})] { return check() && !scrolls(); }, windows);
        report(step);
    }
    (void)table;
    return 0;
}
