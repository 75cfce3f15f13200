#include "zentyrcal/app/AppDisplayTypes.h"

#include "common/store/prefs/XmlPreferences.h"
#include "common/texts/ArchitectureTitle.h"
#include "common/ui/NetbookControls.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/wizard/MainWindowAccess.h"

namespace zentyr::app {
namespace {

// Sensor modes (the colorimeter's display-type codes).
enum SensorMode : int64_t {
    kGeneral = 0,
    kStandardLED = 1,
    kWideLED = 2,
    kGBLED = 3,
    kHighBrightness = 4,
    kOLED = 5,
    kMiniLED = 6
};

bool isBigSurOrLater() { return false; }  // no macOS release runs this program

}  // namespace

void AppDisplayTypes::IndexBacklightPopupsInit()
{
    m_state.fIndexWideLED = 0;
    m_state.fIndexStandardLED = 1;
    m_state.fIndexGeneral = 2;
    m_state.fIndexGBLED = 3;
    m_state.fIndexHighBrightness = 4;
    m_state.fIndexOLED = 5;
    m_state.fIndexMiniLED = 6;
}

int64_t AppDisplayTypes::IndexBacklightPopupToFirmware(int64_t position) const
{
    // The first matching row decides: before the positions are set every one reads -1.
    const struct {
        int64_t position;
        int64_t mode;
    } rows[] = {
        {m_state.fIndexWideLED, kWideLED},
        {m_state.fIndexStandardLED, kStandardLED},
        {m_state.fIndexGeneral, kGeneral},
        {m_state.fIndexGBLED, kGBLED},
        {m_state.fIndexHighBrightness, kWideLED},  // high brightness is measured as wide-gamut LED
        {m_state.fIndexOLED, HasOLEDDIsplayType() ? kOLED : kWideLED},
        {m_state.fIndexMiniLED, kMiniLED},
    };
    for (const auto& row : rows)
        if (position == row.position)
            return row.mode;
    return kWideLED;
}

int64_t AppDisplayTypes::IndexFirmwareToBacklightPopup(int64_t mode, bool admitNewTypes) const
{
    switch (mode) {
    case kGeneral: return m_state.fIndexGeneral;
    case kStandardLED: return m_state.fIndexStandardLED;
    case kWideLED: return m_state.fIndexWideLED;
    case kGBLED: return m_state.fIndexGBLED;
    case kHighBrightness: return admitNewTypes ? 4 : m_state.fIndexWideLED;
    case kOLED: return admitNewTypes ? 5 : m_state.fIndexOLED;
    case kMiniLED: return admitNewTypes ? 6 : m_state.fIndexMiniLED;
    default: return m_state.fIndexWideLED;
    }
}

void AppDisplayTypes::GetDisplayTypes()
{
    m_state.fHasHighBrightnessDisplayType = false;
    m_state.fHasOLEDDisplayType = false;
    m_state.fHasMiniLEDDisplayType = false;
}

bool AppDisplayTypes::isARM() { return base::isArmBuild(); }

// A translated process (Intel code on an Arm machine) does not exist here: a process runs as
// the code it was built for.
bool AppDisplayTypes::IsBigSurOrLaterOnIntel() { return !isARM() && isBigSurOrLater(); }

bool AppDisplayTypes::IsBigSurOrLaterOnM1() { return isBigSurOrLater() && isARM(); }

void AppDisplayTypes::ShowNetBookWindow()
{
    store::Preferences* prefs = m_env.globals.gNewPrefs.get();
    if (!prefs || !prefs->GetValueBoolean(QString::fromLatin1(ui::kNetbookControlsKey)))
        return;
    if (!m_state.mNetbookWind) {
        if (!m_env.dialogContext || !m_env.mainWindow)
            return;  // no main window whose buttons the palette could push
        AppState& state = m_state;
        ui::NetbookControls::Wiring wiring{
            *prefs, m_env.mainWindow->wizardButtons(), [&state] { return state.fQuitting; }, {}};
        // Transient for the main window: the window manager keeps it above the program's windows.
        m_state.mNetbookWind =
            new ui::NetbookControls(*m_env.dialogContext, std::move(wiring), &m_env.mainWindow->instance());
        m_state.mNetbookWind->setAttribute(Qt::WA_DeleteOnClose);
    }
    if (!m_state.mNetbookWind->isVisible())
        m_state.mNetbookWind->show();
}

void AppDisplayTypes::HideNetbookWindow()
{
    if (!m_state.mNetbookWind)
        return;
    QWidget* palette = m_state.mNetbookWind;
    m_state.mNetbookWind = nullptr;
    palette->hide();
    palette->deleteLater();  // a later show makes a new one
}

void AppDisplayTypes::CloseNetbookWindow()
{
    if (!m_state.mNetbookWind)
        return;
    QWidget* palette = m_state.mNetbookWind;
    m_state.mNetbookWind = nullptr;
    palette->close();
    delete palette;  // the event loop has ended: its deletion on close would never come
}

}  // namespace zentyr::app
