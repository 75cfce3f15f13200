/*
 * Collects the displays that can be calibrated with one click and hands a chosen one to the
 * calibration program through a small text file. DoGetOneClickDisplayInfo fills two parallel lists
 * in the application state, and DoOneClickCalibration later looks the name up by its position
 * there, so the index is valid only until the lists are rebuilt.
 */
#include "zentyrtray/app/OneClick.h"

#include "common/base/WholeFile.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "platform/process/ProgramLauncher.h"
#include "zentyrtray/core/DisplayNames.h"
#include "zentyrtray/core/TrayPlugins.h"
#include "zentyrtray/tasks/DisplayChecks.h"

#include <QDir>

namespace zentyr::tray {

QString oneClickBaseTitle() { return texts::Vosk3_10_Strings::MenuItem_Calibrate().remove(QStringLiteral("...")); }

QString oneClickFilePath()
{
    const QString folder = FlagsAndLog::preferencesFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("oneclickcalibration.txt"));
}

void DoGetOneClickDisplayInfo(UtilityApp& app)
{
    ZPObject* tracker = app.globals().gGammaTracker.get();
    if (!tracker || !app.services().plugins)
        return;
    app.UpdateGammaObjects(tracker);
    for (const auto& display : app.services().plugins->gammaObjects(tracker)) {
        if (display->mDI_Index() == -1 || display->field(store::RecordGamma::Field::mCalibrateThisDisplay) != 1)
            continue;
        QString name, userName;
        uint32_t id = 0;
        GetDisplayNameAndIDConvoluted(app, display.get(), name, userName, id);
        app.state().fOneClickNames << userName;
        // Both an empty value and "-1" count as not calibrated. One flag is added for each name,
        // which keeps the two lists in step.
        const QString last = recordValue(app, *display, QStringLiteral("LastCalibrated"));
        app.state().fOneClickIsCalibrated << !(last.isEmpty() || last == QLatin1String("-1"));
    }
}

bool DoOneClickCalibration(UtilityApp& app, int64_t index)
{
    const QStringList& names = app.state().fOneClickNames;
    const QString path = oneClickFilePath();
    if (path.isEmpty() || index < 0 || index >= names.size())
        return false;
    QString name = names[index];
    // The pair goes first so that it yields one blank: "A\r\nB" becomes "A B", where replacing the
    // single characters first would give two.
    name.replace(QLatin1String("\r\n"), QLatin1String(" "));
    name.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    // Written beside and moved into place: the calibration program never reads half a file.
    if (base::replaceFileWhole(path, (QStringLiteral("1\n") + name + QStringLiteral("\nTrue\n")).toUtf8()))
        return false;
    // The file is already in place here, so the result is true even when no program is known or no
    // launcher is present.
    const QString& program = app.globals().gMainApp;
    if (!program.isEmpty() && app.services().launcher)
        (void)app.services().launcher->launch(QFileInfo(program).absoluteFilePath(), {});
    return true;
}

}  // namespace zentyr::tray
