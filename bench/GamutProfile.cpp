// Writes a matrix/TRC display profile (gamma 2.2, 180 cd/m² as the reference panel, so that
// the 120 cd/m² target leaves headroom) of a named gamut, or of given
// chromaticities, for the reports that take a panel profile:
//     gamut_profile OUT.icc "Display P3"
//     gamut_profile OUT.icc rx ry gx gy bx by wx wy
#include "tests/sim/panel/GeneratedProfiles.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <exception>

using namespace zentyr::sim::test;

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 10) {
        std::fprintf(stderr, "usage: %s OUT.icc GAMUT | OUT.icc rx ry gx gy bx by wx wy\ngamuts:", argv[0]);
        for (const Gamut& gamut : displayGamuts())
            std::fprintf(stderr, " \"%s\"", gamut.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    Gamut gamut{};
    try {
        if (argc == 3) {
            gamut = displayGamut(argv[2]);
        } else {
            double v[8];
            for (int i = 0; i < 8; ++i)
                v[i] = std::strtod(argv[2 + i], nullptr);
            gamut = {"given", {v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]}, {v[6], v[7]}};
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    QFile out(QString::fromLocal8Bit(argv[1]));
    const QByteArray icc = matrixTrcProfile(gamut, 180.0);
    if (!out.open(QIODevice::WriteOnly) || out.write(icc) != icc.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
