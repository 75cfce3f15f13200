// A second process for the tray's tests: the calibration program's own start-up read of the
// one-click hand-off, in the same home. Prints what it took: "name:", "prompt:" and whether the
// file was left behind, one per line.
#include "common/ui/ScriptedDialogService.h"
#include "platform/system/ManualClock.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/Globals.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    using namespace zentyr;
    app::Globals globals{app::GlobalsServices{}};
    globals.LoadPreferences();
    // One-click requests are taken from the first level up.
    globals.gNewPrefs->SetValue(QStringLiteral("programMode"), int64_t(2));
    ui::ScriptedDialogService dialogs;
    system::ManualClock clock;
    app::App calibration(app::AppEnvironment{globals, dialogs, clock});
    calibration.ReadOneClickCalibrationFile();
    const QByteArray report = "name:" + calibration.fOneClickCalibrationDisplayName.toUtf8() +
        "\nprompt:" + (calibration.fOneClickCalibrationPromptForName ? "1" : "0") + "\nleft:" +
        (calibration.fOneClickCalibrationFile && QFileInfo::exists(*calibration.fOneClickCalibrationFile) ? "1" : "0") +
        "\n";
    std::fwrite(report.constData(), 1, size_t(report.size()), stdout);
    return calibration.IsOneClickCalibration() ? 0 : 1;
}
