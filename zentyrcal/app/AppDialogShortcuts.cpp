// The main window's shortcuts popup: its rows by program mode, shown and enabled by page and
// track, and each row's jump. A row is known by its text, compared with the current texts.
#include "common/texts/Vosk3_10_Strings.h"
#include "common/texts/Vosk3_10_StringsCHANGED.h"
#include "common/ui/HelpOnHover.h"
#include "zentyrcal/app/AppDialog.h"
#include "zentyrcal/app/DisplayAnalysisHandOff.h"
#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/wizard/WizardState.h"
#include "zentyrcal/wizard/WizardWorld.h"

#include <QSignalBlocker>

#include <memory>

namespace zentyr::app {
namespace {

namespace strings = texts::Vosk3_10_Strings;

constexpr int kSoftProofView = 0, kTuningView = 1;

// The display set-up pages, where the popup is hidden.
bool isDisplaySetUpPage(int page) { return page == 53 || page == 25 || page == 51 || page == 52 || page == 15; }

bool enabledFor(int track, int page)
{
    if (track == kTrackIdentification)
        return false;
    if (page == 2)
        return true;
    return page != 43 && track != kTrackMatching;
}

}  // namespace

void AppDialog::FillShortcutsPopup()
{
    ui::HelpPopupMenu* combo = ShortcutsCombo();
    // Rows removed and added one by one move the selection; none of those moves is a choice.
    QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItems({strings::IDS_Shortcuts(), strings::IDS_STAT_DisplaySelection(), strings::IDS_STAT_C()});
    if (m_wiring.app->AppFlavor() == 2)
        combo->addItems({strings::IDS_Shortcut_ExpertConsole(), strings::IDS_ZentyrTune(),
                         strings::IDS_Shortcut_ZentyrProof(), strings::IDS_Shortcut_CalibrationUnisync()});
    else
        combo->addItem(strings::IDS_Shortcut_ZentyrProof());
    combo->addItem(texts::Vosk3_10_StringsCHANGED::IDS_AdvancedAnalysis());
    quiet.unblock();
    combo->setCurrentIndex(0);
}

void AppDialog::SetShortcutsVisibility(int page)
{
    ui::HelpPopupMenu* combo = ShortcutsCombo();
    const bool wasVisible = !combo->isHidden(), wasEnabled = combo->isEnabled();
    // The page reported is the one about to be shown (a Next reports before it shows it);
    // a number without a page leaves the page shown.
    const WizardSheet* sheet = PagePanel1();
    const int shown = sheet->page(page) ? page : sheet->currentNumber();

    const bool visible = m_wiring.app->AppFlavor() != 0 && !isDisplaySetUpPage(shown);
    if (visible)
        FillShortcutsPopup();
    combo->setCurrentIndex(0);
    combo->setVisible(visible);
    ShortcutsLabel()->setVisible(visible);

    ignoreShortcutChange = true;
    combo->setEnabled(enabledFor(WizardState::shared().track(), shown));
    if (combo->isEnabled() != wasEnabled || visible != wasVisible) {
        combo->update();
        if (m_wiring.world)
            m_wiring.world->AllowEventsFor(5);
    }
    ignoreShortcutChange = false;
}

bool AppDialog::ShortcutsCombo_MouseDown(int, int, int) { return false; }

void AppDialog::ShortcutsCombo_Change()
{
    ui::HelpPopupMenu* combo = ShortcutsCombo();
    if (combo->isHidden() || ignoreShortcutChange)
        return;
    const int n = PagePanel1()->currentNumber();
    const QString row = combo->currentText();
    WizardPage* page = PagePanel1()->CurrentPage();
    int& initialTab = WizardState::shared().beforeAfterInitialTab;
    // The page left sees the flag in its OnKillActive; it falls again however the jump ends.
    shortcutChanged = true;
    const std::unique_ptr<bool, void (*)(bool*)> lowered(&shortcutChanged, [](bool* flag) { *flag = false; });

    if (!page || row == strings::IDS_Shortcuts()) {
        // the heading: nothing to do
    } else if (row == strings::IDS_STAT_DisplaySelection()) {
        if (n != 15)
            page->EditDisplayInformation();
    } else if (row == strings::IDS_STAT_C()) {
        if (n != 21 && n != 22 && n != 47)
            page->WP_Go(currentRecordValue(QStringLiteral("FirstCal")) == u"1" ? 21 : 47);
    } else if (row == strings::IDS_Shortcut_ExpertConsole()) {
        if (n != 24)
            page->WP_Go(24);
    } else if (row == strings::IDS_ZentyrTune()) {
        if (n != 0 || initialTab != kTuningView) {
            initialTab = kTuningView;
            page->WP_Go(0);
        }
    } else if (row == strings::IDS_Shortcut_ZentyrProof()) {
        if (n != 0 || initialTab != kSoftProofView) {
            initialTab = kSoftProofView;
            page->WP_Go(0);
        }
    } else if (row == strings::IDS_Shortcut_CalibrationUnisync()) {
        if (n != 49)
            page->WP_Go(49);
    } else if (row == texts::Vosk3_10_StringsCHANGED::IDS_AdvancedAnalysis()) {
        if (m_wiring.analysis)
            m_wiring.analysis->GoDisplayAnalysis();
    }
    combo->setCurrentIndex(0);
}

}  // namespace zentyr::app
