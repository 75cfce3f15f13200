/*
 * Turns a display's current profile into its bytes and a QColorSpace. The path comes from the
 * ColorDevice, the file is read within a size bound, and Qt parses the bytes first; lcms2 is asked
 * only when Qt finds no valid space. The lookup by rectangle picks a display first and can fall
 * back to the main one.
 */
#include "platform/colordevice/DisplayColorSpace.h"

#include "common/base/RegularFile.h"

#include <lcms2.h>

#include <QPointF>

#include <array>
#include <cmath>
#include <memory>
#include <optional>

namespace zentyr::colordevice {
namespace {

struct ProfileCloser {
    void operator()(void* profile) const { cmsCloseProfile(profile); }
};
struct TransformCloser {
    void operator()(void* transform) const { cmsDeleteTransform(transform); }
};
using ProfileHandle = std::unique_ptr<void, ProfileCloser>;
using TransformHandle = std::unique_ptr<void, TransformCloser>;

// The chromaticity of a colour lcms2 gave; nothing for a colour without light.
std::optional<QPointF> chromaticity(const cmsCIEXYZ& c)
{
    const double sum = c.X + c.Y + c.Z;
    // Black would divide by zero below, and a broken profile can give NaN or infinity.
    if (!std::isfinite(sum) || sum <= 0)
        return std::nullopt;
    return QPointF(c.X / sum, c.Y / sum);
}

QColorSpace colorSpaceThroughLcms(const QByteArray& bytes)
{
    const ProfileHandle rgb(cmsOpenProfileFromMem(bytes.constData(), cmsUInt32Number(bytes.size())));
    if (!rgb || cmsGetColorSpace(rgb.get()) != cmsSigRgbData)
        return {};
    const ProfileHandle xyz(cmsCreateXYZProfile());
    if (!xyz)
        return {};
    // Relative colorimetric maps the profile's white to the D50 of the connection space, so white
    // comes out near (0.3457, 0.3585) and the primaries are relative to that same white.
    const TransformHandle toXyz(cmsCreateTransform(rgb.get(), TYPE_RGB_DBL, xyz.get(), TYPE_XYZ_DBL,
                                                   INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE));
    if (!toXyz)
        return {};
    constexpr double kGrey = 0.5;
    // The order is what the indices into the output rely on: red, green, blue, white, grey.
    const double in[5][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}, {kGrey, kGrey, kGrey}};
    std::array<cmsCIEXYZ, 5> out{};
    cmsDoTransform(toXyz.get(), in, out.data(), 5);
    const auto red = chromaticity(out[0]), green = chromaticity(out[1]), blue = chromaticity(out[2]),
               white = chromaticity(out[3]);
    if (!red || !green || !blue || !white)
        return {};
    // The grey's share of the white's luminance as a power of its code: the tag's one gamma.
    double gamma = std::log(out[4].Y / out[3].Y) / std::log(kGrey);
    // A grey with 0.2176 of the white's luminance gives log(0.2176) / log(0.5), about 2.2. A grey
    // without light gives infinity; that, like a value outside 0.3 to 5, is replaced by 2.2.
    if (!std::isfinite(gamma) || gamma < 0.3 || gamma > 5)
        gamma = 2.2;
    const QColorSpace space(*white, *red, *green, *blue, QColorSpace::TransferFunction::Gamma, float(gamma));
    return space.isValid() ? space : QColorSpace();
}

base::Result<DisplayColorSpace> readColorSpace(const QString& path)
{
    const base::Result<QByteArray> bytes = base::readRegularFile(path, base::kMaxProfileBytes);
    if (!bytes)
        return colorDeviceFailure(ColorDeviceError::BadProfile, path);
    // Bytes that neither Qt nor lcms2 can use still succeed here, with an invalid space; only a
    // failed read is an error.
    return DisplayColorSpace{bytes.value(), colorSpaceOfProfile(bytes.value())};
}

}  // namespace

QColorSpace colorSpaceOfProfile(const QByteArray& profile)
{
    const QColorSpace parsed = QColorSpace::fromIccProfile(profile);
    if (parsed.isValid() || profile.isEmpty())
        return parsed;
    return colorSpaceThroughLcms(profile);
}

base::Result<DisplayColorSpace> displayColorSpace(ColorDevice& device, display::DisplayId id)
{
    const base::Result<QString> path = device.profilePath(id);
    if (!path)
        return path.error();
    return readColorSpace(path.value());
}

base::Result<DisplayColorSpace> displayColorSpaceUnder(ColorDevice& device, display::DisplayServices& displays,
                                                       const QRect& rect, UnreadableProfile unreadable)
{
    const display::DisplayId main = displays.mainDisplay();
    const base::Result<display::DisplayId> shown = displays.displayForRect(rect);
    const display::DisplayId id = shown ? shown.value() : main;
    const base::Result<QString> path = device.profilePath(id);
    if (path && !path.value().isEmpty()) {
        base::Result<DisplayColorSpace> answer = readColorSpace(path.value());
        // When the display is the main one, falling back would only read the same profile again,
        // so its error is returned. A display with no path at all goes on to the main display
        // whatever `unreadable` says.
        if (answer || unreadable == UnreadableProfile::Error || id == main)
            return answer;
    }
    return displayColorSpace(device, main);
}

}  // namespace zentyr::colordevice
