/*
 * Builds, replaces and releases the objects that one run shares. The C++ constructor just wires
 * the library callbacks; LoadPreferences has to run before Constructor, which then makes the
 * callback object, the tracker, the current display object and the sensor, and writes the display
 * records last because they are read from the tracker. Afterwards single pieces can be replaced:
 * the sensor by OpenSensor, the display object by RefreshGammaObject or makeDisplayCurrent, the
 * menu pointers by bindMenus. Destructor first cuts the libraries' link to the callback object,
 * then releases the objects.
 */
#include "zentyrcal/app/Globals.h"

#include "common/base/Utils.h"
#include "common/plugins/PluginDeclarations.h"
#include "common/plugins/TrackerCommands.h"
#include "common/plugins/TrackerStart.h"
#include "common/store/device/DisplayRecordsOpen.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/texts/DialogStrings.h"
#include "common/texts/ZentyrStrings.h"
#include "common/ui/NameDialogs.h"
#include "common/ui/builder/DialogKeys.h"
#include "sim/attach/SimulationAttach.h"
#include "zentyrcal/app/AppIdentity.h"
#include "zentyrcal/app/AppUtils.h"

#include <QMenuBar>

namespace zentyr::app {
namespace {

base::Status missing(const char* what)
{
    return base::Status::failure(kMissingMember, std::string("the plug-in member or class is missing: ") + what);
}

}  // namespace

Globals::Globals(GlobalsServices services) : m_services(std::move(services))
{
    // The lambdas capture this and look up the stores and services when called: the preferences do
    // not exist yet at this point, and a later load replaces them. Globals therefore has to stay
    // at one address and outlive the libraries' use of the callbacks.
    m_callbackContext.preferences = [this]() -> store::Preferences* { return gNewPrefs.get(); };
    m_callbackContext.version = applicationVersion();
    m_callbackContext.sensorInformation = [this](QString& version, QString& serial) {
        return sensorInformation(version, serial);
    };
    m_callbackContext.displayError = [this](const QString& message, int code, const QString& file, const QString& line,
                                            bool fatal) {
        if (m_services.dialogs)
            Utils::DisplayError(*this, *m_services.dialogs, message, code, file, line, fatal, 6);
    };
    m_callbackContext.profileName = [this](QString& name) {
        // Without a dialog service the library gets the same answer as when the user cancels.
        return m_services.dialogs ? ui::ProfileName::DoModal(*m_services.dialogs, name) : ui::ProfileName::kCancel;
    };
}

const char* Globals::setLibrariesCallbackObject(ZPObject* object)
{
    using SetObject = void (*)(ZPObject*);
    // Stops at the first absent entry. If just the second is absent, the first library has already
    // taken the object; Destructor's call with nullptr still reaches that library and clears it.
    for (const char* declaration :
         {plugins::declarations::kRBA_SetObject, plugins::declarations::kRBA_SetObject_Photrix}) {
        auto setObject = reinterpret_cast<SetObject>(m_services.host->findGlobalMethod(declaration));
        if (!setObject)
            return declaration;
        setObject(object);
    }
    return nullptr;
}

base::Status Globals::Constructor()
{
    // Before the libraries first reach the displays or the USB bus; a setting that does not
    // parse is logged by the attach and its default taken, so start-up goes on.
    (void)sim::attachSimulation();
    // Dereferenced without a test: Constructor needs a host, unlike Destructor and
    // makeDisplayCurrent, which check for one.
    plugin::PluginHost& host = *m_services.host;
    gPlatform = 1;
    // The callback object is given the address of the member context, not of a local, because the
    // libraries call back long after this method has returned.
    gRBA = newHostCallback(host, &m_callbackContext);
    if (!gRBA)
        return missing(plugins::declarations::kCallbackClass);

    // Both libraries know the callback object before any of their objects exists.
    if (const char* absent = setLibrariesCallbackObject(gRBA.get()))
        return missing(absent);

    if (const base::Status made = plugins::ensureTracker(host, gGammaTracker, kMissingMember); !made)
        return made;

    if (const base::Status refreshed = RefreshGammaObject(); !refreshed)
        return refreshed;
    // A refresh can succeed and still leave gGamma empty: the tracker answered, but has no current
    // display. That is the no-monitor case, distinct from a missing entry.
    if (!gGamma) {
        if (m_services.dialogs) {
            ui::MessageRequest message;
            message.message = texts::ZentyrStrings::IDS_NoMonitorsFound();
            message.okCaption = texts::DialogStrings::IDS_OK();
            m_services.dialogs->message(message);
        }
        // Quitting is a request, so control comes back here; the failure below is what stops the
        // rest of the start-up.
        if (m_services.quit)
            m_services.quit();
        return base::Status::failure(kNoMonitors, texts::ZentyrStrings::IDS_NoMonitorsFound().toStdString());
    }

    if (!gNewPrefs)
        return base::Status::failure(kNoPreferences, "the preferences are read before the start-up objects are made");
    // Compared as stored: a large value must not wrap to 1 on the way to an int.
    const bool zentyrC = gNewPrefs->GetValueInteger(QStringLiteral("sensorType")) == 1;
    // A stored sensorType of 1 picks kZentyrCClass; 0, 2 or another number picks kSensorClass.
    if (const base::Status opened = newSensor(zentyrC); !opened)
        return opened;

    gReplay = 0;
    gRealCRT = 0;
    gAlwaysRestore = 0;
    return WriteDatabase();
}

base::Status Globals::WriteDatabase()
{
    // displayFacts is dereferenced below, while displays is handed on as a pointer.
    if (!m_services.displayFacts)
        return base::Status::failure(kNoRecords, "the display records have no display facts to read");
    // Opened once and then kept, so a repeated call writes into the same table and pointers from
    // displayInfo() stay valid.
    if (!m_displayInfo)
        m_displayInfo = store::openDisplayRecords(*m_services.displayFacts, m_services.displays,
                                                  base::Utils::GetApplicationNameForPrefsFolder());
    return plugins::writeDisplayRecords(*m_services.host, gGammaTracker.get(), *m_displayInfo);
}

bool Globals::sensorInformation(QString& version, QString& serial) const
{
    // On either false return version and serial are left as the caller passed them. A sensor
    // object can exist with no device attached, so its presence is asked separately.
    if (!gSensor)
        return false;
    plugins::SensorObject sensor = sensorObject();
    if (!sensor.DeviceIsPresent())
        return false;
    sensor.GetDeviceInformation(version, serial);
    return true;
}

plugins::GammaObject Globals::gammaObject() const { return plugins::GammaObject(*m_services.host, gGamma); }
plugins::SensorObject Globals::sensorObject() const { return plugins::SensorObject(*m_services.host, gSensor); }

void Globals::Destructor()
{
    // The libraries keep the callback object without a reference of their own: they must
    // forget it before it can go.
    if (gRBA && m_services.host)
        setLibrariesCallbackObject(nullptr);
    // Assigning an empty reference releases the one held here. gGamma, gRBA and gNewPrefs stay set
    // until the Globals object itself is destroyed.
    gSensor = plugin::ObjectRef();
    gKwx_Prefs.reset();
    gGammaTracker = plugin::ObjectRef();
}

void Globals::LoadPreferences(const QString& softProofFolder) { LoadPreferencesMonitor(softProofFolder); }

void Globals::LoadPreferencesMonitor(const QString& softProofFolder)
{
    // Fixed names: texts never name folders or files.
    const QString company = QString::fromLatin1(store::kCompanyFolder);
    const QString fileName = QString::fromLatin1(store::kPreferencesFileName);
    // Both stores share the company folder and the file name and differ in the folder between
    // them. A repeated load replaces both, so a raw pointer taken earlier from gNewPrefs or
    // gKwx_Prefs must be fetched again.
    gNewPrefs = std::make_shared<store::XmlPreferences>(company, base::Utils::GetApplicationNameForPrefsFolder(),
                                                        fileName, softProofFolder);
    gKwx_Prefs = std::make_shared<store::Kwx_Prefs>(company, QString::fromLatin1(store::kTrayFolder), fileName);
}

base::Status Globals::newSensor(bool zentyrC)
{
    const char* className = zentyrC ? plugins::declarations::kZentyrCClass : plugins::declarations::kSensorClass;
    // Made in a local first: if the class is missing, the sensor that was open stays in gSensor.
    plugin::ObjectRef sensor(m_services.host->newInstance(className));
    if (!sensor)
        return missing(className);
    gSensor = sensor;
    return {};
}

base::Status Globals::OpenSensor(int sensorType) { return newSensor(sensorType == 1); }

base::Status Globals::OpenSensor(const QString& sensorName)
{
    // "zentyrc" and "ZentyrC" both match; another name, an empty one included, opens kSensorClass.
    return newSensor(sensorName.compare(QLatin1String("ZentyrC"), Qt::CaseInsensitive) == 0);
}

void Globals::CloseSensor() { gSensor = plugin::ObjectRef(); }

base::Status Globals::RefreshGammaObject()
{
    if (!gGammaTracker)
        return base::Status::failure(kNoTracker, "there is no display tracker");
    using Current = ZPObject* (*)(ZPObject*);
    auto current = reinterpret_cast<Current>(
        m_services.host->findMethod(gGammaTracker.get(), plugins::declarations::kGetCurrentGammaObject));
    // On this failure gGamma still holds the former display object.
    if (!current)
        return missing(plugins::declarations::kGetCurrentGammaObject);
    gGamma = plugin::ObjectRef(current(gGammaTracker.get()));  // the library added a reference for us
    return {};
}

base::Result<bool> Globals::makeDisplayCurrent(int index)
{
    // False means the switch was not made; an error means the tracker was switched but gGamma
    // could not be read again and still refers to the former display.
    if (!m_services.host || !plugins::setCurrentDisplay(*m_services.host, gGammaTracker.get(), index))
        return false;
    if (const base::Status refreshed = RefreshGammaObject(); !refreshed)
        return refreshed.error();
    return true;
}

uint32_t Globals::currentDisplayId() const
{
    // 0 covers both no current display and a library without the handle entry. Testing gGamma
    // first also lets this run without a host as long as there is no display.
    if (!gGamma)
        return 0;
    using Handle = uint32_t (*)(ZPObject*);
    auto handle =
        reinterpret_cast<Handle>(m_services.host->findMethod(gGamma.get(), plugins::declarations::kGetMonitorHandle));
    return handle ? handle(gGamma.get()) : 0;
}

void Globals::bindMenus(const QMenuBar* menuBar)
{
    struct MenuRow {
        QPointer<QMenu> Globals::*menu;
        const char* name;
    };
    // The names are matched against the Qt object names, not the visible titles, so a renamed
    // object leaves its pointer null. A null menu bar clears the menus and, through them, the
    // items.
    const MenuRow menus[] = {{&Globals::FileMenu, "FileMenu"},
                             {&Globals::MenuAction, "MenuAction"},
                             {&Globals::MenuTools, "MenuTools"},
                             {&Globals::MenuGo, "MenuGo"},
                             {&Globals::MenuHelp, "MenuHelp"}};
    for (const MenuRow& row : menus)
        this->*row.menu = menuBar ? menuBar->findChild<QMenu*>(QLatin1String(row.name)) : nullptr;

    struct ItemRow {
        QPointer<QAction> Globals::*item;
        QPointer<QMenu> Globals::*menu;
        const char* name;
    };
    // Each item is searched below the menu in its own row, which is why the menus are bound first.
    // A bar without MenuGo leaves the seven items listed under it null, even if actions of those
    // names exist elsewhere.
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
        // findChild follows QObject parentage: an action that was merely added to the menu but
        // belongs to another parent is not found.
        this->*row.item = menu ? menu->findChild<QAction*>(QLatin1String(row.name)) : nullptr;
    }
}

bool Globals::ProcessKeyDown(QWidget* window, const QString& key) { return ui::builder::ProcessKeyDown(window, key); }
bool Globals::PushNormalButton(QWidget* window, int kind) { return ui::builder::PushNormalButton(window, kind); }

}  // namespace zentyr::app
