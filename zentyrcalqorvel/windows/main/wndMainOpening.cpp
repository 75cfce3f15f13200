// The main window's opening: the language layout, the title, the hand-off from the calibration
// program, the display list and the display under test; the display choice and the return to
// the first page.
#include "common/base/AppFolders.h"
#include "common/base/QorvelStartup.h"
#include "common/base/Utils.h"
#include "common/texts/Qorvel_Strings1.h"
#include "common/texts/globals.h"
#include "common/texts/wndMain.h"
#include "zentyrcalqorvel/app/Globals.h"
#include "zentyrcalqorvel/app/QorvelIdentity.h"
#include "zentyrcalqorvel/windows/main/HandOff.h"
#include "zentyrcalqorvel/windows/main/wndMain.h"

#include <QDir>
#include <QSignalBlocker>

namespace zentyr::qorvel {

namespace {

// A reference of our own to a tracker object.
plugin::ObjectRef shared(const plugins::GammaObject& display)
{
    if (ZPObject* object = display.object()) {
        plugin::PluginHost::retain(object);
        return plugin::ObjectRef(object);
    }
    return {};
}

QString recordValue(Globals& globals, const plugins::GammaObject& display, const QString& key)
{
    store::DisplayInfo* records = globals.displayInfo();
    return records ? records->GetValue(display, key, QString()) : QString();
}

}  // namespace

QString wndMain::IDS_Backlight(const QString& language) { return texts::wndMain::IDS_Backlight(language); }
QString wndMain::IDS_BacklightListX(const QString& language) { return texts::wndMain::IDS_BacklightListX(language); }

QString wndMain::languageCode() const { return texts::globals::kLanguage().toUpper(); }

QString wndMain::handOffPath() const
{
    const QString folder = m_wiring.preferencesFolder.isEmpty()
        ? base::preferencesFolder(GetApplicationNameForQorvelPrefsFolder())
        : m_wiring.preferencesFolder;
    return QDir(folder).filePath(QString::fromLatin1(base::kQorvelStartupFileName));
}

void wndMain::Event_Open()
{
    // 1. The window draws its own backdrop from now on.
    if (m_backgroundOn) {
        m_backgroundOn = false;
        setAutoFillBackground(false);
        update();
    }
    // A failure of a later step ends the opening there, without a message.
    try {
        // 2. The language layout.
        if (languageCode() == QLatin1String("RUS")) {
            QPushButton* help = HelpButton();
            const QRect place = help->geometry();
            help->setGeometry(place.x() + place.width() - 150, place.y(), 150, place.height());
            QFont font = ShowPrevious()->font();
            font.setPixelSize(11);
            ShowPrevious()->setFont(font);
        }
        // 3. The title, 4. the uniformity box's explanation.
        setWindowTitle(GetApplicationNameForTitle() + QLatin1Char(' ') + base::Utils::GetApplicationVersion());
        UniformityTextExpl()->setText(texts::Qorvel_Strings1::kUniformityExpl4());
        // 5. The hand-off, 6. the displays.
        const QString handOffName = readHandOffName();
        fillDisplayList(handOffName);
        // 7. to 9.
        cmdBeginTests()->setFocus();
        UpdateProgressStatusBar();
        if (m_wiring.doActivate)
            m_wiring.doActivate();
    } catch (...) {  // NOLINT(bugprone-empty-catch): the opening reports nothing
    }
}

QString wndMain::readHandOffName()
{
    const std::optional<QStringList> fields = takeHandOff(handOffPath());
    if (!fields)
        return {};
    // Field by field; the use stops at the first missing one.
    const QStringList& f = *fields;
    if (f.size() > 0)
        move(handOffNumber(f[0]), y());
    if (f.size() > 1)
        move(x(), handOffNumber(f[1]));
    const QString name = f.size() > 2 ? f[2] : QString();
    if (f.size() > 3 && m_wiring.globals)
        m_wiring.globals->gSensorMode = handOffNumber(f[3]);
    return name;
}

void wndMain::fillDisplayList(const QString& handOffName)
{
    if (!m_wiring.globals)
        return;
    Globals& globals = *m_wiring.globals;
    const std::vector<plugins::GammaObject> displays = globals.trackerObjects();
    globals.gGamma = displays.empty() ? plugin::ObjectRef() : shared(displays.front());
    int chosen = 0;
    ui::HelpPopupMenu* list = cmbDisplay();
    {
        // Adding rows selects none: only the choice below is a change.
        const QSignalBlocker quiet(list);
        for (const plugins::GammaObject& display : displays) {
            const QString name = recordValue(globals, display, QStringLiteral("DisplayName"));
            list->addItem(recordValue(globals, display, QStringLiteral("DisplayNameUser")));
            if (name.compare(handOffName, Qt::CaseInsensitive) == 0) {
                chosen = list->count() - 1;
                globals.gGamma = shared(display);
            }
        }
        list->setCurrentIndex(-1);
    }
    list->setCurrentIndex(chosen);
}

void wndMain::chooseDisplay()
{
    if (!m_wiring.globals)
        return;
    Globals& globals = *m_wiring.globals;
    const int row = cmbDisplay()->currentIndex();
    const std::vector<plugins::GammaObject> displays = globals.trackerObjects();
    globals.gGamma = row >= 0 && row < int(displays.size()) ? shared(displays[size_t(row)]) : plugin::ObjectRef();
    globals.Displayname = cmbDisplay()->currentText();
    ToggleViewPrintReport();
}

void wndMain::cmbDisplay_Change() { chooseDisplay(); }

// The backlight row is read by nothing; the display choice is refreshed as it stands.
void wndMain::BacklightPopup_Change() { chooseDisplay(); }

void wndMain::DoStartingPage()
{
    showPage(0);
    show();
    cmdBeginTests()->setFocus();
    ToggleViewPrintReport();
}

}  // namespace zentyr::qorvel
