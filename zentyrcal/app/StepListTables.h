#pragma once
// The main window's step lists as data: per builder, which pages it handles and, for each
// group of pages, the header it asks for and its ordered entries. One interpreter
// (AppendStepList) turns a table into StatusBar batches through a StepListHost, so a
// builder is a table and never a chain of per-page code.
#include "common/ui/StatusIndicatorControl.h"

#include <QString>

#include <climits>
#include <cstdint>
#include <span>
#include <vector>

namespace zentyr::app {

// The steps a list can name; each has one caption accessor and one indent.
enum class Step : uint8_t {
    Welcome,
    SelectWorkflow,
    DisplaySelection,  // "Display Type" of the set-up flows
    DisplayType,       // "Display Type" of the simplest mode, its own key
    MakeAndModel,
    IdentifyControls,
    Calibration,
    ChooseSettings,
    AdjustSettings,
    RoomLight,
    Unisync,
    PlaceSensor,
    ViewResults,
    Save,
    ViewCalibration,
    Overview,
    Finish,
};

enum StepState : int8_t { kPending = 0, kCurrent = 1, kDone = 2 };

// When an entry is appended at all, or what its visible flag is.
enum class StepRule : uint8_t {
    Always,
    IfKelvin,               // the display has colour-temperature presets or a slider
    IfRoomLight,            // room-light mode is on
    VisibleIfMakeAndModel,  // appended always, visible when the make-and-model step is shown
};

// Where the entry stands in the arrays handed to the control.
enum class StepBatch : uint8_t {
    Joins,   // in the array of the entry before
    Starts,  // first of a new array
    Alone,   // an array of its own
};

struct StepEntry {
    Step step;
    StepState state;
    StepRule rule = StepRule::Always;
    StepBatch batch = StepBatch::Joins;
};

// A set of page ids (0 to 63; the wizard's ids stop at 55).
struct PageSet {
    uint64_t bits = 0;
    constexpr bool contains(int page) const { return page >= 0 && page < 64 && (bits >> page & 1U) != 0; }
};

template <typename... Pages>
constexpr PageSet pages(Pages... ids)
{
    return PageSet{((uint64_t{1} << ids) | ...)};
}

// The header argument of a page list: no header call, the page's own id, or a fixed id.
inline constexpr int kNoHeader = INT_MIN;
inline constexpr int kHeaderOfPage = INT_MIN + 1;

struct StepPageList {
    PageSet pages;
    int header;
    std::span<const StepEntry> entries;
};

struct StepListTable {
    std::span<const StepPageList> lists;
    // The builder asks whether the make-and-model step is shown once, before the page id.
    bool asksMakeAndModel = false;
};

// What the interpreter asks of the main window, in the order it needs it.
class StepListHost {
public:
    virtual ~StepListHost() = default;
    // Asked without storing anything in the display's record.
    virtual bool makeAndModelShown() = 0;
    virtual bool kelvinAdjustable() = 0;
    virtual bool doingAmbientLight() = 0;
    virtual void addHeader(int page) = 0;
    virtual ui::StatusBar makeEntry(const QString& caption, int state, int indent, bool visible) = 0;
    virtual void addBatch(const std::vector<ui::StatusBar>& entries) = 0;
};

// The caption in the current language and the indent (0 main step, 8 sub-step).
QString stepCaption(Step step);
int stepIndent(Step step);

// Appends the page's list; a page the table does not handle appends nothing, not even the
// header. An exception of the host ends the build: arrays already handed over stay.
void AppendStepList(const StepListTable& table, int page, StepListHost& host);

// One table per builder.
extern const StepListTable kCheckCalibrationSteps;
extern const StepListTable kIdentificationSteps;
extern const StepListTable kMatchingSteps;
extern const StepListTable kProfileOnlySteps;
extern const StepListTable kFullModeSteps;
extern const StepListTable kMediumModeSteps;
extern const StepListTable kSmallModeSteps;

}  // namespace zentyr::app
