/*
 * Lets the user pick a reference file and turns the choice into a running colour-accuracy test.
 * The tables below describe the window; the constructor opens it from them, and onOpen fills the
 * popup or closes at once when the folder is missing. OK passes the path and the new test on
 * through the shared globals, while Cancel leaves them alone.
 */
#include "zentyrcalqorvel/windows/measuring/wndCalibrationAccuracy.h"

#include "common/ui/DialogService.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/PopupMenu.h"
#include "common/ui/builder/TableCheck.h"
#include "zentyrcalqorvel/app/Globals.h"
#include "zentyrcalqorvel/engine/Task.h"
#include "zentyrcalqorvel/engine/TestWindows.h"

#include <QDir>
#include <QPushButton>

namespace zentyr::qorvel {
namespace {

using namespace ui::builder;
using prompt::button;
using prompt::canvas;
using prompt::family;
using prompt::text;

// Rectangles read left, top, width, height: the text (115 + 321) and OK (320 + 116) both end at
// 436. Focus runs OK, popup, Cancel, not in listing order.
constexpr WindowSpec kCalibrationAccuracySpec = family(key("Qorvel_Strings1.kPlaceSensorTitle"));
constexpr ControlSpec kCalibrationAccuracyControls[] = {
    text("StaticText1", {115, 26, 321, 26}, key("Qorvel_Strings1.kSelectFile")),
    canvas(),
    control("mSelectFile", kind::PopupMenu, {115, 64, 166, 20}).tab(1),
    button("cmdOKforMeasurement", {320, 135, 116, 22}, key("Qorvel_Strings1.kOK")).defaultButton().tab(0),
    button("Cancel", {189, 135, 115, 22}, key("Qorvel_Strings1.kCancel")).tab(2),
};
constexpr Binding<wndCalibrationAccuracy> kCalibrationAccuracyBindings[] = {
    on("cmdOKforMeasurement", Event::Action, &wndCalibrationAccuracy::cmdOKforMeasurement_Action),
    on("Cancel", Event::Action, &wndCalibrationAccuracy::Cancel_Action),
};

const DeclareWindow kDeclared[] = {
    DeclareWindow{declare("wndCalibrationAccuracy", &kCalibrationAccuracySpec, {kCalibrationAccuracyControls},
                          kCalibrationAccuracyBindings)},
};

// Silent when no dialog service is wired, so callers must not rely on the message having been
// seen.
void showMessage(const TestWindowServices& services, const QString& message)
{
    if (!services.dialogs)
        return;
    ui::MessageRequest request;
    request.message = message;
    request.display = services.display();
    services.dialogs->message(request);
}

}  // namespace

wndCalibrationAccuracy::wndCalibrationAccuracy(const TestWindowServices& services, TestWindows& windows)
    : PromptWindow(services, "wndCalibrationAccuracy", "StaticText1"), m_windows(windows)
{
    // The initializer list binds m_windows first, because Cancel_Action, named in the bindings,
    // uses it.
    openMember(*this, kCalibrationAccuracySpec, {kCalibrationAccuracyControls}, kCalibrationAccuracyBindings);
}

ZENTYR_CONTROL_OF(wndCalibrationAccuracy, PopupMenu, mSelectFile)
ZENTYR_CONTROL_OF(wndCalibrationAccuracy, QPushButton, cmdOKforMeasurement)
ZENTYR_CONTROL_OF(wndCalibrationAccuracy, QPushButton, Cancel)

QStringList wndCalibrationAccuracy::referenceFiles(const QString& folder)
{
    // Any entry, as the folder lists it: sub-folders and special files too. The folder's own
    // order is not stable, so the names are sorted.
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    // Of "Grey.TXT", "notes.txt.bak" and a sub-folder "old.txt", the first and the last are kept.
    QStringList files;
    for (const QString& name : entries)
        if (name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
            files << name;
    return files;
}

void wndCalibrationAccuracy::onOpen()
{
    PromptWindow::onOpen();
    const QString folder = m_services.referenceFolder();
    if (!QFileInfo(folder).isDir()) {
        showMessage(m_services, QStringLiteral("Can't find folder '/Data/Qorvel' "));
        m_services.showStartPage();
        close();
        return;
    }
    for (const QString& name : referenceFiles(folder))
        mSelectFile()->AddRow(name);
    // A folder without matching names leaves the window open with nothing selected, and OK then
    // asks for a choice.
    if (mSelectFile()->ListCount() > 0)
        mSelectFile()->setListIndex(0);
}

void wndCalibrationAccuracy::cmdOKforMeasurement_Action()
{
    const QString folder = m_services.referenceFolder();
    const QString chosen = mSelectFile()->currentText();
    if (chosen.isEmpty()) {
        showMessage(m_services, QStringLiteral("You should select the file"));
        return;
    }
    Globals* globals = m_services.globals;
    if (globals)
        globals->mCalibrationAccuracyFile = QDir(folder).filePath(chosen);
    // m_services is still read below, so close() must not destroy the window before it returns.
    close();
    if (!globals)
        return;
    // Set before Run(), since wndPatch paints patchcolor only while the number is 6 and
    // runningTestHolder finds this holder by it.
    globals->currentthread = 6;
    // The assignment drops the reference to any earlier test; with no factory the holder ends up
    // null and nothing runs.
    globals->calibrationAccuracy =
        m_services.newCalibrationAccuracyThread ? m_services.newCalibrationAccuracyThread() : nullptr;
    if (globals->calibrationAccuracy)
        globals->calibrationAccuracy->Run();
}

void wndCalibrationAccuracy::Cancel_Action()
{
    // As in onOpen's missing-folder path, the main window is asked to show before this one closes.
    m_services.showStartPage();
    m_windows.hideTarget();
    close();
}

}  // namespace zentyr::qorvel
