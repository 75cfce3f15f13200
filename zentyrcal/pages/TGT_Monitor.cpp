/*
 * Builds the display selection page and leaves the choosing itself to the embedded chooser
 * control. Opening ties the chooser to this page, entering starts it and notes whether there are
 * several displays, and leaving asks it for consent only in that case. The Back button belongs to
 * the wizard's main window, so what entering does to it has to be undone on leaving.
 */
#include "zentyrcal/pages/TGT_Monitor.h"

#include "common/store/prefs/XmlPreferences.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/ui/NetbookControls.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardSheet.h"
#include "zentyrcal/pages/CurrentDisplay.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include <QAbstractButton>

namespace zentyr::pages {
namespace {

using namespace ui::builder;

constexpr Look kPrompt{"SelectDisplayPrompt", {"System", 16}, rgb(kCustomTextColor), {}};
constexpr Look kChooserCaption{"SelectDisplayCaption", {"System", 16}, rgb(0x9A9A9A), {}};
constexpr uint32_t kChooserFill = 0x202020;

// Positions count from the page even for controls inside the rectangle: the caption at 189, 174
// lies 16 to the right of and 5 below the rectangle's corner at 173, 169.
constexpr ControlSpec kControls[] = {
    screenTitle(key("Vosk3_10_WizardStringsCHANGED.IDS_TGT_Monitor1")).tab(0),
    control("BeforeYouBegin", kind::Label, {182, 135, 790, 24})
        .withLook(kPrompt)
        .withText(key("Vosk3_10_WizardStringsCHANGED.IDS_TGT_Monitor2"))
        .wrapped()
        .seeThrough()
        .tab(2),
    control("m_SelectDisplayRect", "HelpRectangle", {173, 169, 300, 75})
        .filled(kChooserFill)
        .edged(0, kChooserFill, kChooserFill)
        .tab(7),
    control("StaticText1", kind::Label, {189, 174, 267, 40})
        .in("m_SelectDisplayRect")
        .withLook(kChooserCaption)
        .withText(key("Vosk3_10_Strings.IDS_TEXT_SELECT_MONITOR"))
        .wrapped()
        .seeThrough()
        .tab(1),
    control("m_selectMonitorControl", SelectMonitorControl::kKind, {189, 219, 267, 20})
        .in("m_SelectDisplayRect")
        .seeThrough()
        .noFocus()
        .tab(0),
};

constexpr Binding<TGT_Monitor> kBindings[] = {
    on("m_selectMonitorControl", Event::Open, &TGT_Monitor::m_selectMonitorControl_Open),
    on(kWindow, Event::Open, &TGT_Monitor::Event_Open),
};

const DeclareWindow kDeclared{declare("TGT_Monitor", nullptr, {kControls}, kBindings)};

}  // namespace

TGT_Monitor::TGT_Monitor(const BuildContext& context, ui::DialogService* dialogs, QWidget* parent)
    : WizardPage(parent), m_dialogs(dialogs)
{
    applyPageFrame(*this);
    buildPage(*this, m_controls, context, {kControls}, kBindings);
}

bool TGT_Monitor::IsEventImplemented(QStringView event) { return eventImplemented({"Open", "OnButtonClick"}, event); }

void TGT_Monitor::m_selectMonitorControl_Open()
{
    m_selectMonitorControl()->hostedBy(this, texts::Vosk3_10_Strings::IDS_Uncalibrated(), m_dialogs);
}

void TGT_Monitor::OnSetActive()
{
    // The base's step (Next first in the tab order and focused) does not run here.
    app::WizardApp& wizard = sheet()->app();
    // Kept for OnKillActive, which relies on this answer instead of counting again, so a display
    // attached in between does not change how the page is left.
    multipleMonitors = wizard.displayCount() > 1;
    m_SelectDisplayRect()->show();
    SelectMonitorControl* chooser = m_selectMonitorControl();
    chooser->OnSetActive();
    // After the chooser's own entry: the first entry leaves the main window where it is.
    chooser->m_switchImmidiately = true;
    if (ui::WizardButtons* buttons = mainButtons())
        buttons->BackButton()->setVisible(wizard.AppFlavor() != -1);
}

bool TGT_Monitor::OnKillActive()
{
    bool result = true;
    // With a single display the chooser is not asked, and the page cannot refuse to be left.
    if (multipleMonitors)
        result = m_selectMonitorControl()->OnKillActive();
    store::XmlPreferences* prefs = sheet()->app().preferences();
    // The type is read after the chooser has finished, in case it moved the wizard to another
    // display.
    if (currentGamma(sheet(), "TGT_Monitor").GetMonitorType() != store::gamma_codes::kGA_MonitorCRT && prefs)
        prefs->SetValue(QStringLiteral("suctionCup"), false);
    // Without this the next page would inherit a hidden button, since the wizard's pages share it.
    if (ui::WizardButtons* buttons = mainButtons())
        buttons->BackButton()->show();
    return result;
}

}  // namespace zentyr::pages
