#include "zentyrcal/engine/CoreIterative.h"

#include "common/colour/ColorSpaces.h"
#include "common/texts/Vosk3_10_Strings.h"

#include <algorithm>
#include <cmath>

namespace zentyr::engine {
namespace {

constexpr int64_t kFirstPoint = 16, kLastPoint = 3;
constexpr int64_t kPassLimit = 7;  // refinement ends after the pass that exceeds it
constexpr double kDarkPoint = 4;   // cd/m²: a darker reading ends the pass
constexpr double kDimPoint = 10;   // cd/m²: below it single steps and the wider tolerance
constexpr double kPerStep = 0.002, kTolerance = 0.0015, kDimTolerance = 0.002;
constexpr double kNoReading = 999;
constexpr double kSlack = 1e-9;  // decimal deviations that doubles carry a hair above themselves

int64_t truncated(double value) { return static_cast<int64_t>(std::trunc(value)); }

QString fixed3(double value) { return QString::number(value, 'f', 3); }

struct Error {
    double x, y, Y, dx, dy;
};

Error errorOf(const colour::XYZColor& reading, const colour::xyYColor& target)
{
    const colour::xyYColor c = colour::XYZ2xyY(reading);
    return {c.x, c.y, c.Y, std::fabs(c.x - target.x), std::fabs(c.y - target.y)};
}

}  // namespace

CoreIterative::CoreIterative(EngineContext context) : CoreSample(std::move(context))
{
    mLastTargetDiff.fill(kNoReading);
}

int64_t CoreIterative::refineLevel(int64_t point) { return truncated(static_cast<double>(point) * 255.0 / 16.0); }

int64_t CoreIterative::refineIndex(int64_t entryCount, int64_t point)
{
    return std::llround(static_cast<double>(entryCount - 1) * static_cast<double>(point) / 16.0);
}

int64_t CoreIterative::Dispatch(int64_t& completed)
{
    completed = 0;
    if (mTask != eCS::RefineCalibration)
        return CoreSample::Dispatch(completed);
    bool finished = false;
    const int64_t result = RefineCalibration(finished);
    if (finished) {
        SetMessage(QString());
        advance();
    }
    return result;
}

int64_t CoreIterative::startPass()
{
    mLutMovement = 0;
    mIterCount += 1;
    SetMessage(texts::Vosk3_10_Strings::IDS_RefiningCalibration());
    const display::DisplayId id = context().Gamma().GetMonitorHandle();
    store::ChannelArray red, green, blue;
    int64_t count = 0;
    int64_t result =
        context().displays ? store::DeviceSupport::GetLUT(*context().displays, id, red, green, blue, count) : -1;
    // Refining an identity ramp in place of the loaded correction would lose it.
    if (result == 0 && count < 2)
        result = kLutTooSmall;
    if (result != 0) {
        messageBox(QStringLiteral("CalibrateGI.RefineCalibration - GetLUT (%1)").arg(result));
        return result;
    }
    mEntryCount = count;
    mRedLUT = std::move(red), mGrnLUT = std::move(green), mBluLUT = std::move(blue);
    for (auto& spline : mLutSpline)
        spline = std::make_unique<colour::Spline>();
    for (auto& spline : mLutSpline)
        spline->InitSpline(colour::Spline::SplineType::Linear, kNumRefinePoints, 0.0, 1.0);
    for (int64_t i = 0; i < kNumRefinePoints; ++i) {
        const auto index = static_cast<size_t>(refineIndex(mEntryCount, i));
        mLutSpline[0]->SetY(i, mRedLUT.at(index));
        mLutSpline[1]->SetY(i, mGrnLUT.at(index));
        mLutSpline[2]->SetY(i, mBluLUT.at(index));
    }
    return 0;
}

void CoreIterative::rebuildLUT()
{
    const double last = static_cast<double>(mEntryCount - 1);
    store::ChannelArray* channels[3] = {&mRedLUT, &mGrnLUT, &mBluLUT};
    for (size_t c = 0; c < 3; ++c) {
        channels[c]->resize(static_cast<size_t>(mEntryCount));
        for (int64_t u = 0; u < mEntryCount; ++u) {
            const double y = mLutSpline[c]->GetYValX(static_cast<double>(u) / last);
            (*channels[c])[static_cast<size_t>(u)] = static_cast<uint32_t>(std::max<int64_t>(0, std::llround(y)));
        }
    }
}

int64_t CoreIterative::RefineCalibration(bool& finished)
{
    const int64_t p = mRefinePoint;
    const size_t at = static_cast<size_t>(p);
    const uint32_t gray = static_cast<uint32_t>(refineLevel(p) * 0x010101);
    finished = false;
    int64_t result = 0;
    const bool hasWindow = mDial != nullptr;
    plugins::IGamma& gamma = context().Gamma();
    const display::DisplayId id = gamma.GetMonitorHandle();
    const bool longSettle = gamma.GetMonitorType() == store::gamma_codes::kGA_MonitorProjector;
    double lastLuminance = kNoReading;
    auto showPatch = [&] {
        mPatchColor = gray;
        if (hasWindow)
            mDial->SetColor(mPatchColor);
    };

    if (p == kFirstPoint) {
        if (const int64_t read = startPass(); read != 0)
            return read;
    }

    if (!mPointRefined.at(at)) {
        showPatch();
        XYZ current;
        if (mAfterValid.at(at)) {
            current = mAfter.at(at);
        } else {
            // The reading routine has told the user and stopped the timer: nothing more is done.
            result = ReadPatch(1, 0, current, mCount, longSettle);
            if (result != 0)
                return result;
        }

        const double n = static_cast<double>(mEntryCount);
        int64_t L[3];
        for (size_t c = 0; c < 3; ++c)
            L[c] = truncated(static_cast<double>(mLutSpline[c]->GetY(p)) * 256.0 / n);
        int64_t &R = L[0], &G = L[1], &B = L[2];
        const int64_t R0 = R, G0 = G, B0 = B;

        const colour::xyYColor target = colour::XYZ2xyY(targetWhite());
        const Error before = errorOf(current, target);
        lastLuminance = before.Y;
        const bool dim = before.Y < kDimPoint;
        int64_t stepX = std::max<int64_t>(truncated(before.dx / kPerStep + kSlack), 1);
        int64_t stepY = std::max<int64_t>(truncated(before.dy / kPerStep + kSlack), 1);
        if (dim)
            stepX = 1, stepY = 1;
        const double tolerance = (dim ? kDimTolerance : kTolerance) + kSlack;
        const bool xLow = before.x < target.x && before.dx > tolerance;
        const bool xHigh = before.x > target.x && before.dx > tolerance;
        const bool yLow = before.y < target.y && before.dy > tolerance;
        const bool yHigh = before.y > target.y && before.dy > tolerance;

        if (!xLow && !xHigh && !yLow && !yHigh) {
            CS_LogWrite(QStringLiteral("RefineCalibration - all tweaked\n"));
            mPointRefined.at(at) = true;
        } else {
            adjustChannels(R, G, B, xLow, xHigh, yLow, yHigh, stepX, stepY, false, 0);
            const int64_t dR = R - R0, dG = G - G0, dB = B - B0;

            // Single steps that all turn back: the point oscillates and is finished with this one.
            const bool singleSteps = std::abs(dR) <= 1 && std::abs(dG) <= 1 && std::abs(dB) <= 1 && dR != 0 &&
                dG != 0 && dB != 0 && mLastRedChange.at(at) != 0 && mLastGrnChange.at(at) != 0 &&
                mLastBluChange.at(at) != 0;
            if (singleSteps) {
                auto repeats = [](int64_t change, int64_t last) { return change == last; };
                if (!repeats(dR, mLastRedChange.at(at)) && !repeats(dG, mLastGrnChange.at(at)) &&
                    !repeats(dB, mLastBluChange.at(at)))
                    mPointRefined.at(at) = true;
            }

            mLutMovement = mLutMovement + std::abs(dR) + std::abs(dG) + std::abs(dB);
            for (size_t c = 0; c < 3; ++c)
                mLutSpline[c]->SetY(p, static_cast<double>(truncated(static_cast<double>(L[c]) * n / 256.0)));
            rebuildLUT();
            result = context().displays
                ? store::DeviceSupport::SetLUT(*context().displays, id, mRedLUT, mGrnLUT, mBluLUT, mEntryCount, true)
                : -1;
            if (result != 0)
                messageBox(QStringLiteral("CalibrateGI.RefineCalibration - SetLUT (%1)").arg(result));

            showPatch();
            XYZ after;
            result = ReadPatch(1, 0, after, mCount, longSettle);
            if (result != 0)
                return result;
            mAfter.at(at) = after;
            mAfterValid.at(at) = true;

            const Error now = errorOf(after, target);
            SetMessage(texts::Vosk3_10_Strings::IDS_RefiningCalibration2()
                           .replace(QStringLiteral("%1%"), QString::number(mIterCount))
                           .replace(QStringLiteral("%2%"), QString::number(p))
                           .replace(QStringLiteral("%3%"), QString::number(mLutMovement))
                           .replace(QStringLiteral("%4%"), fixed3(before.x))
                           .replace(QStringLiteral("%5%"), fixed3(before.y))
                           .replace(QStringLiteral("%6%"), fixed3(now.x))
                           .replace(QStringLiteral("%7%"), fixed3(now.y)));
            lastLuminance = now.Y;
            mLastTargetDiff.at(at) = now.dx + now.dy;
            mLastRedChange.at(at) = dR, mLastGrnChange.at(at) = dG, mLastBluChange.at(at) = dB;
            CS_LogWrite(QStringLiteral("RefineCalibration, %1, %2, %3\n").arg(dR).arg(dG).arg(dB));
        }
    }

    mRefinePoint = p - 1;
    if (mRefinePoint < kLastPoint || lastLuminance < kDarkPoint) {
        mRefinePoint = kFirstPoint;
        if (mIterCount > kPassLimit) {
            finished = true;
            CS_LogWrite(QStringLiteral("CalibrateGI.RefineCalibration - safety valve\n"));
        }
        if (mLutMovement < 1) {
            finished = true;
            CS_LogWrite(QStringLiteral("CalibrateGI.RefineCalibration - mLutMovement=%1 kNumRefinePoints/2=%2\n")
                            .arg(mLutMovement)
                            .arg(8.5));
        }
    }
    return result;
}

}  // namespace zentyr::engine
