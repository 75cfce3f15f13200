#include "tests/lutorix/ClosedLoop.h"

#include "lutorix/CalKinds.h"
#include "lutorix/Displays.h"
#include "platform/display/SimulatedDisplayServices.h"
#include "sim/panel/VirtualPanel.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace zentyr::lutorix::closedloop {
namespace {

constexpr double kD65x = 0.3127, kD65y = 0.3290;
constexpr int kScoreSteps = 21;

xyzColor fromSim(const sim::Xyz& c) { return {c.X, c.Y, c.Z}; }

cmsCIEXYZ d65At(double Y) { return {kD65x / kD65y * Y, Y, (1.0 - kD65x - kD65y) / kD65y * Y}; }

double deltaE(const cmsCIEXYZ& white, const cmsCIEXYZ& a, const cmsCIEXYZ& b)
{
    cmsCIELab la, lb;
    cmsXYZ2Lab(&white, &la, &a);
    cmsXYZ2Lab(&white, &lb, &b);
    return cmsCIE2000DeltaE(&la, &lb, 1.0, 1.0, 1.0);
}

class Rig {
public:
    explicit Rig(const Options& options)
        : m_services({{options.panelProfile, 256}}, options.stateFile)
    {
        auto profile = sim::PanelProfile::load(options.panelProfile);
        if (!profile.ok())
            throw std::runtime_error("panel profile unreadable");
        auto panel = sim::VirtualPanel::create(profile.value());
        if (!panel.ok())
            throw std::runtime_error("panel not made");
        m_panel = std::make_unique<sim::VirtualPanel>(std::move(panel.value()));
        setDisplays(&m_services);
        const auto displays = m_services.activeDisplays();
        if (displays.isEmpty())
            throw std::runtime_error("no simulated display");
        m_id = displays.first().id;
        m_uuid = displays.first().uuid;
    }
    ~Rig() { setDisplays(nullptr); }

    const QString& uuid() const { return m_uuid; }
    int readings() const { return m_readings; }

    // A painted pixel through the display's LUT, as a sensor would read it.
    xyzColor measure(int r, int g, int b)
    {
        ++m_readings;
        return fromSim(m_panel->emittedForPixel(qRgb(r, g, b), lut()));
    }
    // A gray at any input level 0-1 (the scoring ramp's 5 % steps fall between pixel values).
    cmsCIEXYZ grayAt(double v)
    {
        using display::TransferTables;
        const TransferTables t = lut();
        const sim::Xyz c = m_panel->emittedForDrive(
            {TransferTables::lookUp(t.red, v), TransferTables::lookUp(t.green, v), TransferTables::lookUp(t.blue, v)});
        return {c.X, c.Y, c.Z};
    }
    double nativeBlack() const { return m_panel->emittedForDrive({0, 0, 0}).Y; }

private:
    display::TransferTables lut()
    {
        auto tables = m_services.transferTables(m_id);
        if (!tables.ok())
            throw std::runtime_error("no transfer tables");
        return tables.value();
    }

    display::SimulatedDisplayServices m_services;
    std::unique_ptr<sim::VirtualPanel> m_panel;
    display::DisplayId m_id = 0;
    QString m_uuid;
    int m_readings = 0;
};

// The uncorrected measurements each kind needs, at the levels it reads them.
void measureUncorrected(Rig& rig, Gamma& gamma, int kind)
{
    gamma.mUncorrectedBlack = rig.measure(0, 0, 0);
    gamma.mUncorrectedWhite = rig.measure(255, 255, 255);
    gamma.mUncorrectedGray = rig.measure(128, 128, 128);
    gamma.SetPhosphors(rig.measure(255, 0, 0), rig.measure(0, 255, 0), rig.measure(0, 0, 255));
    std::vector<xyzColor> ramps[4];
    // Gray balanced: 16 samples at 16k + 15. The others take their levels as evenly spaced:
    // 17 samples at 15k hit whole pixel values.
    const int samples = kind == kGTCalGB ? 16 : 17;
    for (int k = 0; k < samples; ++k) {
        const int level = kind == kGTCalGB ? 16 * k + 15 : 15 * (k + 1);
        if (kind != kGTCalG) {
            ramps[0].push_back(rig.measure(level, 0, 0));
            ramps[1].push_back(rig.measure(0, level, 0));
            ramps[2].push_back(rig.measure(0, 0, level));
        }
        if (kind != kGTCalRGB)
            ramps[3].push_back(rig.measure(level, level, level));
    }
    if (kind == kGTCalG)
        gamma.SetSamples(samples, ramps[3].data());
    else if (kind == kGTCalRGB)
        gamma.SetSamplesRGB(samples, ramps[0].data(), ramps[1].data(), ramps[2].data());
    else
        gamma.SetSamplesRGBG(samples, ramps[0].data(), ramps[1].data(), ramps[2].data(), ramps[3].data());
}

// Scale for the gray balance: the table tops of the first run, lowered together until the
// measured white is at the target luminance (bisection on the factor, as a host would turn it).
int64_t applyLuminanceScale(Rig& rig, Gamma& gamma, double luminance)
{
    GammaTable table;
    if (const int64_t code = gamma.GetCorrection(&table, 0, 0))
        return code;
    const GammaEntry top = table.entries[255];
    double lo = 0.0, hi = 1.0;
    for (int i = 0; i < 12; ++i) {
        const double k = 0.5 * (lo + hi);
        gamma.mWhitePointScaleRed = static_cast<int32_t>(top.red * k + 0.5);
        gamma.mWhitePointScaleGrn = static_cast<int32_t>(top.green * k + 0.5);
        gamma.mWhitePointScaleBlu = static_cast<int32_t>(top.blue * k + 0.5);
        if (gamma.ApplyCorrection(0, 1) != 0) {
            lo = k;
            continue;
        }
        (rig.measure(255, 255, 255).Y > luminance ? hi : lo) = k;
    }
    return gamma.ApplyCorrection(0, 1);
}

}  // namespace

Figures run(const Options& options)
{
    Rig rig(options);
    std::unique_ptr<Gamma> gamma(newGammaOfKind(options.kind));
    if (!gamma || gamma->CreateDefault() != 0)
        throw std::runtime_error("no gamma object");
    gamma->mDisplayDescriptor.SetDisplayInformation(rig.uuid(), 0);
    gamma->GammaOn();
    gamma->SetLinear();
    measureUncorrected(rig, *gamma, options.kind);
    gamma->SetTargetWhitePoint(options.whitePoint);
    gamma->SetTargetGammaExt(options.gamma);
    gamma->SetUserWhiteLuminance(options.whiteLuminance);

    Figures figures;
    figures.result = options.grayBalanceLuminanceScale ? applyLuminanceScale(rig, *gamma, options.whiteLuminance)
                                                       : gamma->ApplyCorrection(0, 1);
    figures.readings = rig.readings();

    // The target: gamma p with the native black as an output offset, p such that the mid
    // level lands where gamma 2.2 puts it; D65 at every step.
    const double L = options.whiteLuminance, o = rig.nativeBlack() / L;
    const double p = std::log((std::pow(0.5, options.gamma) - o) / (1.0 - o)) / std::log(0.5);
    const cmsCIEXYZ white = d65At(L);
    double sum = 0.0;
    for (int s = 0; s < kScoreSteps; ++s) {
        const double v = s / double(kScoreSteps - 1);
        const cmsCIEXYZ measured = rig.grayAt(v);
        const double targetY = L * (o + (1.0 - o) * std::pow(v, p));
        const double e = deltaE(white, d65At(targetY), measured);
        sum += e;
        figures.stepDeltaE.push_back(e);
        figures.stepLuminanceRatio.push_back(measured.Y / targetY);
        figures.maxDeltaE = std::max(figures.maxDeltaE, e);
        if (s >= 2)
            figures.maxDeltaEAbove10 = std::max(figures.maxDeltaEAbove10, e);
        if (s == kScoreSteps - 1) {
            const double total = measured.X + measured.Y + measured.Z;
            figures.whiteX = measured.X / total;
            figures.whiteY = measured.Y / total;
            figures.whiteLuminance = measured.Y;
            figures.whiteDeltaE = e;
            figures.whiteChromaDeltaE = deltaE(white, d65At(measured.Y), measured);
        }
    }
    figures.meanDeltaE = sum / kScoreSteps;
    return figures;
}

}  // namespace zentyr::lutorix::closedloop
