#pragma once
// The tasks of the profiling and validation runs. Profile measures the display through its
// loaded correction and hands the readings to the display object, from which the program then
// writes the profile; Validate measures it again for the validation results (list 1) or reads
// the white at the display's maximum output between two prompts (list 2). A hand-over the
// library refuses is still recorded in the history, and then ends the run with its code.
#include "zentyrcal/engine/CoreSample.h"

#include <span>

namespace zentyr::engine {

// One list kind of a task: the start part by display type (CRT, projector, any other; empty
// when the kind has none) and the main part, each ending with eCS::EndOfList.
struct TaskListKind {
    int64_t kind;
    std::span<const StepCode> crtStart, projectorStart, otherStart;
    std::span<const StepCode> main;
};

// What the two tasks share: their lists from a table and the hand-over of the corrected run.
class CorrectedReadingsTask : public CoreSample {
public:
    using CoreSample::CoreSample;

protected:
    // The start part for the display's type, then the main part over its end mark; a kind
    // without a row leaves the list as constructed (all zeros), which the run refuses.
    void buildTaskList(std::span<const TaskListKind> kinds, int64_t listId);
    // The corrected readings and gray ramp to the display object, then the history record of
    // process whatever the library's SetCorrected answered; its code is the result.
    int64_t saveCorrected(int64_t process);
    // The begin step (30, 66): Continue hidden, Cancel shown; advance.
    void beginStep();
    // The save step (32) after its save answered code: advance only on 0, the code ends the run.
    int64_t saveStep(int64_t code);
};

class Profile : public CorrectedReadingsTask {
public:
    // Starts from the display object's stored corrected white, gray and black and its
    // uncorrected primaries: what a list does not measure is saved as it was.
    explicit Profile(EngineContext context);

    static std::span<const TaskListKind> lists();
    void InitTaskList(int64_t listId) override;
    int64_t Dispatch(int64_t& completed) override;
    int64_t SaveValues();

protected:
    QString stoppedRun() const override;

private:
    bool m_startsItsTimer = false;  // a list without eCS::StartRepeating
};

class Validate : public CorrectedReadingsTask {
public:
    using CorrectedReadingsTask::CorrectedReadingsTask;

    static std::span<const TaskListKind> lists();
    void InitTaskList(int64_t listId) override;
    int64_t Dispatch(int64_t& completed) override;
    void SaveUncWhi();
    // Only on a gray-only display object (IllegalCastError otherwise, nothing stored).
    int64_t SaveValues();

protected:
    // A check or a validation after a save: what it stops was saved before it.
    QString stoppedRun() const override;

private:
    // The prompt of code 70 or 71, naming Brightness or Contrast, over a white patch.
    void prompt(bool maximum);
};

}  // namespace zentyr::engine
