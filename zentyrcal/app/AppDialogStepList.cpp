// The main window's step list: the dispatcher, the seven builders over their tables, and the
// header and entries every builder composes its list from.
#include "common/texts/Vosk3_10_Strings.h"
#include "common/texts/Vosk3_10_WizardStrings.h"
#include "common/ui/StatusIndicatorControl.h"
#include "zentyrcal/app/AppDialog.h"
#include "zentyrcal/app/RuntimeExceptions.h"
#include "zentyrcal/app/StepListTables.h"
#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardState.h"
#include "zentyrcal/wizard/WizardWorld.h"

#include <algorithm>
#include <array>

namespace zentyr::app {
namespace {

using ui::StatusBar;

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

// The tracks tested first, in this order; then the program mode, read afresh for each test.
struct TrackFlow {
    int track;
    StepListFlow flow;
};
constexpr TrackFlow kTrackFlows[] = {
    {kTrackMatching, StepListFlow::Matching},
    {kTrackIdentification, StepListFlow::Identification},
    {kTrackProfileOnly, StepListFlow::ProfileOnly},
    {kTrackCheck, StepListFlow::CheckCal},
};
struct ModeFlow {
    int mode;
    StepListFlow flow;
};
constexpr ModeFlow kModeFlows[] = {{2, StepListFlow::Large}, {1, StepListFlow::Medium}};  // else Small

// In the order of StepListFlow.
constexpr std::array<void (AppDialog::*)(int), 7> kBuilders = {
    &AppDialog::UpdateProgressStatusBarMMD,     &AppDialog::UpdateProgressStatusBarEDI5,
    &AppDialog::UpdateProgressStatusBarProfile, &AppDialog::UpdateProgressStatusBarCheckCal5,
    &AppDialog::UpdateProgressStatusBarLarge5,  &AppDialog::UpdateProgressStatusBarMedium,
    &AppDialog::UpdateProgressStatusBarSmall,
};

// The main window as the tables' interpreter sees it.
class WindowSteps : public StepListHost {
public:
    WindowSteps(AppDialog& window, const WizardApp& app, WizardWorld* world)
        : m_window(window), m_app(app), m_world(world)
    {
    }

    bool makeAndModelShown() override { return m_window.PagePanel1()->ShowMakeAndModel(); }
    bool kelvinAdjustable() override
    {
        // The slider is read only when the presets are not 1; any value but 1 counts as absent.
        using Field = store::RecordGamma::Field;
        const store::RecordGamma& gamma = currentDisplay();
        return gamma.field(Field::mHasKelvinPresets) == 1 || gamma.field(Field::mHasKelvinSlider) == 1;
    }
    bool doingAmbientLight() override { return m_app.DoingAmbientLight(); }
    void addHeader(int page) override { m_window.AddStatusBarHeader(page); }
    StatusBar makeEntry(const QString& caption, int state, int indent, bool visible) override
    {
        return m_window.SetStatusIndicatorProgress(caption, state, indent, visible);
    }
    void addBatch(const std::vector<StatusBar>& entries) override { m_window.StatusBar1()->AddStatusBars(entries); }

private:
    // Globals.gGamma, whose absence is the framework's nil-object error.
    store::RecordGamma& currentDisplay()
    {
        store::RecordGamma* gamma = m_world ? m_world->currentDisplay() : nullptr;
        if (!gamma)
            throw RuntimeException(ExceptionKind::NilObject, QStringLiteral("there is no current display object"));
        return *gamma;
    }

    AppDialog& m_window;
    const WizardApp& m_app;
    WizardWorld* m_world;
};

}  // namespace

StepListFlow AppDialog::stepListFlow() const
{
    const int track = WizardState::shared().track();
    for (const TrackFlow& row : kTrackFlows)
        if (row.track == track)
            return row.flow;
    for (const ModeFlow& row : kModeFlows)
        if (m_wiring.app->AppFlavor() == row.mode)
            return row.flow;
    return StepListFlow::Small;
}

void AppDialog::UpdateProgressStatusBar5(int page)
{
    // The one clear of a rebuild: the builders only append.
    StatusBar1()->ClearAll();
    (this->*kBuilders[static_cast<size_t>(stepListFlow())])(page);
}

void AppDialog::buildSteps(const StepListTable& table, int page)
{
    WindowSteps steps(*this, *m_wiring.app, m_wiring.world);
    AppendStepList(table, page, steps);
}

void AppDialog::UpdateProgressStatusBarCheckCal5(int page) { buildSteps(kCheckCalibrationSteps, page); }

void AppDialog::UpdateProgressStatusBarEDI5(int page) { buildSteps(kIdentificationSteps, page); }

void AppDialog::UpdateProgressStatusBarLarge5(int page) { buildSteps(kFullModeSteps, page); }

void AppDialog::UpdateProgressStatusBarMedium(int page) { buildSteps(kMediumModeSteps, page); }

void AppDialog::UpdateProgressStatusBarMMD(int page) { buildSteps(kMatchingSteps, page); }

void AppDialog::UpdateProgressStatusBarProfile(int page) { buildSteps(kProfileOnlySteps, page); }

void AppDialog::UpdateProgressStatusBarSmall(int page) { buildSteps(kSmallModeSteps, page); }

QString AppDialog::currentRecordValue(const QString& key) const
{
    return m_wiring.world ? app::currentRecordValue(*m_wiring.world, *m_wiring.app, key) : QString();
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
