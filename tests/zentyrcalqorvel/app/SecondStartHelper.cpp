// A second start of the analysis program, its dialogs scripted: prints every message it was
// shown, one a line, and exits with the code its quit asked for (2 when it asked for none).
#include "common/ui/ScriptedDialogService.h"
#include "zentyrcalqorvel/app/App.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ZentyrCalQorvel"));
    zentyr::ui::ScriptedDialogService dialogs;
    zentyr::qorvel::Globals globals({nullptr, &dialogs, nullptr, nullptr});
    int quitCode = 2;
    zentyr::qorvel::AnalysisEnvironment environment;
    environment.dialogs = &dialogs;
    environment.quit = [&quitCode](int code) { quitCode = code; };
    zentyr::qorvel::App app(globals, environment);
    const bool running = app.Event_Open();
    for (const zentyr::ui::DialogRequest& shown : dialogs.shown())
        std::printf("%s\n", shown.message.toUtf8().constData());
    std::printf(running ? "running\n" : "stopped\n");
    return quitCode;
}
