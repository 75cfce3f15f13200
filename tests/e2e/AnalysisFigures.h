#pragma once
// What the analysis program's figures must be, worked out apart from the program: the panel
// model through lcms2 (absolute XYZ of a painted colour through a video LUT), CIE L*a*b* and
// CIEDE2000 by lcms2, the tone curve's gamma and fit, and the monitor rating's rules applied to
// a saved report's own readings.
#include <QDomElement>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace zentyr::e2e {

struct Xyz {
    double X = 0, Y = 0, Z = 0;
    double x() const { return X / (X + Y + Z); }
    double y() const { return Y / (X + Y + Z); }
};
/// X, Y, Z of a report value "X;Y;Z"; none when the element is missing or malformed.
std::optional<Xyz> xyzOf(const QDomElement& element);
/// The readings of a section's children named `name` below each `container` (or the section).
std::vector<Xyz> readingsOf(const QDomElement& parent, const QString& name);

/// The reference panel (an ICC display profile with lumi and chad) as the simulation shows it:
/// the absolute XYZ of 8-bit device codes driven through per-channel curves of 256 steps.
class PanelModel {
public:
    explicit PanelModel(const QString& profilePath);
    ~PanelModel();
    PanelModel(const PanelModel&) = delete;
    PanelModel& operator=(const PanelModel&) = delete;
    bool ok() const { return m_toXyz != nullptr; }
    /// `lut`: red, green, blue curves of 256 steps in 16-bit values; empty for the identity.
    Xyz emitted(std::array<int, 3> codes, const std::vector<uint16_t>& lut = {}) const;

private:
    void* m_toXyz = nullptr;
    std::array<double, 9> m_toAbsolute{};
};

/// L*a*b* of `xyz` against `white` (lcms2's formula), and the CIEDE2000 difference.
std::array<double, 3> labOf(const Xyz& xyz, const Xyz& white);
/// L*a*b* against D50 of `xyz` adapted (Bradford, lcms2) from the display's `white` to D50:
/// how a display's reading is judged against its own white.
std::array<double, 3> labRelativeTo(const Xyz& xyz, const Xyz& white);
double deltaE2000(const std::array<double, 3>& a, const std::array<double, 3>& b);

struct ToneFit {
    double gamma = 0, fit = 0;
};
/// The tone section's gamma of nine levels, darkest first, and its fit error.
ToneFit toneFit(const std::vector<Xyz>& levels);

/// A score's half-mark value, as the rating shows and counts it.
double halfMark(double score);

/// The white-point score of a mean white chromaticity.
double whitePointScore(double x, double y);

/// The seven category scores of a report (entry -1 for a section it lacks) by the rating's
/// rules, from its own readings; the sRGB percentage as the gamut page prints it.
std::array<double, 7> ratingScores(const QDomElement& root, int percentOfSrgb);

}  // namespace zentyr::e2e
