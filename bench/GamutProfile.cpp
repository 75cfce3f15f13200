// Writes a matrix/TRC display profile (gamma 2.2, 180 cd/m² as the reference panel, so that
// the 120 cd/m² target leaves headroom) of a named gamut, or of given
// chromaticities, for the reports that take a panel profile:
//     gamut_profile OUT.icc "Display P3" [options]
//     gamut_profile OUT.icc rx ry gx gy bx by wx wy [options]
// options, as real panels part from the published gamut:
//     --white x,y | --white KELVIN    the native white (a temperature: on the daylight locus)
//     --gamma G | --gammas R,G,B      one tone curve for all channels, or one each
//     --black x,y,CD                  a black of its own colour and luminance (cd/m²)
//     --luminance CD                  the white's luminance
#include "tests/sim/panel/GeneratedProfiles.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace zentyr::sim::test;

namespace {

[[noreturn]] void refuse(const std::string& why) { throw std::invalid_argument(why); }

// A comma-separated list of exactly `count` numbers.
std::vector<double> numbers(const char* option, const QString& text, int count)
{
    const QStringList parts = text.split(',');
    std::vector<double> values;
    for (const QString& part : parts) {
        bool ok = false;
        values.push_back(part.trimmed().toDouble(&ok));
        if (!ok)
            break;
    }
    if (int(values.size()) != count || values.size() != size_t(parts.size()))
        refuse(std::string(option) + " needs " + std::to_string(count) + " numbers apart by commas, not \"" +
               text.toStdString() + "\"");
    return values;
}

std::vector<double> positiveNumbers(const char* option, const QString& text, int count)
{
    std::vector<double> values = numbers(option, text, count);
    for (double value : values)
        if (!(value > 0) || value > 1e5)
            refuse(std::string(option) + " needs numbers above 0");
    return values;
}

PanelDescription describe(int argc, char** argv)
{
    PanelDescription panel{{}, 180.0, {2.2, 2.2, 2.2}, std::nullopt};
    int next = 2;
    bool chromaticities = false;
    QString(argv[2]).toDouble(&chromaticities);
    if (chromaticities) {
        if (argc < 10)
            refuse("give all eight chromaticities: rx ry gx gy bx by wx wy");
        std::vector<double> v;
        for (int i = 0; i < 8; ++i)
            v.push_back(numbers("a chromaticity", argv[2 + i], 1).front());
        panel.gamut = {"given", {v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]}, {v[6], v[7]}};
        next = 10;
    } else {
        panel.gamut = displayGamut(argv[2]);
        next = 3;
    }
    for (; next < argc; next += 2) {
        const std::string option = argv[next];
        if (next + 1 >= argc)
            refuse(option + " needs a value");
        const QString value = QString::fromLocal8Bit(argv[next + 1]);
        if (option == "--white") {
            if (value.contains(',')) {
                const auto xy = numbers("--white", value, 2);
                panel.gamut.white = {xy[0], xy[1]};
            } else {
                const double kelvin = positiveNumbers("--white", value, 1).front();
                if (kelvin < 3000 || kelvin > 25000)
                    refuse("--white needs x,y or 3000-25000 kelvin");
                panel.gamut.white = daylightWhite(int(kelvin));
            }
        } else if (option == "--gamma") {
            const double gamma = positiveNumbers("--gamma", value, 1).front();
            panel.gammas = {gamma, gamma, gamma};
        } else if (option == "--gammas") {
            const auto gammas = positiveNumbers("--gammas", value, 3);
            panel.gammas = {gammas[0], gammas[1], gammas[2]};
        } else if (option == "--black") {
            const auto black = positiveNumbers("--black", value, 3);
            panel.black = Black{{black[0], black[1]}, black[2]};
        } else if (option == "--luminance") {
            panel.luminance = positiveNumbers("--luminance", value, 1).front();
        } else {
            refuse("unknown option " + option);
        }
    }
    if (panel.black && panel.black->luminance >= panel.luminance)
        refuse("--black needs a luminance below the white's");
    return panel;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: %s OUT.icc GAMUT | OUT.icc rx ry gx gy bx by wx wy\n"
                     "          [--white x,y|KELVIN] [--gamma G | --gammas R,G,B] [--black x,y,CD] [--luminance CD]\n"
                     "gamuts:",
                     argv[0]);
        for (const Gamut& gamut : displayGamuts())
            std::fprintf(stderr, " \"%s\"", gamut.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    QByteArray icc;
    try {
        icc = displayProfile(describe(argc, argv));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(icc) != icc.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
