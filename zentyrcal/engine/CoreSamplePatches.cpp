// The task's patches and messages, its readings and their checks.
#include "common/colour/ColorSpaces.h"
#include "common/colour/GamutCoverage.h"
#include "common/store/prefs/Preferences.h"
#include "common/texts/DialogStrings.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/texts/Vosk3_10_StringsCHANGED.h"
#include "common/texts/ZentyrStrings.h"
#include "common/ui/DialogService.h"
#include "common/ui/ErrorDisplay.h"
#include "common/ui/OKCancelDialog.h"
#include "common/ui/PatchOnScreen.h"
#include "common/ui/ScaleFactors.h"
#include "platform/colordevice/RampForReading.h"
#include "zentyrcal/engine/CoreSample.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <thread>

namespace zentyr::engine {
namespace {

// The components are not masked, so they must lie in 0 to 255; a larger one would spill into its
// neighbour. rgb(128, 0, 0) gives 0x800000.
constexpr uint32_t rgb(int64_t red, int64_t green, int64_t blue)
{
    return static_cast<uint32_t>((red << 16) | (green << 8) | blue);
}

bool finite(const colour::XYZColor& c) { return std::isfinite(c.X) && std::isfinite(c.Y) && std::isfinite(c.Z); }

// Fixed notation with a decimal point whatever the user's locale, which keeps the comma free as
// separator in the log and the messages.
QString number(double value, int decimals) { return QString::number(value, 'f', decimals); }

}  // namespace

// Spreads the ramp so that its upper end lies at full drive and the first step sits above 0. With
// 15 samples, a is trunc(255 - 240) = 15 and the spacing is 16: index 0 gives 15, index 1 gives
// 31, index 7 gives 127 and index 15 gives 255.
int64_t CoreSample::rampLevel(int64_t samplesToTake, int64_t index)
{
    const double s = static_cast<double>(samplesToTake), i = static_cast<double>(index);
    const double a = std::trunc(255.0 - (256.0 * s) / (s + 1.0));
    return static_cast<int64_t>(std::trunc(256.0 * i / (s + 1.0) + a));
}

// Prepares the patch for the current task and index. It has to run before the reading, because
// ReadPatch uses mDuration and StoreReading files mPatchColor.
void CoreSample::SetMessageAndColor()
{
    const bool hasWindow = mDial != nullptr;
    SetMessage(QString());
    const int64_t level = rampLevel(mSamplesToTake, mArrayIndex);
    // The first step has no predecessor to judge by; previousStep would look up index -1 and
    // throw. It keeps the duration that was set before.
    const bool later = mArrayIndex > 0;
    switch (mTask) {
    case eCS::ShowWhite:
    case eCS::ReadWhite: mPatchColor = 0xFFFFFF, mDuration = 50; break;
    case eCS::ReadGray: mPatchColor = 0x7F7F7F, mDuration = 50; break;
    case eCS::ReadBlack: mPatchColor = 0x000000, mDuration = 50; break;
    case eCS::ReadRed: mPatchColor = 0xFF0000, mDuration = 50; break;
    case eCS::ReadGreen: mPatchColor = 0x00FF00, mDuration = 50; break;
    case eCS::ReadBlue: mPatchColor = 0x0000FF, mDuration = 50; break;
    case eCS::RampGray:
        mPatchColor = rgb(level, level, level);
        if (later)
            SetDurationGra();
        break;
    case eCS::RampRed:
        mPatchColor = rgb(level, 0, 0);
        if (later)
            SetDurationRed();
        break;
    case eCS::RampGreen:
        mPatchColor = rgb(0, level, 0);
        if (later)
            SetDurationGrn();
        break;
    case eCS::RampBlue:
        mPatchColor = rgb(0, 0, level);
        if (later)
            SetDurationBlu();
        break;
    default: break;
    }
    // The colour is worked out even without a window, as StoreReading still records it.
    if (hasWindow)
        mDial->SetColor(mPatchColor);
}

void CoreSample::SetMessage(const QString& text)
{
    if (mDial)
        mDial->SetMessage(text);
}

void CoreSample::SetMessage(int64_t number)
{
    if (mDial)
        mDial->SetMessage(number);
}

// Ticks are sixtieths of a second: 15 are 250 ms and 60 are one second. A sleeping wait is cut
// into slices of at most 100 ms so that events run in between; otherwise the clock gets the whole
// remainder at once. Time spent in runEvents counts towards the wait.
void CoreSample::settle(double ticks, bool sleeping)
{
    // Waiting on the clock runs the caller's events, so the window's ticks arrive meanwhile.
    system::Clock& clock = m_context.Clock();
    const auto begin = clock.now();
    const auto due = std::chrono::microseconds(static_cast<int64_t>(ticks * 1000000.0 / 60.0));
    while (clock.now() - begin < due) {
        const auto left = due - (clock.now() - begin);
        clock.wait(sleeping ? std::min<system::Clock::Duration>(left, std::chrono::milliseconds(100)) : left);
        runEvents();
    }
}

void CoreSample::runEvents()
{
    if (m_context.app)
        m_context.app->ProcessEvents();
}

int64_t CoreSample::awaitPatchOnScreen()
{
    if (!mDial)
        return 0;
    const std::chrono::milliseconds limit = mDial->PatchShownLimit();
    const ui::PatchWaitEnd end =
        ui::awaitPatch([this] { return mDial->PatchOnScreen(); }, {}, [this] { runEvents(); }, limit);
    return end == ui::PatchWaitEnd::Shown ? 0 : patchNotShown(limit);
}

// Needs a window: both callers return earlier when mDial is null. The limit appears in the text in
// whole seconds, rounded down, so 2500 ms reads as 2.
int64_t CoreSample::patchNotShown(std::chrono::milliseconds limit)
{
    // Stopped before the error is shown, or a tick could start the next step while the box is
    // open.
    mDial->StopRepeating();
    QString text = texts::ZentyrStrings::IDS_PatchNotShown();
    text.replace(QStringLiteral("#1"), QString::number(std::chrono::duration_cast<std::chrono::seconds>(limit).count()));
    showError(text.replace(QStringLiteral("#2"), stoppedRun()), kPatchNotShown, "ReadPatch");
    return kPatchNotShown;
}

// An empty description means the monitors are unchanged, and a run without a monitor watch passes
// as well. Otherwise the run is stopped, the user told, and the code returned for the step to pass
// on.
int64_t CoreSample::monitorsAsTheRunBegan()
{
    const QString change = m_monitors ? m_monitors->change() : QString();
    if (change.isEmpty())
        return 0;
    if (mDial)
        mDial->StopRepeating();
    QString text = texts::ZentyrStrings::IDS_MonitorsChangedWhileMeasuring();
    text.replace(QStringLiteral("#1"), change);
    showError(text.replace(QStringLiteral("#2"), stoppedRun()), kMonitorsChanged, "ReadPatch");
    return kMonitorsChanged;
}

int64_t CoreSample::displayHoldsTheWindow()
{
    if (!m_context.displays)
        return 0;
    const auto display = m_context.displays->display(m_context.currentDisplay());
    // A display that cannot be looked up counts as large enough; the run stops just for one known
    // to be too small.
    const std::optional<QSize> small = display ? ui::tooSmallForMeasuring(display.value().bounds) : std::nullopt;
    if (!small)
        return 0;
    if (mDial)
        mDial->StopRepeating();
    QString text = texts::ZentyrStrings::IDS_ScreenTooSmallForMeasuring();
    text.replace(QStringLiteral("#1"), ui::sizeText(*small));
    text.replace(QStringLiteral("#3"), ui::sizeText(ui::kLeastMeasuringScreen));
    showError(text.replace(QStringLiteral("#2"), stoppedRun()), kScreenTooSmall, "ReadPatch");
    return kScreenTooSmall;
}

QString CoreSample::stoppedRun() const { return texts::ZentyrStrings::IDS_StoppedCalibration(); }

// Returns kPatchNotShown or the code of the last read. The read may be called several times, so it
// must reset its own results at the start, as the one in ReadPatch does.
int64_t CoreSample::readOnScreen(const std::function<int64_t()>& read)
{
    // The sensor reads what the screen shows: never the desktop a late window manager still shows.
    if (const int64_t shown = awaitPatchOnScreen(); shown != 0)
        return shown;
    int64_t code = 0;
    const auto take = [&] { return (code = read()) == 0; };
    // Without a window there is nothing to watch, so a single reading is taken as it comes.
    if (!mDial) {
        take();
        return code;
    }
    // Nor what stood over the patch for a moment of the reading: it is read again.
    const std::chrono::milliseconds limit = mDial->PatchShownLimit();
    const ui::PatchReadEnd end = ui::takeWhileShown({.take = take,
                                                     .seenThroughout = [this] { return mDial->PatchSeenThroughout(); },
                                                     .shown = [this] { return mDial->PatchOnScreen(); },
                                                     .stopped = {},
                                                     .runEvents = [this] { runEvents(); }},
                                                    limit);
    return end == ui::PatchReadEnd::NotShown ? patchNotShown(limit) : code;
}

// Takes one reading of the kinds asked for by a non-zero readXYZ or readLuminance. The checks
// before it cost no sensor time and return early. Whatever fails, its value goes back as zero, so
// a caller cannot store a stale one, and the user has been told by the time the code returns,
// given that dialogs are available.
int64_t CoreSample::ReadPatch(int64_t readXYZ, int64_t readLuminance, XYZ& xyz, double& luminance, bool longSettle)
{
    xyz = {};
    luminance = 0;
    if (mDial)
        mDial->ShowHideMouse();
    // Never a patch the desktop moved onto another monitor, nor one on a display too small for
    // the window; the wait for the patch itself is the reading's own (readOnScreen).
    if (const int64_t small = displayHoldsTheWindow(); small != 0)
        return small;
    if (const int64_t moved = monitorsAsTheRunBegan(); moved != 0)
        return moved;
    int64_t xyzResult = 0, luminanceResult = 0;
    const int64_t held = readOnScreen([&] {
        return colordevice::readThroughOwnRamp(m_context.displays, m_context.currentDisplay(), [&] {
            // This body runs again when the patch was covered during a reading, so values and
            // codes of the discarded attempt are wiped first.
            xyz = {};
            luminance = 0;
            xyzResult = luminanceResult = 0;
            // A quarter of a second for the patch to settle; longSettle adds a full second, 1.25
            // in all.
            settle(15, false);
            if (longSettle)
                settle(60, true);
            if (readXYZ != 0)
                xyzResult = m_context.Sensor().ReadXYZ(static_cast<int32_t>(mDuration), xyz, 0, 0);
            // Taken even if the XYZ reading failed; the line below then lets the XYZ code win.
            if (readLuminance != 0)
                luminanceResult = m_context.Sensor().ReadLuminance(luminance);
            return xyzResult != 0 ? xyzResult : luminanceResult;
        });
    });
    // The error box has already been shown by patchNotShown, so just the values are cleared here.
    if (held == kPatchNotShown) {
        xyz = {};
        luminance = 0;
        return held;
    }
    // Another ramp was in force during the reading, so its values do not describe the patch and
    // are dropped even if the sensor reported success.
    if (held == colordevice::kRampTakenOver) {
        xyz = {};
        luminance = 0;
        if (mDial)
            mDial->StopRepeating();
        showError(texts::ZentyrStrings::IDS_RampChangedWhileMeasuring().replace(QStringLiteral("#2"), stoppedRun()),
                  colordevice::kRampTakenOver, "ReadPatch");
        return colordevice::kRampTakenOver;
    }
    // Monitors changed while the sensor read: the reading may be of what stood beside the patch.
    if (xyzResult == 0 && luminanceResult == 0)
        if (const int64_t moved = monitorsAsTheRunBegan(); moved != 0) {
            xyz = {};
            luminance = 0;
            return moved;
        }
    if (xyzResult != 0) {
        xyz = {};
        if (mDial)
            mDial->StopRepeating();
        showError(texts::Vosk3_10_Strings::IDS_Text22(), xyzResult, "ReadPatch");
    }
    if (luminanceResult != 0) {
        luminance = 0;
        if (mDial)
            mDial->StopRepeating();
        if (m_context.dialogs)
            ui::DisplayStrError(*m_context.dialogs, m_context.currentDisplay(), texts::Vosk3_10_Strings::IDS_Text22(),
                                luminanceResult, QStringLiteral("CoreSample"), QStringLiteral("ReadPatch"), false);
    }
    return readLuminance != 0 ? luminanceResult : xyzResult;
}

namespace {

// The duration of a ramp step from the previous step's luminance, strictly above each threshold.
void durationFrom(const colour::XYZColor& previous, double longer, double shorter, int64_t& duration)
{
    // With the grey pair 100 and 50, a previous Y of 120 gives 20 and one of 60 gives 30. At
    // exactly 50 or below, mDuration stays as it was, so brighter steps are read with a smaller
    // value.
    if (previous.Y > longer)
        duration = 20;
    else if (previous.Y > shorter)
        duration = 30;
}

const colour::XYZColor& previousStep(const std::array<colour::XYZColor, kRampSize>& samples, int64_t index)
{
    // The index must be at least 1. Zero would wrap round to a huge size_t, and at() throws for it
    // instead of reading outside the array.
    return samples.at(static_cast<size_t>(index - 1));
}

}  // namespace

// Each channel has its own pair of thresholds, since the same Y means a different drive level in
// each: 20 is past the lower red limit of 13 but short of the grey one of 50.
void CoreSample::SetDurationGra() { durationFrom(previousStep(mGraSamples, mArrayIndex), 100, 50, mDuration); }
void CoreSample::SetDurationRed() { durationFrom(previousStep(mRedSamples, mArrayIndex), 26, 13, mDuration); }
void CoreSample::SetDurationGrn() { durationFrom(previousStep(mGrnSamples, mArrayIndex), 60, 30, mDuration); }
void CoreSample::SetDurationBlu() { durationFrom(previousStep(mBluSamples, mArrayIndex), 14, 7, mDuration); }

// Files mReading under the current task. In a ramp it is also what moves mArrayIndex on, so it
// must be called once per reading, after SetMessageAndColor has used the same index.
void CoreSample::StoreReading()
{
    const size_t i = static_cast<size_t>(mArrayIndex);
    // The index runs from 0 to mSamplesToTake inclusive, which makes mSamplesToTake + 1 readings.
    // The arrays need room for that many, or at() throws.
    const bool last = mArrayIndex == mSamplesToTake;
    auto file = [&](std::array<uint32_t, kRampSize>& patches, std::array<XYZ, kRampSize>& samples, XYZ* top) {
        patches.at(i) = mPatchColor;
        samples.at(i) = mReading;
        // The top step of a ramp doubles as the white point or the primary, so no separate reading
        // is needed for it.
        if (last && top)
            *top = mReading;
        mArrayIndex += 1;
    };
    switch (mTask) {
    case eCS::ReadWhite: mWhitePoint = mReading; break;
    case eCS::ReadGray: mGrayPoint = mReading; break;
    case eCS::ReadBlack: mBlackPoint = mReading; break;
    case eCS::ReadRed: mRedPhosphor = mReading; break;
    case eCS::ReadGreen: mGrnPhosphor = mReading; break;
    case eCS::ReadBlue: mBluPhosphor = mReading; break;
    case eCS::RampGray:
        // Tested before file, which advances the index. With 15 samples the middle is index 7,
        // whose level of 127 is the same grey that ReadGray shows.
        if (mArrayIndex == mSamplesToTake / 2)
            mGrayPoint = mReading;
        file(mGraPatches, mGraSamples, &mWhitePoint);
        break;
    case eCS::RampRed: file(mRedPatches, mRedSamples, &mRedPhosphor); break;
    case eCS::RampGreen: file(mGrnPatches, mGrnSamples, &mGrnPhosphor); break;
    case eCS::RampBlue: file(mBluPatches, mBluSamples, &mBluPhosphor); break;
    default: break;
    }
}

// Maps the recorded gamut and backlight to the sensor's calibration mode. Gamut 0 accepts any
// backlight from 0 up, so 0 and 4 give the standard mode; gamut 2 with backlight 3 gives the RGB
// LED one. A pair outside the table yields -1, which callers take as unknown.
int64_t CoreSample::calibrationCodeFor(int64_t gamut, int64_t backlight)
{
    using S = plugins::ISensor;
    if (gamut == 0 && backlight >= 0)
        return S::kZB_STANDARD;
    if (gamut == 1 || gamut == 2) {
        switch (backlight) {
        case 0: return S::kZB_STANDARD;
        case 1: return gamut == 1 ? S::kZB_NG_CCFL : S::kZB_WG_CCFL;
        case 2: return gamut == 1 ? S::kZB_NG_WLED : S::kZB_STANDARD;
        case 3: return gamut == 1 ? S::kZB_STANDARD : S::kZB_WG_RGBLED;
        default: return -1;
        }
    }
    return -1;
}

namespace {

// Text that is not a whole number gives -1, the same value callers use as fallback: " 2 " is
// trimmed and gives 2, while "2a" gives -1.
int64_t recordNumber(const IDisplayRecord& record, const char* key, const char* fallback)
{
    bool ok = false;
    const int64_t value =
        record.GetValue(QString::fromLatin1(key), QString::fromLatin1(fallback)).trimmed().toLongLong(&ok);
    return ok ? value : -1;
}

}  // namespace

// Tries three sources in turn: the recorded gamut and backlight, then the mode stored in the
// record, then the standard mode. The result is written back, so the record names the mode the
// sensor was reset to. The sensor comes first: if it throws, the record keeps its old value.
void CoreSample::ResetCalibrationZB(const EngineContext& context)
{
    IDisplayRecord& record = context.Record();
    int64_t code = calibrationCodeFor(recordNumber(record, "Gamut", "-1"), recordNumber(record, "Backlight", "-1"));
    if (code == -1)
        code = record.SensorMode();
    if (code == -1)
        code = plugins::ISensor::kZB_STANDARD;
    context.Sensor().ResetCalibration(static_cast<int32_t>(code));
    record.SetValue(QStringLiteral("SensorMode"), QString::number(code));
}

// For this sensor SensorMode holds the backlight number itself, not a code from
// calibrationCodeFor. An unrecorded backlight is taken from the application's current choice.
void CoreSample::ResetCalibrationZD(const EngineContext& context)
{
    IDisplayRecord& record = context.Record();
    int64_t backlight = recordNumber(record, "Backlight", "-1");
    if (backlight == -1 && context.app)
        backlight = context.app->IndexBacklightPopupToFirmware(context.app->fIndexWideLED());
    if (context.app)
        context.app->setDisplayType(backlight);
    record.SetValue(QStringLiteral("SensorMode"), QString::number(backlight));
}

// Returns 0 when black and white are plausible together, else closes the window, shows why and
// returns kSanityFailed.
int64_t CoreSample::SanityCheck(const XYZ& black, const XYZ& white)
{
    QString message;
    if (!finite(black) || !finite(white)) {
        // A broken reading passes neither test below: it would slip through both comparisons.
        message = texts::Vosk3_10_Strings::IDS_UnexpectedValue();
    } else if (white.Y <= 10) {
        message = texts::Vosk3_10_StringsCHANGED::IDS_MeasurementInvalid();
    } else if ((white.Y - black.Y) / (white.Y + black.Y) <= 0.2) {
        message = texts::Vosk3_10_Strings::IDS_UnexpectedValue() + QStringLiteral(" (") + number(black.Y, 1) +
            QStringLiteral(", ") + number(white.Y, 1) + QStringLiteral(")");
    } else {
        return 0;
    }
    // Closed before the message so that the full-size patch does not stand in its way. The task
    // survives this, as the window holds it until the running step returns.
    if (mDial)
        mDial->Close();
    showError(message, kSanityFailed, "SanityCheck");
    return kSanityFailed;
}

// Judges the chromaticity alone, so brightness plays no part. Grey, black and the ramp steps have
// no window and pass with 0.
int64_t CoreSample::CheckColorSanity(StepCode code, const XYZ& reading)
{
    const double sum = reading.X + reading.Y + reading.Z;
    const double x = sum != 0 ? reading.X / sum : 0, y = sum != 0 ? reading.Y / sum : 0;
    bool passes = true;
    switch (code) {
    case eCS::ReadWhite:
        // A box cut by two slanting lines. A reading of 95, 100, 109 has x = 0.3125 and y = 0.329;
        // the lines allow y between about 0.191 and 0.420 there, so it passes. A NaN makes the
        // comparisons false and therefore fails.
        passes = x > 0.17 && x < 0.51 && y > 0.19 && y < 0.48 && y < 0.92 * x + 0.132 && y > 1.267 * x - 0.2047;
        break;
    case eCS::ReadRed: passes = x > 0.5 && y > 0.2 && y < x; break;
    case eCS::ReadGreen: passes = x > 0.1 && x < 0.4 && y > 0.45 && y > x; break;
    case eCS::ReadBlue: passes = x < 0.2 && y < 0.2; break;
    default: return 0;
    }
    // No chromaticity at all fails every window.
    if (passes && sum != 0)
        return 0;
    if (mDial)
        mDial->Close();
    showError(texts::Vosk3_10_Strings::IDS_UnexpectedValue() + QStringLiteral(" (") + number(x, 3) +
                  QStringLiteral(", ") + number(y, 3) + QStringLiteral(")"),
              kColorOutOfRange, "CheckColorSanity");
    return kColorOutOfRange;
}

// Asks the user when the measured primaries contradict the recorded gamut. Gamut 0, also the
// fallback for a missing entry, skips the test.
int64_t CoreSample::TechCheck(const XYZ& red, const XYZ& green, const XYZ& blue, const XYZ&)
{
    const int64_t gamut = recordNumber(m_context.Record(), "Gamut", "0");
    if (gamut == 0)
        return 0;
    if (!finite(red) || !finite(green) || !finite(blue))
        return 0;  // no coverage to compare; the sanity check speaks for broken readings
    const int64_t coverage = colour::PercentOfColorspace(3, red, green, blue);
    QString text;
    // The two tests meet without a gap: a display recorded as 1 is questioned from 76 percent up,
    // one recorded as 2 from 75 percent down.
    if (gamut == 1 && coverage > 75)
        text = texts::Vosk3_10_Strings::IDS_PossiblyWideGamut();
    else if (gamut == 2 && coverage < 76)
        text = texts::Vosk3_10_Strings::IDS_PossiblyNormalGamut();
    else
        return 0;
    text.replace(QStringLiteral("#1"), QString::number(coverage));
    // The question cannot be put without these two, and an unanswered question counts as a no.
    if (!m_context.dialogs || !m_context.preferences)
        return kTechDeclined;
    ui::ConfirmRequest request;
    request.message = text;
    request.showCancel = true;
    // Cancel reads No and OK reads Yes, so accepting means carrying on despite the mismatch.
    request.cancelCaption = texts::DialogStrings::IDS_NO();
    request.okCaption = texts::DialogStrings::IDS_YES();
    request.useDontShowAgain = true;
    request.suppressionKey = QStringLiteral("dontShowAgain_CoreSampleTechCheck");
    request.defaultButton = 1;
    request.display = 0;
    request.placement = 1;
    const int64_t answer = ui::OKCancelDialog::DoModal(*m_context.dialogs, *m_context.preferences, request);
    // Whatever is not an explicit OK declines.
    return answer == ui::ConfirmAnswer::kOk ? 0 : kTechDeclined;
}

// Appends x, y and Y as one line, for example "0.313, 0.329, 100.0". A failure is reported but
// returns no code, so logging does not stop a run.
void CoreSample::LogReading(const XYZ& reading)
{
    // The application's folder is not writable: the log goes to the data folder.
    const colour::xyYColor c = colour::XYZ2xyY(reading);
    const QString line = number(c.x, 3) + QStringLiteral(", ") + number(c.y, 3) + QStringLiteral(", ") +
        number(c.Y, 1) + QLatin1Char('\n');
    QFile file(QDir(m_context.dataFolder).filePath(QStringLiteral("ZentyrReadingsLog.csv")));
    // The empty folder is tested before opening, because QDir would take it as the current
    // directory and the file would be created there. Append keeps the earlier lines and creates
    // the file when it does not exist yet.
    if (m_context.dataFolder.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        if (m_context.dialogs) {
            ui::MessageRequest message;
            message.message = QStringLiteral("CoreSample.LogReading: Unable to create/open log file");
            m_context.dialogs->message(message);
        }
        return;
    }
    file.write(line.toUtf8());
}

}  // namespace zentyr::engine
