// The pre-calibration as a user does it: reads the window's target and current white, turns the
// panel's RGB gains towards the target, waits for the light to settle, presses Update, and
// presses Continue once the window's ΔE is below its tolerance or after a few tries.
#include "tests/e2e/harness/Driver.h"
#include "tests/e2e/harness/SimulatedRig.h"

#include "zentyrcal/ProgramShell.h"
#include "zentyrcal/app/AppServices.h"
#include "zentyrcal/engine/CoreSampleDialog.h"
#include "zentyrcal/engine/StepCodes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace zentyr::e2e {
namespace {

using namespace std::chrono_literals;

constexpr auto kPreCalLimit = 120s;
constexpr double kTolerance = 0.25;  // the window marks a white below it as within tolerance
constexpr int kGainTries = 8;
constexpr int kSettlePolls = 100;  // at most 5 s for the window's own steps before Continue
constexpr double kPanelGamma = 2.4;  // about the panel's response: the gains scale its drive
constexpr int kPollMs = 50;

std::optional<std::array<double, 2>> shownChromaticity(const QLabel* label)
{
    if (!label)
        return std::nullopt;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("([0-9]+\\.[0-9]+)\\D+([0-9]+\\.[0-9]+)")).match(label->text());
    if (!m.hasMatch())
        return std::nullopt;
    return std::array<double, 2>{m.captured(1).toDouble(), m.captured(2).toDouble()};
}

std::optional<double> shownNumber(const QLabel* label)
{
    if (!label)
        return std::nullopt;
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("([0-9]+(\\.[0-9]+)?)")).match(label->text());
    return m.hasMatch() ? std::optional(m.captured(1).toDouble()) : std::nullopt;
}

// The chart shows the primaries near sRGB's; a user moves each channel by how far the white
// lies from the target in their direction. Linear RGB of a white of Y 1 at that xy.
std::array<double, 3> towardsPrimaries(const std::array<double, 2>& xy)
{
    const double X = xy[0] / xy[1], Y = 1.0, Z = (1.0 - xy[0] - xy[1]) / xy[1];
    return {3.2406 * X - 1.5372 * Y - 0.4986 * Z, -0.9689 * X + 1.8758 * Y + 0.0415 * Z,
            0.0557 * X - 0.2040 * Y + 1.0570 * Z};
}

std::array<int, 3> turnedGains(const std::array<int, 3>& gains, const std::array<double, 2>& target,
                               const std::array<double, 2>& current)
{
    const auto want = towardsPrimaries(target), have = towardsPrimaries(current);
    std::array<double, 3> turned{};
    for (size_t c = 0; c < 3; ++c)
        turned[c] = gains[c] * std::pow(std::max(1e-3, want[c] / std::max(1e-6, have[c])), 1.0 / kPanelGamma);
    const double top = *std::max_element(turned.begin(), turned.end());
    std::array<int, 3> result{};
    for (size_t c = 0; c < 3; ++c)
        result[c] = std::clamp(int(std::lround(turned[c] * 100.0 / top)), 0, 100);
    return result;
}

QWidget* preCalibrationWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->inherits("zentyr::engine::PreCalDialog"))
            return window;
    return nullptr;
}

}  // namespace

int64_t Driver::preCalibrate()
{
    const int before = std::max(0, readingsSoFar());
    QTimer::singleShot(kPollMs, qApp, [this] { turnGainsToTarget(); });
    m_watchdog.arm(QStringLiteral("PreCalibrate"), kPreCalLimit);
    m_log.line(QStringLiteral("PreCalibrate()"));
    const int64_t code = m_services->app().PreCalibrate();
    m_watchdog.disarm();
    m_report.results.insert(QStringLiteral("PreCalibrate"), code);
    m_report.preCalibrationReadings = std::max(0, readingsSoFar() - before);
    m_log.line(
        QStringLiteral("PreCalibrate ended with %1 after %2 readings").arg(code).arg(m_report.preCalibrationReadings));
    if (!m_shell->instance().isVisible())
        fail(QStringLiteral("the main window is not back after the pre-calibration"));
    return code;
}

void Driver::turnGainsToTarget()
{
    QWidget* window = preCalibrationWindow();
    auto* update = window ? window->findChild<QPushButton*>(QStringLiteral("ID_Update")) : nullptr;
    auto* next = window ? window->findChild<QPushButton*>(QStringLiteral("ID_Continue")) : nullptr;
    auto* delta = window ? window->findChild<QLabel*>(QStringLiteral("IDC_PRE_Delta")) : nullptr;
    if (!update || !next || !delta || !update->isVisible() || !update->isEnabled() || !shownNumber(delta)) {
        QTimer::singleShot(kPollMs, qApp, [this] { turnGainsToTarget(); });
        return;
    }
    sim::PanelControls* knobs = panelToTurn();
    if (!knobs)
        return;
    sim::PanelControls& controls = *knobs;
    const auto* targetLabel = window->findChild<QLabel*>(QStringLiteral("IDC_Pre_Target"));
    const auto* currentLabel = window->findChild<QLabel*>(QStringLiteral("IDC_PRE_Current"));
    std::array<int, 3> best = controls.settings().gains;
    double bestDelta = 1e9;
    for (int turn = 0;; ++turn) {
        const double shownDelta = shownNumber(delta).value_or(1e9);
        const auto target = shownChromaticity(targetLabel), current = shownChromaticity(currentLabel);
        const std::array<int, 3> gains = controls.settings().gains;
        m_log.line(QStringLiteral("  gains %1/%2/%3: white %4, target %5, delta %6")
                       .arg(gains[0])
                       .arg(gains[1])
                       .arg(gains[2])
                       .arg(currentLabel ? currentLabel->text() : QString())
                       .arg(targetLabel ? targetLabel->text() : QString())
                       .arg(shownDelta));
        if (shownDelta > bestDelta) {
            // The turn made it worse: back to the best setting seen, and on.
            m_log.line(
                QStringLiteral("  worse than before: gains back to %1/%2/%3").arg(best[0]).arg(best[1]).arg(best[2]));
            controls.setGains(best);
            waitForSteadyLight(controls);
            break;
        }
        best = gains;
        bestDelta = shownDelta;
        if (shownDelta < kTolerance || turn == kGainTries || !target || !current)
            break;
        const std::array<int, 3> turned = turnedGains(gains, *target, *current);
        if (turned == gains)
            break;  // the gains' steps go no closer
        controls.setGains(turned);
        waitForSteadyLight(controls);
        clickOnScreen(update);
    }
    m_report.preCalibrationDelta = bestDelta;
    pressContinueOnceWaiting(0);
}

// The window's own steps run on its timer after the values are shown; Continue pressed before
// the task stands at its update step ends the window without completing it, so the driver waits
// for that step as a user waits for the window to settle.
void Driver::pressContinueOnceWaiting(int polls)
{
    auto* window = qobject_cast<engine::CoreSampleDialog*>(preCalibrationWindow());
    if (!window)
        return;
    const bool waiting = window->mSampler && window->mSampler->mTask == engine::eCS::PreCalRepeat;
    if (!waiting && polls < kSettlePolls) {
        QTimer::singleShot(kPollMs, qApp, [this, polls] { pressContinueOnceWaiting(polls + 1); });
        return;
    }
    auto* next = window->findChild<QPushButton*>(QStringLiteral("ID_Continue"));
    m_log.line(QStringLiteral("pre-calibration window: ID_Continue"));
    clickOnScreen(next);
}

}  // namespace zentyr::e2e
