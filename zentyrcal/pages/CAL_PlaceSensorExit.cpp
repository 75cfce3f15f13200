// Leaving the place-the-sensor page: the runs of the current track, the record stamps, the
// one-click save and the brightness-target check.
#include "zentyrcal/wizard/MainWindowAccess.h"
#include "zentyrcal/pages/CAL_PlaceSensor.h"
#include "zentyrcal/pages/DesktopNotToldNotice.h"

#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardAppAnswers.h"
#include "zentyrcal/wizard/WizardSheet.h"
#include "zentyrcal/wizard/WizardState.h"
#include "zentyrcal/engine/UncorrectedText.h"
#include "zentyrcal/engine/WaitCursor.h"

#include "common/base/Utils.h"
#include "common/net/ShareInfo.h"
#include "common/store/prefs/Kwx_Prefs.h"
#include "common/store/prefs/XmlPreferences.h"
#include "common/store/records/DisplayInfo.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/ui/ErrorDisplay.h"
#include "common/ui/OKCancelDialog.h"

#include <cmath>

namespace zentyr::pages {
namespace {

using Field = store::RecordGamma::Field;
namespace codes = store::gamma_codes;

constexpr int64_t kCompleted = 1;
constexpr int32_t kWhitePointNative = -1;
constexpr int64_t kLumMeasured = 1;
constexpr int64_t kRoomLightSwitching = 2;
constexpr int64_t kDefaultCertifyDays = 180;
constexpr int64_t kSecondsPerDay = 24 * 60 * 60;
// Both the writing and the reading of the stamps use this pattern; fullCalibrationDue treats text
// that does not fit it as no stamp, so changing it makes stored dates count as due.
const QString kSqlDateTime = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString sqlDate(const QDateTime& when) { return when.toString(kSqlDateTime); }

// The matching track runs without the display's brightness control; it is given back however
// the runs end, to the display object current then (a run may have replaced the first).
class BrightnessControlOff {
public:
    // A null gamma makes the guard do nothing, which is how the tracks other than matching pass
    // through the same code.
    BrightnessControlOff(PlaceSensorWorld& world, plugins::IGamma* gamma) : m_world(world), m_active(gamma != nullptr)
    {
        if (m_active) {
            m_kept = gamma->field(Field::mHasBrightness);
            gamma->setField(Field::mHasBrightness, 0);
        }
    }
    // Asks the world for the display again instead of keeping a pointer, since a run may have
    // replaced the object; the value kept from the first one is written to the current one.
    ~BrightnessControlOff()
    {
        if (!m_active)
            return;
        if (plugins::IGamma* current = m_world.gamma())
            current->setField(Field::mHasBrightness, m_kept);
    }
    // A copy would write the kept value back a second time, at the end of its own scope.
    BrightnessControlOff(const BrightnessControlOff&) = delete;
    BrightnessControlOff& operator=(const BrightnessControlOff&) = delete;

private:
    PlaceSensorWorld& m_world;
    bool m_active;
    int64_t m_kept = 0;
};

}  // namespace

// Runs the measurement while the wizard is leaving the page; the return value says whether it may
// leave. True comes back at once, with no run, when the shortcut changed or there is no display.
bool CAL_PlaceSensor::OnKillActive()
{
    plugins::IGamma* gamma = m_world.gamma();
    // Taken before any run, so the one-click stamps and the age of the last full calibration count
    // from the start of the run, not from its end.
    const QDateTime start = m_world.now();
    Message1()->hide();
    StopBlinking();
    if (app::MainWindowAccess* main = mainWindow(); main && main->shortcutChanged())
        return true;
    if (!gamma)
        return true;

    // Released on every way out, a run that throws included.
    const app::StayAwakeHold hold(m_world.runWorld());
    switch (state().track()) {
    case app::kTrackCheck:
        mCalStat = kCompleted;
        m_world.runWorld().SetAttached(0);
        mCalStat = m_world.Validate(1, false);
        {
            // Validate may have replaced the display object, so the stamp and the record go to the
            // current one, not to the reference taken on entry.
            plugins::IGamma& checked = displayAfterRun(*gamma);
            if (checked.GetMonitorType() != codes::kGA_MonitorProjector)
                m_world.DoUpdateUtilityInfoFile();
            records().SetValue(checked, QStringLiteral("LastCheckCAL"), sqlDate(m_world.now()));
            writeRecord(checked);
        }
        break;
    case app::kTrackProfileOnly:
        mCalStat = kCompleted;
        m_world.runWorld().SetAttached(0);
        mCalStat = m_world.Profile();
        break;
    default:
        runNormalRoute(*gamma, start);
        // A completed normal route has done its own follow-up and leaves here; a failed one falls
        // through to the Back handling below.
        if (mCalStat == kCompleted)
            return true;
        break;
    }
    if (mCalStat == kCompleted) {
        update();
        return true;
    }
    // Back moves the wizard back one page, and Next goes on from there by the track's rules,
    // which on the route that led here is this page again. With nothing to go back to (a
    // one-click start) the page stays: Next must not go on past an unfinished calibration.
    pressBackAfterFailedRun();
    // Compares the page after Back has acted: if the wizard has moved, leaving is allowed,
    // otherwise this page stays.
    return sheet() && sheet()->CurrentPage() != this;
}

// Falls back to the object from before the run when the world has no current display, so callers
// always get a usable reference.
plugins::IGamma& CAL_PlaceSensor::displayAfterRun(plugins::IGamma& before)
{
    plugins::IGamma* current = m_world.gamma();
    return current ? *current : before;
}

// The steps depend on each other: an optional pre-calibration, then the calibration if that
// completed, then the records, the one-click save and the brightness check. The first step that
// does not complete ends the method with its result in mCalStat, which OnKillActive reads.
void CAL_PlaceSensor::runNormalRoute(plugins::IGamma& display, const QDateTime& start)
{
    plugins::IGamma* runGamma = &display;
    // The sheet is tested first because fullCalibrationDue uses it without a test of its own.
    if (sheet() && fullCalibrationDue(*runGamma, start))
        sheet()->app().setFullCalibration(true);
    mCalStat = kCompleted;
    m_world.runWorld().SetAttached(0);
    {
        // This block ends before the result is tested, so the brightness control is back before
        // the one-click save and the brightness check, and also when a run fails or throws.
        const bool matching = state().track() == app::kTrackMatching;
        const BrightnessControlOff brightnessOff(m_world, matching ? runGamma : nullptr);
        if (runGamma->field(Field::mHasRGBSliders) == 1 && runGamma->GetTargetKelvin() != kWhitePointNative) {
            mCalStat = m_world.PreCalibrate();
            if (mCalStat == kCompleted)
                update();
            runGamma = &displayAfterRun(*runGamma);
        }
        if (mCalStat == kCompleted) {
            // A target gamma of -1 or 0 takes the calibration that also profiles; any other, such
            // as 2.2, only calibrates. saveOneClickProfile makes the same split for singleGamma,
            // so the two tests must stay alike.
            const double targetGamma = runGamma->GetTargetGamma();
            mCalStat =
                targetGamma == -1 || targetGamma == 0 ? m_world.CalibrateAndProfile(0, 1) : m_world.CalibrateOnly(1, 0);
        }
    }
    if (mCalStat != kCompleted)
        return;
    plugins::IGamma& gamma = displayAfterRun(*runGamma);
    records().SetValue(gamma, QStringLiteral("FirstCal"), QStringLiteral("0"));
    if (sheet() && sheet()->app().IsOneClickCalibration() && !sheet()->app().oneClickPromptForName())
        saveOneClickProfile(gamma, start);
    checkBrightnessTarget(gamma);
    state().isProfileSaved.insert(gamma.GetMonitorHandle(), false);
}

// A missing or unreadable stamp counts as due. The limit is strict: with the default of 180 days,
// 15,552,000 seconds exactly is not yet due and one second more is. A stamp later than the start
// gives a negative age and is not due.
bool CAL_PlaceSensor::fullCalibrationDue(plugins::IGamma& gamma, const QDateTime& start)
{
    const QString last = records().GetValue(gamma, QStringLiteral("LastFullCAL"), QString());
    if (last.isEmpty())
        return true;
    QDateTime stored = QDateTime::fromString(last, kSqlDateTime);
    // A stored text that is not a date cannot show a recent full calibration.
    if (!stored.isValid())
        return true;
    int64_t days = 0;
    if (store::Kwx_Prefs* utility = sheet()->app().trayPreferences())
        days = utility->GetValueInteger(QStringLiteral("CertifyFullCAL"));
    // Zero covers both a missing preferences object and a stored 0; either way the default
    // interval applies.
    if (days == 0)
        days = kDefaultCertifyDays;
    return stored.secsTo(start) > days * kSecondsPerDay;
}

void CAL_PlaceSensor::saveOneClickProfile(plugins::IGamma& gamma, const QDateTime& start)
{
    QString name = records().GetValue(gamma, QStringLiteral("ProfileName"), QString());
    base::Utils::ValidateFileName(name);
    const int32_t singleGamma = gamma.GetTargetGamma() == -1 || gamma.GetTargetGamma() == 0 ? 0 : 1;
    const int32_t result = ui::callTellingFailureOnce(
        m_dialogs, m_world.libraryReportTaking(),
        [&] {
            // The wait cursor lives only as long as the save call inside this lambda.
            const engine::WaitCursor busy;
            return gamma.SaveProfileToDisk(name, engine::qv02Text(gamma), singleGamma, true);
        },
        {texts::Vosk3_10_Strings::IDS_ErrProfileCreation(), QStringLiteral("CAL_PlaceSensor"),
         QStringLiteral("OnKillActive"), gamma.GetMonitorHandle()});

    app::WizardApp& wizard = sheet()->app();
    // Comes before the result is tested, so the report is also written and sent after a failed
    // save.
    if (wizard.preferences() && wizard.preferences()->GetValueBoolean(QStringLiteral("shareInformation"))) {
        net::ShareInfo& share = m_world.shareInfo();
        share.WriteFile(QString::fromLatin1(net::kReportName));
        share.SendXML(share.FindXML(), false);
    }
    // A failed save leaves no stamps and keeps the full calibration flag raised, so a later
    // successful save can still record it.
    if (result != 0)
        return;
    tellIfDesktopNotTold(m_dialogs, gamma);
    // The local name hides the method of the same name, hence the qualified call.
    store::DisplayInfo& records = CAL_PlaceSensor::records();
    records.SetValue(gamma, QStringLiteral("LastCalibrated"), sqlDate(start));
    records.SetValue(gamma, QStringLiteral("LastCheckCAL"), sqlDate(start));
    if (wizard.fullCalibration()) {
        wizard.setFullCalibration(false);
        records.SetValue(gamma, QStringLiteral("LastFullCAL"), sqlDate(start));
    }
    // A refresh that fails leaves the stamps set above; the record is written all the same.
    (void)records.UpdateRecord(gamma);
    writeRecord(gamma);
}

// Acts when the measured white is more than a tenth of the target away, in either direction. With
// a target of 120 and 105.7 measured, the gap of 14.3 exceeds 12, so the user is told and the
// target becomes 105; with 110 measured the gap is 10 and nothing happens. A -1 on either side
// also ends the check.
void CAL_PlaceSensor::checkBrightnessTarget(plugins::IGamma& gamma)
{
    if (gamma.mLuminanceMode() != kLumMeasured || gamma.mAmbientLight() == kRoomLightSwitching)
        return;
    const double target = gamma.GetTargetWhiteLuminance();
    const double measured = gamma.GetCorrectedWhite().Y;
    if (target == -1 || measured == -1 || std::fabs(target - measured) <= target / 10)
        return;
    // Rounding down keeps the new target from exceeding what the display was measured to reach.
    const double adjusted = std::floor(measured);
    const QString message = texts::Vosk3_10_Strings::IDS_AdjustedBrightnessTarget()
                                .replace(QStringLiteral("#1"), QString::number(target, 'f', 1))
                                .replace(QStringLiteral("#2"), QString::number(adjusted, 'f', 1));
    // The empty key leaves out the "don't show again" box, so this notice cannot be suppressed
    // that way.
    const ui::ConfirmRequest request = okBox(message, QString(), gamma.GetMonitorHandle());
    if (sheet() && sheet()->app().preferences())
        ui::OKCancelDialog::DoModal(m_dialogs, *sheet()->app().preferences(), request);
    else
        m_dialogs.confirm(request);
    gamma.SetUserWhiteLuminance(adjusted);
    gamma.SetTargetFileWhiteLuminance(-1);
}

// Needs a sheet, which is used here without a test.
store::DisplayInfo& CAL_PlaceSensor::records() { return app::requireDisplayRecords(sheet()->app()); }

void CAL_PlaceSensor::writeRecord(plugins::IGamma& gamma) { records().WriteRecord(gamma); }

void CAL_PlaceSensor::pressBackAfterFailedRun()
{
    // As if the user had clicked Back: it acts at once, inside this call.
    if (app::MainWindowAccess* main = mainWindow())
        main->currentPageBack();
    else
        WP_Back();
}

}  // namespace zentyr::pages
