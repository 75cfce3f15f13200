#include "zentyrcal/proof/canvas/BoxScaler.h"

#include "common/colour/ParallelTransform.h"
#include "zentyrcal/proof/import/PictureFactoryHook.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>

namespace zentyr::proof {
namespace {

// Each destination pixel's share of the source along an axis: pixel d takes source pixels
// first[d], first[d] + 1, ... with weights[offset[d]], weights[offset[d] + 1], ... up to offset[d + 1].
struct Axis {
    std::vector<int64_t> first;
    std::vector<size_t> offset;
    std::vector<double> weights;
    size_t count(size_t d) const { return offset[d + 1] - offset[d]; }
    const double* weightsOf(size_t d) const { return weights.data() + offset[d]; }
};

Axis axisOf(int64_t source, int64_t destination)
{
    Axis axis;
    axis.first.resize(static_cast<size_t>(destination));
    axis.offset.reserve(static_cast<size_t>(destination) + 1);
    axis.offset.push_back(0);
    const double factor = static_cast<double>(source) / static_cast<double>(destination);
    for (int64_t d = 0; d < destination; ++d) {
        int64_t& first = axis.first[static_cast<size_t>(d)];
        if (factor <= 1.0) {
            // Enlarging: the source pixel under the destination pixel's centre.
            first = std::min<int64_t>(source - 1, static_cast<int64_t>((static_cast<double>(d) + 0.5) * factor));
            axis.weights.push_back(1.0);
        } else {
            const double a = static_cast<double>(d) * factor, b = static_cast<double>(d + 1) * factor;
            first = static_cast<int64_t>(std::floor(a));
            const int64_t last = std::min<int64_t>(source, static_cast<int64_t>(std::ceil(b)));
            for (int64_t s = first; s < last; ++s)
                axis.weights.push_back(std::min(b, static_cast<double>(s + 1)) - std::max(a, static_cast<double>(s)));
        }
        axis.offset.push_back(axis.weights.size());
    }
    return axis;
}

uint8_t rounded(double value)
{
    const double v = std::floor(value + 0.5);  // halves away from zero; values are not negative
    return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0));
}

// A source row's sourceWidth x 3 bytes: in place, or copied into `scratch`; null when the
// row cannot be read whole.
using RowSource = std::function<const uint8_t*(int64_t row, std::vector<uint8_t>& scratch)>;

// Destination rows [first, first + count): each its own sums, so bands of rows give the bytes
// of one pass.
void scaleRows(const RowSource& row, const Axis& columns, const Axis& rows, int64_t width, int64_t first,
               int64_t count, uint8_t* out)
{
    std::vector<double> sums(static_cast<size_t>(width * 3));
    std::vector<double> areas(static_cast<size_t>(width));
    std::vector<uint8_t> scratch;
    // A source row shared by two destination rows is read twice; no more.
    for (int64_t y = first; y < first + count; ++y) {
        std::fill(sums.begin(), sums.end(), 0.0);
        std::fill(areas.begin(), areas.end(), 0.0);
        const auto yIndex = static_cast<size_t>(y);
        const double* rowWeights = rows.weightsOf(yIndex);
        for (size_t r = 0; r < rows.count(yIndex); ++r) {
            const uint8_t* source = row(rows.first[yIndex] + static_cast<int64_t>(r), scratch);
            if (!source)
                continue;
            const double wy = rowWeights[r];
            for (size_t x = 0; x < static_cast<size_t>(width); ++x) {
                const double* columnWeights = columns.weightsOf(x);
                const uint8_t* p = source + columns.first[x] * 3;
                double* sum = &sums[x * 3];
                for (size_t c = 0; c < columns.count(x); ++c, p += 3) {
                    const double w = wy * columnWeights[c];
                    sum[0] += w * p[0];
                    sum[1] += w * p[1];
                    sum[2] += w * p[2];
                    areas[x] += w;
                }
            }
        }
        uint8_t* target = out + static_cast<size_t>(y * width * 3);
        for (int64_t x = 0; x < width; ++x) {
            const double area = areas[static_cast<size_t>(x)];
            for (int k = 0; k < 3; ++k)
                target[x * 3 + k] = area > 0 ? rounded(sums[static_cast<size_t>(x * 3 + k)] / area) : 0;
        }
    }
}

// Into `out`, width x height packed rows. `concurrent`: `row` may be called from several threads
// at once, and the destination rows are made in bands on `workers` threads (0: every core).
void scaleInto(int64_t sourceWidth, int64_t sourceHeight, const RowSource& row, int64_t width, int64_t height,
               bool concurrent, unsigned workers, uint8_t* out)
{
    const Axis columns = axisOf(sourceWidth, width);
    const Axis rows = axisOf(sourceHeight, height);
    const auto band = [&](size_t first, size_t count) {
        scaleRows(row, columns, rows, width, static_cast<int64_t>(first), static_cast<int64_t>(count), out);
    };
    if (concurrent)
        colour::forEachBand(static_cast<size_t>(height), band, workers);
    else
        band(0, static_cast<size_t>(height));
}

PackedRgb scale(int64_t sourceWidth, int64_t sourceHeight, const RowSource& row, int64_t width, int64_t height,
                bool concurrent, unsigned workers)
{
    PackedRgb out;
    if (sourceWidth <= 0 || sourceHeight <= 0 || width <= 0 || height <= 0)
        return out;
    out.width = width;
    out.height = height;
    out.bytes.resize(static_cast<size_t>(width * height * 3));
    scaleInto(sourceWidth, sourceHeight, row, width, height, concurrent, workers, out.bytes.data());
    return out;
}

// Row `y` of the picture from `left` on, `length` bytes of it wanted.
const uint8_t* pictureRow(const import::LargeImage& picture, int64_t y, int64_t left, int64_t length,
                          std::vector<uint8_t>& scratch)
{
    if (const uint8_t* own = picture.rowInMemory(y))
        return own + left * 3;
    scratch = picture.rowRGB(y);
    if (scratch.size() < static_cast<size_t>((left * 3) + length))
        return nullptr;
    return scratch.data() + left * 3;
}

RowSource clipRows(const PictureClip& clip)
{
    return [&clip](int64_t y, std::vector<uint8_t>& scratch) {
        return pictureRow(*clip.picture, clip.top + y, clip.left, clip.width * 3, scratch);
    };
}

}  // namespace

PackedRgb boxScale(const import::LargeImage& source, int64_t width, int64_t height, unsigned workers)
{
    return boxScale(PictureClip{&source, 0, 0, source.width(), source.height()}, width, height, workers);
}

PackedRgb boxScale(const PackedRgb& source, int64_t width, int64_t height, unsigned workers)
{
    const auto row = [&source](int64_t y, std::vector<uint8_t>&) {
        return source.bytes.data() + static_cast<size_t>(y * source.width * 3);
    };
    if (source.bytes.size() != static_cast<size_t>(source.width * source.height * 3))
        return {};
    return scale(source.width, source.height, row, width, height, true, workers);
}

import::Picture boxScaledPicture(const import::LargeImage& source, int64_t width, int64_t height,
                                 const import::ImportLimits& limits)
{
    if (width <= 0 || height <= 0)
        return {};
    // The limits decide whether it may be made; the program's picture factory makes it.
    if (!import::LargeImage::CanAllocateImage(width, height, import::kImageFormatRGB, limits))
        return {};
    import::Picture picture = import::newPicture(width, height, import::kImageFormatRGB);
    if (!picture || !boxScaleOnto(PictureClip{&source, 0, 0, source.width(), source.height()}, *picture))
        return {};
    return picture;
}

std::optional<PictureClip> clipOf(const import::LargeImage& picture, int64_t left, int64_t top, int64_t width,
                                  int64_t height)
{
    if (width <= 0 || height <= 0 || left < 0 || top < 0 || left > picture.width() - width ||
        top > picture.height() - height || picture.isClosed())
        return std::nullopt;
    return PictureClip{&picture, left, top, width, height};
}

PackedRgb boxScale(const PictureClip& source, int64_t width, int64_t height, unsigned workers)
{
    if (!source.picture)
        return {};
    return scale(source.width, source.height, clipRows(source), width, height, source.picture->readsConcurrently(),
                 workers);
}

bool boxScaleOnto(const PictureClip& source, import::LargeImage& target, unsigned workers)
{
    const int64_t width = target.width(), height = target.height();
    if (!source.picture || source.width <= 0 || source.height <= 0 || width <= 0 || height <= 0)
        return false;
    // A picture in memory is written where its rows lie, without a buffer between.
    if (uint8_t* pixels = target.rowInMemory(0)) {
        scaleInto(source.width, source.height, clipRows(source), width, height, source.picture->readsConcurrently(),
                  workers, pixels);
        return true;
    }
    const PackedRgb scaled = boxScale(source, width, height, workers);
    const auto stride = static_cast<size_t>(width * 3);
    if (scaled.bytes.size() != stride * static_cast<size_t>(height))
        return false;
    for (int64_t y = 0; y < height; ++y)
        if (!target.setRowInFormat(
                y, import::kImageFormatRGB,
                std::span<const uint8_t>(scaled.bytes.data() + static_cast<size_t>(y) * stride, stride)))
            return false;
    return true;
}

}  // namespace zentyr::proof
