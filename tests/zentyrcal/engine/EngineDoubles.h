#pragma once
// Doubles of everything a measurement run reaches: a display object and a sensor that record
// what they are asked, a window, the application, the main window, the menu bar, the display
// record and the history; a task whose list the test gives; and a fixture wiring them to a
// ManualClock and the scripted dialog service.
#include "common/plugins/IGamma.h"
#include "common/plugins/ISensor.h"
#include "common/store/prefs/XmlPreferences.h"
#include "common/texts/Catalogue.h"
#include "common/ui/ScriptedDialogService.h"
#include "platform/system/ManualClock.h"
#include "platform/system/SystemServices.h"
#include "zentyrcal/engine/CoreSample.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <vector>

namespace zentyr::test {

using XYZ = colour::XYZColor;

class FakeGamma : public plugins::IGamma {
public:
    plugins::GammaKind gammaKind = plugins::GammaKind::CalG;
    int64_t monitorType = store::gamma_codes::kGA_MonitorLCD;
    double targetGamma = 2.2;
    int64_t luminanceMode = 0;
    int32_t setLinearResult = 0;
    display::DisplayId handle = 0;
    int32_t targetKelvin = -1;         // -1: the display's own white
    double targetWhiteLuminance = -1;  // -1: no target
    int64_t ambientLight = 0, grayBalanced = 0;
    XYZ targetWhite;
    QStringList calls;  // in call order
    struct Ramp {
        int32_t count = 0;
        std::vector<XYZ> entries;
    };
    Ramp calGSamples, corrected;
    std::vector<double> sampleLevels;
    XYZ uncorrectedBlack, uncorrectedWhite, uncorrectedGray, uncWhiteTrue, correctedBlack, correctedGray,
        correctedWhite, uncorrectedRed, uncorrectedGreen, uncorrectedBlue;
    int32_t setCorrectedResult = 0;
    std::vector<XYZ> phosphors, correctedPhosphors;

    static Ramp ramp(int32_t count, const plugins::SampleBlock& block)
    {
        Ramp r{count, {}};
        for (int i = 0; i < count && i < plugins::kSampleRecords; ++i) {
            double v[3];
            std::memcpy(v, block.data() + static_cast<size_t>(i) * plugins::kSampleRecordBytes, sizeof v);
            r.entries.push_back({v[0], v[1], v[2]});
        }
        return r;
    }

    int64_t mDI_Index() const override { return 0; }
    void setDI_Index(int64_t) override {}
    std::map<Field, int64_t> fields;
    int64_t field(Field f) const override
    {
        const auto found = fields.find(f);
        return found == fields.end() ? 0 : found->second;
    }
    void setField(Field f, int64_t value) override { fields[f] = value; }
    int64_t GetMonitorType() const override { return monitorType; }
    void SetMonitorType(int64_t code) override { monitorType = code; }
    display::DisplayId GetMonitorHandle() const override { return handle; }
    store::MonitorBounds GetMonitorBounds() const override { return {}; }
    QString GetDeviceUUIDString() const override { return {}; }
    QString GetTargetName() const override { return {}; }
    double GetAmbientLightY() const override { return -1; }
    void GetProfileName(QString& name, QString& extension) const override { name = "unknown", extension.clear(); }
    QString GetProfilePath() const override { return "unknown"; }

    plugins::GammaKind kind() const override { return gammaKind; }
    void SetUncorrectedBlack(const XYZ& c) override { calls << "SetUncorrectedBlack", uncorrectedBlack = c; }
    XYZ GetUncorrectedBlack() const override { return uncorrectedBlack; }
    void SetUncorrectedGray(const XYZ& c) override { calls << "SetUncorrectedGray", uncorrectedGray = c; }
    void SetUncorrectedWhite(const XYZ& c) override { calls << "SetUncorrectedWhite", uncorrectedWhite = c; }
    XYZ GetUncorrectedWhite() const override { return uncorrectedWhite; }
    void SetUncWhiteTrue(const XYZ& c) override { calls << "SetUncWhiteTrue", uncWhiteTrue = c; }
    void SetCorrectedBlack(const XYZ& c) override { calls << "SetCorrectedBlack", correctedBlack = c; }
    void SetCorrectedGray(const XYZ& c) override { calls << "SetCorrectedGray", correctedGray = c; }
    void SetCorrectedWhite(const XYZ& c) override { calls << "SetCorrectedWhite", correctedWhite = c; }
    XYZ GetCorrectedWhite() const override { return correctedWhite; }
    XYZ GetCorrectedGray() const override { return correctedGray; }
    XYZ GetCorrectedBlack() const override { return correctedBlack; }
    XYZ GetUncorrectedRed() const override { return uncorrectedRed; }
    XYZ GetUncorrectedGreen() const override { return uncorrectedGreen; }
    XYZ GetUncorrectedBlue() const override { return uncorrectedBlue; }
    double GetCorrectedWhiteLuminance() const override { return correctedWhite.Y; }
    void SetPhosphors(const XYZ& r, const XYZ& g, const XYZ& b) override
    {
        calls << "SetPhosphors", phosphors = {r, g, b};
    }
    void SetCorrectedPhosphors(const XYZ& r, const XYZ& g, const XYZ& b) override
    {
        calls << "SetCorrectedPhosphors", correctedPhosphors = {r, g, b};
    }
    int32_t InitRGBXYZ(XYZ&, XYZ&, XYZ&, XYZ&) override { return calls << "InitRGBXYZ", 0; }
    int32_t SetSamples(int32_t, const plugins::SampleBlock&) override { return calls << "SetSamples", 0; }
    int32_t SetCorrected(int32_t count, const plugins::SampleBlock& gray) override
    {
        calls << "SetCorrected", corrected = ramp(count, gray);
        return setCorrectedResult;
    }
    int32_t CalG_SetSamples(int32_t count, const plugins::SampleBlock& gray) override
    {
        calls << "CalG_SetSamples", calGSamples = ramp(count, gray);
        return 0;
    }
    int32_t SetSampleLevels(const std::vector<double>& levels) override
    {
        calls << "SetSampleLevels", sampleLevels = levels;
        return 0;
    }
    int32_t CalGB_SetSamplesG(int32_t, const plugins::SampleBlock&) override { return calls << "CalGB_SetSamplesG", 0; }
    int32_t CalGB_SetSamplesRGBG(int32_t, const plugins::SampleBlock&, const plugins::SampleBlock&,
                                 const plugins::SampleBlock&, const plugins::SampleBlock&) override
    {
        return calls << "CalGB_SetSamplesRGBG", 0;
    }
    int32_t ApplyCorrection(int32_t report, int32_t luminance) override
    {
        calls << QString("ApplyCorrection(%1,%2)").arg(report).arg(luminance);
        return 0;
    }
    int32_t ApplyCorrectionWP(int32_t, int32_t) override { return calls << "ApplyCorrectionWP", 0; }
    bool GetCorrection(int32_t, std::vector<double>&) const override { return false; }
    int32_t SetLinear() override { return calls << "SetLinear", setLinearResult; }
    void SetCalibrationDateTime() override { calls << "SetCalibrationDateTime"; }
    uint32_t GetRawTimeStamp(int32_t) const override { return 0; }
    void SetWhitePointScale(int32_t r, int32_t g, int32_t b) override
    {
        calls << QString("SetWhitePointScale(%1,%2,%3)").arg(r).arg(g).arg(b);
    }
    int64_t mLuminanceMode() const override { return luminanceMode; }
    double GetTargetGamma() const override { return targetGamma; }
    void SetTargetGamma(double gamma) override { targetGamma = gamma; }
    int32_t GetTargetKelvin() const override { return targetKelvin; }
    XYZ GetTargetWhitePoint() const override { return targetWhite; }
    int32_t GetTargetGray(XYZ& gray) const override
    {
        gray = targetWhite;
        return 1;
    }
    double GetTargetBlackLuminance() const override { return -1; }
    double GetTargetWhiteLuminance() const override { return targetWhiteLuminance; }
    void SetUserBlackLuminance(double) override {}
    void SetUserWhiteLuminance(double) override {}
    QString GetProfileMonitorName() const override { return {}; }
    QString GetProfileSensorSN() const override { return {}; }
    int64_t mAmbientLight() const override { return ambientLight; }
    int64_t mGrayBalanced() const override { return grayBalanced; }
    void SetTargetFileWhiteLuminance(double value) override
    {
        calls << QString("SetTargetFileWhiteLuminance(%1)").arg(value);
        targetWhiteLuminance = value;
    }
    struct SavedProfile {
        QString name, qv02Text;
        int32_t singlePointGamma = 0;
        bool setSysProfile = false;
    };
    std::vector<SavedProfile> saved;
    std::function<int32_t(const QString& name)> saveResult;  // 0 without one
    int32_t SaveProfileToDisk(const QString& name, const QString& qv02Text, int32_t singlePointGamma,
                              bool setSysProfile) override
    {
        calls << "SaveProfileToDisk";
        saved.push_back({name, qv02Text, singlePointGamma, setSysProfile});
        return saveResult ? saveResult(name) : 0;
    }
};

class FakeSensor : public plugins::ISensor {
public:
    int32_t sensorType = 1;
    // The reading of each XYZ read, from the colour last set; a non-zero result fails the read.
    std::function<XYZ(uint32_t color)> reading = [](uint32_t) { return XYZ{50, 60, 70}; };
    std::function<int32_t()> readResult = [] { return 0; };
    int32_t ambientResult = 0;
    XYZ ambient{1, 2, 3};
    uint32_t color = 0;
    std::vector<uint32_t> colors;  // every SetColor, as 0xRRGGBB
    std::vector<int32_t> durations, resets;
    int reads = 0, ambientReads = 0;

    bool DeviceIsPresent() override { return true; }
    int32_t GetDeviceInformation(QString& version, QString& serial) override
    {
        version = "V1.2", serial = "SN-42";
        return 0;
    }
    int32_t GetSensorType() override { return sensorType; }
    int32_t ReadAmbientLight(XYZ& c) override
    {
        ++ambientReads;
        if (ambientResult == 0)
            c = ambient;
        return ambientResult;
    }
    int32_t ReadLuminance(double& luminance) override { return luminance = 0, 0; }
    int32_t ReadXYZ(int32_t duration, XYZ& c, int32_t, int32_t) override
    {
        ++reads;
        durations.push_back(duration);
        if (const int32_t result = readResult(); result != 0)
            return result;
        c = reading(color);
        return 0;
    }
    int32_t ReadXYZ(XYZ& c, int32_t display, int32_t dark) override { return ReadXYZ(50, c, display, dark); }
    void ResetCalibration(int32_t calType) override { resets.push_back(calType); }
    int32_t Initialize(int32_t, int32_t) override { return 0; }
    bool NeedsBlackCalibration() override { return false; }
    int32_t DoBlackCalibration() override { return 0; }
    int32_t SetLED(int32_t, int32_t) override { return 0; }
    void SetColor(int32_t red, int32_t blu, int32_t grn) override
    {
        // Called with the patch's red, green, blue in the library's parameter places.
        color = static_cast<uint32_t>((red << 16) | (blu << 8) | grn);
        colors.push_back(color);
    }
};

class FakeWindow : public engine::IMeasurementWindow {
public:
    QStringList calls;
    std::vector<int64_t> progress;
    std::vector<uint32_t> colors;
    QStringList messages;
    void StartRepeating() override { calls << "StartRepeating"; }
    void StopRepeating() override { calls << "StopRepeating"; }
    void EnableButtons() override { calls << "EnableButtons"; }
    void DisableButtons() override { calls << "DisableButtons"; }
    void ShowProgressBar() override { calls << "ShowProgressBar"; }
    void HideProgressBar() override { calls << "HideProgressBar"; }
    void ProgressBarUpdate(int64_t percent) override { progress.push_back(percent); }
    void CompletedCycle() override { calls << "CompletedCycle"; }
    void OnOK() override { calls << "OnOK"; }
    void OnCancel() override { calls << "OnCancel"; }
    std::function<void(uint32_t)> onColor;  // what the real window tells the sensor
    void SetColor(uint32_t color) override
    {
        colors.push_back(color);
        if (onColor)
            onColor(color);
    }
    void SetMessage(const QString& text) override { messages << text; }
    void SetMessage(int64_t number) override { messages << QString::number(number); }
    void ShowHideMouse() override { calls << "ShowHideMouse"; }
    bool patchShown = true;
    bool PatchOnScreen() override { return patchShown; }
    // Whether the screen showed the patch throughout each reading; none: it did.
    std::function<bool()> seenThroughout;
    bool PatchSeenThroughout() override { return !seenThroughout || seenThroughout(); }
    std::chrono::milliseconds PatchShownLimit() const override { return std::chrono::milliseconds(50); }
    void Close() override { calls << "Close"; }
};

class FakeApp : public engine::IAppServices {
public:
    std::shared_ptr<system::ManualClock> clock;
    bool appDialogExists = true;
    int netbookHidden = 0, netbookShown = 0, processed = 0;
    int64_t displayType = -1;
    QStringList exceptions;
    void AllowEventsFor(int64_t ticks) override
    {
        if (clock)
            clock->advance(std::chrono::microseconds(ticks * 1000000 / 60));
    }
    void ProcessEvents() override { ++processed; }
    bool AppDialogExists() const override { return appDialogExists; }
    void HideNetbookWindow() override { ++netbookHidden; }
    void ShowNetBookWindow() override { ++netbookShown; }
    QString fAppFolder() const override { return "/usr/lib/zentyr"; }
    int64_t m_displayType() const override { return displayType; }
    void setDisplayType(int64_t code) override { displayType = code; }
    int64_t fIndexWideLED() const override { return 4; }
    int64_t IndexBacklightPopupToFirmware(int64_t index) const override { return index == 4 ? 2 : 0; }
    void UnhandledException(const std::exception& error) override { exceptions << error.what(); }
};

// The application's waits as the program has them: time goes on and events are handled.
class EventsApp : public FakeApp {
public:
    void AllowEventsFor(int64_t ticks) override
    {
        FakeApp::AllowEventsFor(ticks);
        QCoreApplication::processEvents();
    }
    void ProcessEvents() override
    {
        FakeApp::ProcessEvents();
        QCoreApplication::processEvents();
    }
};

class FakeMainWindow : public engine::IMainWindowHost {
public:
    bool visible = true;
    int hides = 0, shows = 0;
    void hide() override { visible = false, ++hides; }
    void show() override { visible = true, ++shows; }
};

class FakeMenuBar : public engine::IMenuBar {
public:
    bool isPresent = true, isVisible = true;
    bool present() const override { return isPresent; }
    bool visible() const override { return isVisible; }
    void setVisible(bool v) override { isVisible = v; }
};

class FakeRecord : public engine::IDisplayRecord {
public:
    std::map<QString, QString> values;
    int64_t sensorMode = -1;
    int writes = 0;
    QString GetValue(const QString& key, const QString& fallback) const override
    {
        const auto found = values.find(key);
        return found == values.end() ? fallback : found->second;
    }
    void SetValue(const QString& key, const QString& value) override { values[key] = value; }
    void WriteRecord() override { ++writes; }
    int64_t SensorMode() const override { return sensorMode; }
};

class RecordingHistory : public tools::IDisplayHistory {
public:
    std::vector<tools::HistoryRecord> records;
    void WriteFile(int64_t process, const XYZ& black, const XYZ& white, const XYZ& red, const XYZ& green,
                   const XYZ& blue, int64_t redCount, std::span<const XYZ> redRamp, int64_t grnCount,
                   std::span<const XYZ> grnRamp, int64_t bluCount, std::span<const XYZ> bluRamp, int64_t whiCount,
                   std::span<const XYZ> whiRamp) override
    {
        records.push_back(tools::historyRecord(process, black, white, red, green, blue, redCount, redRamp, grnCount,
                                               grnRamp, bluCount, bluRamp, whiCount, whiRamp));
    }
};

// The tracker over one display object double: its kind follows the replacement (1 gray-only).
class FakeTracker : public engine::IGammaTracker {
public:
    explicit FakeTracker(FakeGamma& gamma) : m_gamma(gamma) {}
    std::vector<int64_t> kinds;
    std::function<void(FakeGamma&)> replaced;  // what else the new object holds
    void ReplaceCurrent(int64_t kind) override
    {
        kinds.push_back(kind);
        m_gamma.gammaKind = kind == 1 ? plugins::GammaKind::CalG : plugins::GammaKind::CalGB;
        if (replaced)
            replaced(m_gamma);
    }

private:
    FakeGamma& m_gamma;
};

// The task's list up to and with its end mark.
inline std::vector<engine::StepCode> taskListOf(const engine::CoreSample& task)
{
    std::vector<engine::StepCode> codes;
    for (engine::StepCode code : task.mTaskList) {
        codes.push_back(code);
        if (code == engine::eCS::EndOfList)
            break;
    }
    return codes;
}

// The system services of the measuring windows: the sounds they ask for, answered as given
// (a failing answer stands for a missing sound file; EndReadingOnTheDesktop.h plays for real).
class RecordingSounds : public system::SystemServices {
public:
    QStringList played;
    base::Status answer{};
    base::Result<system::KeepAwakeToken> keepAwake(const QString&) override { return system::KeepAwakeToken{1}; }
    base::Status allowSleep(system::KeepAwakeToken) override { return {}; }
    base::Status beep() override { return {}; }
    base::Status playSound(const QString& file) override
    {
        played << file;
        return answer;
    }
    base::Status hideCursor() override { return {}; }
    base::Status showCursor() override { return {}; }
    base::Status openWebLink(const QString&) override { return {}; }
    base::Status openMailLink(const QString&) override { return {}; }
    base::Status showFolder(const QString&) override { return {}; }
};

// A task running the list the test gives.
class ListTask : public engine::CoreSample {
public:
    ListTask(engine::EngineContext context, std::vector<engine::StepCode> list)
        : CoreSample(std::move(context)), m_list(std::move(list))
    {
    }
    void InitTaskList(int64_t) override
    {
        for (size_t i = 0; i < m_list.size() && i < mTaskList.size(); ++i)
            mTaskList[i] = m_list[i];
    }

private:
    std::vector<engine::StepCode> m_list;
};

class EngineFixture : public testing::Test {
protected:
    EngineFixture()
    {
        dialogs.setTextResolver([](QStringView key) { return texts::textForKey(key); });
        app.clock = clock;
    }
    engine::EngineContext context()
    {
        engine::EngineContext c;
        c.gamma = &gamma;
        c.sensor = &sensor;
        c.dialogs = &dialogs;
        c.preferences = &preferences;
        c.app = &app;
        c.mainWindow = &mainWindow;
        c.menuBar = &menuBar;
        c.record = &record;
        c.history = &history;
        c.clock = clock;
        c.programMode = [this] { return programMode; };
        return c;
    }
    std::unique_ptr<ListTask> task(std::vector<engine::StepCode> list, engine::IMeasurementWindow* window = nullptr)
    {
        auto made = std::make_unique<ListTask>(context(), std::move(list));
        EXPECT_EQ(made->FinishCreateSelf(window, 1), 0);
        return made;
    }
    QStringList shownMessages() const
    {
        QStringList texts;
        for (const auto& request : dialogs.shown())
            texts << request.message;
        return texts;
    }

    std::shared_ptr<system::ManualClock> clock = std::make_shared<system::ManualClock>();
    FakeGamma gamma;
    FakeSensor sensor;
    ui::ScriptedDialogService dialogs;
    store::XmlPreferences preferences{"Orvanta", "ZentyrCal", "Preferences.xml"};
    FakeApp app;
    FakeMainWindow mainWindow;
    FakeMenuBar menuBar;
    FakeRecord record;
    RecordingHistory history;
    int64_t programMode = 2;
};

}  // namespace zentyr::test
