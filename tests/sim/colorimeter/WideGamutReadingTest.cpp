// What the simulated colorimeters read on panels of real displays' gamuts, white and each
// primary at full drive, against the XYZ of the light.
#include "platform/system/ManualClock.h"
#include "sim/colorimeter/LightSource.h"
#include "sim/colorimeter/SimulatedColorimeters.h"
#include "sim/colorimeter/ZentyrCDevice.h"
#include "sim/colorimeter/ZentyrDDevice.h"
#include "sim/colorimeter/ZentyrFDevice.h"
#include "sim/panel/VirtualPanel.h"
#include "tests/sim/colorimeter/HostReadings.h"
#include "tests/sim/colorimeter/RawClient.h"
#include "tests/sim/panel/GeneratedProfiles.h"
#include "tests/support/TempHome.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace zentyr::sim::colorimeter::test {
namespace {

using sim::test::displayGamut;

struct Sensors {
    std::shared_ptr<FixedLightSource> light = std::make_shared<FixedLightSource>();
    std::shared_ptr<SimTransport> transport;
    std::shared_ptr<ZentyrCDevice> c;
    std::unique_ptr<usb::Device> cHandle, dHandle, fHandle;

    Sensors()
    {
        SimulationOptions options;
        options.zentyrD = options.zentyrF = true;
        options.clock = std::make_shared<system::ManualClock>();
        options.light = light;
        transport = makeSimulatedTransport(options);
        c = std::dynamic_pointer_cast<ZentyrCDevice>(transport->find(kVendorId, ZentyrCDevice::kProductId));
        for (uint16_t product : {ZentyrCDevice::kProductId, ZentyrDDevice::kProductId, ZentyrFDevice::kProductId})
            std::dynamic_pointer_cast<SimulatedDevice>(transport->find(kVendorId, product))->setNoise(false);
        cHandle = transport->open(kVendorId, ZentyrCDevice::kProductId, usb::InterfaceChoice::byClass(255, 0)).value();
        dHandle = transport->open(kVendorId, ZentyrDDevice::kProductId, usb::InterfaceChoice::byNumber(0)).value();
        fHandle = transport->open(kVendorId, ZentyrFDevice::kProductId, usb::InterfaceChoice::byNumber(0)).value();
        for (auto* handle : {dHandle.get(), fHandle.get()})
            EXPECT_EQ(controlOut(*handle, {0x41, 2, 2, 0}), usb::UsbError::None);
    }
};

struct Light {
    const char* name;
    Rgb drive;
};
const Light kLights[] = {{"white", {1, 1, 1}}, {"red", {1, 0, 0}}, {"green", {0, 1, 0}}, {"blue", {0, 0, 1}}};

// The reference panel, then every real display's gamut at 120 cd/m² and two bright ones (a
// bright office monitor, a bright laptop); the last four have primaries on the spectral locus
// (laser and quantum-dot lines).
constexpr size_t kBandPanels = 6;
std::vector<std::pair<std::string, VirtualPanel>> panels()
{
    std::vector<std::pair<std::string, QByteArray>> profiles = {
        {"reference", zentyr::test::readFile(zentyr::test::testDataPath("panel-reference.icc"))}};
    for (const char* name : {"sRGB/BT.709", "Adobe RGB (1998)", "OLED, deep blue", "cool 9300 K white"})
        profiles.push_back({name, sim::test::matrixTrcProfile(displayGamut(name))});
    profiles.push_back({"sRGB/BT.709 at 250 cd/m²", sim::test::matrixTrcProfile(displayGamut("sRGB/BT.709"), 250)});
    for (const char* name : {"Display P3", "BT.2020", "quantum dot, between P3 and BT.2020"})
        profiles.push_back({name, sim::test::matrixTrcProfile(displayGamut(name))});
    profiles.push_back({"Display P3 at 500 cd/m²", sim::test::matrixTrcProfile(displayGamut("Display P3"), 500)});
    std::vector<std::pair<std::string, VirtualPanel>> out;
    for (const auto& [name, icc] : profiles) {
        auto panel = VirtualPanel::create(PanelProfile::fromBytes(icc, QString::fromStdString(name)).value());
        EXPECT_TRUE(panel) << name << ": " << panel.error().message;
        if (panel)
            out.emplace_back(name, std::move(panel).value());
    }
    return out;
}

double xyError(const Tristimulus& got, const Tristimulus& truth)
{
    const double gotSum = got.X + got.Y + got.Z, truthSum = truth.X + truth.Y + truth.Z;
    return std::hypot(got.X / gotSum - truth.X / truthSum, got.Y / gotSum - truth.Y / truthSum);
}

}  // namespace

// The ZentyrC's host computation works from its stored sensitivities, so any spectrum is read
// within the filters' mismatch, as on the reference panel; a laser line between the stored
// wavelengths is read worst (BT.2020's red, 630 nm, about 0.008 off in xy), as the device would.
TEST(WideGamutReading, ZentyrCReadsEveryGamutWithinItsBound)
{
    Sensors sensors;
    for (const auto& [name, panel] : panels()) {
        for (const Light& light : kLights) {
            SCOPED_TRACE(name + " " + light.name);
            const Spectrum spectrum = panel.spectrumForDrive(light.drive);
            sensors.light->set(spectrum);
            const Tristimulus truth = spectrum.integrate();
            const Tristimulus got = zentyrCReading(*sensors.cHandle, sensors.c->calibration());
            const double tolerance = 0.04 * std::max({truth.X, truth.Y, truth.Z}) + 0.05;
            EXPECT_NEAR(got.X, truth.X, tolerance);
            EXPECT_NEAR(got.Y, truth.Y, tolerance);
            EXPECT_NEAR(got.Z, truth.Z, tolerance);
        }
    }
}

// The ZentyrD and ZentyrF read within 0.5% and 1% a display of their slot's technology. The
// panels' bands are none of those, but their filters follow the colour-matching functions (the
// ZentyrD's a nanometre or so off, all three with one matrix per slot; the ZentyrF's six through
// a fit to them), so their best slot still places the white close: the ZentyrD within 0.003 in
// xy and 0.5% in Y on band panels, the ZentyrF within 0.0005 and 0.2%; on line panels within
// 0.004 and 0.6%, and 0.002 and 0.2%.
TEST(WideGamutReading, ZentyrDAndZentyrFReadTheWhiteNearestInTheirBestSlot)
{
    Sensors sensors;
    struct Model {
        const char* name;
        usb::Device* handle;
        uint8_t slotCount;
        Tristimulus (*read)(usb::Device&, uint8_t);
        double bandXy, bandY, lineXy, lineY;
    };
    const Model models[] = {{"ZentyrD", sensors.dHandle.get(), 4, zentyrDReading, 0.003, 0.005, 0.004, 0.006},
                            {"ZentyrF", sensors.fHandle.get(), 7, zentyrFReading, 0.0005, 0.002, 0.002, 0.002}};
    const auto all = panels();
    ASSERT_EQ(all.size(), kBandPanels + 4);
    for (size_t index = 0; index < all.size(); ++index) {
        const auto& [name, panel] = all[index];
        const Spectrum white = panel.spectrumForDrive({1, 1, 1});
        sensors.light->set(white);
        const Tristimulus truth = white.integrate();
        for (const Model& model : models) {
            SCOPED_TRACE(name + " " + model.name);
            double bestXy = INFINITY, bestY = 0;
            for (uint8_t slot = 0; slot < model.slotCount; ++slot) {
                const Tristimulus got = model.read(*model.handle, slot);
                if (xyError(got, truth) < bestXy) {
                    bestXy = xyError(got, truth);
                    bestY = got.Y / truth.Y - 1.0;
                }
            }
            const bool lines = index >= kBandPanels;
            EXPECT_LE(bestXy, lines ? model.lineXy : model.bandXy);
            EXPECT_LE(std::fabs(bestY), lines ? model.lineY : model.bandY);
        }
    }
}

}  // namespace zentyr::sim::colorimeter::test
