#include "tests/lutorix/ClosedLoop.h"

#include "lutorix/CalKinds.h"
#include "lutorix/ColorSpaces.h"
#include "lutorix/Displays.h"
#include "sim/panel/VirtualPanel.h"
#include "tests/lutorix/BoundRig.h"
#include "tests/support/PanelGrayRamp.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace zentyr::lutorix::closedloop {
namespace {

xyzColor fromSim(const sim::Xyz& c) { return {c.X, c.Y, c.Z}; }

class Rig {
public:
    explicit Rig(const Options& options) : m_rig({{options.panelProfile, 256}}, options.stateFile)
    {
        auto profile = sim::PanelProfile::load(options.panelProfile);
        if (!profile.ok())
            throw std::runtime_error("panel profile unreadable");
        auto panel = sim::VirtualPanel::create(profile.value());
        if (!panel.ok())
            throw std::runtime_error("panel not made: " + panel.error().message);
        m_panel = std::make_unique<sim::VirtualPanel>(std::move(panel.value()));
        const auto displays = m_rig.displays().activeDisplays();
        if (displays.isEmpty())
            throw std::runtime_error("no simulated display");
        m_id = displays.first().id;
        m_uuid = displays.first().uuid;
    }

    const QString& uuid() const { return m_uuid; }
    int readings() const { return m_readings; }

    // A painted pixel through the display's LUT, as a sensor would read it.
    xyzColor measure(int r, int g, int b)
    {
        ++m_readings;
        return fromSim(m_panel->emittedForPixel(qRgb(r, g, b), lut()));
    }
    // The scoring ramp through the LUT as it is now.
    std::vector<zentyr::test::RampXyz> grayRamp() { return zentyr::test::panelGrayRamp(*m_panel, lut()); }
    double nativeBlack() const { return zentyr::test::panelBlack(*m_panel); }

    // The host's white-point LUT: three straight ramps from 0 up to R/255, G/255, B/255, and the
    // top entries read back on the 0-255 scale.
    void setWhitepointLUT(const int rgb[3])
    {
        display::TransferTables t = display::TransferTables::identity(256);
        for (int i = 0; i < 256; ++i) {
            t.red[i] = float(i / 255.0 * rgb[0] / 255.0);
            t.green[i] = float(i / 255.0 * rgb[1] / 255.0);
            t.blue[i] = float(i / 255.0 * rgb[2] / 255.0);
        }
        if (!m_rig.displays().setTransferTables(m_id, t).ok())
            throw std::runtime_error("white-point LUT not written");
    }
    void whitepointLUT(int rgb[3])
    {
        const display::TransferTables t = lut();
        rgb[0] = int(std::lround(t.red.last() * 255.0));
        rgb[1] = int(std::lround(t.green.last() * 255.0));
        rgb[2] = int(std::lround(t.blue.last() * 255.0));
    }

    display::TransferTables lut()
    {
        auto tables = m_rig.displays().transferTables(m_id);
        if (!tables.ok())
            throw std::runtime_error("no transfer tables");
        return tables.value();
    }

private:
    test::BoundRig m_rig;
    std::unique_ptr<sim::VirtualPanel> m_panel;
    display::DisplayId m_id = 0;
    QString m_uuid;
    int m_readings = 0;
};

// Library alone: the uncorrected measurements each kind needs, at the levels it reads them.
void measureUncorrected(Rig& rig, Gamma& gamma, int kind)
{
    gamma.mUncorrectedBlack = rig.measure(0, 0, 0);
    gamma.mUncorrectedWhite = rig.measure(255, 255, 255);
    gamma.mUncorrectedGray = rig.measure(128, 128, 128);
    gamma.SetPhosphors(rig.measure(255, 0, 0), rig.measure(0, 255, 0), rig.measure(0, 0, 255));
    std::vector<xyzColor> ramps[4];
    // Every kind at the levels the program paints, 16k + 15, handed over with the readings.
    const int samples = 16;
    std::vector<double> drives;
    for (int k = 0; k < samples; ++k) {
        const int level = 16 * k + 15;
        drives.push_back(level / 255.0);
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
    gamma.SetSampleLevels(samples, drives.data());
}

}  // namespace

void limitWhitepointLUT(int rgb[3])
{
    for (int c = 0; c < 3; ++c)
        rgb[c] = std::max(32, std::min(255, rgb[c]));
}

void adjustXY(int rgb[3], bool xLow, bool xHigh, bool yLow, bool yHigh, int stepX, int stepY)
{
    int &R = rgb[0], &G = rgb[1], &B = rgb[2];
    const double h = (stepX + stepY) / 2.0;
    const bool redTop = R == 255 && G < 255 && B < 255, greenTop = G == 255 && R < 255 && B < 255;
    const bool blueTop = B == 255 && R < 255 && G < 255;
    if (xLow && yLow && !blueTop) {
        B = int(B - h);
    } else if (xHigh && yHigh && !blueTop) {
        B = int(B + h);
    } else {
        if (xHigh)
            redTop ? (G += stepX, B += stepX) : R -= stepX;
        if (xLow)
            redTop ? (G -= stepX, B -= stepX) : R += stepX;
        if (yHigh)
            greenTop ? (R += stepY, B += stepY) : G -= stepY;
        if (yLow)
            greenTop ? (R -= stepY, B -= stepY) : G += stepY;
    }
    if (R > 255)
        B -= stepX;
    else if (G > 255)
        B -= stepY;
    else if (B > 255)
        R -= stepX, G -= stepY;
    limitWhitepointLUT(rgb);
}

namespace {

// The calibration application's side of a run: readings, the white-point loop and its
// luminance twin on the video LUT, then the ramps and the kind's hand-over.
class Host {
public:
    Host(Rig& rig, Gamma& gamma) : m_rig(rig), m_gamma(gamma) {}

    // Black, white, 50 % gray and the primaries on a linear LUT; the white-point-only
    // correction; then both loops straight on the LUT and the white-point-only correction
    // with the loops' scale.
    void whitePointAndLuminance()
    {
        m_gamma.SetLinear();
        m_white = m_rig.measure(255, 255, 255);
        m_black = m_rig.measure(0, 0, 0);
        const xyzColor gray = m_rig.measure(127, 127, 127);
        const xyzColor red = m_rig.measure(255, 0, 0), grn = m_rig.measure(0, 255, 0), blu = m_rig.measure(0, 0, 255);
        m_gamma.mUncorrectedBlack = m_black;
        m_gamma.mUncorrectedGray = gray;
        m_gamma.mUncorrectedWhite = m_white;
        m_gamma.SetPhosphors(red, grn, blu);
        m_gamma.ApplyCorrectionWP(0, 0);
        m_white = m_rig.measure(255, 255, 255);
        iterate(false);
        iterate(true);
        m_gamma.ApplyCorrectionWP(0, 1);
    }

    // 16 steps at 16k + 15 through the LUT as it is; the last step is also the white or the
    // channel's primary.
    std::vector<xyzColor> ramp(int channel)
    {
        std::vector<xyzColor> r;
        for (int k = 0; k < kHostRampSteps; ++k) {
            const int v = 16 * k + 15;
            r.push_back(m_rig.measure(channel == 0 || channel == 3 ? v : 0, channel == 1 || channel == 3 ? v : 0,
                                      channel == 2 || channel == 3 ? v : 0));
        }
        return r;
    }

    const xyzColor& black() const { return m_black; }

private:
    static constexpr int kHostRampSteps = 16;
    static constexpr int kPassLimit = 8;

    // One loop: passes until nothing is off, nothing moves or the ninth pass; the LUT tops
    // become the gamma object's white-point scale.
    void iterate(bool withLuminance)
    {
        for (int pass = 1;; ++pass) {
            int rgb[3], before[3];
            m_rig.whitepointLUT(rgb);
            std::copy(rgb, rgb + 3, before);
            const xyzColor targetWhite =
                m_gamma.GetTargetKelvin() == -1 ? m_gamma.mUncorrectedWhite : m_gamma.GetTargetWhitePoint();
            const xyYColor now = XYZ2xyY(m_white), target = XYZ2xyY(targetWhite);
            const double d[2] = {std::fabs(now.x - target.x), std::fabs(now.y - target.y)};
            const bool low[2] = {now.x < target.x && d[0] > 0.001, now.y < target.y && d[1] > 0.001};
            const bool high[2] = {now.x > target.x && d[0] > 0.001, now.y > target.y && d[1] > 0.001};
            int step[2] = {int(d[0] / 0.001), int(d[1] / 0.001)};
            const double Yt = m_gamma.GetTargetWhiteLuminance(), dY = std::fabs(now.Y - Yt);
            const bool lumLow = withLuminance && now.Y < Yt, lumHigh = withLuminance && now.Y > Yt && dY > 0.5;
            if (!withLuminance)
                step[0] = std::max(step[0], 1), step[1] = std::max(step[1], 1);
            const int stepL = lumLow ? std::max(int(dY / 2.0), 1) : int(dY / 2.0);
            if (!low[0] && !low[1] && !high[0] && !high[1] && !lumLow && !lumHigh) {
                setScale(rgb);
                return;
            }
            adjustXY(rgb, low[0], high[0], low[1], high[1], step[0], step[1]);
            if (lumLow && rgb[0] < 255 && rgb[1] < 255 && rgb[2] < 255) {
                const int v = std::min({stepL, 255 - rgb[0], 255 - rgb[1], 255 - rgb[2]});
                for (int& c : rgb)
                    c += v;
            }
            if (lumHigh)
                for (int& c : rgb)
                    c -= stepL;
            limitWhitepointLUT(rgb);
            m_rig.setWhitepointLUT(rgb);
            m_white = m_rig.measure(255, 255, 255);
            if (pass > kPassLimit || std::equal(rgb, rgb + 3, before)) {
                setScale(rgb);
                return;
            }
        }
    }
    void setScale(const int rgb[3])
    {
        m_gamma.mWhitePointScaleRed = rgb[0];
        m_gamma.mWhitePointScaleGrn = rgb[1];
        m_gamma.mWhitePointScaleBlu = rgb[2];
    }

    Rig& m_rig;
    Gamma& m_gamma;
    xyzColor m_white{}, m_black{};
};

// The kind's hand-over after the loops. Gray only: the gray ramp through the loops' LUT, then
// the correction with the luminance target. Gray balanced: a linear LUT, the four ramps and
// the correction without it (the loops' scale carries the white and its luminance). Per
// channel has no run of its own in the application; it is driven as gray only, with the three
// colour ramps in place of the gray one.
int64_t hostRun(Rig& rig, Gamma& gamma, int kind)
{
    Host host(rig, gamma);
    host.whitePointAndLuminance();
    if (kind == kGTCalG) {
        const std::vector<xyzColor> gray = host.ramp(3);
        gamma.SetSamples(int32_t(gray.size()), gray.data());
        return gamma.ApplyCorrection(0, 1);
    }
    if (kind == kGTCalRGB) {
        const std::vector<xyzColor> r = host.ramp(0), g = host.ramp(1), b = host.ramp(2);
        gamma.SetSamplesRGB(int32_t(r.size()), r.data(), g.data(), b.data());
        return gamma.ApplyCorrection(0, 1);
    }
    gamma.SetLinear();
    const std::vector<xyzColor> r = host.ramp(0), g = host.ramp(1), b = host.ramp(2), w = host.ramp(3);
    gamma.mUncorrectedBlack = host.black();
    gamma.mUncorrectedWhite = w.back();
    gamma.SetPhosphors(r.back(), g.back(), b.back());
    gamma.SetSamplesRGBG(int32_t(r.size()), r.data(), g.data(), b.data(), w.data());
    return gamma.ApplyCorrection(0, 0);
}

int64_t libraryRun(Rig& rig, Gamma& gamma, int kind)
{
    gamma.SetLinear();
    measureUncorrected(rig, gamma, kind);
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
    gamma->SetTargetWhitePoint(options.whitePoint);
    gamma->SetTargetGammaExt(options.gamma);
    if (options.targetCurve) {
        CSpline curve;
        curve.InitSpline(kSplineData, 256, 0.0, 1.0);
        for (int32_t i = 0; i < 256; ++i)
            curve.SetY(i, options.targetCurve(i / 255.0));
        gamma->UpdateRedTarget(&curve);
        gamma->UpdateGreenTarget(&curve);
        gamma->UpdateBlueTarget(&curve);
    }
    gamma->SetUserWhiteLuminance(options.whiteLuminance);
    gamma->mWhitePointScaleRed = gamma->mWhitePointScaleGrn = gamma->mWhitePointScaleBlu = -1;

    const int64_t result = options.flow == Options::Flow::Host ? hostRun(rig, *gamma, options.kind)
                                                               : libraryRun(rig, *gamma, options.kind);

    Figures figures;
    static_cast<zentyr::test::GrayRampScore&>(figures) =
        zentyr::test::scoreGrayRamp({options.whiteLuminance, options.gamma, rig.nativeBlack()}, rig.grayRamp());
    figures.result = result;
    figures.readings = rig.readings();
    figures.lut = rig.lut();
    return figures;
}

}  // namespace zentyr::lutorix::closedloop
