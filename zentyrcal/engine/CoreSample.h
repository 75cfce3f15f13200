#pragma once
// The measurement task: its step list, readings and the steps every task shares. The hosting
// window calls RunStep once per tick; concrete tasks override InitTaskList and Dispatch (for
// codes of their own, handing the rest to their base class's Dispatch by name). Steps are in
// CoreSample.cpp (model and dispatcher), CoreSamplePatches.cpp (patches, readings, checks),
// CoreSampleCorrections.cpp (the hand-over to the display object) and WhitePointIteration.cpp.
#include "common/colour/Types.h"
#include "common/plugins/IGamma.h"
#include "platform/display/MonitorWatch.h"
#include "zentyrcal/engine/EngineServices.h"
#include "zentyrcal/engine/MeasurementWindow.h"
#include "zentyrcal/engine/MirelWindows.h"
#include "zentyrcal/engine/StepCodes.h"

#include <QPointer>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <span>
#include <vector>

namespace zentyr::engine {

// The engine's own result codes.
inline constexpr int64_t kSanityFailed = 747, kColorOutOfRange = 347, kTechDeclined = 767;
// A task list without its end mark, refused before the run starts.
inline constexpr int64_t kListWithoutEnd = 1133;

inline constexpr int kTaskListSize = 129;  // indices 0..128; codes at 0..127
inline constexpr int kRampSize = 33;       // indices 0..32

class CoreSample {
public:
    using XYZ = colour::XYZColor;

    explicit CoreSample(EngineContext context);
    virtual ~CoreSample();
    CoreSample(const CoreSample&) = delete;
    CoreSample& operator=(const CoreSample&) = delete;

    // Binds the task to its window, builds the list and counts its readings; a non-zero code
    // (kListWithoutEnd, after its message) means the run must not start.
    int64_t FinishCreateSelf(IMeasurementWindow* window, int64_t listId);
    // The newer generation's form: binds nothing, builds no list, changes no reference.
    void FinishCreateSelf(ZentyrUI::MirelCoreSampleDialog& window, int64_t listId);
    virtual void InitTaskList(int64_t listId);
    // The skipping state after code while a list part is copied (keepAll keeps every code).
    static bool CheckSkip(StepCode code, bool skipping, bool keepAll);
    // Copies a list part ending with 33 into mTaskList from index at on, dropping the
    // skippable sections unless keepAll; returns the index of the copied 33.
    int AppendListPart(int at, std::span<const StepCode> part, bool keepAll);
    int AppendListPart(int at, std::initializer_list<StepCode> part, bool keepAll)
    {
        return AppendListPart(at, std::span(part.begin(), part.size()), keepAll);
    }
    virtual void UpdateProgress();
    virtual void CheckButtonHit() {}

    // One step of the run, the codes 0 and 18 running the next code in the same call.
    int64_t RunStep(int64_t& completed);
    virtual int64_t Dispatch(int64_t& completed);

    // Presentation.
    virtual void SetMessageAndColor();
    virtual void SetMessage(const QString& text);
    virtual void SetMessage(int64_t number);
    virtual void SetReadTime(int64_t) {}
    // The ramp level of step index for a ramp whose last index is samplesToTake.
    static int64_t rampLevel(int64_t samplesToTake, int64_t index);

    // Reading.
    virtual int64_t ReadPatch(int64_t readXYZ, int64_t readLuminance, XYZ& xyz, double& luminance, bool longSettle);
    virtual void SetDurationGra();
    virtual void SetDurationRed();
    virtual void SetDurationGrn();
    virtual void SetDurationBlu();
    virtual void StoreReading();
    virtual int64_t MeasureLuminance(double&) { return 0; }
    virtual int64_t MeasureRefresh() { return 0; }
    virtual bool BlackLum() { return false; }
    // Whether the luminance view shown asks for the display's Brightness control (else its
    // Contrast control): the view's words and the box of instructions beside it name one.
    virtual bool AsksForBrightness() { return true; }
    virtual void SetWhiteLuminanceInit(bool, bool) {}
    static void ResetCalibrationZB(const EngineContext& context);
    static void ResetCalibrationZD(const EngineContext& context);
    // The calibration code ResetCalibrationZB chooses for a record's Gamut and Backlight;
    // -1 when the table has none (the monitor database decides then).
    static int64_t calibrationCodeFor(int64_t gamut, int64_t backlight);

    // Checks.
    virtual int64_t SanityCheck(const XYZ& black, const XYZ& white);
    virtual int64_t CheckColorSanity(StepCode code, const XYZ& reading);
    virtual int64_t TechCheck(const XYZ& red, const XYZ& green, const XYZ& blue, const XYZ& white);

    // Log.
    static void CS_LogWrite(const QString&) {}
    void LogReading(const XYZ& reading);

    // Hand-over to the display object.
    virtual void CalcSamplesAsGamma();
    virtual void DownloadCorrection();
    virtual void SetCorrected();
    // SetCorrected's hand-over, answering the library's code for the ramp.
    int32_t StoreCorrected();
    virtual void SetUncorrRGBBlaGraWhi();
    // White-point iteration (WhitePointIteration.cpp): one pass per call, done 1 when the loop
    // has finished; a non-zero result (a failed LUT read or reading) ends the run.
    virtual int64_t IterateWP(bool viaCorrection, int64_t& done);
    virtual void Adjust_xy(int64_t& red, int64_t& green, int64_t& blue, bool xLow, bool xHigh, bool yLow, bool yHigh,
                           int64_t stepX, int64_t stepY);
    virtual void Adjust_xy1(int64_t& red, int64_t& green, int64_t& blue, bool xLow, bool xHigh, bool yLow, bool yHigh,
                            int64_t stepX, int64_t stepY);
    static QString CS_EncodeWP(bool xLow, bool xHigh, bool yLow, bool yHigh);
    static QString CS_EncodeWPWL(bool xLow, bool xHigh, bool yLow, bool yHigh, bool lumLow, bool lumHigh);
    virtual void DownloadCorrectionWP();
    // Entries 0..count-1 of ramp in the library's layout; count ≤ kSampleRecords.
    static plugins::SampleBlock sampleBlock(const std::array<XYZ, kRampSize>& ramp, int count);
    // The drive (0-1) each of the first count gray readings was painted at, for the display
    // object to place them where they were read.
    std::vector<double> grayLevels(int count) const;

    const EngineContext& context() const { return m_context; }
    IMeasurementWindow* window() const { return mDial; }

    // The task's data (named as the steps name them).
    std::vector<uint32_t> LUTred, LUTgrn, LUTblu;
    int64_t mLUTEntryCount = 0;
    XYZ mAmbientLight, mBlackPoint, mGrayPoint, mWhitePoint, mRedPhosphor, mGrnPhosphor, mBluPhosphor, mReading,
        mSaveWhite;
    // The run's first black and white, as the sanity check passed them (at full backlight).
    std::optional<std::pair<XYZ, XYZ>> mFirstBlackAndWhite;
    int64_t mArrayIndex = 0;
    std::array<uint32_t, kRampSize> mGraPatches{}, mRedPatches{}, mGrnPatches{}, mBluPatches{};
    std::array<XYZ, kRampSize> mGraSamples{}, mRedSamples{}, mGrnSamples{}, mBluSamples{};
    double mCount = 0;
    int64_t mDuration = 50;
    int64_t mIterCount = 0;
    int64_t mNextTask = 0;
    uint32_t mPatchColor = 0;
    int64_t mSamplesToTake = 15;
    StepCode mTask = 0;
    double mTaskCount = 0;
    std::array<StepCode, kTaskListSize> mTaskList{};
    double mTotalTasks = 0;

protected:
    void advance();
    // Asks for the next code to run in the same call (codes 0 and 18).
    void dispatchAgain() { m_dispatchAgain = true; }
    void showError(const QString& message, int64_t code, const char* method);
    // `read` (its code) once the window's patch is on the screen, taken again while the screen
    // did not show the patch throughout it; kPatchNotShown, with its box and the repeating
    // stopped, when it did not within the limit.
    int64_t readOnScreen(const std::function<int64_t()>& read);
    // How a box that stopped the run begins: what was stopped, and what it leaves.
    virtual QString stoppedRun() const;
    int64_t rampSamplesToTake(int64_t current) const;
    // Records in a block for a ramp whose last index is samplesToTake (out_of_range past 32).
    static int rampCount(int64_t samplesToTake);
    // The display's true white: the white read at the backlight of its uncorrected black.
    XYZ trueWhite() const;
    // The loops' reading of the white into mReading (the longer settle for a projector); on
    // success it becomes mWhitePoint. The reading's code.
    int64_t readLoopWhite();
    bool isProjector() const;
    // The white the loops aim at: the uncorrected white for a native target, else the target's.
    XYZ targetWhite() const;
    // A modal message box with the text (the loops' LUT and correction failures).
    void messageBox(const QString& text) const;
    // The loops' rule on three channel values (0-255): an error in both axes the same way moves
    // blue, the others red (x) and green (y); with heedTops a channel alone at 255 stays and the
    // others move against it. A channel pushed past 255 takes the others down; all are then
    // held to lowest..255.
    static void adjustChannels(int64_t& red, int64_t& green, int64_t& blue, bool xLow, bool xHigh, bool yLow,
                               bool yHigh, int64_t stepX, int64_t stepY, bool heedTops, int64_t lowest);

    IMeasurementWindow* mDial = nullptr;
    // The newer generation's measurement window; nothing sets it.
    QPointer<ZentyrUI::MirelCoreSampleDialog> mDialMirel;

private:
    struct StepRow;
    static const std::vector<StepRow>& stepTable();
    int64_t start();
    int64_t readStep(bool ramp);
    int64_t readAmbient(bool hasWindow);
    int64_t saveLUT();
    int64_t restoreLUT();
    bool longSettle() const;
    void settle(double ticks, bool sleeping);
    void runEvents();
    // Waits, the events running, until the window's patch is on the screen; kPatchNotShown
    // (with its box) when it is not there within the limit.
    int64_t awaitPatchOnScreen();
    // kMonitorsChanged (with its box naming the change) once the monitors differ from those the
    // window opened on; 0 while they stand as they did.
    int64_t monitorsAsTheRunBegan();
    // kScreenTooSmall (with its box) where the display in the toolkit's pixels is smaller than a
    // measuring window needs; 0 where it holds one.
    int64_t displayHoldsTheWindow();
    // The box that the patch was not shown for `limit`, the repeating stopped: kPatchNotShown.
    int64_t patchNotShown(std::chrono::milliseconds limit);

    EngineContext m_context;
    std::optional<display::MonitorWatch> m_monitors;
    bool m_dispatchAgain = false;
};

}  // namespace zentyr::engine
