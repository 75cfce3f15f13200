// Shows, under a real window manager, the windows of the programs' shapes that a small screen
// cannot hold: a main window with a menu and a 1280 x 677 page shown as it is built (before its
// frame is known), a 659 x 455 box centred on the screen with OK at its foot, a plain window of
// that size that cannot shrink, centred too, and the save panel. Prints one line per window:
// "<name> frame x y w h ok x y w h" in Qt's pixels ("fixed frame x y w h" for the plain window),
// the available area first ("area x y w h"), the client areas after the frames ("box client …").
#include "common/ui/KeptPlaces.h"
#include "common/ui/ScreenFittedArea.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/builder/KindRegistry.h"
#include "common/ui/builder/ScrolledOnSmallScreens.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTextStream>
#include <QWindow>

namespace {

namespace builder = zentyr::ui::builder;

void settle(int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void showAndWait(QWidget& window)
{
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 20000 && !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    settle(600);
}

QString rect(const QRect& r) { return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

// The control scrolled into its window's view, as with the scroll bars, then where it is seen.
QRect seen(QWidget& control)
{
    for (QWidget* w = control.parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            area->ensureWidgetVisible(&control, 0, 0);
            const QRect view(area->viewport()->mapToGlobal(QPoint()), area->viewport()->size());
            return view & QRect(control.mapToGlobal(QPoint()), control.size());
        }
    return QRect(control.mapToGlobal(QPoint()), control.size());
}

class MainScreen : public zentyr::ui::DisplayLayout {
public:
    QVector<Display> activeDisplays() const override { return {{1, mainScreen()}}; }
    QRect mainScreen() const override { return QGuiApplication::primaryScreen()->geometry(); }
};

constexpr builder::ControlSpec kBox[] = {
    builder::control("OK", builder::kind::PushButton, {551, 415, 88, 22}).withText(builder::literal("OK")).tab(0),
    builder::control("Viewer", builder::kind::PushButton, {13, 14, 633, 389}).tab(1),
};
constexpr builder::WindowSpec kBoxSpec = builder::window(659, 455).placed(builder::Placement::MainScreenCentre);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    zentyr::ui::keepWindowPlaces(app);
    QTextStream out(stdout);
    out << "area " << rect(QGuiApplication::primaryScreen()->availableGeometry()) << '\n';

    {
        QMainWindow main;
        main.menuBar()->addMenu(QStringLiteral("File"));
        auto* content = new QWidget;
        content->setFixedSize(1280, 677);
        auto* next = new QPushButton(QStringLiteral("Next"), content);
        next->setGeometry(1170, 638, 100, 30);
        zentyr::ui::ScreenFittedArea::install(main, *content);
        main.layout()->setSizeConstraint(QLayout::SetFixedSize);
        // Shown as it is built, then centred by the program before it is framed.
        main.show();
        MainScreen screens;
        zentyr::ui::WindowPlacement(screens).PositionWindowOnThisDevice(&main, 1, 1);
        showAndWait(main);
        out << "main frame " << rect(main.frameGeometry()) << " ok " << rect(seen(*next)) << '\n';
        out << "main client " << rect(main.geometry()) << (main.isFullScreen() ? " full screen" : "") << '\n';
    }
    {
        static const builder::KindRegistry kinds = builder::KindRegistry::withPlainKinds();
        const builder::BuildContext context{&kinds, [](QStringView) { return QString(); }, nullptr, nullptr};
        QWidget box;
        const builder::ControlTable table = builder::build(box, context, kBoxSpec, {kBox});
        showAndWait(box);
        out << "box frame " << rect(box.frameGeometry()) << " ok " << rect(seen(*table.widget(u"OK"))) << '\n';
        out << "box client " << rect(box.geometry()) << '\n';
    }
    {
        // A window that cannot shrink, centred by the program: its frame's left and top edges
        // are kept on the screen, its title bar first.
        QWidget fixed;
        fixed.setFixedSize(659, 455);
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        fixed.move(free.x() + (free.width() - 659) / 2, free.y() + (free.height() - 455) / 2);
        showAndWait(fixed);
        out << "fixed frame " << rect(fixed.frameGeometry()) << '\n';
        out << "fixed client " << rect(fixed.geometry()) << '\n';
    }
    {
        QFileDialog panel(nullptr, QStringLiteral("Save As"));
        panel.setOption(QFileDialog::DontUseNativeDialog);
        panel.setAcceptMode(QFileDialog::AcceptSave);
        showAndWait(panel);
        QWidget* save = panel.findChild<QDialogButtonBox*>()->buttons().constFirst();
        out << "panel frame " << rect(panel.frameGeometry()) << " ok " << rect(seen(*save)) << '\n';
    }
    return 0;
}
