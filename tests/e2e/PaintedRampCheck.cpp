// The harness's painted ramp on a real server (run by HarnessTest under E2eSession): the
// simulated world attached as the program attaches it, a LUT that is not the identity on the
// primary display, the 21 steps painted full-screen and read by a sensor that takes the light
// the panel world sees under the sensor. Each reading must be of the patch just painted (the
// settle outlasts the server's repaint) and equal the panel model through the LUT read back.
// Prints one line per step; exits 0 when all agree.
#include "sim/attach/SimulationAttach.h"
#include "sim/panel/PanelWorld.h"
#include "tests/e2e/harness/PaintedRamp.h"
#include "tests/e2e/harness/SimulatedRig.h"
#include "tests/support/PanelGrayRamp.h"

#include <QApplication>
#include <QTextStream>

#include <cmath>

using namespace zentyr;

namespace {

// The light under the sensor, with the pixel it came from.
class WorldSensor : public plugins::ISensor {
public:
    bool DeviceIsPresent() override { return true; }
    int32_t GetDeviceInformation(QString&, QString&) override { return 0; }
    int32_t GetSensorType() override { return 1; }
    int32_t ReadAmbientLight(XYZ&) override { return 1; }
    int32_t ReadLuminance(double&) override { return 1; }
    int32_t ReadXYZ(int32_t, XYZ& color, int32_t display, int32_t darkCounts) override
    {
        return ReadXYZ(color, display, darkCounts);
    }
    int32_t ReadXYZ(XYZ& color, int32_t, int32_t) override
    {
        auto light = sim::panelWorld().lightAtSensor();
        if (!light)
            return 1;
        color = {light.value().xyz.X, light.value().xyz.Y, light.value().xyz.Z};
        painted.push_back(qRed(light.value().sample.painted));
        return 0;
    }
    void ResetCalibration(int32_t) override {}
    int32_t Initialize(int32_t, int32_t) override { return 0; }
    bool NeedsBlackCalibration() override { return false; }
    int32_t DoBlackCalibration() override { return 0; }
    int32_t SetLED(int32_t, int32_t) override { return 0; }
    void SetColor(int32_t, int32_t, int32_t) override {}

    std::vector<int> painted;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    if (const base::Status attached = sim::attachSimulation(); !attached) {
        out << "not attached: " << attached.error().message.c_str() << '\n';
        return 2;
    }
    const auto id = e2e::primaryDisplay();
    auto panel = e2e::primaryPanel();
    if (!id || !panel) {
        out << "no primary display or panel\n";
        return 2;
    }
    display::TransferTables curve = display::TransferTables::identity(256);
    for (int i = 0; i < 256; ++i) {
        const double v = std::pow(i / 255.0, 1.1);
        curve.red[i] = float(0.97 * v), curve.green[i] = float(v), curve.blue[i] = float(0.9 * v);
    }
    if (!display::displayServices().setTransferTables(id.value(), curve)) {
        out << "LUT not set\n";
        return 2;
    }
    WorldSensor sensor;
    const auto ramp = e2e::readPaintedRamp(sensor, e2e::kPaintSettle);
    const auto lut = e2e::primaryLut();
    if (!ramp || !lut) {
        out << "no ramp: " << (ramp ? "" : ramp.error().message.c_str()) << '\n';
        return 1;
    }
    int bad = 0;
    for (int s = 0; s < test::kGrayRampSteps; ++s) {
        const double level = ramp.value().levels[s];
        const test::RampXyz model = test::panelGrayAt(*panel.value(), lut.value(), level);
        const test::RampXyz read = ramp.value().steps[s];
        const int expected = int(std::lround(level * 255.0));
        const bool same = sensor.painted[s] == expected && std::fabs(read.Y - model.Y) <= 1e-3 * model.Y + 1e-6;
        bad += same ? 0 : 1;
        out << (same ? "ok  " : "BAD ") << "step " << s << " painted " << expected << " seen " << sensor.painted[s]
            << " Y " << read.Y << " model " << model.Y << '\n';
    }
    return bad == 0 ? 0 : 1;
}
