// The newer generation's main window: its fixed layout (opens at 600 x 400, resizable between
// 64 x 64 and 32000 x 32000, "Untitled", no full-screen button, white stored but not painted,
// no controls), and that the program's sources make none of the three shells.
#include "zentyrcal/app/mirelMainWindow.h"
#include "common/ui/builder/KindRegistry.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace zentyr::app {
namespace {

TEST(MirelMainWindowTest, TheLayoutOfAnEmptyDocumentWindow)
{
    const ui::builder::KindRegistry kinds = ui::builder::KindRegistry::withPlainKinds();
    ui::builder::BuildContext context;
    context.kinds = &kinds;
    mirelMainWindow window(context);
    EXPECT_TRUE(window.isVisible()) << "visible when created";
    EXPECT_EQ(window.size(), QSize(600, 400));
    EXPECT_EQ(window.minimumSize(), QSize(64, 64));
    EXPECT_EQ(window.maximumSize(), QSize(32000, 32000));
    window.resize(64, 64);
    EXPECT_EQ(window.size(), QSize(64, 64));
    window.resize(10, 10);
    EXPECT_EQ(window.size(), QSize(64, 64));
    window.resize(2000, 1500);
    EXPECT_EQ(window.size(), QSize(2000, 1500));
    EXPECT_EQ(window.windowTitle(), "Untitled");
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags & Qt::Window);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(mirelMainWindow::windowSpec().fullScreenBox);
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_FALSE(window.autoFillBackground()) << "its own background colour is not in use";
    EXPECT_TRUE(window.findChildren<QWidget*>().isEmpty());
}

// Only the shells' own files and the two references (the application object's and a
// measurement task's) name them: nothing in the program makes one.
TEST(MirelMainWindowTest, NothingInTheProgramMakesAShell)
{
    const QRegularExpression name(QStringLiteral(R"(\b(mirelMainWindow|MirelWindow|MirelCoreSampleDialog)\b)"));
    QStringList naming;
    for (const char* folder : {"zentyrcal", "common", "zentyrtray", "zentyrcalqorvel", "zentyrengage"}) {
        QDirIterator files(QStringLiteral(ZENTYR_SOURCE_DIR "/") + folder, {"*.h", "*.cpp"}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            if (name.match(QString::fromUtf8(file.readAll())).hasMatch())
                naming << file.fileName().mid(int(qstrlen(ZENTYR_SOURCE_DIR)) + 1);
        }
    }
    naming.sort();
    const QStringList expected = {"zentyrcal/app/App.h",
                                  "zentyrcal/app/mirelMainWindow.cpp",
                                  "zentyrcal/app/mirelMainWindow.h",
                                  "zentyrcal/engine/CoreSample.cpp",
                                  "zentyrcal/engine/CoreSample.h",
                                  "zentyrcal/engine/MirelWindows.cpp",
                                  "zentyrcal/engine/MirelWindows.h"};
    EXPECT_EQ(naming.join(' ').toStdString(), expected.join(' ').toStdString());
}

}  // namespace
}  // namespace zentyr::app
