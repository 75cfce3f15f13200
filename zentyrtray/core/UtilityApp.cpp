/*
 * Builds the utility's helpers from one set of services, globals and state, and adds the
 * operations that join several of them. Most methods feed a member's value into a free function,
 * such as the version into VersionInfo. The display records depend on an earlier step: the
 * calibration program's name has to be in m_globals before they are read.
 */
#include "zentyrtray/core/UtilityApp.h"

#include "common/store/records/DisplayInfo.h"
#include "platform/system/SystemServices.h"
#include "zentyrtray/core/MainAppSearch.h"
#include "zentyrtray/core/TrayPlugins.h"
#include "zentyrtray/core/VersionInfo.h"

#include <QApplication>
#include <QWidget>

namespace zentyr::tray {
namespace {

constexpr int64_t kGetStageStringsCode = 18;

}  // namespace

// Members are built in the order the header declares them, so m_errors exists before m_log, and
// m_log before m_mutexes, which take them by name. Keep that order when adding one. The lambdas
// hold this, which stays valid because the class cannot be copied or moved.
UtilityApp::UtilityApp(UtilityServices services)
    : m_services(std::move(services)), m_globals(m_services.system), m_errors(m_services, m_state),
      m_log(m_services, m_globals, m_state, m_errors), m_mutexes(m_services, m_state, m_log),
      m_pictures([this] { return resourcesFolder(); }), m_statusIcon(m_state, m_pictures), m_text(m_services, m_errors),
      m_alerts(m_services, m_globals, m_state, m_log, m_errors), m_callbackContext{&m_errors, m_services.version}
{
    m_errors.activate = [this] { DoActivate(); };
}

void UtilityApp::DoActivate()
{
    // Stops at the first visible window; with none visible the state still becomes active.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->isWindow()) {
            window->raise();
            window->activateWindow();
            break;
        }
    m_state.fIsActive = true;
}

bool UtilityApp::_FileQuit_Action()
{
    DoQuit();
    return false;
}

QString UtilityApp::GetVersionString(const QString& prefix) const
{
    return VersionInfo::GetVersionString(prefix, m_services.version, controlDown(m_services.keys));
}

void UtilityApp::GetStageStrings(QString& shortWord, QString& longWord)
{
    m_errors.guard(kGetStageStringsCode,
                   [&] { VersionInfo::GetStageStrings(m_services.version.stage, shortWord, longWord); });
}

QString UtilityApp::resourcesFolder() const { return VersionInfo::resourcesFolder(m_services.applicationFolder); }

QString UtilityApp::GetOSUserName() { return VersionInfo::GetOSUserName(qEnvironmentVariable("HOME")); }

plugin::ObjectRef UtilityApp::newCallbackObject(plugin::PluginHost& host)
{
    return tray::newCallbackObject(host, &m_callbackContext);
}

void UtilityApp::playClick()
{
    // Started, not waited for; a timer event goes on whatever the answer.
    if (const std::optional<QString> sound = m_pictures.click(); sound && m_services.system)
        (void)m_services.system->playSound(*sound);
}

void UtilityApp::SetMainAppName() { tray::SetMainAppName(m_globals, m_state.fAppFolder); }

void UtilityApp::UpdateGammaObjects(ZPObject* tracker)
{
    if (!m_services.plugins)
        return;
    // These pointers own the objects, and gammas only borrows them, so the vector has to live
    // until the call below returns.
    const std::vector<std::unique_ptr<plugins::IGamma>> objects = m_services.plugins->gammaObjects(tracker);
    std::vector<store::RecordGamma*> gammas;
    for (const auto& object : objects)
        gammas.push_back(object.get());
    UpdateGammaObjects(gammas);
}

void UtilityApp::UpdateGammaObjects(std::span<store::RecordGamma* const> tracker)
{
    // Without display facts the earlier records stay. Otherwise they are replaced, and a pointer
    // taken from displayRecords() before is no longer valid.
    if (!m_services.displayFacts)
        return;
    // The records are the found calibration program's, so the utility reads what it wrote.
    m_displayRecords = std::make_unique<store::DisplayInfo>(*m_services.displayFacts, QString::fromLatin1(kCompanyName),
                                                            m_globals.gMainAppName);
    m_displayRecords->UpdateGammaObjects(tracker);
}

}  // namespace zentyr::tray
