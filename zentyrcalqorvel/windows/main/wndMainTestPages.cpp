// The tests' pages: the start buttons, the tone response test's gamma presets and the display
// preset test's list of presets.
#include "common/texts/Qorvel_Strings1.h"
#include "common/ui/DialogService.h"
#include "zentyrcalqorvel/app/Globals.h"
#include "zentyrcalqorvel/windows/main/wndMain.h"

namespace zentyr::qorvel {
namespace {

constexpr int kGammaPresetPage = 7;
constexpr int kOsdListPage = 12;

}  // namespace

template <class T>
void wndMain::startTest(std::optional<int> number, std::shared_ptr<T>& holder,
                        const std::function<std::shared_ptr<T>()>& make, const std::function<void()>& prepare,
                        bool keepHeld)
{
    // A second press would put a second worker beside the first.
    if (!m_wiring.globals || (holder && holder->isRunning()))
        return;
    if (number)
        m_wiring.globals->currentthread = *number;
    if (prepare)
        prepare();
    if (!keepHeld || !holder)
        holder = make ? make() : nullptr;
    if (holder)
        holder->Run();
}

void wndMain::cmdNext_Page2_Action()
{
    if (Globals* globals = m_wiring.globals)
        startTest(1, globals->gammut, m_wiring.tests.gamut);
}

// The uniformity test is led by its own prompts and sets no number of its own.
void wndMain::cmdMeasureWhite_Action()
{
    if (Globals* globals = m_wiring.globals)
        startTest(std::nullopt, globals->uniformity, m_wiring.tests.uniformity);
}

void wndMain::cmdStartContrast_Action()
{
    if (Globals* globals = m_wiring.globals)
        startTest(4, globals->contrast, m_wiring.tests.contrast);
}

// ---- tone response: one set, or one set per gamma preset of the display ----

void wndMain::cmdNoGammaSetting_Action()
{
    startTest(3, mLuminanceThread, m_wiring.tests.tone, [this] {
        txtGamma()->setText(QString());
        m_wiring.globals->MeasureLuminanceOnlyOnce = true;
    });
}

void wndMain::cmdYesGammaSetting_Action()
{
    showPage(kGammaPresetPage);
    if (m_wiring.globals)
        m_wiring.globals->MeasureLuminanceOnlyOnce = false;
    txtGamma()->setFocus();
}

// Every preset adds one set to the same test.
void wndMain::cmdMeasureGamma_Action() { startTest(3, mLuminanceThread, m_wiring.tests.tone, {}, true); }

void wndMain::cmdNewMeasurentGamma_Action()
{
    showPage(kGammaPresetPage);
    txtGamma()->setFocus();
}

void wndMain::cmdNextForLuminance_Action()
{
    if (mLuminanceThread)
        mLuminanceThread->Report();
    mLuminanceThread.reset();
    NextTest(3);
}

// ---- the display's presets ----

void wndMain::cmdOSDpresent_Action()
{
    showPage(kOsdListPage);
    if (m_wiring.globals)
        m_wiring.globals->MeasureOSDonce = false;
    lstOSDSettings()->clear();
    txtOSDSetting()->setFocus();
}

void wndMain::cmdMeasureBlack11_Action()
{
    if (!m_wiring.globals)
        return;
    startTest(5, m_wiring.globals->osd, m_wiring.tests.osd, [this] {
        m_wiring.globals->MeasureOSDonce = true;
        setOsdSettings({texts::Qorvel_Strings1::kOSDPreset1()});
    });
}

void wndMain::cmdAddOSDSetting_Action()
{
    // Not trimmed: a single blank names a preset.
    const QString name = txtOSDSetting()->text();
    if (name.isEmpty()) {
        if (m_wiring.dialogs)
            m_wiring.dialogs->message({.message = texts::Qorvel_Strings1::kEnterOSDSetting()});
        return;
    }
    lstOSDSettings()->addItem(name);
    txtOSDSetting()->setText(QString());
}

void wndMain::cmdNextGotoOSDMeasurement_Action()
{
    if (Globals* globals = m_wiring.globals)
        startTest(5, globals->osd, m_wiring.tests.osd);
}

}  // namespace zentyr::qorvel
