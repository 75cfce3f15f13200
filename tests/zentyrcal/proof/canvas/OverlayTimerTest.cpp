// The full-screen mode of the window timer, stepped on a manual clock over a recording host.
#include "platform/system/ManualClock.h"
#include "zentyrcal/proof/canvas/WindowRefreshTimer.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <chrono>
#include <memory>
#include <vector>

namespace zentyr::proof {
namespace {

using std::chrono::milliseconds;

struct Frame {
    int64_t atMs;
    double transparency;
};

// Plays the window's side of the full-screen mode. The timer's calls end up in public fields, and
// the two answers the timer asks for, storedOff and tickTheBox, are set by the test beforehand.
class RecordingHost : public FullScreenOverlayHost {
public:
    explicit RecordingHost(system::ManualClock& clock) : m_clock(clock) {}

    void repaintOverlayCanvas() override
    {
        // The total goes up at any repaint, but a frame is kept only while updating is on, so the
        // single repaint of the instructions step at 150 ms does not land among the frames.
        ++repaints;
        if (updating)
            frames.push_back({std::chrono::duration_cast<milliseconds>(m_clock.now()).count(), transparency});
    }
    void setUpdatingOverlay(bool on) override { updating = on; }
    void setOverlayCaption(const QString& text, double t) override
    {
        caption = text;
        transparency = t;
    }
    void setOverlayTransparency(double t) override { transparency = t; }
    // Takes the caption as it stands at this call, so the list proves which text was up when the
    // layout was asked for.
    void layoutOverlayCaption(bool fit) override { layouts << (fit ? "fit " : "centre ") + caption; }
    QString sizingSentence() const override { return "You are looking at the Calibrated view"; }
    bool instructionsTurnedOff() override { return storedOff; }
    bool showInstructions() override
    {
        ++alerts;
        return tickTheBox;
    }
    void storeInstructionsTurnedOff(bool off) override { stored.push_back(off); }
    void focusWindow() override { ++focused; }
    void hideMenuBar() override { menuBarHidden = true; }
    void ShowCalibratedOverlay(bool) override { ++openingCaptions; }

    int repaints = 0, alerts = 0, focused = 0, openingCaptions = 0;
    bool updating = false, storedOff = false, tickTheBox = false, menuBarHidden = false;
    QString caption;
    // Starts outside the 0 to 100 range, so a frame painted before a transparency was set would
    // fail the check for 0.0.
    double transparency = -1;
    QStringList layouts;
    std::vector<bool> stored;
    std::vector<Frame> frames;

private:
    system::ManualClock& m_clock;
};

// The order of the members matters: host is built from *clock and timer from both, and destruction
// in reverse order takes the timer away before the host and clock it works with.
struct Rig {
    std::shared_ptr<system::ManualClock> clock = std::make_shared<system::ManualClock>();
    RecordingHost host{*clock};
    WindowRefreshTimer timer{host, clock};
    void run(int ms) { clock->advance(milliseconds(ms)); }
};

TEST(OverlayTimer, TheSequencesFadeFrameByFrameOnTheirPeriods)
{
    struct Case {
        const char* name;
        bool opening;
        double seconds;
        int steps;
        // Whole milliseconds of the fade time divided by the steps: 500 / 25 = 20, 300 / 25 = 12,
        // and 500 / 12 = 41.67, cut to 41.
        int period;
        // One more than the steps, because the first frame is painted at transparency 0 before any
        // step is taken.
        size_t frames;
        // The opening sentence stays up for 60 periods after its first frame: 60 * 20 = 1200 ms,
        // or 60 * 41 = 2460 ms. A view switch has no hold, so its second frame comes at twice the
        // period.
        int64_t secondFrameAt;  // the hold shows here
        // For the opening with 25 steps the second frame is at 1220 and 24 more periods of 20 ms
        // give 1700. Without a hold it is simply frames times period, 26 * 12 = 312.
        int64_t lastFrameAt;
    };
    const Case cases[] = {
        {"opening sentence", true, 0.5, 25, 20, 26, 20 + 1200, 1700},
        {"opening, scale factor 2", true, 0.5, 12, 41, 13, 41 + 2460, 2952},
        {"view switch", false, 0.3, 25, 12, 26, 24, 312},
        {"view switch, scale factor 2", false, 0.3, 12, 25, 13, 50, 325},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        // A new timer already has its instructions step pending at 150 ms. Stopping it first
        // leaves the sequence as the only thing that ticks.
        rig.timer.Stop();
        rig.timer.StartOverlaySequence(c.opening ? "You are looking at the Calibrated view" : "Calibrated", c.opening,
                                       c.seconds, c.steps);
        EXPECT_EQ(rig.timer.fPeriod, c.period);
        EXPECT_TRUE(rig.timer.IsUpdating());
        EXPECT_TRUE(rig.host.updating);
        // Far longer than the longest sequence, 2952 ms, so a frame too many would be caught by
        // the count below.
        rig.run(10000);
        ASSERT_EQ(rig.host.frames.size(), c.frames);
        EXPECT_EQ(rig.host.frames[0].atMs, c.period);
        EXPECT_EQ(rig.host.frames[0].transparency, 0.0);
        EXPECT_EQ(rig.host.frames[1].atMs, c.secondFrameAt);
        EXPECT_EQ(rig.host.frames.back().atMs, c.lastFrameAt);
        const double last = rig.host.frames.back().transparency;
        // 25 steps of 4 reach 100 exactly. 100 / 12 has no exact binary value, so twelve steps are
        // expected to end a little below 100.
        EXPECT_TRUE(c.steps == 25 ? last == 100.0 : last < 100.0 && last > 99.0) << last;
        EXPECT_FALSE(rig.timer.IsUpdating());
        EXPECT_FALSE(rig.host.updating);
        // The host's last frame stays near 100 while the timer's own value is back at 0, ready for
        // the next sequence.
        EXPECT_EQ(rig.timer.fTransparency, 0.0);
        EXPECT_FALSE(rig.timer.isActive()) << "the period is set again in the last tick, the timer stays off";
        EXPECT_EQ(rig.clock->pendingTimers(), 0);
    }
}

TEST(OverlayTimer, ShortCaptionsAreSizedByTheSentenceAndASpaceRestarts)
{
    Rig rig;
    rig.timer.Stop();
    rig.timer.StartOverlaySequence("Uncalibrated", false, 0.3, 25);
    // The short caption is not fitted itself. The long sentence is put up and fitted first, then
    // the real caption is centred at the size that gave, so short and long texts share one size.
    EXPECT_EQ(rig.host.layouts, (QStringList{"fit You are looking at the Calibrated view", "centre Uncalibrated"}));
    EXPECT_EQ(rig.host.caption, "Uncalibrated");
    // Five ticks at 4 a step give 0, 4, 8, 12 and 16, which stops the first sequence in the middle
    // of its fade.
    rig.run(12 * 5);
    ASSERT_EQ(rig.host.frames.size(), 5U);
    EXPECT_EQ(rig.host.frames.back().transparency, 16.0);

    // The second sequence starts with no Stop() in between. Emptying the list makes index 0 its
    // first frame, which would carry on from 16 if the old fade were still counted.
    rig.host.frames.clear();
    rig.timer.StartOverlaySequence("Calibrated", false, 0.3, 25);
    EXPECT_EQ(rig.host.caption, "Calibrated");
    EXPECT_EQ(rig.timer.fTransparency, 0.0);
    rig.run(12);
    ASSERT_EQ(rig.host.frames.size(), 1U);
    EXPECT_EQ(rig.host.frames[0].transparency, 0.0) << "started afresh";

    rig.timer.KillAnimation();
    EXPECT_FALSE(rig.timer.isActive());
    EXPECT_TRUE(rig.timer.IsUpdating()) << "killing leaves the flags as they are";
    EXPECT_TRUE(rig.host.updating);
    rig.run(1000);
    EXPECT_EQ(rig.host.frames.size(), 1U);

    // A timer with no sequence running: its instructions step has already fired at 150 ms, and
    // killing must then neither repaint nor turn updating on.
    Rig idle;
    idle.run(150);
    const int repaints = idle.host.repaints;
    idle.timer.KillAnimation();
    EXPECT_EQ(idle.host.repaints, repaints);
    EXPECT_FALSE(idle.timer.IsUpdating());
}

TEST(OverlayTimer, TheInstructionsStepFollowsTheStoredFlagAndTheBox)
{
    struct Case {
        const char* name;
        bool storedOff;
        bool tick;
        int alerts;
        // The answer is stored whether the box was ticked or not, {true} or {false}. Only the
        // turned-off case, which asks nothing, leaves the list empty.
        std::vector<bool> stored;
        bool menuBarHidden;
        int openingCaptions;
    };
    const Case cases[] = {
        {"turned off: a repaint only", true, false, 0, {}, false, 0},
        {"box ticked", false, true, 1, {true}, true, 1},
        {"box left", false, false, 1, {false}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.host.storedOff = c.storedOff;
        rig.host.tickTheBox = c.tick;
        EXPECT_TRUE(rig.timer.isSingleShot());
        // One millisecond short of the delay, so this and the next step together pin the tick to
        // exactly 150 ms.
        rig.run(149);
        EXPECT_EQ(rig.host.repaints, 0);
        rig.run(1);
        EXPECT_EQ(rig.host.repaints, 1);
        EXPECT_EQ(rig.host.alerts, c.alerts);
        // The window is given focus once for each alert shown, and not at all when the
        // instructions are turned off.
        EXPECT_EQ(rig.host.focused, c.alerts);
        EXPECT_EQ(rig.host.stored, c.stored);
        EXPECT_EQ(rig.host.menuBarHidden, c.menuBarHidden);
        EXPECT_EQ(rig.host.openingCaptions, c.openingCaptions);
        rig.run(1000);
        EXPECT_EQ(rig.host.repaints, 1) << "one tick";
    }
}

TEST(OverlayTimer, RefreshModeRunsOnTheClock)
{
    auto clock = std::make_shared<system::ManualClock>();
    int reports = 0;
    // Both timers have no window to repaint and share one clock. The second also has an empty
    // callback, so its tick has nothing to call and must still end with the timer off.
    WindowRefreshTimer withPreview(
        nullptr, 400, [&reports] { ++reports; }, clock);
    WindowRefreshTimer without(nullptr, 400, {}, clock);
    EXPECT_FALSE(withPreview.isActive());
    withPreview.StartSingle();
    without.StartSingle();
    clock->advance(milliseconds(399));
    EXPECT_EQ(reports, 0);
    clock->advance(milliseconds(1));
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(withPreview.isActive());
    EXPECT_FALSE(without.isActive());
}

}  // namespace
}  // namespace zentyr::proof
