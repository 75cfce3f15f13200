/*
 * Reads the simulation settings from the environment and checks each text before it replaces a
 * default. The parsers return either a value or an error, and readSimulationSettings() runs them
 * in turn, collecting the errors instead of stopping at the first. One bad variable therefore does
 * not keep the others from taking effect, and the caller gets settings it can use together with a
 * single message.
 */
#include "sim/attach/SimulationSettings.h"

#include <QStringList>

#include <charconv>
#include <cmath>
#include <string>

namespace zentyr::sim {
namespace {

base::Error badValue(const char* name, const QString& text, const char* why)
{
    return {1, std::string(name) + ": \"" + text.toStdString() + "\" " + why};
}

base::Result<uint64_t> parseSeed(const QString& text)
{
    const std::string digits = text.trimmed().toStdString();
    uint64_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be consumed: "12x" stops at the x and fails. A minus sign is refused
    // because the target is unsigned, and a number beyond 64 bits fails through ec.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        return badValue("ZENTYR_SIM_SEED", text, "is not a number");
    return value;
}

std::optional<double> percentage(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // The isfinite test is needed for NaN, which would pass both range comparisons because each is
    // false for it.
    if (!ok || !std::isfinite(value) || value < 0 || value > 100)
        return std::nullopt;
    return value;
}

base::Result<bool> parseNoise(const QString& text)
{
    const QString word = text.trimmed();
    // The match is case-sensitive, so "On" is refused.
    if (word == "on" || word == "off")
        return word == "on";
    return badValue("ZENTYR_SIM_NOISE", text, "is neither on nor off");
}

}  // namespace

base::Result<double> parseTimescale(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!ok || !(value >= kLeastTimescale && value <= kGreatestTimescale))
        return badValue("ZENTYR_SIM_TIMESCALE", text, "is not a number from 0.001 to 10000");
    return value;
}

base::Result<double> parseUniformity(const QString& text)
{
    if (const auto value = percentage(text))
        return *value;
    return badValue("ZENTYR_SIM_UNIFORMITY", text, "is not a number from 0 to 100");
}

base::Result<std::array<double, 3>> parseInteraction(const QString& text)
{
    const QStringList parts = text.split(',');
    std::array<double, 3> shares{};
    // One number serves all channels: "10" gives {10, 10, 10}. Two parts such as "10,20" are
    // refused, and so is "5,,7", because an empty part is no number.
    if (parts.size() == 1 || parts.size() == 3) {
        bool all = true;
        for (int channel = 0; channel < 3 && all; ++channel) {
            const auto value = percentage(parts[parts.size() == 1 ? 0 : channel]);
            all = value.has_value();
            shares[channel] = value.value_or(0);
        }
        if (all)
            return shares;
    }
    return badValue("ZENTYR_SIM_INTERACTION", text, "is not one or three numbers (R,G,B) from 0 to 100");
}

SettingsReading readSimulationSettings(const QProcessEnvironment& environment)
{
    SettingsReading reading;
    SimulationSettings& settings = reading.settings;
    // Only the exact text "1" switches the simulation on; "true" or " 1" does not.
    settings.simulate = environment.value("ZENTYR_SIMULATE") == "1";
    if (!settings.simulate)
        return reading;

    std::string problems;
    const auto note = [&](const base::Error& error) { problems += (problems.empty() ? "" : "; ") + error.message; };
    // A variable set to an empty text counts as not given, so it keeps the default without a
    // complaint.
    const auto given = [&](const char* name) -> std::optional<QString> {
        const QString text = environment.value(name);
        return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    };

    if (const auto text = given("ZENTYR_SIM_PANEL")) {
        QVector<display::SimulatedPanelSpec> panels;
        for (const QString& path : text->split(':', Qt::SkipEmptyParts))
            panels.append({path.trimmed(), 256});
        // A text of separators alone, such as "::", gives no paths and leaves the default panels.
        if (!panels.isEmpty())
            settings.panels = panels;
    }
    // A setting that parses is taken; one that does not keeps its default and is noted.
    const auto take = [&](const char* name, const auto& parse, auto& into) {
        // The target is written only after a successful parse, so a failure cannot leave it half
        // changed.
        if (const auto text = given(name)) {
            if (auto parsed = parse(*text))
                into = parsed.value();
            else
                note(parsed.error());
        }
    };
    take("ZENTYR_SIM_SEED", parseSeed, settings.seed);
    take("ZENTYR_SIM_SENSOR", SensorPlacement::parse, settings.sensor);
    take(
        "ZENTYR_SIM_FAULTS", [](const QString& text) { return colorimeter::parseFaults(text.toStdString()); },
        settings.faults);
    take("ZENTYR_SIM_TIMESCALE", parseTimescale, settings.timescale);
    take("ZENTYR_SIM_UNIFORMITY", parseUniformity, settings.uniformity);
    take("ZENTYR_SIM_INTERACTION", parseInteraction, settings.interaction);
    take("ZENTYR_SIM_NOISE", parseNoise, settings.noise);
    // The problem is set only when something was noted; callers read its presence as the sign of
    // failure.
    if (!problems.empty())
        reading.problem =
            base::Error{1, "The simulation settings are not usable, their defaults are taken: " + problems};
    return reading;
}

}  // namespace zentyr::sim
