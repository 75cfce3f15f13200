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

// Which way a point's chromaticity is off its target by more than the tolerance, and by how
// many steps; a dim point moves by single steps within the wider tolerance.
struct Direction {
    bool xLow, xHigh, yLow, yHigh;
    int64_t stepX, stepY;
    bool any() const { return xLow || xHigh || yLow || yHigh; }
};

Direction directionOf(const Error& before, const colour::xyYColor& target)
{
    const bool dim = before.Y < kDimPoint;
    int64_t stepX = std::max<int64_t>(truncated(before.dx / kPerStep + kSlack), 1);
    int64_t stepY = std::max<int64_t>(truncated(before.dy / kPerStep + kSlack), 1);
    if (dim)
        stepX = 1, stepY = 1;
    const double tolerance = (dim ? kDimTolerance : kTolerance) + kSlack;
    return {before.x < target.x && before.dx > tolerance,
            before.x > target.x && before.dx > tolerance,
            before.y < target.y && before.dy > tolerance,
            before.y > target.y && before.dy > tolerance,
            stepX,
            stepY};
}

// Single steps that all turn back from the last ones: the point oscillates.
bool turnsBack(const int64_t (&change)[3], const int64_t (&last)[3])
{
    for (size_t c = 0; c < 3; ++c)
        if (std::abs(change[c]) > 1 || change[c] == 0 || last[c] == 0)
            return false;
    for (size_t c = 0; c < 3; ++c)
        if (change[c] == last[c])
            return false;
    return true;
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
        context().displays ? store::DeviceSupport::GetLoadedLUT(*context().displays, id, red, green, blue, count) : -1;
    // Refining an identity ramp in place of the loaded correction would lose it.
    if (result == 0 && count < 2)
        result = kLutTooSmall;
    if (result != 0) {
        messageBox(QStringLiteral("CalibrateGI.RefineCalibration - GetLUT (%1)").arg(result));
        return result;
    }
    mEntryCount = count;
    mRedLUT = std::move(red), mGrnLUT = std::move(green), mBluLUT = std::move(blue);
    const std::array<const store::ChannelArray*, 3> now{&mRedLUT, &mGrnLUT, &mBluLUT};
    layThroughPoints(mLutSpline, now);
    // The correction as the first pass found it stays the base of every pass: a move of less
    // than a LUT unit between the points would be rounded away again at each pass.
    if (!mPassSpline[0] || mPassLUT[0].size() != mRedLUT.size()) {
        mPassLUT = {mRedLUT, mGrnLUT, mBluLUT};
        layThroughPoints(mPassSpline, now);
    }
    return 0;
}

void CoreIterative::layThroughPoints(std::array<std::unique_ptr<colour::Spline>, 3>& splines,
                                     const std::array<const store::ChannelArray*, 3>& lut) const
{
    for (size_t c = 0; c < 3; ++c) {
        splines[c] = std::make_unique<colour::Spline>();
        splines[c]->InitSpline(colour::Spline::SplineType::Linear, kNumRefinePoints, 0.0, 1.0);
        for (int64_t i = 0; i < kNumRefinePoints; ++i)
            splines[c]->SetY(i, lut[c]->at(static_cast<size_t>(refineIndex(mEntryCount, i))));
    }
}

void CoreIterative::rebuildLUT()
{
    const double last = static_cast<double>(mEntryCount - 1);
    store::ChannelArray* channels[3] = {&mRedLUT, &mGrnLUT, &mBluLUT};
    for (size_t c = 0; c < 3; ++c) {
        channels[c]->resize(static_cast<size_t>(mEntryCount));
        for (int64_t u = 0; u < mEntryCount; ++u) {
            // Between the points the loaded correction keeps its shape: straight lines through 17
            // points cut far under a correction that rises steeply from black.
            const double x = static_cast<double>(u) / last;
            const double y = static_cast<double>(mPassLUT[c].at(static_cast<size_t>(u))) + mLutSpline[c]->GetYValX(x) -
                mPassSpline[c]->GetYValX(x);
            (*channels[c])[static_cast<size_t>(u)] = static_cast<uint32_t>(std::max<int64_t>(0, std::llround(y)));
        }
    }
}

int64_t CoreIterative::RefineCalibration(bool& finished)
{
    const int64_t p = mRefinePoint;
    finished = false;
    double lastLuminance = kNoReading;

    if (p == kFirstPoint && !retryPending(p)) {
        if (const int64_t read = startPass(); read != 0)
            return read;
    }
    if (!mPointRefined.at(static_cast<size_t>(p))) {
        // The reading routine has told the user and stopped the timer: nothing more is done.
        if (const int64_t read = refinePoint(p, lastLuminance); read != 0)
            return read;
    }
    endStep(p, lastLuminance, finished);
    return 0;
}

int64_t CoreIterative::refinePoint(int64_t p, double& lastLuminance)
{
    const size_t at = static_cast<size_t>(p);
    const uint32_t gray = static_cast<uint32_t>(refineLevel(p) * 0x010101);
    const bool hasWindow = mDial != nullptr;
    plugins::IGamma& gamma = context().Gamma();
    const display::DisplayId id = gamma.GetMonitorHandle();
    const bool longSettle = gamma.GetMonitorType() == store::gamma_codes::kGA_MonitorProjector;
    auto showPatch = [&] {
        mPatchColor = gray;
        if (hasWindow)
            mDial->SetColor(mPatchColor);
    };

    showPatch();
    XYZ current;
    if (mAfterValid.at(at)) {
        current = mAfter.at(at);
    } else if (const int64_t read = ReadPatch(1, 0, current, mCount, longSettle); read != 0) {
        return read;
    }

    const double n = static_cast<double>(mEntryCount);
    const colour::xyYColor target = colour::XYZ2xyY(targetWhite());
    const Error before = errorOf(current, target);
    lastLuminance = before.Y;
    std::array<int64_t, 3>& retry = mRetryMove.at(at);
    const bool retrying = retryPending(p);
    double was[3], value[3];
    for (size_t c = 0; c < 3; ++c)
        was[c] = mLutSpline[c]->GetY(p);
    int64_t change[3];
    int64_t moved = 0;
    if (retrying) {
        // The same way as the move taken back from this reading, by the smaller move in LUT entries.
        for (size_t c = 0; c < 3; ++c) {
            value[c] = was[c] + static_cast<double>(retry[c]);
            change[c] = truncated(value[c] * 256.0 / n) - truncated(was[c] * 256.0 / n);
            moved += static_cast<int64_t>(std::ceil(static_cast<double>(std::abs(retry[c])) * 256.0 / n));
        }
    } else {
        int64_t L[3];
        for (size_t c = 0; c < 3; ++c)
            L[c] = truncated(was[c] * 256.0 / n);
        const int64_t L0[3] = {L[0], L[1], L[2]};
        const Direction d = directionOf(before, target);
        if (!d.any()) {
            CS_LogWrite(QStringLiteral("RefineCalibration - all tweaked\n"));
            mPointRefined.at(at) = true;
            return 0;
        }
        adjustChannels(L[0], L[1], L[2], d.xLow, d.xHigh, d.yLow, d.yHigh, d.stepX, d.stepY, false, 0);
        for (size_t c = 0; c < 3; ++c) {
            change[c] = L[c] - L0[c];
            moved += std::abs(change[c]);
            value[c] = static_cast<double>(truncated(static_cast<double>(L[c]) * n / 256.0));
        }
        // Turning back with single steps, the point is finished with this one.
        if (turnsBack(change, {mLastRedChange.at(at), mLastGrnChange.at(at), mLastBluChange.at(at)}))
            mPointRefined.at(at) = true;
    }
    const int64_t &dR = change[0], &dG = change[1], &dB = change[2];

    mLutMovement = mLutMovement + moved;
    for (size_t c = 0; c < 3; ++c)
        mLutSpline[c]->SetY(p, value[c]);
    const auto load = [&] {
        rebuildLUT();
        const int64_t written = context().displays
            ? store::DeviceSupport::SetLUT(*context().displays, id, mRedLUT, mGrnLUT, mBluLUT, mEntryCount, true)
            : -1;
        if (written != 0)
            messageBox(QStringLiteral("CalibrateGI.RefineCalibration - SetLUT (%1)").arg(written));
    };
    load();

    showPatch();
    XYZ after;
    if (const int64_t read = ReadPatch(1, 0, after, mCount, longSettle); read != 0)
        return read;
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
    // A move that left the gray further off its target than the reading before it is taken
    // back: where one level of a channel moves the chromaticity by more than the tolerance (the
    // dim points, any point on a wide gamut), a reading's noise alone set it moving, and the
    // loop then stopped it a level off. The next tick tries half the move from the same reading;
    // only where no smaller LUT step is left is the point finished where it was, since a move of
    // several steps that overshoots leaves it several steps off.
    if (now.dx + now.dy > before.dx + before.dy) {
        for (size_t c = 0; c < 3; ++c)
            mLutSpline[c]->SetY(p, was[c]);
        load();
        mLutMovement = mLutMovement - moved;
        mAfter.at(at) = current;
        for (size_t c = 0; c < 3; ++c)
            retry[c] = truncated((value[c] - was[c]) / 2.0);
        mPointRefined.at(at) = !retryPending(p);
        mLastTargetDiff.at(at) = before.dx + before.dy;
        mLastRedChange.at(at) = 0, mLastGrnChange.at(at) = 0, mLastBluChange.at(at) = 0;
        CS_LogWrite(QStringLiteral("RefineCalibration, taken back\n"));
        return 0;
    }
    retry = {};
    lastLuminance = now.Y;
    mLastTargetDiff.at(at) = now.dx + now.dy;
    mLastRedChange.at(at) = dR, mLastGrnChange.at(at) = dG, mLastBluChange.at(at) = dB;
    CS_LogWrite(QStringLiteral("RefineCalibration, %1, %2, %3\n").arg(dR).arg(dG).arg(dB));
    return 0;
}

bool CoreIterative::retryPending(int64_t p) const
{
    return mRetryMove.at(static_cast<size_t>(p)) != std::array<int64_t, 3>{};
}

void CoreIterative::endStep(int64_t p, double lastLuminance, bool& finished)
{
    // A smaller move is tried at the same point on the next tick, in the same pass.
    if (retryPending(p))
        return;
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
}

}  // namespace zentyr::engine
