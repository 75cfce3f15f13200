#pragma once
// What the import tests share: the caller's variables of one load, a clock that moves on by a
// fixed step at each reading, a progress window that records its calls, and the picture's
// bytes read back.
#include "platform/system/Clock.h"
#include "zentyrcal/proof/import/ImportFrame.h"

#include <QDir>
#include <QStringList>

#include <vector>

namespace zentyr::test {

// Each now() returns the time before the step and moves on by it.
class SteppingClock : public system::Clock {
public:
    explicit SteppingClock(Duration step) : m_step(step) {}
    Duration now() const override
    {
        const Duration before = m_now;
        m_now += m_step;
        return before;
    }
    TimerId schedule(Duration, Callback) override { return 0; }
    TimerId scheduleRepeating(Duration, Callback) override { return 0; }
    void cancel(TimerId) override {}
    void wait(Duration duration) override { m_now += duration; }

private:
    mutable Duration m_now{0};
    Duration m_step;
};

class RecordingProgress : public proof::import::ImportProgress {
public:
    void SetPreviewVisibility(bool visible, bool refresh) override
    {
        calls << QStringLiteral("SetPreviewVisibility(%1,%2)").arg(yes(visible), yes(refresh));
    }
    void ProgressSetMax(int64_t maximum, int64_t step, int64_t cancelStep) override
    {
        calls << QStringLiteral("ProgressSetMax(%1,%2,%3)").arg(maximum).arg(step).arg(cancelStep);
    }
    void ProgressShow() override { calls << "ProgressShow"; }
    bool ProgressIncrementBy(int64_t n) override
    {
        increments += n;
        return false;
    }
    void ProgressHide() override { calls << "ProgressHide"; }

    QStringList calls;
    int64_t increments = 0;

private:
    static QString yes(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
};

// One caller's variables and the target over them.
struct LoadVariables {
    explicit LoadVariables(int64_t memoryOnly = 1, proof::import::ImportLimits limits = {})
        : target{picture, backingFile, profileData, progressShown, memoryOnly, limits}
    {
    }
    proof::import::Picture picture;
    QString backingFile;
    QByteArray profileData;
    bool progressShown = false;
    proof::import::LoadTarget target;
};

// The whole picture, rows one after another (3 bytes a pixel).
inline std::vector<uint8_t> pictureBytes(const proof::import::LargeImage& picture)
{
    std::vector<uint8_t> all;
    for (int64_t y = 0; y < picture.height(); ++y) {
        const std::vector<uint8_t> row = picture.rowRGB(y);
        all.insert(all.end(), row.begin(), row.end());
    }
    return all;
}

inline QString scratchPath(const QString& name) { return QDir::temp().filePath(name); }

// One load's variables with a clock stepping by `step` and a recording progress window;
// file-backed (in the scratch folder) unless memoryOnly is 1.
struct WatchedLoad {
    WatchedLoad(system::Clock::Duration step, int64_t memoryOnly) : clock(step), vars(memoryOnly)
    {
        vars.backingFile = scratchPath("progress VM");
        vars.target.clock = &clock;
        vars.target.window = [this]() -> proof::import::ImportProgress* { return &window; };
    }
    WatchedLoad(const WatchedLoad&) = delete;
    WatchedLoad& operator=(const WatchedLoad&) = delete;

    RecordingProgress window;
    SteppingClock clock;
    LoadVariables vars;
};

}  // namespace zentyr::test
