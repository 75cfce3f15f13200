// Two monitors alike (one model, one serial: one EDID) on two outputs, against the real colord and
// Xorg's dummy outputs, with no desktop's daemon, with GNOME's mutter (--x11), and with a daemon
// that registered the first of the two alone: a profile set for one display is its device's
// alone, is never read as the other's, and no load puts it on the other's ramp.
#include "platform/colordevice/ColorDevice.h"

#include "tests/e2e/WindowManager.h"
#include "tests/platform/colordevice/ColordOutputsFixture.h"
#include "tests/platform/display/x11/XlibProbe.h"
#include "tests/support/DesktopColorDaemon.h"
#include "tests/support/RigTools.h"
#include "tests/support/SessionBus.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <memory>
#include <optional>

using namespace zentyr::colordtest;
using zentyr::display::TransferTables;

namespace {

enum class Desktop { None, Mutter, FirstTwinOnly };

struct TwinsCase {
    const char* what;
    Desktop desktop;
};

void PrintTo(const TwinsCase& c, std::ostream* out) { *out << c.what; }

// The profile's vcgt at the display's size, as a load or a daemon without night light writes it.
TransferTables vcgtRamp(const QString& profile, int size) { return nightLitRamp(profile, size, {1, 1, 1}); }

class ColordTwins : public ColordOutputs, public ::testing::WithParamInterface<TwinsCase> {
protected:
    void SetUp() override
    {
        ColordOutputs::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_TRUE(server().enableOutput(0, "1280x1024", 0, 0, true));
        ASSERT_TRUE(server().enableOutput(1, "1024x768", 1280, 0));
        const QByteArray twin = zentyr::test::readFile(zentyr::test::testDataPath("edid/twin-monitor.bin"));
        // Before the desktop starts: it reads the outputs' EDIDs as it takes the screen.
        for (const char* name : {"DUMMY0", "DUMMY1"})
            ASSERT_TRUE(zentyr::test::setOutputEdid(xDisplay(), name, twin));
        for (const DisplayInfo& display : displays().activeDisplays())
            (display.outputName == "DUMMY0" ? m_first : m_second) = display;
        ASSERT_EQ(m_first.outputName, "DUMMY0");
        ASSERT_EQ(m_second.outputName, "DUMMY1");
        ASSERT_EQ(m_first.edid, m_second.edid);
        ASSERT_TRUE(m_first.edidShared && m_second.edidShared);
        if (GetParam().desktop == Desktop::Mutter) {
            if (!m_bus.available())
                ZENTYR_MISSING_TOOL(zentyr::test::rig::dbusDaemon, "no session bus for mutter");
            m_mutter.emplace(server(), zentyr::e2e::WindowManager::Kind::Mutter, m_bus.address());
            if (!m_mutter->available())
                ZENTYR_MISSING_TOOL(m_mutter->missingTool(), m_mutter->problem().toStdString());
        } else if (GetParam().desktop == Desktop::FirstTwinOnly) {
            // As mutter names the monitor (the serial in hex), its EDID's MD5 among the metadata.
            const DisplayInfo first = m_first;
            m_daemon = std::make_unique<zentyr::test::DesktopColorDaemon>(
                daemon(), "DUMMY0",
                [this, first](const QString& file) {
                    (void)displays().setTransferTables(first.id, vcgtRamp(file, first.gammaCapacity));
                },
                zentyr::test::DesktopColorDaemon::Registration{"xrandr-ZTR-Zentyr D24-0x01010101",
                                                               {{"OutputEdidMd5", md5(first.edid)}}});
            ASSERT_FALSE(m_daemon->device().isEmpty());
        }
    }
    void TearDown() override
    {
        m_daemon.reset();
        m_mutter.reset();
        ColordOutputs::TearDown();
    }

    // The display's ramp once it is `expected`, or after a few seconds (a daemon that answers
    // colord's signal writes within them).
    int entriesOffAfter(const DisplayInfo& display, const TransferTables& expected)
    {
        return entriesOff(
            rampAfter(display, 3000, [&](const TransferTables& ramp) { return entriesOff(ramp, expected) == 0; }),
            expected);
    }
    // The output named in the metadata of every colord device that holds the file.
    QStringList outputsHolding(const QString& file)
    {
        QStringList outputs;
        for (const QString& device : daemon().displayDevices())
            if (daemon().deviceProfileFiles(device).contains(file))
                outputs << daemon().deviceMetadata(device).value("XRANDR_name");
        return outputs;
    }

    DisplayInfo m_first, m_second;
    std::unique_ptr<zentyr::test::DesktopColorDaemon> m_daemon;

private:
    zentyr::test::SessionBus m_bus;
    std::optional<zentyr::e2e::WindowManager> m_mutter;
};

}  // namespace

// The second is calibrated alone, then the first, and each time both show their calibrations as
// the tray's start loads them.
TEST_P(ColordTwins, EachTwinsProfileIsItsOwnOutputsAloneAndLoadsOnItsRampAlone)
{
    const TransferTables firstsBefore = displays().transferTables(m_first.id).value();
    const QString second = writeCalibratedProfile("Zentyr D24 right.icc", 1.8);
    ASSERT_TRUE(device().setCustomProfile(m_second.uuid, second).ok());
    EXPECT_EQ(entriesOffAfter(m_second, vcgtRamp(second, m_second.gammaCapacity)), 0);
    EXPECT_EQ(entriesOffAfter(m_first, firstsBefore), 0) << "the second's calibration on the first";
    EXPECT_EQ(outputsHolding(second), QStringList{"DUMMY1"});
    if (m_daemon) {
        EXPECT_TRUE(daemon().deviceProfileFiles(m_daemon->device()).isEmpty()) << "the first's daemon has the second's";
    }
    EXPECT_NE(device().currentProfile(m_first.uuid).valueOr({}), second);
    for (const DisplayInfo* display : {&m_first, &m_second})
        EXPECT_TRUE(device().showCalibration(display->uuid).ok()) << display->outputName.toStdString();
    // The first has no calibration of its own: linear.
    EXPECT_EQ(entriesOffAfter(m_first, TransferTables::identity(m_first.gammaCapacity)), 0)
        << "the start loaded the second's calibration on the first";
    EXPECT_EQ(entriesOffAfter(m_second, vcgtRamp(second, m_second.gammaCapacity)), 0);

    // The first's own calibration: a device of its own (or its daemon's), the second's kept.
    const QString first = writeCalibratedProfile("Zentyr D24 left.icc", 1.3);
    ASSERT_TRUE(device().setCustomProfile(m_first.uuid, first).ok());
    EXPECT_EQ(outputsHolding(first), QStringList{"DUMMY0"});
    EXPECT_EQ(outputsHolding(second), QStringList{"DUMMY1"});
    EXPECT_EQ(device().currentProfile(m_second.uuid).valueOr({}), second);
    EXPECT_EQ(device().currentProfile(m_first.uuid).valueOr({}), first);
    for (const DisplayInfo* display : {&m_first, &m_second})
        EXPECT_TRUE(device().showCalibration(display->uuid).ok()) << display->outputName.toStdString();
    EXPECT_EQ(entriesOffAfter(m_first, vcgtRamp(first, m_first.gammaCapacity)), 0);
    EXPECT_EQ(entriesOffAfter(m_second, vcgtRamp(second, m_second.gammaCapacity)), 0);
}

INSTANTIATE_TEST_SUITE_P(Desktops, ColordTwins,
                         ::testing::Values(TwinsCase{"no desktop's daemon", Desktop::None},
                                           TwinsCase{"mutter", Desktop::Mutter},
                                           TwinsCase{"a daemon that registered the first alone",
                                                     Desktop::FirstTwinOnly}),
                         [](const auto& info) {
                             return std::string(info.param.desktop == Desktop::None     ? "NoDaemon"
                                                : info.param.desktop == Desktop::Mutter ? "Mutter"
                                                                                        : "FirstTwinOnly");
                         });
