#include "zentyrcal/app/Globals.h"

#include "common/colour/Utils.h"
#include "zentyrcal/app/AppIdentity.h"
#include "zentyrcal/app/AppTexts.h"
#include "zentyrcal/app/PluginDeclarations.h"

#include <QMenuBar>
#include <QPushButton>

namespace zentyr::app {
namespace {

base::Status missing(const char* what)
{
    return base::Status::failure(kMissingMember, std::string("the plug-in member or class is missing: ") + what);
}

}  // namespace

Globals::Globals(GlobalsServices services) : m_services(std::move(services))
{
    m_callbackContext.preferences = [this] { return gNewPrefs; };
    m_callbackContext.versionNumber = applicationVersion().number();
    m_callbackContext.displayError = m_services.displayError;
}

base::Status Globals::Constructor()
{
    plugin::PluginHost& host = *m_services.host;
    gPlatform = 1;
    gRBA = newHostCallback(host, &m_callbackContext);
    if (!gRBA)
        return missing(declarations::kCallbackClass);

    // Both libraries know the callback object before any of their objects exists.
    using SetObject = void (*)(ZPObject*);
    for (const char* declaration : {declarations::kRBA_SetObject, declarations::kRBA_SetObject_Photrix}) {
        auto setObject = reinterpret_cast<SetObject>(host.findGlobalMethod(declaration));
        if (!setObject)
            return missing(declaration);
        setObject(gRBA.get());
    }

    if (!gGammaTracker) {
        plugin::ObjectRef tracker(host.newInstance(declarations::kTrackerClass));
        if (!tracker)
            return missing(declarations::kTrackerClass);
        gGammaTracker = tracker;
        plugin::Member<void(int32_t)> initialize(host, declarations::kTrackerClass, declarations::kTrackerInitialize);
        if (!initialize)
            return missing(declarations::kTrackerInitialize);
        initialize(gGammaTracker.get(), 0);
    }

    if (const base::Status refreshed = RefreshGammaObject(); !refreshed)
        return refreshed;
    if (!gGamma) {
        if (m_services.showMessage)
            m_services.showMessage(texts::noMonitorsFound());
        if (m_services.quit)
            m_services.quit();
        return base::Status::failure(kNoMonitors, texts::noMonitorsFound().toStdString());
    }

    if (!gNewPrefs)
        return base::Status::failure(kNoPreferences, "the preferences are read before the start-up objects are made");
    if (const base::Status opened = OpenSensor(gNewPrefs->GetValueInteger(QStringLiteral("sensorType"))); !opened)
        return opened;

    gReplay = 0;
    gRealCRT = 0;
    gAlwaysRestore = 0;
    if (m_services.writeDatabase)
        m_services.writeDatabase(QString::fromLatin1(kCompanyName), colour::Utils::GetApplicationNameForPrefsFolder());
    return {};
}

void Globals::Destructor()
{
    gSensor = plugin::ObjectRef();
    gKwx_Prefs.reset();
    gGammaTracker = plugin::ObjectRef();
}

void Globals::LoadPreferences() { LoadPreferencesMonitor(); }

void Globals::LoadPreferencesMonitor()
{
    const QString company = QString::fromLatin1(kCompanyName);
    gNewPrefs = m_services.preferences->openXmlPreferences(company, colour::Utils::GetApplicationNameForPrefsFolder(),
                                                           texts::IDS_PrefsFileName());
    gKwx_Prefs = m_services.preferences->openKwxPrefs(company, QString::fromLatin1(kTrayApplicationName),
                                                      texts::IDS_PrefsFileName());
}

base::Status Globals::newSensor(bool zentyrC)
{
    const char* className = zentyrC ? declarations::kZentyrCClass : declarations::kSensorClass;
    plugin::ObjectRef sensor(m_services.host->newInstance(className));
    if (!sensor)
        return missing(className);
    gSensor = sensor;
    return {};
}

base::Status Globals::OpenSensor(int sensorType) { return newSensor(sensorType == 1); }

base::Status Globals::OpenSensor(const QString& sensorName)
{
    return newSensor(sensorName.compare(QLatin1String("ZentyrC"), Qt::CaseInsensitive) == 0);
}

void Globals::CloseSensor() { gSensor = plugin::ObjectRef(); }

base::Status Globals::RefreshGammaObject()
{
    if (!gGammaTracker)
        return base::Status::failure(kNoTracker, "there is no display tracker");
    using Current = ZPObject* (*)(ZPObject*);
    auto current = reinterpret_cast<Current>(m_services.host->findMethod(gGammaTracker.get(), declarations::kGetCurrentGammaObject));
    if (!current)
        return missing(declarations::kGetCurrentGammaObject);
    gGamma = plugin::ObjectRef(current(gGammaTracker.get()));  // the library added a reference for us
    return {};
}

uint32_t Globals::currentDisplayId() const
{
    if (!gGamma)
        return 0;
    using Handle = uint32_t (*)(ZPObject*);
    auto handle = reinterpret_cast<Handle>(m_services.host->findMethod(gGamma.get(), declarations::kGetMonitorHandle));
    return handle ? handle(gGamma.get()) : 0;
}

void Globals::bindMenus(const QMenuBar* menuBar)
{
    struct MenuRow { QPointer<QMenu> Globals::*menu; const char* name; };
    const MenuRow menus[] = {{&Globals::FileMenu, "FileMenu"}, {&Globals::MenuAction, "MenuAction"},
                             {&Globals::MenuTools, "MenuTools"}, {&Globals::MenuGo, "MenuGo"}, {&Globals::MenuHelp, "MenuHelp"}};
    for (const MenuRow& row : menus)
        this->*row.menu = menuBar ? menuBar->findChild<QMenu*>(QLatin1String(row.name)) : nullptr;

    struct ItemRow { QPointer<QAction> Globals::*item; QPointer<QMenu> Globals::*menu; const char* name; };
    const ItemRow items[] = {
        {&Globals::MenuItemAssistant, &Globals::MenuAction, "MenuItemAssistant"},
        {&Globals::MenuItemCalibrationOff, &Globals::MenuAction, "MenuItemCalibrationOff"},
        {&Globals::MenuItemCalibrationOn, &Globals::MenuAction, "MenuItemCalibrationOn"},
        {&Globals::MenuItemConsole, &Globals::MenuAction, "MenuItemConsole"},
        {&Globals::MenuItemMatchDisplays, &Globals::MenuAction, "MenuItemMatchDisplays"},
        {&Globals::MenuItemEditDisplayInformation, &Globals::MenuGo, "MenuItemEditDisplayInformation"},
        {&Globals::MenuItemGoBeforeAfter, &Globals::MenuGo, "MenuItemGoBeforeAfter"},
        {&Globals::MenuItemGoCheckCalibration, &Globals::MenuGo, "MenuItemGoCheckCalibration"},
        {&Globals::MenuItemGoCurrentSettings, &Globals::MenuGo, "MenuItemGoCurrentSettings"},
        {&Globals::MenuItemGoFullCalibration, &Globals::MenuGo, "MenuItemGoFullCalibration"},
        {&Globals::MenuItemGoSelectDisplay, &Globals::MenuGo, "MenuItemGoSelectDisplay"},
        {&Globals::MenuItemGoSelectTarget, &Globals::MenuGo, "MenuItemGoSelectTarget"},
        {&Globals::MenuItemHelp, &Globals::MenuHelp, "MenuItemHelp"},
    };
    for (const ItemRow& row : items) {
        const QMenu* menu = this->*row.menu;
        this->*row.item = menu ? menu->findChild<QAction*>(QLatin1String(row.name)) : nullptr;
    }
}

bool Globals::ProcessKeyDown(QWidget* window, const QString& key)
{
    if (key.isEmpty())
        return false;
    switch (key.at(0).unicode()) {
    case 13:
    case 3:
        return PushNormalButton(window, 0);
    case 27:
        return PushNormalButton(window, 1);
    default:
        return false;
    }
}

bool Globals::PushNormalButton(QWidget* window, int kind)
{
    if (!window || (kind != 0 && kind != 1))
        return false;
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        const bool role = kind == 0 ? button->isDefault() : button->property("cancel").toBool();
        if (role && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return false;
}

}  // namespace zentyr::app
