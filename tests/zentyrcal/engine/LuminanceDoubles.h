/*
 * Runs luminance and gray-balanced tasks over a list of step codes chosen by the test, with
 * scripted answers and a log of what they did. make builds the task on the fixture's context and
 * finishes its creation; step then runs one entry at a time. Readings come from the luminances
 * queue, while corrections and view calls are logged as text in call order. Record values and
 * controls that creation looks at must be set before make; the date and the other services are
 * looked up when called.
 */
#pragma once
// Doubles for the luminance tasks: a display object with controls, targets, a record index, a
// correction and stamps the test sets; a calibration window that records its view calls in one
// list with the measurement window's; a fixture with an injectable date and readings by queue.
#include "tests/zentyrcal/engine/LutDisplays.h"
#include "zentyrcal/engine/CoreGrayBalanced.h"

#include <deque>

namespace zentyr::test {

// The public fields are the answers the getters give, so a test changes them directly. By default
// the display has a brightness control but no contrast or backlight.
class LumGamma : public FakeGamma {
public:
    int64_t brightness = 1, contrast = 0, backlight = 0;
    int64_t index = 0;
    double targetBlack = -1, targetWhiteLum = -1;
    bool hasCorrection = true;
    uint32_t rawStamp = 0;
    QString profileName = "Panel", profileSerial;

    int64_t mDI_Index() const override { return index; }
    // A field other than these three answers 0, so a task that asks for a further control is told
    // it is absent.
    int64_t field(Field f) const override
    {
        switch (f) {
        case Field::mHasBrightness: return brightness;
        case Field::mHasContrast: return contrast;
        case Field::mHasBacklight: return backlight;
        default: return 0;
        }
    }
    double GetTargetBlackLuminance() const override { return targetBlack; }
    double GetTargetWhiteLuminance() const override { return targetWhiteLum; }
    void SetUserBlackLuminance(double v) override
    {
        // Logs the call and keeps the value, so a later GetTargetBlackLuminance returns what was
        // set here.
        calls << QString("SetUserBlackLuminance(%1)").arg(v), targetBlack = v;
    }
    void SetUserWhiteLuminance(double v) override
    {
        calls << QString("SetUserWhiteLuminance(%1)").arg(v), targetWhiteLum = v;
    }
    // Leaves points as the caller filled it. An empty vector gives false even when hasCorrection
    // is true.
    bool GetCorrection(int32_t, std::vector<double>& points) const override { return !points.empty() && hasCorrection; }
    uint32_t GetRawTimeStamp(int32_t) const override { return rawStamp; }
    QString GetProfileMonitorName() const override { return profileName; }
    QString GetProfileSensorSN() const override { return profileSerial; }
    int32_t CalGB_SetSamplesG(int32_t count, const plugins::SampleBlock& gray) override
    {
        calls << QString("CalGB_SetSamplesG(%1)").arg(count), grayRamp = ramp(count, gray);
        return 0;
    }
    int32_t CalGB_SetSamplesRGBG(int32_t count, const plugins::SampleBlock& r, const plugins::SampleBlock& g,
                                 const plugins::SampleBlock& b, const plugins::SampleBlock& gray) override
    {
        calls << QString("CalGB_SetSamplesRGBG(%1)").arg(count);
        redRamp = ramp(count, r), greenRamp = ramp(count, g), blueRamp = ramp(count, b), grayRamp = ramp(count, gray);
        return 0;
    }
    int32_t SetSamples(int32_t count, const plugins::SampleBlock& gray) override
    {
        // Fills the same grayRamp as the two CalGB calls, so it holds whichever came last; the log
        // tells which one that was.
        calls << QString("SetSamples(%1)").arg(count), grayRamp = ramp(count, gray);
        return 0;
    }
    int32_t ApplyCorrectionWP(int32_t report, int32_t luminance) override
    {
        calls << QString("ApplyCorrectionWP(%1,%2)").arg(report).arg(luminance);
        return 0;
    }
    Ramp redRamp, greenRamp, blueRamp, grayRamp;
};

// The calibration window over a measurement window double that has a call list: its view
// calls go to the same list; Update takes a reading through the task and shows it, as the
// real window does.
template <class Window>
class ViewHostWindow : public Window, public engine::ILuminanceViewHost {
public:
    using Window::Window;
    // Not owned. While it is null, UpdateLuminance logs its call and takes no reading.
    engine::CoreSample* task = nullptr;
    // The arguments of SetLevelDisplay, in order, since the call log holds its name alone.
    std::vector<std::pair<double, int64_t>> levels;
    void HideCheckButton() override { this->calls << "HideCheckButton"; }
    void ShowCheckButton() override { this->calls << "ShowCheckButton"; }
    void SetCheckButtonBlack() override { this->calls << "SetCheckButtonBlack"; }
    void SetCheckButtonWhite() override { this->calls << "SetCheckButtonWhite"; }
    void HideLuminanceBar() override { this->calls << "HideLuminanceBar"; }
    void ShowLuminanceBar() override { this->calls << "ShowLuminanceBar"; }
    void ShowUpdateLuminance() override { this->calls << "ShowUpdateLuminance"; }
    void HideUpdateLuminance() override { this->calls << "HideUpdateLuminance"; }
    void UpdateLuminance() override
    {
        this->calls << "UpdateLuminance";
        double value = 0;
        // A failed reading shows nothing, so levels keeps its earlier last entry.
        if (task && task->MeasureLuminance(value) == 0)
            SetLevelDisplay(value, 0);
    }
    void SetIcon(int64_t icon) override { this->calls << QString("SetIcon(%1)").arg(icon); }
    void SetLevelDisplay(double value, int64_t selector) override
    {
        this->calls << "SetLevelDisplay";
        levels.emplace_back(value, selector);
    }
};
using HostWindow = ViewHostWindow<FakeWindow>;

// A luminance or gray-balanced task running the list the test gives.
template <class Base>
class LumListTask : public Base {
public:
    LumListTask(engine::EngineContext context, engine::LuminanceServices services, std::vector<engine::StepCode> list)
        : Base(std::move(context), std::move(services)), m_list(std::move(list))
    {
    }
    // Copies until the shorter of the two lists ends; entries past the test's list are left as
    // they were, so a list should end with 33. It has to run after construction, since a virtual
    // call from Base's constructor would not reach this override.
    void InitTaskList(int64_t) override
    {
        for (size_t i = 0; i < m_list.size() && i < this->mTaskList.size(); ++i)
            this->mTaskList[i] = m_list[i];
    }

private:
    std::vector<engine::StepCode> m_list;
};
using LumTask = LumListTask<engine::CoreLuminance>;
using GBTask = LumListTask<engine::CoreGrayBalanced>;

class LuminanceFixture : public EngineFixture {
protected:
    LuminanceFixture() : rig(SimulatedRig::builtInPanels({256}))
    {
        // Ties the correction to the rig's panel, so that white-point LUT calls with this handle
        // reach that display.
        gammaOf.handle = rig.display().id;
        // The painted color is ignored. With {182.5} queued the first reading is 182.5 and so are
        // those after it; with nothing ever queued it is 100.
        sensor.reading = [this](uint32_t) {
            if (luminances.empty())
                return fromxyY(0.3127, 0.3290, lastY);
            lastY = luminances.front();
            luminances.pop_front();
            return fromxyY(0.3127, 0.3290, lastY);
        };
    }
    engine::EngineContext lumContext()
    {
        auto c = context();
        c.gamma = &gammaOf;
        c.displays = &displays;
        return c;
    }
    // The lambdas read the fixture's fields at call time, so a test can move today or
    // fullCalibration after make and the task sees it. They hold this, so the task must not
    // outlive the fixture.
    engine::LuminanceServices services()
    {
        engine::LuminanceServices s;
        s.now = [this] { return today; };
        s.fullCalibration = [this] { return fullCalibration; };
        s.monitorName = [this](display::DisplayId) { return monitorName; };
        return s;
    }
    // Without a window the task runs with a null one. A failed creation is noted, but the task is
    // still returned.
    template <class Task = LumTask>
    std::unique_ptr<Task> make(std::vector<engine::StepCode> list, engine::IMeasurementWindow* on = nullptr)
    {
        auto made = std::make_unique<Task>(lumContext(), services(), std::move(list));
        EXPECT_EQ(made->FinishCreateSelf(on, 1), 0);
        return made;
    }
    // Runs the current step once; its result.
    static int64_t step(engine::CoreSample& task)
    {
        // Dropped here; a test that needs the completed value calls RunStep itself.
        int64_t completed = 0;
        return task.RunStep(completed);
    }

    // Must stay above displays, which is initialized from it.
    SimulatedRig rig;
    LutDisplays displays{rig.displays()};
    LumGamma gammaOf;
    HostWindow host;
    std::deque<double> luminances;  // the Y of the next readings; then the last again
    double lastY = 100;
    QDateTime today{QDate(2026, 6, 1), QTime(12, 0, 0)};
    bool fullCalibration = false;
    QString monitorName = "Panel";
};

}  // namespace zentyr::test
