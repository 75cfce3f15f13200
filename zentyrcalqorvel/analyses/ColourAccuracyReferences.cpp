// The colour accuracy test's references and colour conversions.
#include "common/colour/Cie2000.h"
#include "common/colour/Lcms.h"
#include "zentyrcalqorvel/analyses/CalibrationAccuracyThread.h"
#include "zentyrcalqorvel/analyses/ReferenceFile.h"

#include "common/ui/DialogService.h"

#include <algorithm>
#include <cmath>

namespace zentyr::qorvel {
namespace {

// Encodes a linear share as an 8-bit channel: 0.5 at gamma 2.2 gives 255 × 0.73, rounded to 186.
int channelValue(double linear, double gamma)
{
    const double c = linear > 0 ? linear : 0;  // NaN too
    const double value = std::round(255 * std::pow(c, 1 / gamma));
    // Written as a negation so that a NaN from pow also ends as 0.
    if (!(value >= 0))
        return 0;
    // Limited before the cast, since converting a double outside the range of int is undefined.
    return value > 255 ? 255 : int(value);
}

}  // namespace

bool CalibrationAccuracyThread::FillLabColors()
{
    // No setting and an empty path both count as a missing file, which ends the test without the
    // format message.
    const QString file = services().referenceFile ? *services().referenceFile : QString();
    ReferencePatches patches;
    const ReferenceFileRead read = file.isEmpty() ? ReferenceFileRead::Missing : readReferenceFile(file, patches);
    if (read == ReferenceFileRead::Missing) {
        restoreAfterFile();
        return true;
    }
    // A folder, a pipe, a device, a file too large or unreadable is no reference file either.
    const bool wrong = read == ReferenceFileRead::Unreadable || patches.wrongFormat;
    if (wrong && services().dialogs)
        services().dialogs->message({.message = QStringLiteral("Wrong file format")});
    // Names and colours are replaced together, so that index i keeps naming one patch. This
    // happens for a wrong format too.
    names = patches.names;
    originColorsLab = patches.lab;
    const size_t count = originColorsLab.size();
    // Sized here while the worker is paused; it later writes by index and never grows these
    // arrays.
    deltaE.assign(count, 0);
    measuredColorsLab.assign(count, {});
    measuredColorsXYZ.assign(count, {});
    originColorsRGB.assign(count, QColor(0, 0, 0));
    measuredColorsRGB.assign(count, QColor(0, 0, 0));
    if (wrong)
        restoreAfterFile();
    return wrong;
}

void CalibrationAccuracyThread::restoreAfterFile()
{
    restoreCorrection();
    windows().closePatch();
    windows().closeTarget();
    windows().closeProgress();
    host().showPage(0);
    host().showMain();
}

QColor CalibrationAccuracyThread::ConvertLab2RGB(const colour::LabColor& lab) const
{
    const colour::cmsCIEXYZ& d50 = colour::cmsD50_XYZ();
    double X = 0, Y = 0, Z = 0;
    colour::cmsLab2XYZ(lab.L, lab.a, lab.b, X, Y, Z, d50.X, d50.Y, d50.Z);
    double aX = 0, aY = 0, aZ = 0;
    // Moves the colour from D50 to the measured white, so that a reference of L* 100 with a* and
    // b* 0 lands on the display's own white.
    colour::cmsAdaptToIlluminant(X, Y, Z, d50.X, d50.Y, d50.Z, deviceSpaceX[0], deviceSpaceY[0], deviceSpaceZ[0], aX,
                                 aY, aZ);
    const auto chromaticity = [this](size_t i) {
        colour::cmsCIEXYZ xyz;
        colour::cmsCIEXYZinit(xyz, deviceSpaceX[i], deviceSpaceY[i], deviceSpaceZ[i]);
        colour::cmsCIExyY xyY;
        colour::cmsXYZ2xyY(xyY, xyz);
        return xyY;
    };
    // Indices 2, 3 and 4 are red, green and blue; the grey at 1 serves only the gamma.
    const colour::cmsCIExyYTRIPLE primaries{chromaticity(2), chromaticity(3), chromaticity(4)};
    colour::MAT3 toXYZ{}, toRGB{};
    // Primaries that lie on one line in the chromaticity diagram, for example, give a matrix
    // without an inverse.
    if (!colour::cmsBuildRGB2XYZtransferMatrix(toXYZ, chromaticity(0), primaries) || !colour::MAT3inverse(toXYZ, toRGB))
        return QColor(0, 0, 0);
    colour::VEC3 xyz{}, rgb{};
    colour::VEC3init(xyz, aX, aY, aZ);
    colour::MAT3eval(rgb, toRGB, xyz);
    // A colour outside the display's gamut gives a share below 0 or above 1, which channelValue
    // clips to 0 or 255.
    return QColor(channelValue(rgb.n[0], deviceGamma), channelValue(rgb.n[1], deviceGamma),
                  channelValue(rgb.n[2], deviceGamma));
}

colour::LabColor CalibrationAccuracyThread::ConvertXYZ2Lab(const colour::XYZColor& reading) const
{
    const colour::cmsCIEXYZ& d50 = colour::cmsD50_XYZ();
    double X = 0, Y = 0, Z = 0;
    // The reading is first put on the scale of the device space, where white has Y 1: with a white
    // of 120, a reading of 60 becomes 0.5. The white patch itself comes out as L* 100 with a* and
    // b* 0.
    colour::cmsAdaptToIlluminant(reading.X / deviceWhiteY, reading.Y / deviceWhiteY, reading.Z / deviceWhiteY,
                                 deviceSpaceX[0], deviceSpaceY[0], deviceSpaceZ[0], d50.X, d50.Y, d50.Z, X, Y, Z);
    double L = 0, a = 0, b = 0;
    colour::cmsXYZ2Lab(X, Y, Z, L, a, b, d50.X, d50.Y, d50.Z);
    return makeLabColor(L, a, b);
}

double CalibrationAccuracyThread::CountDeltaE(const colour::LabColor& reference, const colour::LabColor& measured) const
{
    return colour::DeltaE2000(reference.L, reference.a, reference.b, measured.L, measured.a, measured.b);
}

}  // namespace zentyr::qorvel
