#pragma once
// The canvases' one-pass resampler. Reducing, each destination pixel is the area-weighted mean
// of the source pixels under it, each axis with its own factor (a source pixel cut by a
// destination edge counts with the part that lies under it). Enlarging, an axis repeats its
// pixels (nearest), so a strongly zoomed view shows the image's pixels as blocks.
#include "common/base/Result.h"
#include "zentyrcal/proof/import/ImportFrame.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace zentyr::proof {

// Packed 8-bit RGB rows of `width` x 3 bytes, nothing between rows.
struct PackedRgb {
    int64_t width = 0, height = 0;
    std::vector<uint8_t> bytes;
};

// `source` (sourceWidth x sourceHeight) into a buffer of width x height; an empty buffer when
// a side of either is not positive. The rows are made in bands on `workers` threads (0: every
// core; a picture in a backing file is read on one), each band the same bytes as one pass.
PackedRgb boxScale(const import::LargeImage& source, int64_t width, int64_t height, unsigned workers = 0);
PackedRgb boxScale(const PackedRgb& source, int64_t width, int64_t height, unsigned workers = 0);

// The part of a picture a canvas shows: a view of its pixels, nothing copied.
struct PictureClip {
    const import::LargeImage* picture = nullptr;
    int64_t left = 0, top = 0, width = 0, height = 0;
};
// The view of that rectangle; none when it is empty or not wholly inside the picture.
std::optional<PictureClip> clipOf(const import::LargeImage& picture, int64_t left, int64_t top, int64_t width,
                                  int64_t height);
PackedRgb boxScale(const PictureClip& source, int64_t width, int64_t height, unsigned workers = 0);
// `source` resampled to exactly the size of `target` and written into its rows (in place when
// they lie in memory); false when a side is not positive or a row is refused.
bool boxScaleOnto(const PictureClip& source, import::LargeImage& target, unsigned workers = 0);

// The kit's operation: a new picture of width x height resampled from `source`. None when a
// side is not positive or the picture cannot be made within the limits.
import::Picture boxScaledPicture(const import::LargeImage& source, int64_t width, int64_t height,
                                 const import::ImportLimits& limits = {});

}  // namespace zentyr::proof
