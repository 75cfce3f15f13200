/*
 * Builds model spectra for the display technologies by adding Gaussian bands and scaling the sum
 * to a set luminance. The table is made on the first call and shared by reference afterwards, and
 * technologyWhite() mixes a row's three primaries into a white.
 */
#include "sim/colorimeter/DisplayTechnologies.h"

namespace zentyr::sim::colorimeter {
namespace {

struct Lobe {
    double centreNm, fwhmNm, peak;
};

Spectrum primary(std::initializer_list<Lobe> lobes)
{
    Spectrum s{};
    for (const auto& l : lobes)
        s = s + gaussianBand(l.centreNm, l.fwhmNm, l.peak);
    // Scaling comes after the sum, so the peaks matter only relative to each other: {1, 0.3} and
    // {2, 0.6} give the same primary.
    return withLuminance(s, 1.0);
}

}  // namespace

const std::vector<DisplayTechnology>& displayTechnologies()
{
    // A row's position is its calibration slot, so reordering rows would pair devices with the
    // wrong technology.
    static const std::vector<DisplayTechnology> table = {
        {"CCFL",
         {primary({{611, 12, 1}, {590, 30, 0.3}}), primary({{545, 10, 1}, {490, 30, 0.2}}),
          primary({{436, 8, 0.6}, {450, 40, 1}})}},
        {"white LED", {primary({{615, 90, 1}}), primary({{540, 80, 1}}), primary({{450, 20, 1}, {530, 80, 0.15}})}},
        {"wide-gamut CCFL", {primary({{630, 12, 1}}), primary({{520, 20, 1}}), primary({{450, 25, 1}})}},
        {"RGB LED", {primary({{630, 18, 1}}), primary({{525, 30, 1}}), primary({{460, 22, 1}})}},
        {"OLED", {primary({{620, 30, 1}}), primary({{530, 35, 1}}), primary({{465, 25, 1}})}},
        {"projector", {primary({{600, 60, 1}}), primary({{545, 60, 1}}), primary({{455, 40, 1}})}},
        {"KSF phosphor LED", {primary({{631, 6, 1}, {613, 6, 0.4}}), primary({{535, 30, 1}}), primary({{450, 20, 1}})}},
    };
    return table;
}

Spectrum technologyWhite(const DisplayTechnology& t, double luminance)
{
    // The primaries have luminance 1 each and sum to 3, so a white of 120 scales them by 40.
    return withLuminance(t.primaries[0] + t.primaries[1] + t.primaries[2], luminance);
}

}  // namespace zentyr::sim::colorimeter
