// What each reading of the run met, as the simulated device counts it: where the patch window
// stood and what it painted, and whether the measured display's video LUT was the identity or
// the assigned profile's vcgt. Also the profile assigned before the start, and the sensor
// carried to the lit cell of the uniformity test.
#include "tests/e2e/harness/SimulatedRig.h"
#include "tests/e2e/qorvel/AnalysisDriver.h"
#include "tests/support/ProfileReadBack.h"

#include "platform/colordevice/ColorDevice.h"
#include "platform/display/DisplayServices.h"
#include "sim/colorimeter/ZentyrCDevice.h"
#include "sim/panel/PanelWorld.h"
#include "zentyrcalqorvel/app/Globals.h"
#include "zentyrcalqorvel/app/QorvelShell.h"
#include "zentyrcalqorvel/windows/main/QorvelWindows.h"
#include "zentyrcalqorvel/windows/measuring/AnalysisTestWindows.h"
#include "zentyrcalqorvel/windows/measuring/wndPatch.h"

#include <QApplication>
#include <QThread>

#include <cmath>

namespace zentyr::e2e {
namespace {

constexpr int kLutSteps = 256;
// Differences of one 16-bit step pass (1/65535), two steps do not (2/65535 is above 1.5/65535).
constexpr double kOneStep = 1.5 / 65535;  // within one 16-bit step
// Three columns by three rows, so the patch numbers run from 0 to 8.
constexpr int kCellLines = 3;

// Joined with commas, because the facts that hold these strings use the semicolon between entries.
QString frame(const QRect& r)
{
    return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Keeps a fact as a set in order of first sight: "identity", "vcgt", "identity" gives
// "identity;vcgt". A value must hold no semicolon, or it would be split and never recognised
// again.
void addOnce(QMap<QString, QString>& facts, const QString& key, const QString& value)
{
    QStringList seen = facts.value(key).split(';', Qt::SkipEmptyParts);
    if (!seen.contains(value)) {
        seen << value;
        facts[key] = seen.join(';');
    }
}

}  // namespace

// Without a profile nothing is set and m_vcgt stays as it was. A failure is left in
// m_report.failure and ends the function early, so m_measuredDisplay is set only once the profile
// has been assigned.
void AnalysisDriver::assignProfile()
{
    if (m_options.profile.isEmpty())
        return;
    // The curves as lcms2 reads them, apart from the program's own reader.
    m_vcgt = test::lcmsVcgtSteps(m_options.profile);
    const QVector<display::DisplayInfo> displays = display::displayServices().activeDisplays();
    if (m_vcgt.empty() || m_options.displayRow >= displays.size()) {
        m_report.failure =
            QStringLiteral("no vcgt in %1, or no display %2").arg(m_options.profile).arg(m_options.displayRow);
        return;
    }
    const display::DisplayInfo& measured = displays[m_options.displayRow];
    colordevice::ColorDevice device(display::displayServices());
    if (const base::Status set = device.setProfile(measured.id, m_options.profile).status; !set) {
        m_report.failure =
            QStringLiteral("the profile was not assigned: ") + QString::fromStdString(set.error().message);
        return;
    }
    // Must come before lutState(), which asks for the tables of this display.
    m_measuredDisplay = measured.id;
    m_report.facts[QStringLiteral("lutBefore")] = lutState();
    m_log.line(QStringLiteral("profile %1 assigned to the display at %2: its LUT %3")
                   .arg(m_options.profile, frame(measured.bounds), m_report.facts[QStringLiteral("lutBefore")]));
}

// Compares the display's tables with both candidates at 256 points per channel; a single point out
// of tolerance rules a candidate out. It is called from the GUI thread's polls and from the
// reading thread, so it must go on without writing members.
QString AnalysisDriver::lutState()
{
    const base::Result<display::TransferTables> tables = display::displayServices().transferTables(m_measuredDisplay);
    if (!tables)
        return QStringLiteral("unreadable");
    // The vcgt candidate needs all 768 values. With fewer it starts out false, and the short
    // circuit below then never indexes m_vcgt.
    bool identity = true, vcgt = m_vcgt.size() == 3 * kLutSteps;
    const QVector<float>* channels[] = {&tables.value().red, &tables.value().green, &tables.value().blue};
    for (int channel = 0; channel < 3; ++channel)
        for (int i = 0; i < kLutSteps; ++i) {
            const double value = display::TransferTables::lookUp(*channels[channel], i / double(kLutSteps - 1));
            identity = identity && std::abs(value - i / double(kLutSteps - 1)) <= kOneStep;
            // The channels lie one after another: step 10 of green is entry 1 * 256 + 10 = 266.
            vcgt = vcgt && std::abs(value - m_vcgt[size_t(channel * kLutSteps + i)] / 65535.0) <= kOneStep;
        }
    // Identity is asked first, so a vcgt that is itself the identity would be reported as
    // "identity" and the two could not be told apart.
    return identity ? QStringLiteral("identity") : vcgt ? QStringLiteral("vcgt") : QStringLiteral("other");
}

// Records the surroundings of each reading at the moment the device counts it. The entries pile up
// in m_seen until foldReadings() turns them into facts.
void AnalysisDriver::watchReadings()
{
    const auto device = simulatedZentyrC();
    if (!device) {
        m_report.failure = QStringLiteral("no simulated ZentyrC");
        return;
    }
    // On the thread that reads (a test's worker, or the GUI thread for the prompt-paced tests),
    // as the simulated sensor itself samples the screen.
    device->setCountsObserver([this](int number) {
        // Counted before any hold, so a step waiting for this number can pass while the reading
        // itself is still held below.
        m_countsSeen = number;
        ReadingSeen seen;
        seen.number = number;
        const qorvel::wndPatch* patch = m_windows->testWindowsExist() ? m_windows->testWindows().openPatch() : nullptr;
        seen.patch = patch && patch->isVisible() ? frame(patch->frameGeometry()) : QStringLiteral("none");
        // A patch that exists but is hidden still gives its colour, though its place is "none".
        // Without a patch the colour stays empty.
        if (patch) {
            const bool accuracy = m_shell->globals().currentthread == 6;
            seen.painted = qorvel::wndPatch::deviceColour(accuracy ? patch->patchcolor : patch->patchcolorNS).name();
        }
        seen.lut = lutState();
        const base::Result<bool> ours = display::displayServices().showsOwnTables(m_measuredDisplay);
        // Only a clear "no" marks the reading as dropped; if the query fails, it counts as kept.
        seen.dropped = ours && !ours.value();
        {
            // The lock ends with this block, before the hold. Kept longer, it would block
            // foldReadings() for as long as the reading is held.
            const std::lock_guard lock(m_seenMutex);
            seen.test = m_currentTest;
            m_seen.push_back(std::move(seen));
        }
        waitWhileHeld(number);
    });
}

// The light form of watchReadings(): it counts and holds, but records nothing, so foldReadings()
// finds no entries from it.
void AnalysisDriver::countReadings()
{
    if (const auto device = simulatedZentyrC())
        device->setCountsObserver([this](int number) {
            m_countsSeen = number;
            waitWhileHeld(number);
        });
    else
        m_report.failure = QStringLiteral("no simulated ZentyrC");
}

void AnalysisDriver::waitWhileHeld(int reading)
{
    // On a test's worker only: a reading on the GUI thread would hold the driver too.
    if (QThread::currentThread() == qApp->thread())
        return;
    std::unique_lock hold(m_holdMutex);
    // 0 means no hold. The condition is checked under the lock before sleeping, so a release that
    // came earlier is not missed. There is no time limit: a held reading waits for
    // letReadingsGo().
    m_holdWake.wait(hold, [this, reading] { return m_holdFrom == 0 || reading < m_holdFrom; });
}

// The number is the device's running count, not one within the test, so callers add m_testStart:
// with a start of 40 and a hold from 43, readings 41 and 42 pass and 43 waits. Nobody is woken
// here, so a reading already held stays held.
void AnalysisDriver::holdReadingsFrom(int reading)
{
    const std::lock_guard hold(m_holdMutex);
    m_holdFrom = reading;
}

void AnalysisDriver::letReadingsGo()
{
    {
        // Changed under the lock, which is released before the wake-up so that the woken reader
        // can take it at once.
        const std::lock_guard hold(m_holdMutex);
        m_holdFrom = 0;
    }
    m_holdWake.notify_all();
}

// The list is swapped out under the lock and worked through without it, so the reading thread
// hardly waits. Readings that come meanwhile are left for the next call; the facts add up over the
// calls.
void AnalysisDriver::foldReadings()
{
    std::vector<ReadingSeen> seen;
    {
        const std::lock_guard lock(m_seenMutex);
        seen.swap(m_seen);
    }
    QMap<QString, QString>& facts = m_report.facts;
    for (const ReadingSeen& reading : seen) {
        const QString test = reading.test.isEmpty() ? QStringLiteral("between") : reading.test;
        // Tested before addOnce() adds the place, so that each new place is logged once.
        if (!facts.value(QStringLiteral("patchAtReadings")).split(';').contains(reading.patch))
            m_log.line(QStringLiteral("reading %1: the patch window at %2").arg(reading.number).arg(reading.patch));
        addOnce(facts, QStringLiteral("patchAtReadings"), reading.patch);
        // The ramp a reading met counts where the program kept that reading.
        if (reading.dropped) {
            m_log.line(QStringLiteral("reading %1 (%2): taken through another program's ramp (%3), dropped")
                           .arg(reading.number)
                           .arg(test, reading.lut));
            // A missing fact reads as 0, so the first dropped reading writes 1.
            facts[QStringLiteral("dropped.") + test] =
                QString::number(facts.value(QStringLiteral("dropped.") + test).toInt() + 1);
        } else {
            addOnce(facts, QStringLiteral("lut.") + test, reading.lut);
        }
        // Unlike addOnce() this keeps repeats, as the colours are wanted in reading order. Dropped
        // readings are included here and in the "seen" count.
        QStringList painted = facts.value(QStringLiteral("painted.") + test).split(';', Qt::SkipEmptyParts);
        facts[QStringLiteral("painted.") + test] = (painted << reading.painted).join(';');
        facts[QStringLiteral("seen.") + test] =
            QString::number(facts.value(QStringLiteral("seen.") + test).toInt() + 1);
    }
}

// Moves the simulated sensor to the middle of the cell given by the patch window's patchnumber, so
// it has to run while that window exists and its number is already the prompted cell's.
void AnalysisDriver::placeSensorOnLitCell()
{
    const qorvel::wndPatch* patch = m_windows->testWindowsExist() ? m_windows->testWindows().openPatch() : nullptr;
    if (!patch) {
        fail(QStringLiteral("a uniformity prompt without the patch window"));
        return;
    }
    // The cells are anchored at the bottom-left corner (the patch window's layout).
    const int width = patch->width() / kCellLines, height = patch->height() / kCellLines;
    // On a 1920 by 1080 patch the cells are 640 by 360. Number 5 is column 2, row 1: x = 2 * 640 +
    // 320 = 1600, y = 1080 - 2 * 360 + 180 = 540. Where the height does not divide by three, the
    // spare pixels are left at the top.
    const int column = patch->patchnumber % kCellLines, row = patch->patchnumber / kCellLines;
    const QPoint centre(column * width + width / 2, patch->height() - (kCellLines - row) * height + height / 2);
    sim::SensorPlacement placement;
    placement.offset = centre;
    sim::panelWorld().sampler().setPlacement(placement);
    addOnce(m_report.facts, QStringLiteral("uniformityCells"),
            QStringLiteral("%1:%2,%3").arg(patch->patchnumber).arg(centre.x()).arg(centre.y()));
}

}  // namespace zentyr::e2e
