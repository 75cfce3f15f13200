#include "zentyrcal/proof/canvas/BoxScaler.h"

#include "zentyrcal/proof/import/PictureFactoryHook.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>

namespace zentyr::proof {
namespace {

// One destination pixel's share of the source along an axis.
struct Span {
    int64_t first = 0;
    std::vector<double> weights;  // for source pixels first, first + 1, ...
};

std::vector<Span> spansOf(int64_t source, int64_t destination)
{
    std::vector<Span> spans(static_cast<size_t>(destination));
    const double factor = static_cast<double>(source) / static_cast<double>(destination);
    for (int64_t d = 0; d < destination; ++d) {
        Span& span = spans[static_cast<size_t>(d)];
        if (factor <= 1.0) {
            // Enlarging: the source pixel under the destination pixel's centre.
            span.first = std::min<int64_t>(source - 1, static_cast<int64_t>((static_cast<double>(d) + 0.5) * factor));
            span.weights = {1.0};
            continue;
        }
        const double a = static_cast<double>(d) * factor, b = static_cast<double>(d + 1) * factor;
        span.first = static_cast<int64_t>(std::floor(a));
        const int64_t last = std::min<int64_t>(source, static_cast<int64_t>(std::ceil(b)));
        for (int64_t s = span.first; s < last; ++s)
            span.weights.push_back(std::min(b, static_cast<double>(s + 1)) - std::max(a, static_cast<double>(s)));
    }
    return spans;
}

uint8_t rounded(double value)
{
    const double v = std::floor(value + 0.5);  // halves away from zero; values are not negative
    return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0));
}

PackedRgb scale(int64_t sourceWidth, int64_t sourceHeight, const std::function<std::vector<uint8_t>(int64_t)>& row,
                int64_t width, int64_t height)
{
    PackedRgb out;
    if (sourceWidth <= 0 || sourceHeight <= 0 || width <= 0 || height <= 0)
        return out;
    out.width = width;
    out.height = height;
    out.bytes.assign(static_cast<size_t>(width * height * 3), 0);
    const std::vector<Span> columns = spansOf(sourceWidth, width);
    const std::vector<Span> rows = spansOf(sourceHeight, height);
    std::vector<double> sums(static_cast<size_t>(width * 3));
    std::vector<double> areas(static_cast<size_t>(width));
    // A source row shared by two destination rows is read twice; no more.
    for (int64_t y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), 0.0);
        std::fill(areas.begin(), areas.end(), 0.0);
        const Span& rowSpan = rows[static_cast<size_t>(y)];
        for (size_t r = 0; r < rowSpan.weights.size(); ++r) {
            const std::vector<uint8_t> source = row(rowSpan.first + static_cast<int64_t>(r));
            if (source.size() < static_cast<size_t>(sourceWidth * 3))
                continue;
            const double wy = rowSpan.weights[r];
            for (int64_t x = 0; x < width; ++x) {
                const Span& column = columns[static_cast<size_t>(x)];
                double* sum = &sums[static_cast<size_t>(x * 3)];
                for (size_t c = 0; c < column.weights.size(); ++c) {
                    const double w = wy * column.weights[c];
                    const uint8_t* p = &source[static_cast<size_t>((column.first + static_cast<int64_t>(c)) * 3)];
                    sum[0] += w * p[0];
                    sum[1] += w * p[1];
                    sum[2] += w * p[2];
                    areas[static_cast<size_t>(x)] += w;
                }
            }
        }
        uint8_t* target = &out.bytes[static_cast<size_t>(y * width * 3)];
        for (int64_t x = 0; x < width; ++x) {
            const double area = areas[static_cast<size_t>(x)];
            for (int k = 0; k < 3; ++k)
                target[x * 3 + k] = area > 0 ? rounded(sums[static_cast<size_t>(x * 3 + k)] / area) : 0;
        }
    }
    return out;
}

}  // namespace

PackedRgb boxScale(const import::LargeImage& source, int64_t width, int64_t height)
{
    return scale(
        source.width(), source.height(), [&source](int64_t y) { return source.rowRGB(y); }, width, height);
}

PackedRgb boxScale(const PackedRgb& source, int64_t width, int64_t height)
{
    const auto row = [&source](int64_t y) {
        const auto begin = source.bytes.begin() + static_cast<std::ptrdiff_t>(y * source.width * 3);
        return std::vector<uint8_t>(begin, begin + static_cast<std::ptrdiff_t>(source.width * 3));
    };
    if (source.bytes.size() != static_cast<size_t>(source.width * source.height * 3))
        return {};
    return scale(source.width, source.height, row, width, height);
}

import::Picture boxScaledPicture(const import::LargeImage& source, int64_t width, int64_t height,
                                 const import::ImportLimits& limits){if (width <= 0 || height <= 0) return {};
// The limits decide whether it may be made; the program's picture factory makes it.
if (!import::LargeImage::CanAllocateImage(width, height, import::kImageFormatRGB, limits))
    return {};
import::Picture picture = import::newPicture(width, height, import::kImageFormatRGB);
if (!picture)
    return {};
const PackedRgb scaled = boxScale(source, width, height);
if (scaled.bytes.empty())
    return {};
const size_t stride = static_cast<size_t>(width * 3);
for (int64_t y = 0; y < height; ++y)
    if (!picture->setRowInFormat(
            y, import::kImageFormatRGB,
            std::span<const uint8_t>(scaled.bytes.data() + static_cast<size_t>(y) * stride, stride)))
        return {};
return picture;
}  // namespace zentyr::proof

std::optional<PictureClip> clipOf(const import::LargeImage& picture, int64_t left, int64_t top, int64_t width,
                                  int64_t height)
{
    if (width <= 0 || height <= 0 || left < 0 || top < 0 || left > picture.width() - width ||
        top > picture.height() - height || picture.isClosed())
        return std::nullopt;
    return PictureClip{&picture, left, top, width, height};
}

PackedRgb boxScale(const PictureClip& source, int64_t width, int64_t height)
{
    if (!source.picture)
        return {};
    const auto row = [&source](int64_t y) {
        const std::vector<uint8_t> whole = source.picture->rowRGB(source.top + y);
        if (whole.size() < static_cast<size_t>((source.left + source.width) * 3))
            return std::vector<uint8_t>();
        const auto begin = whole.begin() + static_cast<std::ptrdiff_t>(source.left * 3);
        return std::vector<uint8_t>(begin, begin + static_cast<std::ptrdiff_t>(source.width * 3));
    };
    return scale(source.width, source.height, row, width, height);
}

}  // namespace zentyr::proof
