// What LeakSanitizer makes of the libraries' own leaks and of a leak of ours through a library,
// under the suppressions it is given: leak_probe <case>, one of
//   fonts        text drawn with the system's fonts (fontconfig, through Qt): nothing of ours left
//   heic         a HEIC image written through libheif's x265 encoder: nothing of ours left
//   our-pattern  as fonts, then a fontconfig pattern of ours never destroyed
//   our-x265     as heic, then x265 parameters of ours never freed
// It exits 0; a leak reported ends it as LeakSanitizer ends a process.
#include "tests/support/SystemImageFixtures.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <fontconfig/fontconfig.h>
#include <x265.h>

#include <cstdio>
#include <cstring>

namespace {

void drawText()
{
    QImage canvas(200, 50, QImage::Format_RGB32);
    QPainter painter(&canvas);
    painter.setFont(QFont(QStringLiteral("Sans"), 12));
    painter.drawText(canvas.rect(), Qt::AlignCenter, QStringLiteral("Zentyr 0123"));
}

// Held where the optimiser cannot drop it, and then let go of: lost at the exit's leak check.
void* volatile g_dropped = nullptr;

}  // namespace

int main(int argc, char** argv)
{
    const char* which = argc == 2 ? argv[1] : "";
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept for the process, as the fuzzers keep theirs: fontconfig's configuration then stays,
    // and with it what its parse left where the leak check finds no pointer to it.
    static QGuiApplication* const app = new QGuiApplication(argc, argv);
    (void)app;
    if (!std::strcmp(which, "fonts") || !std::strcmp(which, "our-pattern")) {
        drawText();
        if (!std::strcmp(which, "our-pattern")) {
            g_dropped = FcPatternCreate();
            g_dropped = nullptr;
        }
    } else if (!std::strcmp(which, "heic") || !std::strcmp(which, "our-x265")) {
        if (zentyr::test::images::writeHeic(zentyr::test::images::quadrantImage(64, 64), true).isEmpty()) {
            std::fprintf(stderr, "no HEIC written\n");
            return 3;
        }
        if (!std::strcmp(which, "our-x265")) {
            g_dropped = x265_param_alloc();
            g_dropped = nullptr;
        }
    } else {
        std::fprintf(stderr, "usage: leak_probe fonts|heic|our-pattern|our-x265\n");
        return 2;
    }
    return 0;
}
