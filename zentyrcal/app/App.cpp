#include "zentyrcal/app/App.h"

#include "common/texts/App.h"

#include <QMenuBar>
#include <QStringList>
#include <QWidget>

namespace zentyr::app {
namespace {

App* g_current = nullptr;

}  // namespace

bool IsEventImplemented(const QString& eventName)
{
    static const QStringList handled = {QStringLiteral("Open"), QStringLiteral("Close"),
                                        QStringLiteral("EnableMenuItems"), QStringLiteral("UnhandledException")};
    return handled.contains(eventName);
}

App::App(AppEnvironment environment)
    : m_env(std::move(environment)), m_folders(m_env, *this), m_gates(m_env, *this),
      m_coordination(m_env, *this, m_gates), m_lutWaits(m_env), m_displayTypes(m_env, *this), m_alerts(m_env, *this),
      m_exceptions(m_env, m_alerts), m_roomLight(m_env, m_gates), m_whatsNew(m_env, m_alerts), m_colorSpaces(m_env),
      m_softProof(m_env, *this, m_gates), m_sensorGate(m_env, m_alerts, m_runBindings),
      m_runs(m_env, m_alerts, m_sensorGate, m_runBindings), m_softwareUpdate(m_env, m_alerts), m_targetFiles(m_env),
      m_printing(m_env, *this)
{
}

App::~App()
{
    if (g_current == this)
        g_current = nullptr;
    delete mNetbookWind;  // the palette is a window of its own, owned by nobody else
    delete AppDialogMirel;
}

App& App::instance()
{
    Q_ASSERT_X(g_current, "App::instance", "the program has not made its application object current");
    return *g_current;
}

bool App::exists() { return g_current != nullptr; }

void App::makeCurrent() { g_current = this; }

QString App::kCompanyName(const QString& language) { return texts::App::kCompanyName(language); }
QString App::kAppNameSub(const QString& language) { return texts::App::kAppNameSub(language); }
QString App::kCompanyNameSub(const QString& language) { return texts::App::kCompanyNameSub(language); }

}  // namespace zentyr::app
