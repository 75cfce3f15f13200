/*
 * Carries a measuring test back and forth between its worker and the GUI thread. The worker sends
 * maps through post and read; onUpdateUI sorts them, failures first, and hands known numbers to
 * the derived test's step. Both reading paths, read on the worker and readOnScreen on the GUI
 * thread, take their value through readWhileShown. Failures handled on the GUI side meet in
 * abandonRun, which raises the shared stop flag, restores the correction and brings back the main
 * window. m_monitors holds the arrangement that later checks compare against.
 */
#include "zentyrcalqorvel/analyses/MeasuringTest.h"

#include "common/texts/AnalysisEngine.h"
#include "common/ui/DialogService.h"
#include "common/ui/PatchOnScreen.h"
#include "common/ui/ScaleFactors.h"
#include "platform/display/DisplayServices.h"
#include "platform/system/Clock.h"

#include <QCoreApplication>
#include <QThread>
#include <QVariantList>

#include <stdexcept>

namespace zentyr::qorvel {

MeasuringTest::MeasuringTest(TestServices services) : m_services(std::move(services)) {}

bool MeasuringTest::stopRequested() const { return m_services.stopThread && m_services.stopThread->load(); }

TestWindows& MeasuringTest::windows() const
{
    if (!m_services.windows)
        throw std::logic_error("an analysis test without its windows");
    return *m_services.windows;
}

RunHost& MeasuringTest::host() const
{
    if (!m_services.host)
        throw std::logic_error("an analysis test without its main window");
    return *m_services.host;
}

void MeasuringTest::onUpdateUI(const QVariantMap& request)
{
    // The two failure keys are looked for first because their requests carry no step number and
    // the lookup below would drop them.
    if (request.contains(QLatin1String(kReadingFailedKey))) {
        readingFailed();
        return;
    }
    if (request.contains(QLatin1String(kPatchNotShownKey))) {
        patchNotShown();
        return;
    }
    const auto where = request.find(QLatin1String(kWhereKey));
    if (where == request.end())
        return;
    // toInt gives 0 for a value that is no number, and 0 is a real step in OSDThread, so the flag
    // decides and not the value.
    bool isNumber = false;
    const int number = where->toInt(&isNumber);
    if (!isNumber || !knowsStep(number))
        return;
    // Every step after the sensor was placed, its last (the section written) too.
    if (m_monitors && !stopRequested() && !monitorsAsTheTestBegan()) {
        release();  // the worker waits for no resume any more
        return;
    }
    step(number, request);
}

void MeasuringTest::post(int where, std::initializer_list<std::pair<QString, QVariant>> extra)
{
    QVariantMap request{{QLatin1String(kWhereKey), where}};
    // insert replaces an existing key, so an extra pair named "where" would overwrite the step
    // number.
    for (const auto& [key, value] : extra)
        request.insert(key, value);
    UpdateUI(std::move(request));
}

bool MeasuringTest::read(colour::XYZColor& reading)
{
    if (!m_services.measurements) {
        reading = {0, 0, 0};
        return !stopped();
    }
    // The lambda passes on only true or false; outcome, captured by reference, keeps the reason,
    // so that after the switch a stop can be told from a reading the sensor failed to take.
    ReadingOutcome outcome = ReadingOutcome::Taken;
    switch (readWhileShown(
        [&] { return (outcome = measure(*m_services.measurements, reading)) == ReadingOutcome::Taken; })) {
    case ui::PatchReadEnd::Taken: return true;
    case ui::PatchReadEnd::Stopped: return false;
    case ui::PatchReadEnd::NotShown: UpdateUI(QVariantMap{{QLatin1String(kPatchNotShownKey), true}}); return false;
    case ui::PatchReadEnd::Failed: break;
    }
    if (outcome == ReadingOutcome::Stopped)
        return false;
    if (!m_services.measurements->sensor())
        return true;  // no sensor object: the zero reading is stored like any other
    UpdateUI(QVariantMap{{QLatin1String(kReadingFailedKey), true}});
    return false;
}

ui::PatchReadEnd MeasuringTest::readWhileShown(const std::function<bool()>& take)
{
    // On the GUI thread the wait has to run events itself, up to 10 ms a call, or repaints and a
    // click on Cancel would be held up until the reading ends. The worker has no such duty and
    // passes an empty function.
    const bool onGui =
        QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    return ui::takeWhileShown(
        {.take = take,
         .seenThroughout = [this] { return windows().patchSeenThroughout(); },
         .shown = [this] { return windows().patchShownNow(); },
         .stopped = [this] { return !runWanted(); },
         .runEvents = onGui ? std::function<void()>([] { QCoreApplication::processEvents(QEventLoop::AllEvents, 10); })
                            : std::function<void()>()},
        windows().patchShownLimit());
}

void MeasuringTest::switchCorrectionOff() const
{
    if (m_services.switchCorrectionOff)
        m_services.switchCorrectionOff();
}

void MeasuringTest::restoreCorrection() const
{
    if (m_services.restoreCorrection)
        m_services.restoreCorrection();
}

void MeasuringTest::askForPlacement()
{
    windows().showTarget();
    host().hideMain();
    windows().showPlaceSensorPrompt();
    // The sensor is placed on the display as the monitors stand now.
    m_monitors.emplace(m_services.displays);
}

void MeasuringTest::showPatchColour(PatchColour colour, int request)
{
    // The resume comes last, after the wait in patchShown: resumed any earlier, the worker could
    // read the colour that was on the screen before.
    windows().setPatchColour(colour);
    windows().refreshPatch();
    if (!patchShown()) {
        release();  // the worker waits for no resume any more
        return;
    }
    resume(Resume::step(request));
}

bool MeasuringTest::monitorsAsTheTestBegan()
{
    // Without either service, or when the display lookup fails, the size check is skipped and the
    // comparison of the monitors below still runs.
    if (m_services.displays && m_services.displayUnderTest)
        if (const auto shown = m_services.displays->display(m_services.displayUnderTest()); shown.ok())
            if (const std::optional<QSize> small = ui::tooSmallForMeasuring(shown.value().bounds)) {
                QString text = texts::AnalysisEngine::kScreenTooSmall();
                text.replace(QStringLiteral("#1"), ui::sizeText(*small));
                endWithMessage(text.replace(QStringLiteral("#2"), ui::sizeText(ui::kLeastMeasuringScreen)));
                return false;
            }
    // A test that never calls askForPlacement, such as UniformityThread, gets its baseline here at
    // its first check; changes are noticed from then on.
    if (!m_monitors)
        m_monitors.emplace(m_services.displays);
    const QString change = m_monitors->change();
    if (change.isEmpty())
        return true;
    QString text = texts::AnalysisEngine::kMonitorsChanged();
    endWithMessage(text.replace(QStringLiteral("#1"), change));
    return false;
}

bool MeasuringTest::patchShown()
{
    if (!monitorsAsTheTestBegan())
        return false;
    if (windows().awaitPatchShown([this] { return stopRequested(); }))
        return true;
    patchNotShown();
    return false;
}

void MeasuringTest::patchNotShown()
{
    QString text = texts::AnalysisEngine::kPatchNotShown();
    endWithMessage(text.replace(QStringLiteral("#1"), QString::number(ui::kPatchShownLimit.count())));
}

bool MeasuringTest::readOnScreen(PatchColour colour, std::chrono::milliseconds delay, colour::XYZColor& reading)
{
    windows().setPatchColour(colour);
    windows().refreshPatch();
    if (!patchShown())
        return false;
    if (!m_services.measurements) {
        sleepFor(delay);
        reading = {0, 0, 0};
        return true;
    }
    switch (readWhileShown([&] {
        // The delay sits inside the lambda, so a reading that is taken again waits the whole delay
        // again.
        m_services.measurements->sleep(delay);
        // without a sensor object the zero reading is stored like any other
        return m_services.measurements->measure(reading) || !m_services.measurements->sensor();
    })) {
    // A reading counts only if the monitors still stand as before once it is taken; a change in
    // the meantime ends the test.
    case ui::PatchReadEnd::Taken: return monitorsAsTheTestBegan();
    case ui::PatchReadEnd::Stopped: return false;
    case ui::PatchReadEnd::NotShown: patchNotShown(); return false;
    case ui::PatchReadEnd::Failed: break;
    }
    readingFailed();
    return false;
}

void MeasuringTest::sleepFor(std::chrono::milliseconds time) const
{
    if (m_services.measurements)
        m_services.measurements->sleep(time);
    else
        system::blockFor(*system::processClock(), time);
}

void MeasuringTest::endWithMessage(const QString& message)
{
    // With stopThread wired, abandonRun raises this flag, so a second failure, or one after a
    // Cancel, shows no message and does not repeat the closing.
    if (stopRequested())
        return;
    if (m_services.dialogs)
        m_services.dialogs->message({.message = message});
    abandonRun();
}

void MeasuringTest::readingFailed()
{
    if (stopRequested())
        return;
    if (m_services.measurements)
        m_services.measurements->showReadingFailed();
    abandonRun();
}

void MeasuringTest::abandonRun()
{
    // As the progress window's Cancel ends a test, after the message.
    if (m_services.stopThread)
        m_services.stopThread->store(true);
    restoreCorrection();
    abandoned();
    windows().closePatch();
    windows().closeTarget();
    windows().closeProgress();
    host().showPage(0);
    host().showMain();
}

QVariant readingsValue(const std::vector<colour::XYZColor>& readings)
{
    QVariantList list;
    // The inner list is wrapped in a QVariant because append with a bare list would join its
    // elements: two readings would become six loose numbers, which readingsOf rejects.
    for (const colour::XYZColor& reading : readings)
        list.append(QVariant(QVariantList{reading.X, reading.Y, reading.Z}));
    return list;
}

std::vector<colour::XYZColor> readingsOf(const QVariant& value)
{
    std::vector<colour::XYZColor> readings;
    for (const QVariant& entry : value.toList()) {
        // An entry that is not a list converts to an empty one, so it fails the size test too; an
        // empty value as a whole gives no readings.
        const QVariantList xyz = entry.toList();
        if (xyz.size() != 3)
            throw std::invalid_argument("a reading is three numbers");
        readings.push_back({xyz[0].toDouble(), xyz[1].toDouble(), xyz[2].toDouble()});
    }
    return readings;
}

}  // namespace zentyr::qorvel
