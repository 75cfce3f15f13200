// The X11 backend against a real X server: a private Xorg with the dummy video driver and two
// outputs enabled through xrandr. Without Xorg or its dummy driver the tests skip and say why.
#include "platform/display/X11DisplayServices.h"
#include "platform/colordevice/ColorDevice.h"
#include "platform/display/x11/RandrConnection.h"
#include "sim/panel/PanelWorld.h"
#include "tests/e2e/WindowManager.h"
#include "tests/platform/display/x11/XlibProbe.h"
#include "tests/support/RigTools.h"
#include "tests/support/TempHome.h"
#include "tests/support/TestFiles.h"
#include "tests/support/XorgSession.h"
#include "tests/support/XvfbSession.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>
#include <memory>

using namespace zentyr::display;
using zentyr::test::readFile;
using zentyr::test::testDataPath;
using zentyr::test::XorgSession;

namespace {

constexpr double kStep = 1.0 / 65535.0;
constexpr int kSignalWaitMs = 20000;

const QRect kFirstBounds(0, 0, 1280, 1024);
const QRect kSecondBounds(1280, 0, 1024, 768);

// A visibly non-identity table: a different power per channel.
TransferTables powerTables(int size, double red, double green, double blue)
{
    TransferTables tables;
    for (int i = 0; i < size; ++i) {
        const double x = static_cast<double>(i) / (size - 1);
        tables.red.append(static_cast<float>(std::pow(x, red)));
        tables.green.append(static_cast<float>(std::pow(x, green)));
        tables.blue.append(static_cast<float>(std::pow(x, blue)));
    }
    return tables;
}

void expectTablesNear(const TransferTables& actual, const TransferTables& expected, double tolerance)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i) {
        ASSERT_NEAR(actual.red[i], expected.red[i], tolerance) << "red " << i;
        ASSERT_NEAR(actual.green[i], expected.green[i], tolerance) << "green " << i;
        ASSERT_NEAR(actual.blue[i], expected.blue[i], tolerance) << "blue " << i;
    }
}

// The "Gamma:" line that xrandr --verbose shows for an output.
QString xrandrGamma(const QByteArray& verbose, const QString& output)
{
    const QString text = QString::fromLocal8Bit(verbose);
    const qsizetype start = text.indexOf(QRegularExpression("^" + output + " ", QRegularExpression::MultilineOption));
    if (start < 0)
        return {};
    const qsizetype gamma = text.indexOf("Gamma:", start);
    return gamma < 0 ? QString() : text.mid(gamma + 6, text.indexOf('\n', gamma) - gamma - 6).trimmed();
}

// A display profile whose vcgt has a different power per channel.
QString writeProfileWithVcgt(const QString& path)
{
    const cmsCIExyY white{0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
    cmsToneCurve* trc = cmsBuildGamma(nullptr, 2.2);
    cmsToneCurve* trcs[3] = {trc, trc, trc};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, trcs);
    cmsToneCurve* vcgt[3] = {cmsBuildGamma(nullptr, 1.25), cmsBuildGamma(nullptr, 1.0), cmsBuildGamma(nullptr, 0.8)};
    cmsWriteTag(profile, cmsSigVcgtTag, vcgt);
    cmsSaveProfileToFile(profile, path.toLocal8Bit().constData());
    cmsCloseProfile(profile);
    for (cmsToneCurve* curve : vcgt)
        cmsFreeToneCurve(curve);
    cmsFreeToneCurve(trc);
    return path;
}

class X11Displays : public testing::Test {
protected:
    void SetUp() override
    {
        m_server = std::make_unique<XorgSession>();
        if (!m_server->available())
            ZENTYR_MISSING_TOOL(m_server->missingTool(),
                                "no X server for the X11 backend: " + m_server->problem().toStdString());
        ASSERT_TRUE(m_server->enableOutput(0, "1280x1024", 0, 0, true));
        ASSERT_TRUE(m_server->enableOutput(1, "1024x768", 1280, 0));
        ASSERT_TRUE(zentyr::test::setOutputEdid(m_server->display(), "DUMMY0",
                                                readFile(testDataPath("edid/desktop-monitor.bin"))));
        m_services = std::make_unique<X11DisplayServices>(m_server->display());
        const auto available = m_services->availability();
        if (!available)
            ZENTYR_MISSING_TOOL(zentyr::test::rig::xorgDummy,
                                "its outputs cannot be calibrated here: " + available.error().message);
        m_displays = m_services->activeDisplays();
        ASSERT_EQ(m_displays.size(), 2);
    }
    void TearDown() override
    {
        m_services.reset();  // before its server goes
        m_server.reset();
    }

    std::unique_ptr<XorgSession> m_server;
    std::unique_ptr<X11DisplayServices> m_services;
    QVector<DisplayInfo> m_displays;
};

}  // namespace

TEST_F(X11Displays, OutputsAreDisplaysWithTheirBoundsAndIdentity)
{
    const DisplayInfo& first = m_displays[0];
    const DisplayInfo& second = m_displays[1];
    EXPECT_EQ(first.bounds, kFirstBounds);
    EXPECT_EQ(second.bounds, kSecondBounds);
    EXPECT_TRUE(first.main);
    EXPECT_FALSE(second.main);
    EXPECT_EQ(m_services->mainDisplay(), first.id);
    EXPECT_EQ(first.index, 0);
    EXPECT_EQ(second.index, 1);
    EXPECT_EQ(first.gammaCapacity, 256);
    EXPECT_EQ(second.gammaCapacity, 256);
    EXPECT_FALSE(first.builtIn);  // dummy outputs are not eDP or LVDS

    // The first output's identity comes from its EDID; the second has none.
    EXPECT_EQ(first.vendorId, 0x6a92u);
    EXPECT_EQ(first.productId, 0x5A21u);
    EXPECT_EQ(first.serial, 16909060u);
    EXPECT_EQ(first.productName, "Zentyr D27");
    EXPECT_EQ(second.vendorId, 0u);
    EXPECT_TRUE(second.productName.isEmpty());
    EXPECT_NE(first.uuid, second.uuid);

    // The UUIDs outlive the connection.
    X11DisplayServices again(m_server->display());
    const auto later = again.activeDisplays();
    ASSERT_EQ(later.size(), 2);
    EXPECT_EQ(later[0].uuid, first.uuid);
    EXPECT_EQ(later[1].uuid, second.uuid);
    EXPECT_EQ(later[0].id, first.id);

    EXPECT_EQ(m_services->displayAt(QPoint(1500, 100)).value(), second.id);
    EXPECT_EQ(m_services->display(second.id).value().bounds, kSecondBounds);
    EXPECT_EQ(m_services->display(12345).code(), static_cast<int>(DisplayError::NoSuchDisplay));
}

// Two monitors of one model whose EDIDs give one serial (0x01010101, as many panels report) are
// two displays, told apart by their outputs, the same at every connection. Where the EDID names
// one display again its UUID is the EDID's, on whichever output the monitor stands.
TEST_F(X11Displays, TwoMonitorsWhoseEdidsMeetAreToldApartByTheirOutputs)
{
    const QByteArray twin = readFile(testDataPath("edid/twin-monitor.bin"));
    const QString server = m_server->display();
    ASSERT_TRUE(zentyr::test::setOutputEdid(server, "DUMMY0", twin));
    const QString alone = m_services->activeDisplays()[0].uuid;
    ASSERT_NE(alone, m_displays[0].uuid) << "another model, another display";
    EXPECT_FALSE(m_services->activeDisplays()[0].edidShared);

    ASSERT_TRUE(zentyr::test::setOutputEdid(server, "DUMMY1", twin));
    const auto twins = m_services->activeDisplays();
    ASSERT_EQ(twins.size(), 2);
    EXPECT_EQ(twins[0].serial, 0x01010101u);
    EXPECT_EQ(twins[1].serial, 0x01010101u);
    EXPECT_NE(twins[0].uuid, twins[1].uuid);
    for (const DisplayInfo& display : twins) {
        EXPECT_NE(display.uuid, alone) << "the EDID's key names neither of the two";
        EXPECT_TRUE(display.edidShared) << "colord's look-up goes by the output";
        EXPECT_EQ(m_services->displayByUuid(display.uuid).value().id, display.id);
    }
    X11DisplayServices again(server);
    const auto later = again.activeDisplays();
    ASSERT_EQ(later.size(), 2);
    EXPECT_EQ(later[0].uuid, twins[0].uuid);
    EXPECT_EQ(later[1].uuid, twins[1].uuid);

    // One of the two goes (its output reports no EDID): the other is the EDID's display again,
    // and so is the monitor moved to the other output.
    ASSERT_TRUE(zentyr::test::setOutputEdid(server, "DUMMY1", {}));
    EXPECT_EQ(again.activeDisplays()[0].uuid, alone);
    EXPECT_FALSE(again.activeDisplays()[0].edidShared);
    ASSERT_TRUE(zentyr::test::setOutputEdid(server, "DUMMY0", {}));
    ASSERT_TRUE(zentyr::test::setOutputEdid(server, "DUMMY1", twin));
    EXPECT_EQ(again.activeDisplays()[1].uuid, alone);

    // Two of a model that give no serial at all are alike to colord too.
    const QByteArray noSerial = readFile(testDataPath("edid/no-serial.bin"));
    ASSERT_TRUE(zentyr::test::setOutputEdid(server, "DUMMY0", noSerial));
    ASSERT_TRUE(zentyr::test::setOutputEdid(server, "DUMMY1", noSerial));
    for (const DisplayInfo& display : again.activeDisplays())
        EXPECT_TRUE(display.edidShared) << display.outputName.toStdString();
    ASSERT_TRUE(zentyr::test::setOutputEdid(server, "DUMMY0", {}));
    ASSERT_TRUE(zentyr::test::setOutputEdid(server, "DUMMY1", {}));
}

// An output split into two RandR monitors, as an ultrawide display is: the display is the
// monitor that lists the output, where the desktop and the toolkit put a full-screen window.
TEST_F(X11Displays, AnOutputSplitIntoMonitorsIsTheMonitorThatListsIt)
{
    ASSERT_TRUE(m_server->xrandr({"--setmonitor", "LEFT", "640/169x1024/270+0+0", "DUMMY0"}));
    ASSERT_TRUE(m_server->xrandr({"--setmonitor", "RIGHT", "640/169x1024/270+640+0", "none"}));
    const QVector<DisplayInfo> split = m_services->activeDisplays();
    ASSERT_EQ(split.size(), 2) << "one display an output, its ramp the output's";
    EXPECT_EQ(split[0].id, m_displays[0].id);
    EXPECT_EQ(split[0].bounds, QRect(0, 0, 640, 1024));
    EXPECT_EQ(m_services->display(split[0].id).value().bounds, QRect(0, 0, 640, 1024));
    EXPECT_EQ(split[1].bounds, kSecondBounds) << "an output no monitor of its own splits";

    ASSERT_TRUE(m_server->xrandr({"--delmonitor", "LEFT"}));
    ASSERT_TRUE(m_server->xrandr({"--delmonitor", "RIGHT"}));
    EXPECT_EQ(m_services->activeDisplays().value(0).bounds, kFirstBounds) << "whole again";
}

// A RandR monitor that names no output over half a display is a screen to the toolkit, and no
// display: the display stays the output, and a window that covers it as every measuring window
// does stands, under a window manager, on the whole output, not on the half (openbox makes a
// full-screen window cover the monitor under its middle); the display's centre is the output's.
TEST_F(X11Displays, AMonitorThatNamesNoOutputIsNoDisplay)
{
    const zentyr::e2e::WindowManager openbox(*m_server);
    if (!openbox.available())
        ZENTYR_MISSING_TOOL(openbox.missingTool(), openbox.problem().toStdString());
    ASSERT_TRUE(m_server->xrandr({"--setmonitor", "RIGHT", "640/169x1024/270+640+0", "none"}));
    const QVector<DisplayInfo> displays = m_services->activeDisplays();
    ASSERT_EQ(displays.size(), 2);
    EXPECT_EQ(displays[0].bounds, kFirstBounds);
    for (const char* scale : {"1", "2"}) {
        SCOPED_TRACE(std::string("QT_SCALE_FACTOR=") + scale);
        QByteArray output;
        ASSERT_EQ(m_server->run(zentyr::test::binPath("monitors_helper"), {"cover", "0"}, &output,
                                {"QT_QPA_PLATFORM=xcb", QString("QT_SCALE_FACTOR=") + scale}, 30000),
                  0)
            << output.toStdString();
        const bool one = std::string(scale) == "1";
        EXPECT_TRUE(output.contains(one ? "geometry 0 0 1280 1024\n" : "geometry 0 0 640 512\n"))
            << output.toStdString();
        EXPECT_TRUE(output.contains("screen DUMMY0\n")) << output.toStdString();
        EXPECT_TRUE(output.contains(one ? "logical-centre 639 511\n" : "logical-centre 319 255\n"))
            << output.toStdString();
    }
}

// A monitor of 8 × 8 pixels leaves a box no room beside its frame: the box still takes the least
// room it answers in and is shown, where it was given a negative size and never mapped (a
// first start's modal prompt then held the start for good).
TEST_F(X11Displays, ABoxOnAMonitorOfEightPixelsIsShown)
{
    const zentyr::e2e::WindowManager openbox(*m_server);
    if (!openbox.available())
        ZENTYR_MISSING_TOOL(openbox.missingTool(), openbox.problem().toStdString());
    ASSERT_TRUE(m_server->disableOutput(1));
    ASSERT_TRUE(m_server->xrandr({"--setmonitor", "TINY", "8/2x8/2+0+0", "DUMMY0"}));
    QByteArray output;
    ASSERT_EQ(m_server->run(zentyr::test::binPath("monitors_helper"), {"box"}, &output, {"QT_QPA_PLATFORM=xcb"}, 30000),
              0)
        << output.toStdString();
    EXPECT_TRUE(output.contains("box exposed 160 90\n")) << output.toStdString();
}

// The monitors changed while a run watches them: a monitor of no output added over a display
// (the desktop may move a full-screen patch onto it) is named, with its place.
TEST_F(X11Displays, AMonitorAddedDuringAWatchIsNamed)
{
    QProcess helper;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", m_server->display());
    env.insert("QT_QPA_PLATFORM", "xcb");
    helper.setProcessEnvironment(env);
    helper.start(zentyr::test::binPath("monitors_helper"), {"watch"});
    QByteArray output;
    while (!output.contains("watching\n") && helper.waitForReadyRead(30000))
        output += helper.readAllStandardOutput();
    ASSERT_TRUE(output.contains("watching\n")) << output.toStdString();
    ASSERT_TRUE(m_server->xrandr({"--setmonitor", "RIGHT", "640/169x1024/270+640+0", "none"}));
    ASSERT_TRUE(helper.waitForFinished(30000));
    output += helper.readAllStandardOutput();
    EXPECT_TRUE(output.contains("changed: the monitor RIGHT was added (640×1024 at 640,0)\n")) << output.toStdString();
}

// On the simulated rig an output that reports no EDID (the dummy driver's) is its panel: the
// panel's name and ids take the EDID's place, so the display is named as the virtual displays
// are. An output's own EDID still wins, and no UUID changes.
TEST_F(X11Displays, ASimulatedPanelNamesAnOutputWithoutAnEdid)
{
    const QString reference = testDataPath("panel-reference.icc");
    struct Case {
        const char* name;
        QStringList panels;
    };
    for (const Case& c : {Case{"a panel named for the output", {reference, reference}},
                          Case{"the built-in panel where none is named", {}}}) {
        SCOPED_TRACE(c.name);
        X11DisplayServices simulated(m_server->display());
        simulated.setSimulatedPanels(c.panels);
        const auto displays = simulated.activeDisplays();
        ASSERT_EQ(displays.size(), 2);
        EXPECT_EQ(displays[0].productName, "Zentyr D27");
        EXPECT_EQ(displays[0].vendorId, 0x6a92u);
        EXPECT_EQ(displays[1].productName, "Simulated LCD");
        EXPECT_EQ(simulated.display(displays[1].id).value().productName, "Simulated LCD");
        EXPECT_EQ(displays[0].uuid, m_displays[0].uuid);
        EXPECT_EQ(displays[1].uuid, m_displays[1].uuid);
    }
    // Without the simulation the output stays unnamed.
    EXPECT_TRUE(m_services->activeDisplays()[1].productName.isEmpty());
}

TEST_F(X11Displays, TableWrittenToOneOutputReadsBackAndLeavesTheOther)
{
    const DisplayInfo& first = m_displays[0];
    const DisplayInfo& second = m_displays[1];
    const TransferTables firstBefore = m_services->transferTables(first.id).value();
    QByteArray verbose;
    ASSERT_TRUE(m_server->xrandr({"--verbose"}, &verbose));
    EXPECT_EQ(xrandrGamma(verbose, "DUMMY1"), "1.0:1.0:1.0");

    QSignalSpy written(m_services.get(), &DisplayServices::transferTablesChanged);
    // 1024 entries, resampled to the CRTC's 256.
    const TransferTables tables = powerTables(1024, 1.8, 1.0, 0.6);
    ASSERT_TRUE(m_services->setTransferTables(second.id, tables));
    ASSERT_EQ(written.count(), 1);
    EXPECT_EQ(written[0][0].value<DisplayId>(), second.id);

    auto readBack = m_services->transferTables(second.id);
    ASSERT_TRUE(readBack);
    expectTablesNear(readBack.value(), tables.resampled(256), kStep + 1e-6);
    EXPECT_EQ(m_services->transferTables(first.id).value(), firstBefore);

    // An independent reader sees the 16-bit entries the tables round to.
    const QVector<uint16_t> ramp = zentyr::test::outputRamp(m_server->display(), "DUMMY1");
    ASSERT_EQ(ramp.size(), 3 * 256);
    const TransferTables expected = tables.resampled(256);
    EXPECT_NEAR(ramp[128], expected.red[128] * 65535.0, 1.0);
    EXPECT_NEAR(ramp[256 + 128], expected.green[128] * 65535.0, 1.0);
    EXPECT_NEAR(ramp[512 + 128], expected.blue[128] * 65535.0, 1.0);

    ASSERT_TRUE(m_server->xrandr({"--verbose"}, &verbose));
    EXPECT_NE(xrandrGamma(verbose, "DUMMY1"), "1.0:1.0:1.0");
    EXPECT_EQ(xrandrGamma(verbose, "DUMMY0"), "1.0:1.0:1.0");
}

// What this process wrote stays its own: another client's write over it (xrandr --gamma from a
// shell, a desktop's night light) is told apart from the 16-bit rounding of its own.
TEST_F(X11Displays, TheTableThisProcessWroteIsKeptApartFromAnotherClientsWriteOverIt)
{
    const DisplayInfo& first = m_displays[0];
    EXPECT_FALSE(m_services->ownTables(first.id)) << "nothing written yet";
    EXPECT_TRUE(m_services->showsOwnTables(first.id).value());

    const TransferTables mine = powerTables(1024, 1.8, 1.0, 0.6);
    ASSERT_TRUE(m_services->setTransferTables(first.id, mine));
    ASSERT_TRUE(m_services->ownTables(first.id));
    expectTablesNear(*m_services->ownTables(first.id), mine.resampled(256), 1e-6);
    EXPECT_TRUE(m_services->showsOwnTables(first.id).value()) << "its own write, read back in 16 bits";
    EXPECT_TRUE(m_services->showsOwnTables(m_displays[1].id).value()) << "the other output: nothing of ours";

    ASSERT_TRUE(m_server->xrandr({"--output", "DUMMY0", "--gamma", "1:0.8:0.6"}));
    EXPECT_FALSE(m_services->showsOwnTables(first.id).value());
    expectTablesNear(*m_services->ownTables(first.id), mine.resampled(256), 1e-6);  // still what it wrote

    ASSERT_TRUE(m_services->setTransferTables(first.id, *m_services->ownTables(first.id)));
    EXPECT_TRUE(m_services->showsOwnTables(first.id).value());
}

TEST_F(X11Displays, BadTablesAndUnknownDisplaysAreRefused)
{
    const DisplayId second = m_displays[1].id;
    const TransferTables before = m_services->transferTables(second).value();
    TransferTables outside = TransferTables::identity(256);
    outside.green[10] = 1.5f;
    TransferTables notANumber = TransferTables::identity(256);
    notANumber.blue[3] = std::nanf("");
    TransferTables uneven = TransferTables::identity(256);
    uneven.red.removeLast();
    struct Row {
        const char* name;
        DisplayId id;
        TransferTables tables;
        DisplayError error;
    } rows[] = {
        {"value above 1", second, outside, DisplayError::BadTable},
        {"not a number", second, notANumber, DisplayError::BadTable},
        {"channels of different sizes", second, uneven, DisplayError::BadTable},
        {"one entry", second, TransferTables::identity(1), DisplayError::BadTable},
        {"unknown display", 999, TransferTables::identity(256), DisplayError::NoSuchDisplay},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(m_services->setTransferTables(row.id, row.tables).code(), static_cast<int>(row.error));
    }
    EXPECT_EQ(m_services->transferTables(second).value(), before);
    EXPECT_EQ(m_services->transferTables(999).code(), static_cast<int>(DisplayError::NoSuchDisplay));
}

TEST_F(X11Displays, SwitchingAnOutputOffAndOnReachesTheChangeSignal)
{
    QSignalSpy changed(m_services.get(), &DisplayServices::displaysChanged);
    ASSERT_TRUE(m_server->disableOutput(1));
    ASSERT_TRUE(changed.count() > 0 || changed.wait(kSignalWaitMs));
    EXPECT_EQ(m_services->activeDisplays().size(), 1);
    EXPECT_EQ(m_services->display(m_displays[1].id).code(), static_cast<int>(DisplayError::NoSuchDisplay));

    // With every output off nothing can be calibrated, until one comes back.
    ASSERT_TRUE(m_server->disableOutput(0));
    const auto none = m_services->availability();
    EXPECT_EQ(none.code(), static_cast<int>(DisplayError::NotSupported));
    EXPECT_TRUE(m_services->activeDisplays().isEmpty());
    EXPECT_EQ(m_services->mainDisplay(), 0u);
    ASSERT_TRUE(m_server->enableOutput(0, "1280x1024", 0, 0, true));
    EXPECT_TRUE(m_services->availability());

    changed.clear();
    ASSERT_TRUE(m_server->enableOutput(1, "1024x768", 1280, 0));
    ASSERT_TRUE(changed.count() > 0 || changed.wait(kSignalWaitMs));
    const auto displays = m_services->activeDisplays();
    ASSERT_EQ(displays.size(), 2);
    EXPECT_EQ(displays[1].uuid, m_displays[1].uuid);
    EXPECT_EQ(displays[1].bounds, kSecondBounds);
}

// A valid profile larger than the X server takes in one request (17 MiB, a large private tag):
// its vcgt is loaded and it is published on the root window whole, in pieces.
TEST_F(X11Displays, AProfileLargerThanARequestIsPublishedWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("large.icc");
    {
        cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(writeProfileWithVcgt(path)).constData(), "r");
        ASSERT_NE(profile, nullptr);
        QByteArray payload(17 * 1024 * 1024, '\0');
        for (qsizetype i = 0; i < payload.size(); ++i)
            payload[i] = char(i * 7 + i / 4093);
        ASSERT_TRUE(cmsWriteRawTag(profile, cmsTagSignature(0x5a6c7267 /* 'Zlrg' */), payload.constData(),
                                   cmsUInt32Number(payload.size())));
        ASSERT_TRUE(cmsSaveProfileToFile(profile, QFile::encodeName(dir.filePath("large-made.icc")).constData()));
        cmsCloseProfile(profile);
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::rename(dir.filePath("large-made.icc"), path));
    }
    const QByteArray bytes = readFile(path);
    ASSERT_GT(bytes.size(), 17 * 1024 * 1024);
    zentyr::colordevice::ColorDevice colour(*m_services, dir.filePath("DisplayProfiles.json"));
    const auto set = colour.setProfile(m_displays[0].id, path);
    ASSERT_TRUE(set.ok()) << set.error().message;
    EXPECT_NE(m_services->transferTables(m_displays[0].id).value(), TransferTables::identity(256)) << "its vcgt";
    const QByteArray published = zentyr::test::rootProperty(m_server->display(), "_ICC_PROFILE");
    EXPECT_EQ(published.size(), bytes.size());
    EXPECT_TRUE(published == bytes) << "the published profile differs from the file";
}

TEST_F(X11Displays, ProfileOnTheSecondOutputIsPublishedAndItsVcgtLoaded)
{
    if (!zentyr::test::onPath("xprop"))
        ZENTYR_MISSING_TOOL(zentyr::test::rig::xprop, "");
    QTemporaryDir dir;
    const QString profile = writeProfileWithVcgt(dir.filePath("vcgt.icc"));
    zentyr::colordevice::ColorDevice colour(*m_services, dir.filePath("DisplayProfiles.json"));
    const DisplayInfo& second = m_displays[1];
    const TransferTables firstBefore = m_services->transferTables(m_displays[0].id).value();
    ASSERT_TRUE(colour.setProfile(second.id, profile));
    EXPECT_EQ(colour.profilePath(second.id).value(), profile);

    // The freedesktop place for X11: _ICC_PROFILE_1 on the root window, read by xprop.
    QByteArray listing;
    ASSERT_EQ(m_server->run("xprop", {"-root", "-notype", "_ICC_PROFILE_1"}, &listing), 0);
    const QString text = QString::fromLatin1(listing);
    ASSERT_TRUE(text.startsWith("_ICC_PROFILE_1 = ")) << listing.left(200).toStdString();
    QByteArray published;
    for (const QString& number : text.section('=', 1).split(',', Qt::SkipEmptyParts))
        published.append(static_cast<char>(number.trimmed().toInt()));
    EXPECT_EQ(published, readFile(profile));
    ASSERT_EQ(m_server->run("xprop", {"-root", "-notype", "_ICC_PROFILE"}, &listing), 0);
    EXPECT_TRUE(listing.contains("no such atom") || listing.contains("not found")) << listing.toStdString();

    // Its vcgt is in the second output's ramp; the first keeps its own.
    cmsToneCurve* expected[3] = {cmsBuildGamma(nullptr, 1.25), cmsBuildGamma(nullptr, 1.0),
                                 cmsBuildGamma(nullptr, 0.8)};
    const QVector<uint16_t> ramp = zentyr::test::outputRamp(m_server->display(), "DUMMY1");
    ASSERT_EQ(ramp.size(), 3 * 256);
    for (int channel = 0; channel < 3; ++channel)
        for (int i = 0; i < 256; i += 15)
            EXPECT_NEAR(ramp[channel * 256 + i], cmsEvalToneCurveFloat(expected[channel], i / 255.0f) * 65535.0, 1.5)
                << "channel " << channel << " entry " << i;
    for (cmsToneCurve* curve : expected)
        cmsFreeToneCurve(curve);
    EXPECT_EQ(m_services->transferTables(m_displays[0].id).value(), firstBefore)
        << "the first output's ramp is untouched";
}

TEST_F(X11Displays, PatchOnTheSecondOutputReadsTheLightOfItsRealRamp)
{
    // The ramp is set through one client and used by another, the simulated calibration.
    const QString panel = testDataPath("panel-reference.icc");
    ASSERT_TRUE(m_services->setTransferTables(m_displays[1].id, powerTables(256, 1.4, 0.9, 1.1)));
    QByteArray output;
    ASSERT_EQ(m_server->run(zentyr::test::binPath("calibration_patch_helper"), {"1", "180", "120", "60"}, &output,
                            {"QT_QPA_PLATFORM=xcb", "ZENTYR_SIMULATE=1", "ZENTYR_SIM_PANEL=" + panel + ":" + panel},
                            60000),
              0)
        << output.toStdString();
    const QStringList lines = QString::fromLatin1(output).split('\n');
    const auto field = [&](const QString& key) {
        for (const QString& line : lines)
            if (line.startsWith(key + ' '))
                return line.mid(key.size() + 1).split(' ');
        return QStringList();
    };
    ASSERT_EQ(field("painted"), (QStringList{"180", "120", "60"})) << output.toStdString();
    const QStringList xyz = field("xyz");
    ASSERT_EQ(xyz.size(), 3) << output.toStdString();

    // The model on its own: the painted pixel through the ramp as the server holds it.
    const QVector<uint16_t> ramp = zentyr::test::outputRamp(m_server->display(), "DUMMY1");
    ASSERT_EQ(ramp.size(), 3 * 256);
    const zentyr::sim::Rgb drive{ramp[180] / 65535.0, ramp[256 + 120] / 65535.0, ramp[512 + 60] / 65535.0};
    auto model = zentyr::sim::VirtualPanel::create(zentyr::sim::PanelProfile::load(panel).value());
    ASSERT_TRUE(model);
    const zentyr::sim::Xyz expected = model.value().emittedForDrive(drive);
    EXPECT_NEAR(xyz[0].toDouble(), expected.X, 1e-6 * std::max(1.0, expected.X));
    EXPECT_NEAR(xyz[1].toDouble(), expected.Y, 1e-6 * std::max(1.0, expected.Y));
    EXPECT_NEAR(xyz[2].toDouble(), expected.Z, 1e-6 * std::max(1.0, expected.Z));
    // ... which is not the light of a linear ramp.
    const zentyr::sim::Xyz linear = model.value().emittedForDrive({180 / 255.0, 120 / 255.0, 60 / 255.0});
    EXPECT_GT(std::abs(xyz[1].toDouble() - linear.Y), 0.5);
}

TEST_F(X11Displays, FactoryChoosesTheBackendFromTheEnvironment)
{
    struct Row {
        const char* name;
        QStringList environment;
        const char* backend;
        const char* available;
    } rows[] = {
        {"X11 session", {"ZENTYR_SIMULATE="}, "zentyr::display::X11DisplayServices", "available=yes"},
        {"X11 session, simulating", {"ZENTYR_SIMULATE=1"}, "zentyr::display::X11DisplayServices", "available=yes"},
        {"Wayland session",
         {"WAYLAND_DISPLAY=wayland-0", "ZENTYR_SIMULATE="},
         "zentyr::display::UnsupportedDisplayServices",
         "Wayland"},
        {"Wayland session, simulating",
         {"XDG_SESSION_TYPE=wayland", "ZENTYR_SIMULATE=1"},
         "zentyr::display::SimulatedDisplayServices",
         "available=yes"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QByteArray output;
        ASSERT_EQ(m_server->run(zentyr::test::binPath("display_backend_helper"), {}, &output,
                                row.environment + QStringList{"QT_QPA_PLATFORM=offscreen"}),
                  0)
            << output.toStdString();
        EXPECT_TRUE(output.contains(QByteArray("backend=") + row.backend)) << output.toStdString();
        EXPECT_TRUE(output.contains(row.available)) << output.toStdString();
    }
    EXPECT_FALSE(m_services->isVirtualFramebuffer()) << "Xorg's dummy driver keeps its ramps";
    // Simulating on X11: the real outputs, each with a virtual panel.
    QByteArray output;
    m_server->run(zentyr::test::binPath("display_backend_helper"), {}, &output, {"ZENTYR_SIMULATE=1"});
    EXPECT_TRUE(output.contains("displays=2")) << output.toStdString();
    EXPECT_TRUE(output.contains("panel=:/zentyr/display/default-panel.icc")) << output.toStdString();
}

TEST(X11Names, BuiltInPanelsAndProfileAtoms)
{
    struct Row {
        const char* output;
        bool builtIn;
    } rows[] = {{"eDP-1", true}, {"eDP1", true},      {"LVDS-1", true},  {"lvds1", true}, {"DSI-1", true},
                {"DP-1", false}, {"HDMI-A-1", false}, {"DUMMY0", false}, {"VGA-1", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.output);
        EXPECT_EQ(X11DisplayServices::isBuiltInOutput(row.output), row.builtIn);
    }
    EXPECT_EQ(X11DisplayServices::profileAtomName(0), "_ICC_PROFILE");
    EXPECT_EQ(X11DisplayServices::profileAtomName(1), "_ICC_PROFILE_1");
    EXPECT_EQ(X11DisplayServices::profileAtomName(12), "_ICC_PROFILE_12");
}

TEST(X11Names, NoServerIsNotSupportedAndSaysWhich)
{
    X11DisplayServices services(":999");  // display numbers this high are never started here
    const auto available = services.availability();
    ASSERT_FALSE(available);
    EXPECT_EQ(available.code(), static_cast<int>(DisplayError::NotSupported));
    EXPECT_NE(available.error().message.find(":999"), std::string::npos) << available.error().message;
    EXPECT_TRUE(services.activeDisplays().isEmpty());
    EXPECT_EQ(services.mainDisplay(), 0u);
    EXPECT_EQ(services.transferTables(1).code(), static_cast<int>(DisplayError::NotSupported));
    EXPECT_EQ(services.setTransferTables(1, TransferTables::identity(256)).code(),
              static_cast<int>(DisplayError::NotSupported));
    EXPECT_EQ(services.publishProfile(1, "bytes").code(), static_cast<int>(DisplayError::NotSupported));
    EXPECT_EQ(services.randrVersion(), qMakePair(0, 0));
}

TEST(X11OnXvfb, TheSingleCrtcStartsLinearAndTakesATable)
{
    zentyr::test::XvfbSession xvfb("1280x1024x24");
    if (!xvfb.available())
        ZENTYR_MISSING_TOOL(zentyr::test::rig::xvfb, "it did not start");
    X11DisplayServices services(xvfb.display());
    if (const auto available = services.availability(); !available)
        ZENTYR_MISSING_TOOL(zentyr::test::rig::xvfb, "it offers no RandR gamma here: " + available.error().message);
    const auto displays = services.activeDisplays();
    ASSERT_EQ(displays.size(), 1);
    EXPECT_EQ(displays[0].bounds, QRect(0, 0, 1280, 1024));
    EXPECT_TRUE(displays[0].main);
    ASSERT_EQ(displays[0].gammaCapacity, 256);
    // Xvfb's untouched ramp is all zeros, which it never applies.
    EXPECT_EQ(services.transferTables(displays[0].id).value(), TransferTables::identity(256));
    const TransferTables tables = powerTables(256, 2.0, 1.0, 0.5);
    ASSERT_TRUE(services.setTransferTables(displays[0].id, tables));
    expectTablesNear(services.transferTables(displays[0].id).value(), tables, kStep + 1e-6);
}

TEST(X11OnXvfb, ALutWrittenByOneProgramIsReadByTheNextOne)
{
    // Xvfb's ramp would be freed memory once its client is gone, so the set-up takes the
    // simulated displays there; their LUT outlives the program that wrote it.
    zentyr::test::XvfbSession xvfb("800x600x24");
    if (!xvfb.available())
        ZENTYR_MISSING_TOOL(zentyr::test::rig::xvfb, "it did not start");
    EXPECT_TRUE(X11DisplayServices(xvfb.display()).isVirtualFramebuffer());
    QByteArray written, read;
    ASSERT_EQ(xvfb.run(zentyr::test::binPath("display_backend_helper"), {"write-lut", "0.5"}, 60000, &written), 0)
        << written.toStdString();
    ASSERT_EQ(xvfb.run(zentyr::test::binPath("display_backend_helper"), {}, 60000, &read), 0) << read.toStdString();
    for (const QByteArray& output : {written, read}) {
        EXPECT_TRUE(output.contains("backend=zentyr::display::SimulatedDisplayServices")) << output.toStdString();
        EXPECT_TRUE(output.contains("lut-middle=0.2510,0.2510,0.2510")) << output.toStdString();
    }
}
