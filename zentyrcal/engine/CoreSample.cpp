#include "zentyrcal/engine/CoreSample.h"

#include "common/store/device/VideoLut.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/texts/Vosk3_10_WizardStrings.h"
#include "common/ui/DialogService.h"
#include "common/ui/ErrorDisplay.h"

namespace zentyr::engine {

plugins::IGamma& EngineContext::Gamma() const
{
    if (!gamma)
        throw NilObjectError("there is no current display object");
    return *gamma;
}

plugins::ISensor& EngineContext::Sensor() const
{
    if (!sensor)
        throw NilObjectError("there is no sensor object");
    return *sensor;
}

IDisplayRecord& EngineContext::Record() const
{
    if (!record)
        throw NilObjectError("there is no display record");
    return *record;
}

system::Clock& EngineContext::Clock() const
{
    if (!clock)
        throw NilObjectError("there is no clock");
    return *clock;
}

CoreSample::CoreSample(EngineContext context) : m_context(std::move(context)) {}

CoreSample::~CoreSample()
{
    mDial = nullptr;
    mDialMirel = nullptr;
}

int64_t CoreSample::FinishCreateSelf(IMeasurementWindow* window, int64_t listId)
{
    mDial = window;
    mDialMirel = nullptr;
    InitTaskList(listId);
    // A list without its end mark would let code 0 run the next code for ever.
    const auto codes = std::span(mTaskList).first(kTaskListSize - 1);
    if (std::find(codes.begin(), codes.end(), eCS::EndOfList) == codes.end()) {
        showError(QStringLiteral("CoreSample.FinishCreateSelf - the task list %1 has no end mark").arg(listId),
                  kListWithoutEnd, "FinishCreateSelf");
        return kListWithoutEnd;
    }
    advance();
    mTotalTasks = 0;
    int64_t ramp = 15;
    for (int i = 0; i < kTaskListSize - 1; ++i) {
        const StepCode code = mTaskList[static_cast<size_t>(i)];
        if (isSingleRead(code))
            mTotalTasks += 1;
        else if (isRamp(code))
            mTotalTasks += static_cast<double>(ramp + 1);
        else if (code == eCS::RampSteps7 || code == eCS::RampSteps15 || code == eCS::RampStepsByTargetGamma)
            ramp = code == eCS::RampSteps7 ? 7 : code == eCS::RampSteps15 ? 15 : rampSamplesToTake(ramp);
        else if (code == eCS::CycleCompleted)
            break;
    }
    return 0;
}

void CoreSample::FinishCreateSelf(ZentyrUI::MirelCoreSampleDialog&, int64_t) {}

void CoreSample::InitTaskList(int64_t) {}

bool CoreSample::CheckSkip(StepCode code, bool skipping, bool keepAll)
{
    if (keepAll)
        return false;
    if (code == eCS::SkipBegin)
        return true;
    if (code == eCS::SkipEnd)
        return false;
    return skipping;
}

int CoreSample::AppendListPart(int at, std::span<const StepCode> part, bool keepAll)
{
    bool skipping = false;
    for (StepCode code : part) {
        if (at >= kTaskListSize - 1)
            break;
        mTaskList[static_cast<size_t>(at)] = code;
        if (code == eCS::EndOfList)
            return at;
        skipping = CheckSkip(code, skipping, keepAll);
        if (!skipping)
            ++at;
    }
    return at;
}

void CoreSample::UpdateProgress()
{
    if (!isReading(mTask))
        return;
    mTaskCount += 1;
    if (mDial && mTotalTasks > 0)
        mDial->ProgressBarUpdate(static_cast<int64_t>(mTaskCount / mTotalTasks * 100));
}

void CoreSample::advance()
{
    // Past the last entry the run stands on the end mark.
    mTask = mNextTask < kTaskListSize ? mTaskList[static_cast<size_t>(mNextTask)] : eCS::EndOfList;
    mNextTask += 1;
}

int64_t CoreSample::RunStep(int64_t& completed)
{
    // Codes 0 and 18 hand the next code to the most derived Dispatch in the same call.
    int64_t result = 0;
    do {
        m_dispatchAgain = false;
        result = Dispatch(completed);
    } while (m_dispatchAgain);
    return result;
}

int64_t CoreSample::rampSamplesToTake(int64_t) const
{
    const double target = m_context.Gamma().GetTargetGamma();
    return target == -1 || target == 0 ? 15 : 7;
}

void CoreSample::showError(const QString& message, int64_t code, const char* method)
{
    if (m_context.dialogs)
        ui::DisplayError(*m_context.dialogs, m_context.currentDisplay(), message, code, QStringLiteral("CoreSample"),
                         QString::fromLatin1(method), false, 6);
}

int64_t CoreSample::Dispatch(int64_t& completed)
{
    const bool hasWindow = mDial != nullptr;
    completed = 0;
    int64_t result = 0;
    UpdateProgress();
    switch (mTask) {
    case eCS::Start:
        result = start();
        advance();
        dispatchAgain();
        break;
    case eCS::SetLinearLUT:
        result = m_context.Gamma().SetLinear();
        advance();
        break;
    case eCS::ShowWhite:
        SetMessageAndColor();
        result = MeasureRefresh();
        if (result == 0)
            advance();
        break;
    case eCS::StartRepeating:
        if (hasWindow)
            mDial->DisableButtons();
        advance();
        if (hasWindow)
            mDial->StartRepeating();
        break;
    case eCS::StopRepeating:
        advance();
        if (hasWindow)
            mDial->StopRepeating();
        dispatchAgain();
        break;
    case eCS::ReadWhite:
    case eCS::ReadGray:
    case eCS::ReadBlack:
    case eCS::ReadRed:
    case eCS::ReadGreen:
    case eCS::ReadBlue: result = readStep(false); break;
    case eCS::RampGray:
    case eCS::RampRed:
    case eCS::RampGreen:
    case eCS::RampBlue: result = readStep(true); break;
    case eCS::CycleCompleted:
        if (hasWindow)
            mDial->ProgressBarUpdate(100);
        completed = 1;
        if (hasWindow)
            mDial->CompletedCycle();
        break;
    case eCS::EnableButtons:
        if (hasWindow)
            mDial->EnableButtons();
        advance();
        break;
    case eCS::DisableButtons:
    case eCS::DisableButtonsAtStart:
        if (hasWindow)
            mDial->DisableButtons();
        advance();
        break;
    case eCS::RampSteps7:
        mSamplesToTake = 7;
        advance();
        break;
    case eCS::RampSteps15:
        mSamplesToTake = 15;
        advance();
        break;
    case eCS::DownloadCorrection:
        DownloadCorrection();
        advance();
        break;
    case eCS::DownloadCorrectionWP:
        DownloadCorrectionWP();
        advance();
        break;
    case eCS::NoOp61:
    case eCS::NoOp62:
    case eCS::NoOp63:
    case eCS::SkipBegin:
    case eCS::SkipEnd: advance(); break;
    case eCS::SetCorrected:
        SetCorrected();
        advance();
        break;
    case eCS::ReadAmbient: result = readAmbient(hasWindow); break;
    case eCS::IterateWP:
    case eCS::RefineWhitePoint: {
        if (mTask == eCS::RefineWhitePoint)
            SetMessage(texts::Vosk3_10_Strings::IDS_RefiningCalibration());
        int64_t done = 0;
        result = IterateWP(mTask == eCS::RefineWhitePoint, done);
        if (result == 0 && done == 1)
            advance();
        break;
    }
    case eCS::ResetIterations:
        mIterCount = 0;
        advance();
        break;
    case eCS::SetUncorrRGBBlaGraWhi:
        SetUncorrRGBBlaGraWhi();
        advance();
        break;
    case eCS::SanityCheck:
        result = SanityCheck(mBlackPoint, mWhitePoint);
        if (result == 0)
            advance();
        break;
    case eCS::DebugPause:
        SetMessage(QStringLiteral("\nPress Return to continue, silly wabbit..."));
        advance();
        break;
    case eCS::StoreUncorrectedWhite:
        m_context.Gamma().SetUncWhiteTrue(mWhitePoint);
        m_context.Gamma().SetUncorrectedWhite(mWhitePoint);
        advance();
        break;
    case eCS::SaveLUT: result = saveLUT(); break;
    case eCS::RestoreLUT: result = restoreLUT(); break;
    case eCS::SaveWhite:
        mSaveWhite = mWhitePoint;
        advance();
        break;
    case eCS::RestoreWhite:
        mWhitePoint = mSaveWhite;
        advance();
        break;
    case eCS::RampStepsByTargetGamma:
        mSamplesToTake = rampSamplesToTake(mSamplesToTake);
        advance();
        break;
    case eCS::TechCheck:
        result = TechCheck(mRedPhosphor, mGrnPhosphor, mBluPhosphor, mWhitePoint);
        if (result == 0)
            advance();
        break;
    default: break;  // held: a code of a subclass, 33 or 36
    }
    return result;
}

int64_t CoreSample::start()
{
    mDuration = 50;
    plugins::IGamma& gamma = m_context.Gamma();
    plugins::ISensor& sensor = m_context.Sensor();
    gamma.SetWhitePointScale(-1, -1, -1);
    if (sensor.GetSensorType() == 1)
        sensor.ResetCalibration(2);
    else
        sensor.ResetCalibration(static_cast<int32_t>(gamma.GetMonitorType()));
    QString version, serial;
    (void)sensor.GetDeviceInformation(version, serial);
    IDisplayRecord& record = m_context.Record();
    record.SetValue(QStringLiteral("SensorSN"), serial);
    record.SetValue(QStringLiteral("SensorVersion"), version);
    record.WriteRecord();
    return 0;
}

bool CoreSample::longSettle() const
{
    if (mArrayIndex == 0 || mArrayIndex == mSamplesToTake)
        return true;
    return m_context.Gamma().GetMonitorType() == store::gamma_codes::kGA_MonitorProjector;
}

int64_t CoreSample::readStep(bool ramp)
{
    SetMessageAndColor();
    const int64_t result = ReadPatch(1, 0, mReading, mCount, longSettle());
    if (result != 0)
        return result;  // held; the window ends the run
    StoreReading();
    if (!ramp) {
        advance();
    } else if (mArrayIndex > mSamplesToTake) {
        mArrayIndex = 0;
        advance();
    }
    return 0;
}

int64_t CoreSample::readAmbient(bool hasWindow)
{
    if (m_context.AppFlavor() == 0) {
        advance();
        return 0;
    }
    SetMessage(texts::Vosk3_10_WizardStrings::IDS_TGT_AmbientMeasurement());
    mPatchColor = 0xFFFFFF;
    if (hasWindow)
        mDial->SetColor(mPatchColor);
    const int64_t result = m_context.Sensor().ReadAmbientLight(mReading);
    if (result == 0)
        mAmbientLight = mReading;
    advance();
    return result;
}

namespace {

void lutMessage(const EngineContext& context, const char* operation, int64_t code)
{
    if (!context.dialogs)
        return;
    ui::MessageRequest message;
    message.message = QStringLiteral("CoreSample.Dispatch - %1 (%2)").arg(QLatin1String(operation)).arg(code);
    message.display = context.currentDisplay();
    context.dialogs->message(message);
}

}  // namespace

int64_t CoreSample::saveLUT()
{
    const display::DisplayId id = m_context.Gamma().GetMonitorHandle();
    int64_t result = -1;
    if (m_context.displays)
        result = store::DeviceSupport::GetLUT(*m_context.displays, id, LUTred, LUTgrn, LUTblu, mLUTEntryCount);
    if (result != 0)
        lutMessage(m_context, "GetLUT", result);
    advance();
    return result;
}

int64_t CoreSample::restoreLUT()
{
    const display::DisplayId id = m_context.Gamma().GetMonitorHandle();
    int64_t result = -1;
    if (m_context.displays)
        result = store::DeviceSupport::SetLUT(*m_context.displays, id, LUTred, LUTgrn, LUTblu, mLUTEntryCount, true);
    if (result != 0)
        lutMessage(m_context, "SetLUT", result);
    advance();
    return result;
}

}  // namespace zentyr::engine
