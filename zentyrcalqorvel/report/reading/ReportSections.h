#pragma once
// The section charts the report readers hand their values to; the report charts implement
// them. Lists handed to one call are index-aligned, one element per entry of the section.
#include "common/colour/Types.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace zentyr::qorvel {

class ReportSections {
public:
    virtual ~ReportSections() = default;

    virtual void FillGamut(const colour::XYZColor& black, const colour::XYZColor& red, const colour::XYZColor& green,
                           const colour::XYZColor& blue, const colour::XYZColor& white) = 0;
    // A target gamma of 0 draws no reference curve.
    virtual void FillTone(const std::vector<colour::XYZColor>& readings, const QString& title, double targetGamma) = 0;
    virtual void FillContrast(const std::vector<colour::XYZColor>& blacks,
                              const std::vector<colour::XYZColor>& whites) = 0;
    virtual void FillOSD(const QStringList& names, const std::vector<colour::XYZColor>& blacks,
                         const std::vector<colour::XYZColor>& whites) = 0;
    // color: the colour-uniformity block; otherwise the luminance-uniformity block.
    virtual void FillUniformity(const QString& title, const std::vector<colour::XYZColor>& readings, bool color) = 0;
    // displayed: red * 65536 + green * 256 + blue.
    virtual void FillColorAccuracy(const QStringList& names, const std::vector<colour::LabColor>& reference,
                                   const std::vector<colour::LabColor>& measured, const std::vector<double>& deltaE,
                                   double minimum, double maximum, double average,
                                   const std::vector<int64_t>& displayed) = 0;
    virtual void FillMonitorRating() = 0;
};

}  // namespace zentyr::qorvel
