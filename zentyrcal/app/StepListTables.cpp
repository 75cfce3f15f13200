// The interpreter of the step-list tables and the caption and indent of every step.
#include "zentyrcal/app/StepListTables.h"

#include "common/texts/ActivationStrings.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/texts/Vosk3_10_WizardStrings.h"

#include <algorithm>
#include <array>

namespace zentyr::app {
namespace {

namespace t = texts::Vosk3_10_Strings;
namespace w = texts::Vosk3_10_WizardStrings;

// The captions are captureless lambdas, which convert to plain function pointers; that lets the
// table be constexpr although each QString is made at run time.
struct StepText {
    Step step;
    QString (*caption)();  // fetched at every rebuild, in the current language
    int indent;
};

constexpr int kSubStep = 8;

// In the order of Step.
constexpr std::array<StepText, 17> kStepTexts = {{
    {Step::Welcome, [] { return w::IDS_INF_Introduction(); }, 0},
    {Step::SelectWorkflow, [] { return t::IDS_STAT_SelectWorkflow(); }, 0},
    {Step::DisplaySelection, [] { return t::IDS_STAT_DisplaySelection(); }, 0},
    {Step::DisplayType, [] { return t::IDS_STAT_DisplayType(); }, 0},
    {Step::MakeAndModel, [] { return t::IDS_STAT_MakeModel(); }, 0},
    {Step::IdentifyControls, [] { return t::IDS_STAT_IdentifyCtls(); }, 0},
    {Step::Calibration, [] { return t::IDS_STAT_C(); }, 0},
    {Step::ChooseSettings, [] { return t::IDS_STAT_Choose_Settings(); }, kSubStep},
    {Step::AdjustSettings, [] { return t::IDS_STAT_Adjust_Settings(); }, kSubStep},
    {Step::RoomLight, [] { return t::IDS_STAT_AmbientAnalysis(); }, kSubStep},
    {Step::Unisync, [] { return t::IDS_STAT_MD(); }, kSubStep},
    {Step::PlaceSensor, [] { return t::IDS_Place_The_Sensor(); }, kSubStep},
    {Step::ViewResults, [] { return t::IDS_STAT_CC_ViewResults(); }, kSubStep},
    {Step::Save, [] { return t::IDS_STAT_Save(); }, 0},
    {Step::ViewCalibration, [] { return t::IDS_STAT_ViewCalibration(); }, 0},
    {Step::Overview, [] { return t::IDS_STAT_Overview(); }, 0},
    {Step::Finish, [] { return texts::ActivationStrings::IDS_ActivationFinish(); }, 0},
}};

// Compares each row's step with its index: if the first two rows were swapped, row 0 would hold
// value 1 and the build would stop. Only existing rows are walked, so a step added at the end of
// the enum also needs a row and a larger array size.
constexpr bool inStepOrder()
{
    for (size_t i = 0; i < kStepTexts.size(); ++i)
        if (static_cast<size_t>(kStepTexts[i].step) != i)
            return false;
    return true;
}
static_assert(inStepOrder(), "kStepTexts is indexed by Step");

const StepText& textOf(Step step) { return kStepTexts[static_cast<size_t>(step)]; }

}  // namespace

QString stepCaption(Step step) { return textOf(step).caption(); }

int stepIndent(Step step) { return textOf(step).indent; }

// Gathers entries into arrays and hands each over at a boundary. For kSettingsSteps with both
// conditions true the host gets four arrays of 2, 1, 1 and 4 entries; with both false it gets two,
// of 2 and 4.
void AppendStepList(const StepListTable& table, int page, StepListHost& host)
{
    // Asked on every call of such a builder, whatever the page.
    const bool makeAndModel = table.asksMakeAndModel && host.makeAndModelShown();
    // The first matching group wins, so a page id belongs in one group per table.
    const auto list = std::find_if(table.lists.begin(), table.lists.end(),
                                   [page](const StepPageList& l) { return l.pages.contains(page); });
    if (list == table.lists.end())
        return;
    // With kHeaderOfPage, page 25 asks for header 25; with a fixed 12, page 10 asks for header 12.
    if (list->header != kNoHeader)
        host.addHeader(list->header == kHeaderOfPage ? page : list->header);

    std::vector<ui::StatusBar> batch;
    // An Alone entry closes its array and the next boundary closes again, so the empty check keeps
    // empty arrays from the host.
    auto handOver = [&] {
        if (!batch.empty())
            host.addBatch(batch);
        batch.clear();
    };
    for (const StepEntry& entry : list->entries) {
        // Done before the rule is tested, so even a skipped entry ends the array before it.
        if (entry.batch != StepBatch::Joins)
            handOver();
        // Each condition is read where its entry would be appended.
        if ((entry.rule == StepRule::IfKelvin && !host.kelvinAdjustable()) ||
            (entry.rule == StepRule::IfRoomLight && !host.doingAmbientLight()))
            continue;
        // A hidden entry is still made and appended, so the number of entries does not depend on
        // the answer.
        const bool visible = entry.rule != StepRule::VisibleIfMakeAndModel || makeAndModel;
        batch.push_back(host.makeEntry(stepCaption(entry.step), entry.state, stepIndent(entry.step), visible));
        if (entry.batch == StepBatch::Alone)
            handOver();
    }
    // Hands over the last array, which has no following entry to close it.
    handOver();
}

}  // namespace zentyr::app
