// The tray's start and the programs' own against the real colord and Xorg's dummy output, the
// desktop's daemon applying as mutter does with night light on: a measuring ramp left by a run that
// is gone goes back to the daemon whatever process has the pid its note names now; one that a
// program of ours still measures through stays.
#include "tests/platform/colordevice/ColordOutputsFixture.h"
#include "platform/colordevice/OwnRamps.h"
#include "tests/platform/colordevice/ProcessOfOurs.h"
#include "tests/support/DesktopColorDaemon.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

using namespace zentyr::colordtest;
using zentyr::display::TransferTables;

namespace {

const QString kChildVariable = QStringLiteral("ZENTYR_RAMP_NOTE_CHILD");
const zentyr::test::NightLight::Colour kEvening = zentyr::test::NightLight::kTemperatures[3];

// A measuring table: nothing a daemon builds.
TransferTables measuringRamp(int size)
{
    TransferTables ramp = TransferTables::identity(size);
    for (int i = 0; i < size; ++i)
        ramp.red[i] = ramp.green[i] = ramp.blue[i] = 0.2f + 0.6f * float(i) / float(size - 1);
    return ramp;
}

class ColordRampNote : public ColordOutputs {};

}  // namespace

// A program of ours that measures the output, as a process of its own.
TEST(ColordRampNoteChild, MeasuresUntilItsInputCloses)
{
    const QStringList asked = qEnvironmentVariable(qPrintable(kChildVariable)).split('\n');
    if (asked.size() != 3)
        GTEST_SKIP() << "run in a process of its own by ColordRampNote";
    zentyr::display::X11DisplayServices displays(asked[0]);
    ASSERT_FALSE(displays.activeDisplays().isEmpty());
    ColorDevice device(displays, asked[1], asked[2]);
    const DisplayInfo output = displays.activeDisplays().first();
    ASSERT_TRUE(device.setOwnRamp(output.id, measuringRamp(output.gammaCapacity)).ok());
    holdUntilInputCloses();
}

TEST_F(ColordRampNote, TheTraysStartHandsBackARampWhoseRunIsGoneWhoeverHasItsPidNow)
{
    const DisplayInfo display = first();
    const QString ours = writeCalibratedProfile("Office 27-1.icc", 1.25);
    zentyr::test::DesktopColorDaemon desktop(
        daemon(), display.outputName, [&](const QString& file, const zentyr::test::NightLight::Colour& colour) {
            (void)displays().setTransferTables(display.id, nightLitRamp(file, display.gammaCapacity, colour));
        });
    ASSERT_FALSE(desktop.device().isEmpty());
    (void)desktop.setNightLight(kEvening);
    ASSERT_TRUE(device().setCustomProfile(display.uuid, ours).ok());
    const TransferTables daemons = nightLitRamp(ours, display.gammaCapacity, kEvening);
    const auto settled = [&](const TransferTables& expected) {
        return entriesOff(
            rampAfter(display, 5000, [&](const TransferTables& ramp) { return entriesOff(ramp, expected) == 0; }),
            expected);
    };
    ASSERT_EQ(settled(daemons), 0);
    const TransferTables measuring = measuringRamp(display.gammaCapacity);

    // A program that died measuring left its ramp and its note; its pid is another process's now.
    QProcess stranger;
    stranger.start("sleep", {"60"});
    ASSERT_TRUE(stranger.waitForStarted());
    for (const bool trays : {true, false}) {
        SCOPED_TRACE(trays ? "the tray's start" : "the calibration or analysis program's start");
        ASSERT_TRUE(displays().setTransferTables(display.id, measuring).ok());
        const QJsonObject entry{{"pid", stranger.processId()}, {"run", "00000000deadbeef"}};
        QFile note(ownRampsFile());
        ASSERT_TRUE(note.open(QIODevice::WriteOnly | QIODevice::Truncate));
        note.write(QJsonDocument(QJsonObject{{display.uuid.toUpper(), entry}}).toJson());
        note.close();
        ColorDevice starting(displays(), storeFile(), ownRampsFile());
        if (trays) {
            const auto shown = starting.showCalibration(display.uuid);
            ASSERT_TRUE(shown.ok()) << shown.status.error().message;
            EXPECT_TRUE(shown.handedBack) << "the live process under the noted pid counted as the run";
        } else {
            starting.handBackLeftRamps();
        }
        EXPECT_EQ(settled(daemons), 0) << "the measuring ramp stayed after the start";
        EXPECT_EQ(OwnRamps(ownRampsFile()).holder(display.uuid), RampHolder::Nobody);
    }

    // A program of ours measuring still: its ramp stays through the tray's start and another
    // program's.
    ProcessOfOurs measuringProgram("ColordRampNoteChild.*",
                                   {{kChildVariable, xDisplay() + "\n" + storeFile() + "\n" + ownRampsFile()}});
    ASSERT_TRUE(measuringProgram.holding()) << measuringProgram.output();
    ASSERT_EQ(settled(measuring), 0);
    ColorDevice tray(displays(), storeFile(), ownRampsFile());
    const auto shown = tray.showCalibration(display.uuid);
    ASSERT_TRUE(shown.ok()) << shown.status.error().message;
    EXPECT_FALSE(shown.handedBack);
    ColorDevice program(displays(), storeFile(), ownRampsFile());
    program.handBackLeftRamps();
    EXPECT_EQ(entriesOff(rampAfter(display, 1000), measuring), 0) << "the measuring program lost its ramp";
    stranger.kill();
    stranger.waitForFinished();
}

// A note written by another version, at a program's start: an entry with a field this version
// does not write, its run gone, is handed back to the daemon's night light; an earlier version's
// entry that gives only the pid of a process that still runs is left to that process, ramp and
// entry.
TEST_F(ColordRampNote, AnotherVersionsEntryIsHandedBackByWhatItKnows)
{
    const DisplayInfo display = first();
    const QString ours = writeCalibratedProfile("Office 27-1.icc", 1.25);
    zentyr::test::DesktopColorDaemon desktop(
        daemon(), display.outputName, [&](const QString& file, const zentyr::test::NightLight::Colour& colour) {
            (void)displays().setTransferTables(display.id, nightLitRamp(file, display.gammaCapacity, colour));
        });
    ASSERT_FALSE(desktop.device().isEmpty());
    (void)desktop.setNightLight(kEvening);
    ASSERT_TRUE(device().setCustomProfile(display.uuid, ours).ok());
    const TransferTables daemons = nightLitRamp(ours, display.gammaCapacity, kEvening);
    const TransferTables measuring = measuringRamp(display.gammaCapacity);
    const auto settled = [&](const TransferTables& expected) {
        return entriesOff(
            rampAfter(display, 5000, [&](const TransferTables& ramp) { return entriesOff(ramp, expected) == 0; }),
            expected);
    };
    ASSERT_EQ(settled(daemons), 0);
    QProcess olderProgram;
    olderProgram.start("sleep", {"60"});
    ASSERT_TRUE(olderProgram.waitForStarted());

    const struct {
        const char* name;
        QJsonObject entry;
        bool handedBack;
    } cases[] = {
        {"a newer version's, its run gone", {{"pid", 1}, {"run", "00000000deadbeef"}, {"since", 1767225600}}, true},
        {"an earlier version's, its process running", {{"pid", olderProgram.processId()}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(displays().setTransferTables(display.id, measuring).ok());
        QFile note(ownRampsFile());
        ASSERT_TRUE(note.open(QIODevice::WriteOnly | QIODevice::Truncate));
        note.write(QJsonDocument(QJsonObject{{display.uuid.toUpper(), c.entry}}).toJson());
        note.close();
        ColorDevice starting(displays(), storeFile(), ownRampsFile());
        starting.handBackLeftRamps();
        EXPECT_EQ(settled(c.handedBack ? daemons : measuring), 0)
            << (c.handedBack ? "the ramp was not handed back" : "the running program's ramp was handed back");
        EXPECT_EQ(OwnRamps(ownRampsFile()).holder(display.uuid),
                  c.handedBack ? RampHolder::Nobody : RampHolder::Running);
    }
    olderProgram.kill();
    olderProgram.waitForFinished();
}
