#pragma once
// The analysis report document (version 2): the frame the begin-tests handler writes, and the
// six sections the tests append, each as the root's last child, every leaf one element with one
// text node and no attribute anywhere. The writers run on the GUI thread only; with no document
// (no run has begun) they throw to the caller and append nothing. Texts a saved report could
// not hold (characters XML 1.0 does not allow) are stored as U+FFFD.
#include "common/colour/Types.h"

#include <QByteArray>
#include <QColor>
#include <QDomDocument>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace zentyr::qorvel::report {

using colour::LabColor;
using colour::XYZColor;

inline constexpr char kRootElement[] = "Qorvel";
inline constexpr char kVersion[] = "2";
// The gamut section's element, whatever the language: a translated name would make a report
// saved under one language unreadable under another.
inline constexpr char kGamutElement[] = "gamut";

// The begin-tests handler's frame: a new document with the root, "Version" and "DisplayName".
void newRun(QDomDocument& document, const QString& displayName);

// Readings as the gamut test takes them: black, red, green, blue, white.
void writeGamut(QDomDocument& document, const XYZColor& black, const XYZColor& red, const XYZColor& green,
                const XYZColor& blue, const XYZColor& white);
// By level, 0 = 50 % to 3 = 100 %, and grid cell 0 to 8.
using UniformityReadings = std::array<std::array<XYZColor, 9>, 4>;
void writeUniformity(QDomDocument& document, const UniformityReadings& readings);
// Sets 0 to lastSet, each its title and its readings by grey level.
void writeTone(QDomDocument& document, const QStringList& titles, int lastSet,
               const std::vector<std::vector<XYZColor>>& readings);
// By brightness setting, 0 % to 100 %.
void writeContrast(QDomDocument& document, const std::vector<XYZColor>& black, const std::vector<XYZColor>& white);
void writeOsd(QDomDocument& document, const QStringList& titles, const std::vector<XYZColor>& black,
              const std::vector<XYZColor>& white);
struct ColourAccuracy {
    QStringList names;
    std::vector<LabColor> originColorsLab;
    std::vector<LabColor> measuredColorsLab;
    std::vector<double> deltaE;
    std::vector<QColor> measuredColorsRGB;
};
// Without patches "min", "max" and "avg" are 0.
void writeColourAccuracy(QDomDocument& document, const ColourAccuracy& accuracy);

// UTF-8 with an XML declaration and no indentation, so a reader sees no whitespace-only text.
QByteArray serialise(const QDomDocument& document);

// The text as stored: every character XML 1.0 does not allow becomes U+FFFD.
QString storableText(const QString& text);

}  // namespace zentyr::qorvel::report
