#pragma once
// A display described by an ICC matrix/TRC profile. For a drive value d (per channel 0..1,
// after the video LUT) the panel emits, in absolute XYZ (Y in cd/m²):
//     XYZ = lumi × chad⁻¹ · (rXYZ·rTRC(d_r) + gXYZ·gTRC(d_g) + bXYZ·bTRC(d_b))
// lumi is the luminance tag; chad⁻¹ undoes the colorants' adaptation to D50 (Bradford from the
// profile's white when it has no chad). A TRC above zero at 0 gives the black; bkpt is ignored.
// TRCs are evaluated here in double precision (tables interpolated linearly).
#include "common/base/Result.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace zentyr::sim {

struct Xyz {
    double X = 0, Y = 0, Z = 0;
};
using Rgb = std::array<double, 3>;

// One channel's tone response: a parametric ICC curve or a table.
class ToneCurve {
public:
    static ToneCurve parametric(int type, std::vector<double> parameters);  // ICC types 0..4
    static ToneCurve table(std::vector<double> entries);                    // values 0..1
    double operator()(double input) const;

private:
    int m_type = -1;  // -1: table
    std::vector<double> m_values;
};

class PanelProfile {
public:
    static base::Result<PanelProfile> load(const QString& path);  // a file or a Qt resource
    static base::Result<PanelProfile> fromBytes(const QByteArray& icc, const QString& name);

    Xyz emitted(const Rgb& drive) const;
    /// The absolute XYZ of one primary at full drive (without the black under it).
    Xyz primary(int channel) const;
    double channelResponse(int channel, double drive) const { return m_trc[channel](drive); }
    /// lumi × chad⁻¹: maps a D50-relative colorant sum to absolute XYZ.
    const std::array<double, 9>& toAbsolute() const { return m_toAbsolute; }
    double luminance() const { return m_luminance; }
    QString name() const { return m_name; }

private:
    QString m_name;
    double m_luminance = 100.0;
    std::array<double, 9> m_toAbsolute{};
    std::array<Xyz, 3> m_primaries;  // absolute, at full drive
    std::array<ToneCurve, 3> m_trc;
};

}  // namespace zentyr::sim
