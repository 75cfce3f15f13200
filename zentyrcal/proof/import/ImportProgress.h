#pragma once
// The device preview's progress operations as the loaders reach them, and the one rule both
// loaders follow for showing progress: the rows cut into ten slices, one timing test after the
// first slice, the window touched only when the whole load promises more than 40 ticks.
#include "common/base/Result.h"

#include <cstdint>
#include <functional>

namespace zentyr::system {
class Clock;
}

namespace zentyr::proof::import {

class ImportProgress {
public:
    virtual ~ImportProgress() = default;
    virtual void SetPreviewVisibility(bool visible, bool refresh) = 0;
    virtual void ProgressSetMax(int64_t maximum, int64_t step, int64_t cancelStep) = 0;
    virtual void ProgressShow() = 0;
    virtual bool ProgressIncrementBy(int64_t n) = 0;
    virtual void ProgressHide() = 0;
};

// The window currently open, looked up afresh each time (it may close during a load).
using ProgressWindow = std::function<ImportProgress*()>;

inline constexpr double kProgressThresholdTicks = 40.0;

// Ticks of 1/60 s on `clock`, as Utils.TickCountD counts them.
double tickCountD(const system::Clock& clock);

class SliceProgress {
public:
    // enabled false (memoryOnly 1): never reads the clock nor looks for a window.
    SliceProgress(int64_t height, bool enabled, const system::Clock* clock, ProgressWindow window, bool& progressShown);

    int64_t sliceRows() const { return m_sliceRows; }
    int64_t sliceCount() const { return m_sliceCount; }
    int64_t leftoverRows() const { return m_leftoverRows; }

    void start();
    // The progress step after row i; Aborted when progress is due and no window is open.
    base::Status afterRow(int64_t i);
    // After the last row: hides the bar it showed (Aborted when the window is gone).
    base::Status finish();
    // On a failed load: hides the bar it showed when the window is still there.
    void abandon();

private:
    base::Status onWindow(const std::function<void(ImportProgress&)>& call);

    int64_t m_sliceRows = 0, m_sliceCount = 0, m_leftoverRows = 0;
    bool m_enabled = false;
    const system::Clock* m_clock = nullptr;
    ProgressWindow m_window;
    bool& m_progressShown;
    double m_start = 0;
    bool m_timed = false;
    bool m_hidden = false;
};

}  // namespace zentyr::proof::import
