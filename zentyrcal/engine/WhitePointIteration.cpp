// The white-point loop: the white is measured, the top values of the three LUT channels are
// moved toward the target chromaticity, and the white is measured again, one pass per tick.
#include "common/colour/ColorSpaces.h"
#include "common/store/device/VideoLut.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/ui/DialogService.h"
#include "zentyrcal/engine/CoreSample.h"

#include <algorithm>
#include <cmath>

namespace zentyr::engine {
namespace {

constexpr int32_t kTGT_WhitePointNative = -1;  // the target keeps the display's own white
constexpr double kTolerance = 0.001;           // chromaticity, both axes, both directions
constexpr int64_t kPassLimit = 8;              // the loop ends in the pass that exceeds it
// holdTops clamps every channel to this range after a move, so repeated downward steps stop at 32
// and never reach black.
constexpr int64_t kLowestTop = 32, kHighestTop = 255;
// The deviations are differences of doubles: a decimal 0.001 may come out a hair above it.
constexpr double kSlack = 1e-9;

QString fixed(double value, int decimals) { return QString::number(value, 'f', decimals); }

// Reaching the tolerance is not exceeding it: an exact 0.001 that comes out a hair high as a
// double still counts as on target.
bool exceeds(double deviation, double tolerance) { return deviation > tolerance + kSlack; }

// One LUT unit per tolerance of deviation, at least 1.
int64_t stepFor(double deviation, double perStep)
{
    // A deviation of 0.0034 at 0.001 per step gives 3, while 0.0004 truncates to 0 and is raised
    // to 1, so a step is never empty. The slack keeps a quotient such as 2.9999999999 from being
    // cut to 2.
    return std::max<int64_t>(static_cast<int64_t>(std::trunc(deviation / perStep + kSlack)), 1);
}

QString axisCode(const char* axis, bool low, bool high)
{
    // The leading comma lets the codes be appended straight to a log line, as in ",xLo,yOK". Low
    // is tested first and wins if both flags are set.
    return QStringLiteral(",") + QLatin1String(axis) +
        (low        ? QStringLiteral("Lo")
             : high ? QStringLiteral("Hi")
                    : QStringLiteral("OK"));
}

// At most one flag is set, since each needs its own channel at 255 and both others below it. At
// 255, 255, 240 none is set.
struct Tops {
    bool red, green, blue;
};

Tops topsOf(int64_t R, int64_t G, int64_t B)
{
    return {R == 255 && G < 255 && B < 255, G == 255 && R < 255 && B < 255, B == 255 && R < 255 && G < 255};
}

// The axis-by-axis moves: x moves red (or green and blue against red on top), y green.
void moveByAxis(int64_t& R, int64_t& G, int64_t& B, const Tops& top, bool xLow, bool xHigh, bool yLow, bool yHigh,
                int64_t stepX, int64_t stepY)
{
    // A lone top channel stays put and the other two move the opposite way: at 255, 240, 235 with
    // x high and a step of 3, green becomes 243 and blue 238. The flags were taken before any
    // move, so the x move does not change the choice made for y.
    if (xHigh)
        top.red ? (G += stepX, B += stepX) : R -= stepX;
    if (xLow)
        top.red ? (G -= stepX, B -= stepX) : R += stepX;
    if (yHigh)
        top.green ? (R += stepY, B += stepY) : G -= stepY;
    if (yLow)
        top.green ? (R -= stepY, B -= stepY) : G += stepY;
}

// A channel pushed past the top takes the others down instead; then all are held in range.
void holdTops(int64_t& R, int64_t& G, int64_t& B, int64_t stepX, int64_t stepY, int64_t lowest)
{
    // This must run before the clamp, which would hide the overshoot. Red at 254 raised by 3 gives
    // 257, so blue drops by 3 and red is then clamped to 255. Only the first channel found above
    // 255 is compensated.
    if (R > 255)
        B -= stepX;
    else if (G > 255)
        B -= stepY;
    else if (B > 255)
        R -= stepX, G -= stepY;
    for (int64_t* c : {&R, &G, &B})
        *c = std::max(lowest, std::min(kHighestTop, *c));
}

int64_t truncated(double value) { return static_cast<int64_t>(std::trunc(value)); }

}  // namespace

CoreSample::XYZ CoreSample::targetWhite() const
{
    const plugins::IGamma& gamma = m_context.Gamma();
    return gamma.GetTargetKelvin() == kTGT_WhitePointNative ? gamma.GetUncorrectedWhite() : gamma.GetTargetWhitePoint();
}

void CoreSample::messageBox(const QString& text) const
{
    if (!m_context.dialogs)
        return;
    ui::MessageRequest message;
    message.message = text;
    message.display = m_context.currentDisplay();
    m_context.dialogs->message(message);
}

QString CoreSample::CS_EncodeWP(bool xLow, bool xHigh, bool yLow, bool yHigh)
{
    return axisCode("x", xLow, xHigh) + axisCode("y", yLow, yHigh);
}

QString CoreSample::CS_EncodeWPWL(bool xLow, bool xHigh, bool yLow, bool yHigh, bool lumLow, bool lumHigh)
{
    return CS_EncodeWP(xLow, xHigh, yLow, yHigh) + axisCode("lum", lumLow, lumHigh);
}

void CoreSample::adjustChannels(int64_t& R, int64_t& G, int64_t& B, bool xLow, bool xHigh, bool yLow, bool yHigh,
                                int64_t stepX, int64_t stepY, bool heedTops, int64_t lowest)
{
    // The mean stays a double so that its half survives until the truncation. With steps 3 and 4
    // it is 3.5: blue at 240 goes down to 236 (from 236.5) but up only to 243 (from 243.5).
    const double h = static_cast<double>(stepX + stepY) / 2.0;
    const Tops top = heedTops ? topsOf(R, G, B) : Tops{false, false, false};
    // Less blue raises x and y together and more blue lowers both, so one channel serves when both
    // axes are off in the same direction. When blue alone is on top, the axis moves shift red and
    // green instead.
    if (xLow && yLow && !top.blue)
        B = truncated(static_cast<double>(B) - h);
    else if (xHigh && yHigh && !top.blue)
        B = truncated(static_cast<double>(B) + h);
    else
        moveByAxis(R, G, B, top, xLow, xHigh, yLow, yHigh, stepX, stepY);
    holdTops(R, G, B, stepX, stepY, lowest);
}

void CoreSample::Adjust_xy(int64_t& R, int64_t& G, int64_t& B, bool xLow, bool xHigh, bool yLow, bool yHigh,
                           int64_t stepX, int64_t stepY)
{
    adjustChannels(R, G, B, xLow, xHigh, yLow, yHigh, stepX, stepY, true, kLowestTop);
}

void CoreSample::Adjust_xy1(int64_t& R, int64_t& G, int64_t& B, bool xLow, bool xHigh, bool yLow, bool yHigh,
                            int64_t stepX, int64_t stepY)
{
    // Blue alone on top moves red and green by the mean step in the diagonal cases.
    const double h = static_cast<double>(stepX + stepY) / 2.0;
    const Tops top = topsOf(R, G, B);
    const double r = static_cast<double>(R), g = static_cast<double>(G), b = static_cast<double>(B);
    if (xLow && yLow) {
        // Both channels get the same mean step here, whereas Adjust_xy gives each its own. With
        // steps 2 and 5, red and green at 200 both become 203; Adjust_xy would make them 202 and
        // 205.
        if (top.blue)
            R = truncated(r + h), G = truncated(g + h);
        else
            B = truncated(b - h);
    } else if (xHigh && yHigh) {
        if (top.blue)
            R = truncated(r - h), G = truncated(g - h);
        else
            B = truncated(b + h);
    } else {
        moveByAxis(R, G, B, top, xLow, xHigh, yLow, yHigh, stepX, stepY);
    }
    holdTops(R, G, B, stepX, stepY, kLowestTop);
}

// Runs one pass. A nonzero return is an error code that ends the run; on a return of 0, done tells
// whether the loop has finished (1) or needs another pass (0).
int64_t CoreSample::IterateWP(bool viaCorrection, int64_t& done)
{
    done = 0;
    mIterCount += 1;
    plugins::IGamma& gamma = m_context.Gamma();
    const display::DisplayId id = gamma.GetMonitorHandle();

    int64_t R = 0, G = 0, B = 0;
    // A missing display service yields -1 and is handled like a failed read.
    const int64_t read =
        m_context.displays ? store::DeviceSupport::GetLoadedWhitepointLUT(*m_context.displays, id, R, G, B) : -1;
    if (read != 0) {
        // Zeros in place of the read values would black the display out: the run ends here.
        messageBox(QStringLiteral("CalibrateG.IterateWP-GetWhitepointLUT returned err = %1").arg(read));
        return read;
    }
    // Kept to recognise, at the end of the pass, an adjustment that changed nothing.
    const int64_t R0 = R, G0 = G, B0 = B;

    const colour::xyYColor now = colour::XYZ2xyY(mWhitePoint), target = colour::XYZ2xyY(targetWhite());
    SetMessage(texts::Vosk3_10_Strings::IDS_RefiningWhitePoint()
                   .replace(QStringLiteral("%x"), fixed(now.x, 3))
                   .replace(QStringLiteral("%y"), fixed(now.y, 3)));

    const double dx = std::fabs(now.x - target.x), dy = std::fabs(now.y - target.y);
    const int64_t stepX = stepFor(dx, kTolerance), stepY = stepFor(dy, kTolerance);
    const bool xLow = now.x < target.x && exceeds(dx, kTolerance), xHigh = now.x > target.x && exceeds(dx, kTolerance);
    const bool yLow = now.y < target.y && exceeds(dy, kTolerance), yHigh = now.y > target.y && exceeds(dy, kTolerance);
    // Captures by reference, so a call after Adjust_xy logs the new tops beside the white measured
    // before them. setScale likewise passes on whatever the tops are when it is called.
    auto trace = [&] {
        CS_LogWrite(QStringLiteral("IterateWP, ") + fixed(now.x, 3) + QStringLiteral(", ") + fixed(now.y, 3) +
                    QStringLiteral(", ") + fixed(now.Y, 1) + QStringLiteral(",,,, ") + QString::number(R) +
                    QStringLiteral(", ") + QString::number(G) + QStringLiteral(", ") + QString::number(B) +
                    CS_EncodeWP(xLow, xHigh, yLow, yHigh) + QStringLiteral(", ") +
                    fixed(static_cast<double>(stepX), 1) + QStringLiteral(", ") + fixed(static_cast<double>(stepY), 1) +
                    QLatin1Char('\n'));
    };
    auto setScale = [&] {
        gamma.SetWhitePointScale(static_cast<int32_t>(R), static_cast<int32_t>(G), static_cast<int32_t>(B));
    };

    // On target: the tops just read become the scale, and neither the LUT nor the white is touched
    // again.
    if (!xLow && !xHigh && !yLow && !yHigh) {
        done = 1;
        setScale();
        trace();
        CS_LogWrite(QStringLiteral("CalibrateG.IterateWP - all tweaked\n"));
        return 0;
    }

    Adjust_xy(R, G, B, xLow, xHigh, yLow, yHigh, stepX, stepY);
    trace();
    if (!viaCorrection) {
        const int64_t written =
            m_context.displays ? store::DeviceSupport::SetWhitepointLUT(*m_context.displays, id, R, G, B) : -1;
        // A failed write is reported but does not end the pass; the white is still measured, and
        // only that measurement's code can be returned.
        if (written != 0)
            messageBox(QStringLiteral("CalibrateG.IterateWP-SetWhitepointLUT returned err = %1").arg(written));
    } else {
        setScale();
        if (const int32_t applied = gamma.ApplyCorrection(1, 1); applied != 0)
            messageBox(QStringLiteral("CalibrateG.IterateWP-gGamma.ApplyCorrection returned err = %1").arg(applied));
    }

    // The reading routine has stopped the timer and told the user: its code ends the run.
    if (const int64_t measured = readLoopWhite(); measured != 0)
        return measured;

    // Unchanged tops would only repeat the same pass. At 255, 255, 32 with both axes low, blue is
    // lowered and clamped back to 32, so nothing moves and the loop ends. The test follows the
    // measurement, so mWhitePoint already belongs to the final tops.
    if (mIterCount > kPassLimit || (R == R0 && G == G0 && B == B0)) {
        done = 1;
        setScale();
        CS_LogWrite(QStringLiteral("CalibrateG.IterateWP - safety valve\n"));
    }
    return 0;
}

bool CoreSample::isProjector() const
{
    return m_context.Gamma().GetMonitorType() == store::gamma_codes::kGA_MonitorProjector;
}

int64_t CoreSample::readLoopWhite()
{
    const int64_t measured = ReadPatch(1, 0, mReading, mCount, isProjector());
    // A failed reading leaves the last good white in place.
    if (measured == 0)
        mWhitePoint = mReading;
    return measured;
}

void CoreSample::DownloadCorrectionWP()
{
    // The qualified name selects this class's own version, even if a derived class overrides it.
    CoreSample::SetUncorrRGBBlaGraWhi();
    (void)m_context.Gamma().ApplyCorrectionWP(1, 0);
}

}  // namespace zentyr::engine
