/*
 * Checks how environment variables become the settings of a simulated run, at two levels. The
 * whole-reading tests hand an in-memory environment to readSimulationSettings and look at both
 * halves of what comes back, the settings and the optional problem, since one bad value still
 * leaves usable settings beside the message. The table tests call the parser of a single variable
 * directly and expect either a value or an error that names that variable. No state passes from
 * one test to the next.
 */
#include "sim/attach/SimulationSettings.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace zentyr::sim {
namespace {

// Starts from an empty QProcessEnvironment and not from the process's own, so a variable that is
// not listed counts as unset whatever the machine running the tests has exported.
QProcessEnvironment environment(std::initializer_list<std::pair<const char*, const char*>> values)
{
    QProcessEnvironment env;
    for (const auto& [name, value] : values)
        env.insert(name, value);
    return env;
}

// A setting's text: each row's value as parsed, or refused with the setting named.
template <typename Value>
struct ParseRow {
    const char* text;
    std::optional<Value> value;  // none: refused
};

// Value has to be spelled out by the caller, because it cannot be deduced from a braced list of
// rows. The parser's result must convert to bool and offer value() and error().
template <typename Value, typename Parse>
void expectParsedAsTheRowsSay(const std::vector<ParseRow<Value>>& rows, Parse parse, const char* setting)
{
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const auto parsed = parse(row.text);
        if (!row.value) {
            // Fatal, because error() on the next line has a meaning for a refused text alone. It
            // returns from this helper, so the rows after a wrongly accepted one are not tried.
            ASSERT_FALSE(parsed);
            EXPECT_NE(parsed.error().message.find(setting), std::string::npos);
        } else {
            // An exact comparison, also for doubles: the rows hold numbers such as 2.5 that binary
            // floating point represents without rounding.
            EXPECT_EQ(parsed.value(), *row.value);
        }
    }
}

TEST(SimulationSettings, WithoutTheSwitchNothingElseIsRead)
{
    // None of these texts is the "1" that turns the simulation on, so "yes" counts as off just as
    // the empty text does.
    for (const char* simulate : {"", "0", "yes"}) {
        SCOPED_TRACE(simulate);
        // The seed is unreadable and the timescale of 50 would be accepted in a simulated run.
        // Together they show that neither kind is looked at: no problem is reported for "many",
        // and the timescale stays 1 instead of becoming 50.
        const auto reading = readSimulationSettings(
            environment({{"ZENTYR_SIMULATE", simulate}, {"ZENTYR_SIM_SEED", "many"}, {"ZENTYR_SIM_TIMESCALE", "50"}}));
        EXPECT_FALSE(reading.settings.simulate);
        EXPECT_FALSE(reading.problem) << "a real run does not care about the simulation's values";
        EXPECT_EQ(reading.settings.timescale, 1);
        EXPECT_EQ(reading.settings.seed, 1u);
    }
}

TEST(SimulationSettings, EverySettingIsTaken)
{
    const auto reading = readSimulationSettings(environment({{"ZENTYR_SIMULATE", "1"},
                                                             {"ZENTYR_SIM_PANEL", "/a.icc::/b.icc"},
                                                             {"ZENTYR_SIM_SEED", "12345"},
                                                             {"ZENTYR_SIM_SENSOR", "1,10,20"},
                                                             {"ZENTYR_SIM_FAULTS", "ZentyrD:busy*2;timeout@0xC1"},
                                                             {"ZENTYR_SIM_TIMESCALE", " 2.5 "},
                                                             {"ZENTYR_SIM_UNIFORMITY", "12"},
                                                             {"ZENTYR_SIM_INTERACTION", "2,3,4"},
                                                             {"ZENTYR_SIM_NOISE", "off"}}));
    // The message is streamed on failure alone, which is when problem holds something to
    // dereference.
    ASSERT_FALSE(reading.problem) << reading.problem->message;
    const SimulationSettings& s = reading.settings;
    EXPECT_TRUE(s.simulate);
    // "/a.icc::/b.icc" splits at the colons into three entries, and the empty middle one is
    // dropped. The check is fatal because the next lines index the list.
    ASSERT_EQ(s.panels.size(), 2) << "empty entries of the list are skipped";
    EXPECT_EQ(s.panels[0].profilePath, "/a.icc");
    EXPECT_EQ(s.panels[1].profilePath, "/b.icc");
    EXPECT_EQ(s.seed, 12345u);
    // "1,10,20" is the display's index followed by the x and y of the offset.
    EXPECT_EQ(s.sensor.displayIndex, 1);
    EXPECT_EQ(s.sensor.offset, QPoint(10, 20));
    // The semicolon separates two faults: the first is bound to one model, the second to a request
    // code.
    ASSERT_EQ(s.faults.size(), 2u);
    EXPECT_EQ(s.faults[0].model, "ZentyrD");
    // The blanks around " 2.5 " in the environment do not make the number unreadable.
    EXPECT_EQ(s.timescale, 2.5);
    EXPECT_EQ(s.uniformity, 12);
    EXPECT_EQ(s.interaction, (std::array<double, 3>{2, 3, 4}));
    EXPECT_FALSE(s.noise);
}

TEST(SimulationSettings, UnsetValuesAreTheDefaults)
{
    // The switch alone, so what follows is what a simulated run gets when nothing else is
    // configured.
    const auto reading = readSimulationSettings(environment({{"ZENTYR_SIMULATE", "1"}}));
    ASSERT_FALSE(reading.problem);
    const SimulationSettings& s = reading.settings;
    ASSERT_EQ(s.panels.size(), 1);
    EXPECT_EQ(s.panels[0].profilePath, display::SimulatedDisplayServices::builtInPanelPath());
    EXPECT_EQ(s.seed, 1u);
    EXPECT_FALSE(s.sensor.off);
    EXPECT_FALSE(s.sensor.displayIndex);
    EXPECT_TRUE(s.faults.empty());
    EXPECT_EQ(s.timescale, 1);
    EXPECT_EQ(s.uniformity, 0) << "an even panel";
    EXPECT_EQ(s.interaction, (std::array<double, 3>{0, 0, 0})) << "channels that add";
    EXPECT_TRUE(s.noise) << "a colorimeter's shot noise";
}

TEST(SimulationSettings, BadValuesComeBackInOneMessageNamingEachSetting)
{
    // Each row gives the texts the message must contain and the settings it must leave out. The
    // second list guards against blaming a variable that was not set; it is empty in the last row,
    // where each of the seven variables is bad.
    const struct {
        const char* name;
        QProcessEnvironment env;
        QStringList named;
        QStringList notNamed;
    } rows[] = {
        {"a sensor that is no placement",
         environment({{"ZENTYR_SIM_SENSOR", "left"}}),
         {"ZENTYR_SIM_SENSOR", "\"left\""},
         {"ZENTYR_SIM_FAULTS"}},
        {"a fault of no known kind",
         environment({{"ZENTYR_SIM_FAULTS", "hiccup"}}),
         {"ZENTYR_SIM_FAULTS", "hiccup"},
         {"ZENTYR_SIM_SENSOR"}},
        {"every value bad",
         environment({{"ZENTYR_SIM_SENSOR", "1,2"},
                      {"ZENTYR_SIM_FAULTS", "timeout@"},
                      {"ZENTYR_SIM_SEED", "forty-two"},
                      {"ZENTYR_SIM_TIMESCALE", "0"},
                      {"ZENTYR_SIM_UNIFORMITY", "lots"},
                      {"ZENTYR_SIM_INTERACTION", "2,3"},
                      {"ZENTYR_SIM_NOISE", "quiet"}}),
         {"ZENTYR_SIM_SENSOR", "ZENTYR_SIM_FAULTS", "ZENTYR_SIM_SEED", "ZENTYR_SIM_TIMESCALE", "ZENTYR_SIM_UNIFORMITY",
          "ZENTYR_SIM_INTERACTION", "ZENTYR_SIM_NOISE"},
         {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QProcessEnvironment env = row.env;
        // Added here so that the rows list bad values alone. Without the switch nothing would be
        // read and no row would report a problem.
        env.insert("ZENTYR_SIMULATE", "1");
        const auto reading = readSimulationSettings(env);
        ASSERT_TRUE(reading.problem);
        const QString message = QString::fromStdString(reading.problem->message);
        for (const QString& named : row.named)
            EXPECT_TRUE(message.contains(named)) << message.toStdString();
        for (const QString& other : row.notNamed)
            EXPECT_FALSE(message.contains(other)) << message.toStdString();
        EXPECT_TRUE(reading.settings.simulate) << "the good settings still simulate";
        // Holds for each row, as its faults and sensor are either unset or unreadable: a refused
        // text must not leave a half-parsed value behind.
        EXPECT_TRUE(reading.settings.faults.empty());
        EXPECT_FALSE(reading.settings.sensor.displayIndex);
    }
}

// Each value stands or falls by itself: "fast" is refused and leaves the timescale at 1, while the
// seed and the sensor from the same environment are still applied.
TEST(SimulationSettings, ABadValueKeepsItsDefaultAndTheOthersTheirValues)
{
    const auto reading = readSimulationSettings(environment({{"ZENTYR_SIMULATE", "1"},
                                                             {"ZENTYR_SIM_SEED", "7"},
                                                             {"ZENTYR_SIM_SENSOR", "off"},
                                                             {"ZENTYR_SIM_TIMESCALE", "fast"}}));
    ASSERT_TRUE(reading.problem);
    EXPECT_EQ(reading.settings.seed, 7u);
    EXPECT_TRUE(reading.settings.sensor.off);
    EXPECT_EQ(reading.settings.timescale, 1);
}

TEST(SimulationSettings, TimescaleTextIsANumberWithinTheRangeAClockRunsAt)
{
    // Zero can mark a refusal because zero is itself refused as a timescale. Both ends of the
    // range belong to it: 10000 and 0.001 pass, 10001 and 0.0009 do not. The whole text has to be
    // the number, so "10x" is not 10 and "1,5" is neither 1 nor 1.5. "nan" needs its own row since
    // it compares false with both limits.
    const struct {
        const char* text;
        double value;  // 0: refused
    } rows[] = {{"100", 100}, {" 2.5 ", 2.5}, {"1", 1},   {"1e3", 1000}, {"0", 0},   {"-5", 0},
                {"", 0},      {"fast", 0},    {"nan", 0}, {"inf", 0},    {"10x", 0}, {"1,5", 0},
                // Beyond what a clock can run at: a start that hangs at 100 % CPU.
                {"1e300", 0}, {"1e-300", 0},  {"10001", 0}, {"0.0009", 0},
                {"10000", 10000}, {"0.001", 0.001}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const auto parsed = parseTimescale(row.text);
        if (row.value == 0) {
            ASSERT_FALSE(parsed);
            EXPECT_NE(parsed.error().message.find("ZENTYR_SIM_TIMESCALE"), std::string::npos);
        } else {
            EXPECT_EQ(parsed.value(), row.value);
        }
    }
}

TEST(SimulationSettings, UniformityTextIsAPercentage)
{
    // Zero is a valid percentage here, so refusal is marked by an empty optional and not by a 0 as
    // for the timescale. The limits 0 and 100 are included, and a percent sign is not accepted.
    expectParsedAsTheRowsSay<double>({{"12", 12},
                                      {" 0 ", 0},
                                      {"100", 100},
                                      {"2.5", 2.5},
                                      {"-1", std::nullopt},
                                      {"101", std::nullopt},
                                      {"nan", std::nullopt},
                                      {"12%", std::nullopt}},
                                     parseUniformity, "ZENTYR_SIM_UNIFORMITY");
}

TEST(SimulationSettings, InteractionTextIsOnePercentageForAllChannelsOrOneEach)
{
    using Shares = std::array<double, 3>;
    // One number is copied to the three channels; otherwise there must be exactly three, so two or
    // four are refused. The range applies to each entry: "2,3,101" fails on its last one alone.
    expectParsedAsTheRowsSay<Shares>({{"3", Shares{3, 3, 3}},
                                      {"2,3,4", Shares{2, 3, 4}},
                                      {" 0, 1.5 ,100", Shares{0, 1.5, 100}},
                                      {"2,3", std::nullopt},
                                      {"2,3,4,5", std::nullopt},
                                      {"2,x,4", std::nullopt},
                                      {"-1", std::nullopt},
                                      {"2,3,101", std::nullopt},
                                      {"nan", std::nullopt}},
                                     parseInteraction, "ZENTYR_SIM_INTERACTION");
}

}  // namespace
}  // namespace zentyr::sim
