#pragma once
// The picture steps the soft-proof canvases share: a clip box-scaled into a screen-resolution
// kit picture, that picture copied into a framework picture, a framework picture copied out as
// packed RGB and those pixels drawn tagged with the display's colour space.
#include "zentyrcal/proof/canvas/BoxScaler.h"
#include "zentyrcal/proof/import/ImportFrame.h"
#include "zentyrcal/proof/import/LargeImage.h"

#include <QImage>

#include <cstdint>
#include <optional>
#include <vector>

class QColorSpace;
class QPainter;
class QRectF;

namespace zentyr::proof {

// The first steps of a canvas's resample: a clip view of the source rectangle (nothing copied)
// and a new screen-resolution kit picture of width x height (format code 1) in memory within
// the limits. A step that fails leaves its part and the later ones empty.
struct ResampleStart {
    enum class Failed { None, Clip, Screen };
    std::optional<PictureClip> clip;
    import::Picture screen;
    Failed failed = Failed::None;
};
ResampleStart startResample(const import::LargeImage& source, int64_t left, int64_t top, int64_t sourceWidth,
                            int64_t sourceHeight, int64_t width, int64_t height, const import::ImportLimits& limits);

// The clip resampled to exactly the screen picture's size, each axis with its own factor;
// false when the scaler gives nothing or a row is refused.
bool boxScaleInto(const PictureClip& clip, import::LargeImage& screen);

// The kit picture as a framework picture, 32 bits deep; null when a row cannot be read or the
// picture cannot be made. Copied in bands on `workers` threads (0: every core) from a picture
// in memory, on one from a backing file.
QImage frameworkPictureOf(const import::LargeImage& picture, unsigned workers = 0);

// The picture's pixels as packed RGB rows of width x 3 bytes into `buffer` (width x 3 x height
// bytes), copied in bands on `workers` threads (0: every core); false when the picture is not
// width x height or the buffer is short.
bool copyPacked(const QImage& picture, int64_t width, int64_t height, std::vector<uint8_t>& buffer,
                unsigned workers = 0);

// The packed pixels as an RGB bitmap in `space`, drawn over `area` (points), so that each pixel
// lands on one device pixel when the area is width x height device pixels; false, nothing
// drawn, without a valid space or with a short buffer.
bool drawPackedRgb(QPainter& g, std::vector<uint8_t>& buffer, int64_t width, int64_t height, const QColorSpace& space,
                   const QRectF& area);

}  // namespace zentyr::proof
