/*
 * Checks the displays chosen for certification at long intervals and reports the findings as text
 * in the shared UtilityState and as a menu icon level. ActionLong goes through the timer gate to
 * CertificationTimerEvent, which runs the warm-up, profile origin, target and calibration age
 * tests on each chosen display and then arms the next check through Start. A test answers 0 for a
 * pass. Preferences are read from their file again before the displays are checked.
 */
#include "zentyrtray/tasks/CertificationTimer.h"

#include "common/texts/UtilityStrings.h"
#include "zentyrtray/core/MakerProfile.h"
#include "zentyrtray/tasks/DisplayChecks.h"
#include "zentyrtray/tasks/TimerGate.h"

#include <QCoreApplication>

#include <cmath>

namespace zentyr::tray {

CertificationTimer::CertificationTimer(UtilityApp& app) : LongTimer(app) { m_app.state().fTimerCertification = this; }

CertificationTimer::~CertificationTimer()
{
    // Clears the shared pointer only if it still names this timer, so a later one's registration
    // survives.
    if (m_app.state().fTimerCertification == this)
        m_app.state().fTimerCertification = nullptr;
}

void CertificationTimer::Start(int64_t milliseconds)
{
    // Where IsZentyrC holds, the timer is not armed, not even by the event's own re-arming.
    if (m_app.globals().IsZentyrC())
        return;
    startForHours(*this, preferenceInteger(m_app, QStringLiteral("CheckCertification")), milliseconds);
}

void CertificationTimer::ActionLong()
{
    // The gate gets two ways on: Start with a period it passes, or the check itself, which re-arms
    // when done.
    passTimerGate(
        m_app, gates::kCertification, [this](int64_t period) { Start(period); },
        [this] { CertificationTimerEvent(true); });
}

void CertificationTimer::CertificationTimerEvent(bool rearm)
{
    namespace u = texts::UtilityStrings;
    bool anyChosen = false, allPassed = false, someWarming = false;
    UtilityState& state = m_app.state();
    // When the check is skipped, the last status text stays, the icon level goes to 0 because no
    // display was chosen, and the timer is still re-armed.
    if (fEnabled && !m_app.VoskIsRunning()) {
        if (const auto& prefs = m_app.globals().gPrefs)
            prefs->ReadFile();
        allPassed = true;
        state.fStatusCertified.clear();
        const QString lineEnd = Globals::LineFeed(1);
        for (const auto& display : linkedDisplays(m_app)) {
            const bool chosen =
                isSelectedDisplay(*display) && display->field(store::RecordGamma::Field::mCertifyThisDisplay) == 1;
            if (chosen) {
                bool passed = true;
                anyChosen = true;
                QString& text = state.fStatusCertified;
                text += QStringLiteral("** ") + recordValue(m_app, *display, QStringLiteral("DisplayNameUser")) +
                    QStringLiteral(" ** ") + lineEnd;
                // Adds a line and fails both this display and the whole check. Nothing stops at
                // the first finding, so a display's text lists all its problems.
                const auto finding = [&](const QString& line) {
                    text += QStringLiteral("* ") + line + lineEnd;
                    passed = false;
                    allPassed = false;
                };
                QString minutes;
                if (IsMonitorWarm(*display, minutes) != 0) {
                    someWarming = true;
                    finding(u::IDS_CERTNotWarmedUp() + QStringLiteral(" [") + minutes + QLatin1Char(' ') +
                            u::IDS_MinutesRemaining() + QLatin1Char(']'));
                }
                if (IsOrvantaProfile(*display) != 0)
                    finding(u::IDS_CERTNotAOrvantaCreatedProfile());
                QString profileTarget, certifiedTarget;
                if (IsProfileFromCertifiedTarget(*display, profileTarget, certifiedTarget) != 0)
                    finding(u::IDS_CERTProfileNotFromCertifiedTarget() + QStringLiteral(" [") + u::IDS_Profile() +
                            QLatin1Char('=') + profileTarget + QStringLiteral(", ") + u::IDS_Certified() +
                            QLatin1Char('=') + certifiedTarget + QLatin1Char(']'));
                // Of the three possible results only -1, a calibration older than the limit, is a
                // finding; 1 means that no usable date is recorded.
                if (const int64_t age = HasBeenCheckCAL(*display); age != 0 && age != 1)
                    finding(u::IDS_CERTProfileHasNotBeenCheckCAL());
                if (const int64_t age = HasBeenFullCAL(*display); age != 0 && age != 1)
                    finding(u::IDS_CERTProfileHasNotBeenFullCAL());
                if (passed)
                    text += QStringLiteral("* ") + u::IDS_CERTPassedAllTests() + lineEnd;
                text += lineEnd;
            }
            // Lets pending events run between displays, as the framework's yield does.
            QCoreApplication::processEvents();
        }
    }
    m_app.DoSetMenuIcon(-1, -1, -1, anyChosen && !allPassed ? 2 : 0);
    // A display still warming up brings the next check after one minute; otherwise -1 leaves the
    // period to the preference.
    if (rearm)
        Start(someWarming ? 60000 : -1);
}

// Warmth is judged by the time since fStartTime, the same for all displays. With 150.7 seconds
// left the text is "2", and under a minute it is "0". An invalid start time counts as no time
// elapsed; once warm, minutesRemaining is left untouched.
int64_t CertificationTimer::IsMonitorWarm(plugins::IGamma&, QString& minutesRemaining)
{
    const QDateTime& start = m_app.state().fStartTime;
    const double elapsed = start.isValid() ? double(start.msecsTo(m_app.services().now())) / 1000.0 : 0.0;
    if (elapsed >= double(kWarmUpSeconds))
        return 0;
    minutesRemaining = QString::number(int64_t(std::trunc(double(kWarmUpSeconds) - elapsed)) / 60);
    return -1;
}

int64_t CertificationTimer::IsOrvantaProfile(plugins::IGamma& display)
{
    return tray::IsOrvantaProfile(m_app, display);
}

int64_t CertificationTimer::IsProfileFromCertifiedTarget(plugins::IGamma& display, QString& profileTarget,
                                                         QString& certifiedTarget)
{
    const std::optional<PrivateData> data = readPrivateData(m_app, display);
    // Without private data, or with version 2 or lower, the test passes and both names stay as the
    // caller gave them.
    if (!data || data->version <= 2)
        return 0;
    certifiedTarget = recordValue(m_app, display, QStringLiteral("CertificationTarget"));
    profileTarget = data->targetName;
    return profileTarget.compare(certifiedTarget, Qt::CaseInsensitive) != 0 ? -1 : 0;
}

int64_t CertificationTimer::HasBeenCheckCAL(plugins::IGamma& display)
{
    return calibrationAge(display, QStringLiteral("CertifyCheckCAL"), QStringLiteral("LastCheckCAL"));
}

int64_t CertificationTimer::HasBeenFullCAL(plugins::IGamma& display)
{
    return calibrationAge(display, QStringLiteral("CertifyFullCAL"), QStringLiteral("LastFullCAL"));
}

// Shared by both calibration tests, which differ only in their keys. A limit of 0 days turns the
// test off before the record is read.
int64_t CertificationTimer::calibrationAge(plugins::IGamma& display, const QString& daysKey, const QString& dateKey)
{
    const int64_t days = preferenceInteger(m_app, daysKey);
    if (days == 0)
        return 0;
    // Text that is no SQL date-time counts as no date.
    const std::optional<QDateTime> last = sqlDateTime(recordValue(m_app, display, dateKey));
    if (!last)
        return 1;
    // A limit of 30 days is 2592000 seconds: an age of exactly that passes, and one second more
    // gives -1.
    return last->secsTo(m_app.services().now()) > days * 86400 ? -1 : 0;
}

}  // namespace zentyr::tray
