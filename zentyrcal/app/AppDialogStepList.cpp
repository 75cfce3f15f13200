// The main window's step list: the builder of the current flow, and the header and entries
// every builder composes its list from.
#include "common/texts/Vosk3_10_Strings.h"
#include "common/texts/Vosk3_10_WizardStrings.h"
#include "common/ui/StatusIndicatorControl.h"
#include "zentyrcal/app/AppDialog.h"
#include "zentyrcal/app/WizardApp.h"
#include "zentyrcal/app/WizardState.h"
#include "zentyrcal/app/WizardWorld.h"

#include <algorithm>
#include <array>

namespace zentyr::app {
namespace {

using ui::StatusBar;

enum StepState { kPending = 0, kCurrent = 1, kDone = 2 };

// The header steps by their own pages, in the list's order.
enum HeaderStep { kWelcome, kSelectWorkflow, kDisplayType, kMakeAndModel, kDisplayTechnology, kIdentifyControls };
constexpr std::array<int, 6> kHeaderPages = {12, 4, 25, 51, 52, 15};

// Steps before the page's own step are done, its own current, later ones pending; a page that
// is no step's own makes every step done.
int headerState(int page, HeaderStep step)
{
    const auto own = std::find(kHeaderPages.begin(), kHeaderPages.end(), page);
    if (own == kHeaderPages.end())
        return kDone;
    const auto position = static_cast<int>(own - kHeaderPages.begin());
    return step < position ? kDone : step == position ? kCurrent : kPending;
}

// The header page a builder names while its flow stands at that step, else 0.
int headerPageOf(int page)
{
    return std::find(kHeaderPages.begin(), kHeaderPages.end(), page) != kHeaderPages.end() ? page : 0;
}

}  // namespace

StepListFlow AppDialog::stepListFlow() const
{
    switch (WizardState::shared().track()) {
    case kTrackMatching: return StepListFlow::Matching;
    case kTrackIdentification: return StepListFlow::Identification;
    case kTrackProfileOnly: return StepListFlow::ProfileOnly;
    case kTrackCheck: return StepListFlow::CheckCal;
    default: break;
    }
    switch (m_wiring.app->AppFlavor()) {
    case 2: return StepListFlow::Large;
    case 1: return StepListFlow::Medium;
    default: return StepListFlow::Small;
    }
}

void AppDialog::UpdateProgressStatusBar5(int page)
{
    StatusBar1()->ClearAll();
    buildStepList(stepListFlow(), page);
}

void AppDialog::buildStepList(StepListFlow, int page)
{
    // Every flow's builder starts with the header; the flows' own entries follow it there.
    AddStatusBarHeader(headerPageOf(page));
}

QString AppDialog::currentRecordValue(const QString& key) const
{
    return m_wiring.world ? m_wiring.world->currentRecordValue(key) : QString();
}

std::vector<std::vector<StatusBar>> AppDialog::statusBarHeader(int page)
{
    // Asked without storing: a page change never rewrites the display's record.
    const bool makeAndModel = PagePanel1()->ShowMakeAndModel();
    auto entry = [&](const QString& caption, HeaderStep step, bool visible) {
        return SetStatusIndicatorProgress(caption, headerState(page, step), 0, visible);
    };
    const QString welcome = texts::Vosk3_10_WizardStrings::IDS_INF_Introduction();
    if (currentRecordValue(QStringLiteral("FirstCal")) == u"1")
        return {{
            entry(welcome, kWelcome, true),
            entry(texts::Vosk3_10_Strings::IDS_STAT_DisplaySelection(), kDisplayType, true),
            entry(texts::Vosk3_10_Strings::IDS_STAT_MakeModel(), kMakeAndModel, makeAndModel),
            entry(texts::Vosk3_10_Strings::IDS_STAT_IdentifyCtls(), kIdentifyControls, true),
            entry(texts::Vosk3_10_WizardStrings::IDS_TGT_DisplayTechnology(), kDisplayTechnology, true),
        }};
    return {
        {entry(welcome, kWelcome, true)},
        {entry(texts::Vosk3_10_Strings::IDS_STAT_SelectWorkflow(), kSelectWorkflow, m_wiring.app->AppFlavor() == 2)}};
}

void AppDialog::AddStatusBarHeader(int page)
{
    for (const std::vector<StatusBar>& group : statusBarHeader(page))
        StatusBar1()->AddStatusBars(group);
}

StatusBar AppDialog::SetStatusIndicatorProgress(const QString& caption, int state, int offsetX, bool visible) const
{
    StatusBar entry;
    entry.setCaption(caption);
    entry.CaptionOffsetX = offsetX;
    entry.setForeColor(QColor(0xBC, 0xBC, 0xBC));
    entry.setForeColorCurrent(QColor(0xFF, 0xFF, 0xFF));
    entry.setProgressBarState(state);
    entry.visible = visible && caption != texts::Vosk3_10_WizardStrings::IDS_TGT_DisplayTechnology();
    const QString language = m_wiring.app->languageCode().toUpper();
    entry.setFontName(QStringLiteral("System"));
    entry.setFontSize(language == u"RUS" || language == u"JPN" || language == u"DEU" ? 11 : 12);
    return entry;
}

}  // namespace zentyr::app
