#pragma once
// The hand-back's tests: our colour device over Xorg's dummy output and the real colord, with a
// desktop daemon (DesktopColorDaemon) that applies each default as mutter does at night.
#include "tests/platform/colordevice/ColordOutputsFixture.h"
#include "tests/support/DesktopColorDaemon.h"

#include <QCoreApplication>
#include <QProcess>

#include <memory>

namespace zentyr::colordtest {

// A measuring table: nothing a daemon builds.
inline zentyr::display::TransferTables measuringRamp(int size)
{
    auto ramp = zentyr::display::TransferTables::identity(size);
    for (int i = 0; i < size; ++i)
        ramp.red[i] = ramp.green[i] = ramp.blue[i] = 0.25f + 0.5f * float(i) / float(size - 1);
    return ramp;
}

class ColordHandBack : public ColordOutputs {
protected:
    // The daemon's device for the output, applying each default as mutter does at night.
    std::unique_ptr<zentyr::test::DesktopColorDaemon> startDesktop(const DisplayInfo& display)
    {
        auto desktop = std::make_unique<zentyr::test::DesktopColorDaemon>(
            daemon(), display.outputName, [this, display](const QString& file) {
                (void)displays().setTransferTables(display.id, nightLitRamp(file, display.gammaCapacity));
            });
        EXPECT_FALSE(desktop->device().isEmpty());
        return desktop;
    }
    // The daemon ends (its device with it, once colord saw its connection go).
    void endDesktop(std::unique_ptr<zentyr::test::DesktopColorDaemon>& desktop, const DisplayInfo& display)
    {
        desktop.reset();
        QElapsedTimer waited;
        waited.start();
        while (!daemon().device("xrandr-" + display.outputName).isEmpty() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // The ramp once it is `expected` or a few seconds have passed.
    int entriesOffAfter(const DisplayInfo& display, const zentyr::display::TransferTables& expected,
                        int settleMs = 5000)
    {
        return entriesOff(
            rampAfter(display, settleMs,
                      [&](const zentyr::display::TransferTables& ramp) { return entriesOff(ramp, expected) == 0; }),
            expected);
    }
    // A run of `program` measuring under the daemon's night light: our calibrated profile the
    // daemon's default, its night-lit ramp (`daemons`) on the display, then the measuring ramp.
    void measureUnderNightLight(const DisplayInfo& display, ColorDevice& program,
                                std::unique_ptr<zentyr::test::DesktopColorDaemon>& desktop,
                                zentyr::display::TransferTables& daemons)
    {
        const QString ours = writeCalibratedProfile("Office 27-1.icc", 1.25);
        desktop = startDesktop(display);
        ASSERT_TRUE(device().setCustomProfile(display.uuid, ours).ok());
        daemons = nightLitRamp(ours, display.gammaCapacity);
        ASSERT_EQ(entriesOffAfter(display, daemons), 0);
        ASSERT_TRUE(program.setOwnRamp(display.id, measuringRamp(display.gammaCapacity)).ok());
    }
    // A program of ours killed (kill -9) while its measuring ramp is on the display
    // (ColordChild.DiesWithItsMeasuringRamp in a process of its own).
    void runKilledWhileMeasuring(const DisplayInfo& display)
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ZENTYR_RAMP_CHILD_DISPLAY", xDisplay());
        environment.insert("ZENTYR_RAMP_CHILD_STORE", storeFile());
        environment.insert("ZENTYR_RAMP_CHILD_RAMPS", ownRampsFile());
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QCoreApplication::applicationFilePath(),
                      {"--gtest_filter=ColordChild.DiesWithItsMeasuringRamp"});
        ASSERT_TRUE(program.waitForFinished(60000));
        ASSERT_EQ(program.exitStatus(), QProcess::CrashExit) << program.readAll().toStdString();
        const zentyr::display::TransferTables measuring = measuringRamp(display.gammaCapacity);
        ASSERT_EQ(entriesOff(rampAfter(display, 1000), measuring), 0) << "the dead program's ramp";
    }
};

}  // namespace zentyr::colordtest
