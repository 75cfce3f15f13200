// The luminance task's fields, its black-level and white-level views and the brightness steps.
#include "zentyrcal/engine/CoreLuminance.h"

#include "common/base/Utils.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/ui/Cursor.h"

#include <cmath>

namespace zentyr::engine {

using Field = store::RecordGamma::Field;

// The context parameter is moved into the base and also hides the accessor of that name, so the
// body reads it through this->context().
CoreLuminance::CoreLuminance(EngineContext context, LuminanceServices services)
    : CoreIterative(std::move(context)), m_services(std::move(services))
{
    // Lenient conversion: a stored text that is no number reads 0. Without a record table the
    // values stay unmeasured; the steps that write them report the missing record.
    if (const IDisplayRecord* record = this->context().record) {
        // A key the record lacks falls back to -1, the same value the fields start with.
        mMinLuminance = record->GetValue(QStringLiteral("WhiteLumMin"), QStringLiteral("-1")).toDouble();
        mMidLuminance = record->GetValue(QStringLiteral("WhiteLumMid"), QStringLiteral("-1")).toDouble();
        mMaxLuminance = record->GetValue(QStringLiteral("WhiteLumMax"), QStringLiteral("-1")).toDouble();
    }
}

QDateTime CoreLuminance::now() const { return m_services.now ? m_services.now() : QDateTime::currentDateTime(); }

// Callers must test for nullptr, which only means that no window is attached. A window that lacks
// the calibration interface raises an exception instead.
ILuminanceViewHost* CoreLuminance::viewHost() const
{
    if (!mDial)
        return nullptr;
    auto* host = dynamic_cast<ILuminanceViewHost*>(mDial);
    if (!host)
        throw IllegalCastError("the measurement window is not a calibration window");
    return host;
}

// Only the value 1 counts as having the control; any other field value reads as no.
bool CoreLuminance::hasControl(Field field) const { return context().Gamma().field(field) == 1; }

bool CoreLuminance::WhiteWithBrightness() const
{
    // A display whose controls were never told (the display set-up passed over, as the Shortcuts'
    // jump to the calibration does) is asked for the Brightness that the place-the-sensor box and
    // the settings' Brightness row named on the way here.
    const bool untold =
        !hasControl(Field::mHasBacklight) && !hasControl(Field::mHasBrightness) && !hasControl(Field::mHasContrast);
    // A display known to have only Brightness or Contrast gets false here, unless it is a
    // projector, and the white view then shows its other text and icon.
    return hasControl(Field::mHasBacklight) || untold ||
        context().Gamma().GetMonitorType() == store::gamma_codes::kGA_MonitorProjector;
}

void CoreLuminance::hideViewControls(ILuminanceViewHost& host)
{
    host.HideCheckButton();
    host.HideLuminanceBar();
    host.HideUpdateLuminance();
}

// A tick is a sixtieth of a second, so 60 ticks wait 1,000,000 µs. Zero or negative ticks return
// at once without processing events.
void CoreLuminance::waitTicks(double ticks, bool sleeping)
{
    system::Clock& clock = context().Clock();
    const auto begin = clock.now();
    const auto due = std::chrono::microseconds(static_cast<int64_t>(ticks * 1000000.0 / 60.0));
    while (clock.now() - begin < due) {
        const auto left = due - (clock.now() - begin);
        // Sleeping waits go in slices of at most 100 ms so that events are handled in between.
        // Otherwise the whole remainder is waited for in one call and events run after it.
        clock.wait(sleeping ? std::min<system::Clock::Duration>(left, std::chrono::milliseconds(100)) : left);
        if (context().app)
            context().app->ProcessEvents();
    }
}

void CoreLuminance::cursorShow()
{
    if (m_services.cursor)
        m_services.cursor->CursorShow(true);
}

void CoreLuminance::cursorHide()
{
    if (m_services.cursor)
        m_services.cursor->CursorHide(true);
}

// Goes up to the next step of 0.05: 0.23 gives floor(28 / 5) * 5 / 100 = 0.25. A reading already
// on a step moves one further, 0.20 to 0.25, so the target lies above what was measured.
double CoreLuminance::blackTargetFor(double reading) { return std::floor((reading * 100 + 5) / 5) * 5 / 100; }

// Goes down to a multiple of 5: 123.4 gives 120, and 120 stays 120. A reading from 0 up to 5 gives
// 0.
double CoreLuminance::whiteTargetFor(double reading) { return std::floor(reading / 5) * 5; }

void CoreLuminance::SetBlackLuminanceInit(bool showCheck, bool showUpdate)
{
    plugins::IGamma& gamma = context().Gamma();
    cursorShow();
    mLumMode = 1;
    // -1 stands for no target; one already set is kept. Mode, target, message and patch colour are
    // settled before the window is looked up, so they hold without a window too.
    if (gamma.GetTargetBlackLuminance() == -1)
        gamma.SetUserBlackLuminance(blackTargetFor(mBlackPoint.Y));
    SetMessage(texts::Vosk3_10_Strings::IDS_Text08());
    mPatchColor = 0x000000;
    ILuminanceViewHost* host = viewHost();
    if (!host)
        return;
    host->ShowLuminanceBar();
    host->SetCheckButtonWhite();
    mDial->SetColor(mPatchColor);
    host->SetIcon(1);
    // The check button leads to the white view, so it is offered only if the display has a control
    // that sets white. The white view tests Brightness in the same way, for the black level.
    if (showCheck && (hasControl(Field::mHasBacklight) || hasControl(Field::mHasContrast)))
        host->ShowCheckButton();
    // Index 1 shows the target and index 0 the measured level.
    host->SetLevelDisplay(gamma.GetTargetBlackLuminance(), 1);
    host->SetLevelDisplay(mBlackPoint.Y, 0);
    if (showUpdate)
        host->ShowUpdateLuminance();
}

void CoreLuminance::SetWhiteLuminanceInit(bool showCheck, bool showUpdate)
{
    plugins::IGamma& gamma = context().Gamma();
    cursorShow();
    mLumMode = 2;
    // As in the black view, only a missing target is filled in from the last white reading.
    if (gamma.GetTargetWhiteLuminance() == -1)
        gamma.SetUserWhiteLuminance(whiteTargetFor(mWhitePoint.Y));
    mPatchColor = 0xFFFFFF;
    ILuminanceViewHost* host = viewHost();
    if (!host)
        return;
    const bool brightness = WhiteWithBrightness();
    switch (context().AppFlavor()) {
    case 2:
        SetMessage(brightness ? texts::Vosk3_10_Strings::IDS_Text09() : texts::Vosk3_10_Strings::IDS_Text10());
        break;
    case 1:
        SetMessage(brightness ? texts::Vosk3_10_Strings::IDS_Text09_Medium()
                              : texts::Vosk3_10_Strings::IDS_Text10_Medium());
        break;
    default: break;  // the message stays as it is
    }
    // The icon follows the same choice as the text: 2 for Brightness, 3 for the other control.
    host->SetIcon(brightness ? 2 : 3);
    mDial->SetColor(mPatchColor);
    host->ShowLuminanceBar();
    host->SetCheckButtonBlack();
    if (showCheck && hasControl(Field::mHasBrightness))
        host->ShowCheckButton();
    host->SetLevelDisplay(gamma.GetTargetWhiteLuminance(), 1);
    host->SetLevelDisplay(mWhitePoint.Y, 0);
    if (showUpdate)
        host->ShowUpdateLuminance();
}

bool CoreLuminance::SetBlackWhiteLuminanceInit()
{
    // Tested before anything changes, so a refusal leaves mode, cursor and window as they were.
    // BlackWhiteLuminanceSet repeats the test and so closes only views that could be opened here.
    if (!hasControl(Field::mHasContrast) && !hasControl(Field::mHasBacklight))
        return false;
    if (mDial)
        mDial->EnableButtons();
    SetWhiteLuminanceInit(true, true);
    return true;
}

void CoreLuminance::BlackWhiteLuminanceSet()
{
    if (!hasControl(Field::mHasContrast) && !hasControl(Field::mHasBacklight))
        return;
    if (ILuminanceViewHost* host = viewHost()) {
        host->SetIcon(0);
        mDial->DisableButtons();
        hideViewControls(*host);
        mDial->ShowProgressBar();
    }
    // With mode 0 both BlackLum and WhiteLum answer false, so neither view counts as open.
    mLumMode = 0;
    cursorHide();
}

void CoreLuminance::CheckButtonHit()
{
    // Only mode 1 leads to the white view; any other mode, 0 included, opens the black one.
    if (mLumMode == 1)
        SetWhiteLuminanceInit(true, false);
    else
        SetBlackLuminanceInit(true, false);
    // The display settles for a second before the new view's first reading.
    waitTicks(60, true);
    // The window is looked up again because events were processed during the wait.
    if (ILuminanceViewHost* host = viewHost())
        host->UpdateLuminance();
}

void CoreLuminance::BrightnessSetMax()
{
    SetMessage(hasControl(Field::mHasBacklight) ? texts::Vosk3_10_Strings::IDS_SetWhiteLuminanceMaxB()
                                                : texts::Vosk3_10_Strings::IDS_SetWhiteLuminanceMaxC());
    if (mDial) {
        // Repeating stops before the buttons are enabled, so the step rests until the user acts.
        mDial->StopRepeating();
        mDial->EnableButtons();
    }
}

void CoreLuminance::BrightnessAdjustInit()
{
    if (mDial)
        mDial->EnableButtons();
    cursorShow();
    // No check button here: this step deals with white alone, so the user cannot switch to the
    // black view.
    SetWhiteLuminanceInit(false, true);
    const display::DisplayId id = context().Gamma().GetMonitorHandle();
    // These arrays are this class's own and hide CoreIterative's of the same names, so the
    // refinement curves stay untouched. Without a display service the result is -1, handled like a
    // failed read.
    const int64_t result = context().displays
        ? store::DeviceSupport::GetLoadedLUT(*context().displays, id, mRedLUT, mGrnLUT, mBluLUT, mLUTEntryCount)
        : -1;
    // A failed read does not stop the step; the view stays open and this flag records that the
    // saved table must not be used.
    mValidLUT = result == 0;
    if (!mValidLUT)
        base::Utils::DebugMsgBox(
            QStringLiteral("DebugBuild: CoreLuminance.BrightnessAdjustInit - GetLUT (%1)").arg(result));
}

// Closes the view that BrightnessAdjustInit opened. Unlike BlackWhiteLuminanceSet it tests no
// controls and leaves mLumMode as it is.
bool CoreLuminance::BrightnessAdjust()
{
    if (ILuminanceViewHost* host = viewHost()) {
        host->SetIcon(0);
        hideViewControls(*host);
        mDial->ShowProgressBar();
        mDial->DisableButtons();
    }
    cursorHide();
    return true;
}

}  // namespace zentyr::engine
