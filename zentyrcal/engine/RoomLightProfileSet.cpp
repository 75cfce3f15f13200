/*
 * Runs a three-level calibration as one flat list of step codes: InitTaskList lays the codes out,
 * and Dispatch carries out the one held in mTask. Dispatch handles the gray-balanced corrections,
 * level targets and profile saves itself and leaves the other codes to CoreGrayBalanced. The
 * levels share one display object, so the order in the lists matters: a level's target is set
 * before its luminance loop, and its profile is saved before the next target replaces it. Each
 * successful save also stamps the display record.
 */
#include "zentyrcal/engine/RoomLightProfileSet.h"

#include "common/base/Utils.h"
#include "common/net/ShareInfo.h"
#include "common/store/prefs/Preferences.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/ui/ErrorDisplay.h"
#include "zentyrcal/engine/UncorrectedText.h"
#include "zentyrcal/engine/WaitCursor.h"

namespace zentyr::engine {
namespace {

using namespace eCS;

// SanityCheck judges white and black, so it follows those two reads and can end the run before the
// slower readings; TechCheck needs the primaries and so follows red, green and blue.
// ResetIterations stands ahead of IterateWP, BrightnessAdjust and IterateWPWL because they would
// otherwise start from the count the previous loop left. The high target is set before the
// brightness adjustment, and this part already closes the high level's luminance loop, so a
// continuation starts with the ramps.
constexpr StepCode kBaseList[] = {Start,
                                  StartRepeating,
                                  DisableButtonsAtStart,
                                  RampSteps15,
                                  SetLinearLUT,
                                  ShowWhite,
                                  ReadWhite,
                                  ReadBlack,
                                  SanityCheck,
                                  ReadGray,
                                  ReadRed,
                                  ReadGreen,
                                  ReadBlue,
                                  TechCheck,
                                  DownloadCorrectionWP,
                                  ReadWhite,
                                  ResetIterations,
                                  IterateWP,
                                  ResetIterations,
                                  TargetLuminanceHigh,
                                  BrightnessAdjustInit,
                                  BrightnessAdjust,
                                  ResetIterations,
                                  IterateWPWL,
                                  DownloadCorrectionWPWL,
                                  EndOfList};

// The high level's remainder, then the medium and low levels: luminance loop, gray ramp,
// correction and save each. The fast one measures no channel ramps.
constexpr StepCode kFullContinuation[] = {SetLinearLUT,
                                          RampRed,
                                          RampGreen,
                                          RampBlue,
                                          RampGray,
                                          DownloadCorrectionGB,
                                          RampStepsByTargetGamma,
                                          ReadBlack,
                                          RampGray,
                                          SetCorrected,
                                          SaveLUT,
                                          SetLinearLUT,
                                          ReadWhite,
                                          StoreUncorrectedWhite,
                                          RestoreLUT,
                                          ReadWhite,
                                          SaveProfileHigh,
                                          TargetLuminanceMedium,
                                          ResetIterations,
                                          IterateWPWL,
                                          DownloadCorrectionWPWL,
                                          RampSteps15,
                                          RampGray,
                                          DownloadCorrectionGB,
                                          SaveProfileMedium,
                                          TargetLuminanceLow,
                                          ResetIterations,
                                          IterateWPWL,
                                          DownloadCorrectionWPWL,
                                          RampSteps15,
                                          RampGray,
                                          DownloadCorrectionGB,
                                          SaveProfileLow,
                                          StopRepeating,
                                          CycleCompleted,
                                          EndOfList};
// Differs from the full list in two ways: the red, green and blue ramps are left out, and each
// correction is the Fast code, which works from the gray ramp. SaveLUT and RestoreLUT bracket the
// uncorrected white reading: it needs a linear LUT, and without the restore the high profile would
// be saved with that linear LUT loaded. RampStepsByTargetGamma may have switched to 8 patches, so
// the medium and low levels each ask for 16 again before their gray ramp.
constexpr StepCode kFastContinuation[] = {SetLinearLUT,
                                          RampGray,
                                          DownloadCorrectionGBFast,
                                          RampStepsByTargetGamma,
                                          ReadBlack,
                                          RampGray,
                                          SetCorrected,
                                          SaveLUT,
                                          SetLinearLUT,
                                          ReadWhite,
                                          StoreUncorrectedWhite,
                                          RestoreLUT,
                                          ReadWhite,
                                          SaveProfileHigh,
                                          TargetLuminanceMedium,
                                          ResetIterations,
                                          IterateWPWL,
                                          DownloadCorrectionWPWL,
                                          RampSteps15,
                                          RampGray,
                                          DownloadCorrectionGBFast,
                                          SaveProfileMedium,
                                          TargetLuminanceLow,
                                          ResetIterations,
                                          IterateWPWL,
                                          DownloadCorrectionWPWL,
                                          RampSteps15,
                                          RampGray,
                                          DownloadCorrectionGBFast,
                                          SaveProfileLow,
                                          StopRepeating,
                                          CycleCompleted,
                                          EndOfList};

// The library's profile name holds 255 bytes of UTF-8, extension included.
constexpr qsizetype kNameBytes = 255;
// Counted when the name is cut to length, but not part of the returned name.
const QString kExtension = QStringLiteral(".icc");
// In Qt's format MM is the month and mm the minutes; HH gives 24-hour time, so five past two in
// the afternoon reads 14:05:00.
const QString kDateTime = QStringLiteral("yyyy-MM-dd HH:mm:ss");

}  // namespace

QString roomLightProfileName(const QString& userName, const QString& suffix)
{
    // Works on a copy, since the steps below edit the name in place.
    QString name = userName;
    base::Utils::ValidateFileName(name);
    name.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    // The limit is in bytes, not characters: "_high" and ".icc" take 9, which leaves 246 for the
    // name. A name of 100 characters at 3 bytes each is 300 bytes and loses characters until 82
    // remain. If nothing remains, or the user name was empty, the result is the suffix alone.
    const qsizetype room = kNameBytes - (suffix + kExtension).toUtf8().size();
    // Whole characters only: a surrogate pair is kept or dropped together.
    while (!name.isEmpty() && name.toUtf8().size() > room)
        name.chop(name.size() >= 2 && name.back().isLowSurrogate() ? 2 : 1);
    return name + suffix;
}

// Only a view of the luminance table and a plain pointer to the report object are kept, so both
// must outlive this object.
CalibrateGBL_ARLS::CalibrateGBL_ARLS(EngineContext context, LuminanceServices services, RoomLightServices roomLight)
    : CoreGrayBalanced(std::move(context), std::move(services)), m_roomLight(std::move(roomLight))
{
}

void CalibrateGBL_ARLS::InitTaskList(int64_t)
{
    // The returned position is where the continuation goes; starting the second part at 0 would
    // put it over the base list.
    const int end = AppendListPart(0, kBaseList, true);
    AppendListPart(
        end, FullCalGB() ? std::span<const StepCode>(kFullContinuation) : std::span<const StepCode>(kFastContinuation),
        true);
}

int64_t CalibrateGBL_ARLS::Dispatch(int64_t& completed)
{
    // None of the codes handled here completes the run; CycleCompleted goes to the base class,
    // which sets this value itself.
    completed = 0;
    int64_t result = 0;
    switch (mTask) {
    // The first argument is what separates the full correction from the fast one; a nonzero result
    // is the failure code.
    case eCS::DownloadCorrectionGB: result = handOverGB(true, true); break;
    case eCS::DownloadCorrectionGBFast: result = handOverGB(false, true); break;
    // The table runs from low to high room light, so the high level, though measured first, reads
    // entry 2.
    case eCS::TargetLuminanceHigh: setLevelTarget(2); break;
    case eCS::TargetLuminanceMedium: setLevelTarget(1); break;
    case eCS::TargetLuminanceLow: setLevelTarget(0); break;
    case eCS::SaveProfileHigh: SaveProfile(QStringLiteral("_high")); break;
    case eCS::SaveProfileMedium: SaveProfile(QStringLiteral("_med")); break;
    case eCS::SaveProfileLow: SaveProfile(QStringLiteral("_low")); break;
    default: return CoreGrayBalanced::Dispatch(completed);
    }
    // Returning before advance leaves mTask on the failed code.
    if (result != 0)
        return result;  // a failed correction ends the run: no profile is saved from it
    advance();
    return 0;
}

void CalibrateGBL_ARLS::setLevelTarget(size_t index)
{
    const std::span<const int64_t> table = m_roomLight.recommendedWhiteLuminance;
    // Also catches an empty table. With only two entries the high level fails at once, since index
    // 2 is not below size 2, and the display's earlier target stays in place.
    if (index >= table.size())
        throw NilObjectError("there is no table of recommended white luminances");
    context().Gamma().SetTargetFileWhiteLuminance(static_cast<double>(table[index]));
}

void CalibrateGBL_ARLS::SaveProfile(const QString& suffix)
{
    // Taken once before the save, so the date fields written below carry the same text even if the
    // save is slow.
    const QString date = now().toString(kDateTime);
    IDisplayRecord& record = context().Record();
    const QString name = roomLightProfileName(record.GetValue(QStringLiteral("DisplayNameUser"), QString()), suffix);
    plugins::IGamma& gamma = context().Gamma();
    int32_t saved = 0;
    {
        // The inner block bounds the wait cursor: it covers the save and the report, and is gone
        // before the record is written.
        WaitCursor waiting;
        const auto save = [&] { return gamma.SaveProfileToDisk(name, qv02Text(gamma), 1, true); };
        // Without dialogs the save runs bare and a failure is known only by its code. Either way
        // the code lands in saved.
        saved = context().dialogs
            ? ui::callTellingFailureOnce(*context().dialogs, context().takingLibraryReports, save,
                                         {texts::Vosk3_10_Strings::IDS_ErrProfileCreation(),
                                          QStringLiteral("CalibrateGBL_ARLS"), QStringLiteral("SaveProfile"),
                                          context().currentDisplay()})
            : save();
        // Runs before the result is checked, so a report is shared after a failed save too.
        shareReport();
    }
    // A failed save leaves the calibration dates as they were, so the record does not claim a
    // calibration whose profile was not written.
    if (saved != 0)
        return;
    record.SetValue(QStringLiteral("LastCalibrated"), date);
    record.SetValue(QStringLiteral("LastCheckCAL"), date);
    // The callback is optional, so it is tested for being set before it is called; unset counts as
    // not a full calibration.
    if (services().fullCalibration && services().fullCalibration()) {
        if (m_roomLight.clearFullCalibration)
            m_roomLight.clearFullCalibration();
        record.SetValue(QStringLiteral("LastFullCAL"), date);
    }
    // Called after the dates are set and before the record is written.
    if (m_roomLight.updateRecord)
        m_roomLight.updateRecord();
    record.WriteRecord();
}

void CalibrateGBL_ARLS::shareReport()
{
    store::Preferences* preferences = context().preferences;
    // Nothing leaves the machine unless the user's shareInformation preference is on; missing
    // preferences count as off.
    if (!preferences || !m_roomLight.reports || !preferences->GetValueBoolean(QStringLiteral("shareInformation")))
        return;
    // The file is written first, so FindXML looks for its report with the new one already on disk.
    m_roomLight.reports->WriteFile(QString::fromLatin1(net::kReportName));
    m_roomLight.reports->SendXML(m_roomLight.reports->FindXML(), false);
}

}  // namespace zentyr::engine
