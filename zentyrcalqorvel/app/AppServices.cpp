// The application's small services: page set-up, About, alerts, the beep, prompts, a window's
// colour space, the backlight
// codes, the resources folder, and the end of an exception nothing caught.
#include "zentyrcalqorvel/app/App.h"

#include "common/plugins/GammaObject.h"
#include "common/ui/UnhandledErrorReport.h"
#include "platform/display/ScreenPixels.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <array>
#include <optional>
#include <utility>

namespace zentyr::qorvel {
namespace {

// Popup index and firmware backlight code, one row each way.
constexpr std::array<std::pair<int64_t, int64_t>, 4> kBacklightCodes{{{0, 2}, {1, 1}, {2, 0}, {3, 3}}};

}  // namespace

// App derives from ui::PrintParms, so the set-up works on this very object. Without a dialog
// service the answer is false.
bool App::DoPageSetup(bool showDialog) { return m_env.dialogs && ui::DoPageSetup(*m_env.dialogs, *this, showDialog); }

bool App::_FilePageSetup_Action()
{
    (void)DoPageSetup(true);
    return true;
}

bool App::_MenuItemAbout_Action()
{
    if (m_env.showAbout)
        m_env.showAbout();
    return false;
}

void App::DoBeep() const
{
    if (m_env.system)
        (void)m_env.system->beep();  // a desktop without a sound stays silent
}

base::Result<colordevice::DisplayColorSpace> App::DoGetNSColorSpaceForWindow(const QWidget* window) const
{
    if (!window)
        return base::Error{1, "no window"};
    if (!m_env.displays || !m_env.colorDevice)
        return base::Error{1, "no display services"};
    // The top-level window's frame counts, so a child widget gets the answer for the window it
    // sits in. The frame is turned from logical into device coordinates before the lookup.
    return colordevice::displayColorSpaceUnder(*m_env.colorDevice, *m_env.displays,
                                               display::deviceFromLogical(window->window()->frameGeometry()),
                                               colordevice::UnreadableProfile::Error);
}

bool App::DoAlert(const QString& message, bool withDontShowBox, bool showCancel)
{
    ui::AlertRequest request;
    request.message = message;
    request.showCancel = showCancel;
    request.offerDontShow = withDontShowBox;
    request.dontShowTicked = false;
    request.onMainScreen = false;
    request.display = m_globals.currentDisplayId();
    request.enlarge = 0;
    // With no dialog service the alert counts as not cancelled, so the caller goes on.
    fUserCancel = m_env.dialogs ? m_env.dialogs->alert(request).cancelled : false;
    return fUserCancel;
}

bool App::DoTextPrompt(const QString& title, const QString& prompt, const QString& mask, QString& reply)
{
    ui::TextPromptRequest request;
    request.title = title;
    request.prompt = prompt;
    request.mask = mask;
    request.defaultText = reply;
    request.maxLength = kTextPromptLimit;
    const ui::TextPromptAnswer answer = m_env.dialogs ? m_env.dialogs->textPrompt(request) : ui::TextPromptAnswer{};
    fUserCancel = answer.cancelled;
    // Cut again here, so the limit holds whatever the dialog service returned. Cancel also wipes
    // the default that came in through reply; a caller that needs it later must keep a copy.
    reply = answer.cancelled ? QString() : answer.reply.left(kTextPromptLimit);
    return fUserCancel;
}

int64_t App::IndexBacklightPopupToFirmware(int64_t index)
{
    for (const auto& [popup, code] : kBacklightCodes)
        if (popup == index)
            return code;
    return 0;
}

// Searches the same rows by their second value: code 2 gives popup 0 and code 0 gives popup 2. An
// unknown code such as 9 also gives 0, which maps back to firmware code 2.
int64_t App::IndexFirmwareToBacklightPopup(int64_t code)
{
    for (const auto& [popup, firmware] : kBacklightCodes)
        if (firmware == code)
            return popup;
    return 0;
}

base::Folder App::resourcesFolder()
{
    // Tested on disk at every call, so a kept path whose folder has gone is worked out again.
    if (mResourcesFolder && QFileInfo::exists(*mResourcesFolder))
        return mResourcesFolder;
    // The build copies "Resources" beside the program, in Support/: the program's folder's
    // parent's child would be the other system's bundle layout.
    const QString program = m_env.executableFile ? m_env.executableFile() : QCoreApplication::applicationFilePath();
    const QFileInfo file(program);
    if (program.isEmpty() || !file.exists())
        return mResourcesFolder;
    const QFileInfo folder(file.absolutePath());
    if (!folder.exists())
        return mResourcesFolder;
    // A program at /opt/a/Support/prog gives /opt/a/Support/Resources. The path is kept untested;
    // until the folder exists, the check at the top fails and later calls derive it anew.
    mResourcesFolder = QDir(folder.absoluteFilePath()).filePath(QStringLiteral("Resources"));
    return mResourcesFolder;
}

bool App::Event_UnhandledException(const std::exception_ptr& error)
{
    // Declared outside the try block because reporting.display points into it until the report is
    // done.
    std::optional<plugins::GammaObject> display;
    try {
        if (m_globals.gGamma)
            display.emplace(m_globals.gammaObject());
    } catch (...) {
        // A display that cannot be had: the report names none.
    }
    ui::UnhandledErrorReporting reporting;
    reporting.dialogs = m_env.dialogs;
    reporting.preferences = m_globals.gNewPrefs.get();
    reporting.reports = m_env.reports;
    reporting.reportName = QStringLiteral("ReportQorvel");
    reporting.display = display ? &*display : nullptr;
    ui::showAndReportUnhandled(error, reporting);
    // Comes after the report, which still uses the dialogs, the preferences and the report
    // service.
    DoQuit();
    return true;
}

void App::handUnhandledException(std::exception_ptr error)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) {
        (void)Event_UnhandledException(error);
        return;
    }
    // Queued even when the caller is already on the application's thread, so this call returns
    // before the box opens. A worker must not run the handler itself, because DoQuit waits for the
    // workers. The captured exception_ptr keeps the exception alive until then.
    QMetaObject::invokeMethod(
        application, [this, error] { (void)Event_UnhandledException(error); }, Qt::QueuedConnection);
}

}  // namespace zentyr::qorvel
