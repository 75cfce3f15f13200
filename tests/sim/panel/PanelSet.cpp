/*
 * Builds the fixed list of test panels once and hands out references and pointers into it. A panel
 * is either described by gamut, luminance, gammas and black, from which panelProfile() generates
 * an ICC profile, or names a profile file that is read from the caller's data folder. The channel
 * interaction is not part of the profile: interactionSetting() turns it into text of its own, so a
 * caller needs both to reproduce a panel.
 */
#include "tests/sim/panel/PanelSet.h"

#include <QDir>
#include <QFile>

namespace zentyr::sim::test {

namespace {

constexpr double kLuminance = 180.0;  // as the reference: the 120 cd/m² target leaves headroom
// Channel curves about 0.15 apart and a warmer native white, as many wide-gamut LCDs measure.
constexpr std::array<double, 3> kPartedGammas{2.10, 2.25, 2.40};
constexpr int kPartedWhiteKelvin = 6100;

// The empty last member means no black: zero drive emits nothing.
PanelDescription equalCurves(const char* gamut) { return {displayGamut(gamut), kLuminance, {2.2, 2.2, 2.2}, {}}; }

// Only the white of the named gamut is replaced, in a local copy; the primaries stay as they are.
PanelDescription partedCurves(const char* gamut)
{
    Gamut parted = displayGamut(gamut);
    parted.white = daylightWhite(kPartedWhiteKelvin);
    return {parted, kLuminance, kPartedGammas, {}};
}

}  // namespace

const std::vector<SetPanel>& panelSet()
{
    // Built on the first call and kept until the program ends, so the pointers setPanel() returns
    // stay valid.
    static const std::vector<SetPanel> panels = [] {
        PanelDescription tinted = equalCurves("sRGB/BT.709");
        tinted.black = Black{{0.28, 0.29}, 0.20};
        // An entry sets either the description or the data file. The last one spells out a null
        // file because its interaction comes after that member.
        return std::vector<SetPanel>{
            {"reference",
             "the reference LCD (gammas 2.35 / 2.40 / 2.50, bluish black 0.30 cd/m2)",
             {},
             "panel-reference.icc"},
            {"p3", "Display P3, D65, gamma 2.2 each, no black", equalCurves("Display P3")},
            {"p3-parted", "Display P3, 6100 K, gammas 2.10 / 2.25 / 2.40, no black", partedCurves("Display P3")},
            {"bt2020", "BT.2020, D65, gamma 2.2 each, no black", equalCurves("BT.2020")},
            {"bt2020-parted", "BT.2020, 6100 K, gammas 2.10 / 2.25 / 2.40, no black", partedCurves("BT.2020")},
            {"qd", "quantum dot, D65, gamma 2.2 each, no black", equalCurves("quantum dot, between P3 and BT.2020")},
            {"qd-parted", "quantum dot, 6100 K, gammas 2.10 / 2.25 / 2.40, no black",
             partedCurves("quantum dot, between P3 and BT.2020")},
            {"split-gamma", "sRGB-like, gammas 1.9 / 2.2 / 2.6, black 0.20 cd/m2", {}, "panel-split-gamma.icc"},
            {"parted-gamma",
             "wide green, gammas 2.10 / 2.30 / 2.20, bluish black 0.20 cd/m2",
             {},
             "panel-parted-gamma.icc"},
            {"interaction",
             "sRGB, D65, gamma 2.2 each, channels losing 2 / 3 / 4 % with the others on, black x 0.28 "
             "y 0.29 at 0.20 cd/m2",
             tinted,
             nullptr,
             {2, 3, 4}},
        };
    }();
    return panels;
}

const SetPanel* setPanel(const QString& name)
{
    // The match is exact, case included.
    for (const SetPanel& panel : panelSet())
        if (name == QLatin1String(panel.name))
            return &panel;
    return nullptr;
}

QByteArray panelProfile(const SetPanel& panel, const QString& dataFolder)
{
    // A description wins, and the data folder is then not looked at.
    if (panel.made)
        return displayProfile(*panel.made);
    QFile file(QDir(dataFolder).filePath(QString::fromLatin1(panel.dataFile)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString interactionSetting(const SetPanel& panel)
{
    // Whole numbers print without decimals: the interaction panel gives "2,3,4", the others
    // "0,0,0".
    return QStringLiteral("%1,%2,%3").arg(panel.interaction[0]).arg(panel.interaction[1]).arg(panel.interaction[2]);
}

}  // namespace zentyr::sim::test
