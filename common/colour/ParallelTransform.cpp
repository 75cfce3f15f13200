/*
 * Splits a picture's rows into consecutive bands and runs one lcms2 transform over them on several
 * threads, joining every thread before returning. The in-place RGB entry point checks the
 * transform's pixel formats first, packs the gray channel into a copy when the input is gray, then
 * hands the rows to the band splitter. The alarm variant takes a process-wide lock, sets lcms2's
 * global alarm codes and keeps the lock until the run ends.
 */
#include "common/colour/ParallelTransform.h"

#include <lcms2.h>

#include <algorithm>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace zentyr::colour {
namespace {

// The two trailing zeros are plane strides, which only planar formats use.
void transformBand(void* transform, const PixelRows& rows, size_t first, size_t count)
{
    cmsDoTransformLineStride(transform, rows.input + first * rows.inputRowBytes,
                             rows.output + first * rows.outputRowBytes, static_cast<cmsUInt32Number>(rows.width),
                             static_cast<cmsUInt32Number>(count), static_cast<cmsUInt32Number>(rows.inputRowBytes),
                             static_cast<cmsUInt32Number>(rows.outputRowBytes), 0, 0);
}

}  // namespace

// hardware_concurrency() may return 0 when the count is unknown; max turns that into one worker.
unsigned defaultTransformWorkers() { return std::max(1u, std::thread::hardware_concurrency()); }

void forEachBand(size_t height, const std::function<void(size_t, size_t)>& band, unsigned workers)
{
    if (height == 0)
        return;
    // Capping at height gives each band at least one row; as height is not 0 here, bands − 1 below
    // cannot wrap.
    const size_t bands = std::min<size_t>(workers ? workers : defaultTransformWorkers(), height);
    // The first `longer` bands take one extra row: 10 rows over 4 workers give 3, 3, 2 and 2 rows,
    // starting at 0, 3, 6 and 8.
    const size_t perBand = height / bands, longer = height % bands;
    std::vector<std::thread> threads;
    threads.reserve(bands - 1);
    // The calling thread takes the first band itself, after handing out the others.
    const size_t ownCount = perBand + (longer > 0 ? 1 : 0);
    size_t first = ownCount;
    for (size_t index = 1; index < bands; ++index) {
        const size_t count = perBand + (index < longer ? 1 : 0);
        try {
            threads.emplace_back(band, first, count);
        } catch (const std::system_error&) {
            band(first, count);
        }
        first += count;
    }
    band(0, ownCount);
    for (std::thread& thread : threads)
        thread.join();
}

void parallelTransform(void* transform, const PixelRows& rows, unsigned workers)
{
    if (!transform || !rows.input || !rows.output || rows.width == 0 || rows.height == 0)
        return;
    // Capturing by reference is sound because forEachBand joins its threads before this frame
    // ends.
    forEachBand(
        rows.height, [&](size_t first, size_t count) { transformBand(transform, rows, first, count); }, workers);
}

bool isRgb8Format(uint32_t format)
{
    return T_COLORSPACE(format) == PT_RGB && T_CHANNELS(format) == 3 && T_BYTES(format) == 1 && !T_EXTRA(format) &&
        !T_PLANAR(format);
}

bool isGray8Format(uint32_t format)
{
    return T_COLORSPACE(format) == PT_GRAY && T_CHANNELS(format) == 1 && T_BYTES(format) == 1 && !T_EXTRA(format);
}

bool transformRgbInPlace(void* transform, uint8_t* bits, size_t width, size_t height, size_t rowBytes, unsigned workers)
{
    if (!transform || !bits || !isRgb8Format(cmsGetTransformOutputFormat(transform)))
        return false;
    const cmsUInt32Number input = cmsGetTransformInputFormat(transform);
    if (isRgb8Format(input)) {
        parallelTransform(transform, {bits, bits, width, height, rowBytes, rowBytes}, workers);
        return true;
    }
    if (!isGray8Format(input))
        return false;
    std::vector<uint8_t> gray;
    try {
        gray.resize(width * height);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Packs the first byte of each RGB pixel, since a gray input reads adjacent bytes. The copy
    // has no row padding, so its stride is width: x = 2, y = 1 goes from bits[rowBytes + 6] to
    // gray[width + 2].
    for (size_t y = 0; y < height; ++y)
        for (size_t x = 0; x < width; ++x)
            gray[y * width + x] = bits[y * rowBytes + 3 * x];
    parallelTransform(transform, {gray.data(), bits, width, height, width, rowBytes}, workers);
    return true;
}

namespace {
std::mutex& alarmLock()
{
    static std::mutex lock;
    return lock;
}
}  // namespace

AlarmCodesHeld::AlarmCodesHeld(const AlarmCodes& codes) : m_lock(alarmLock())
{
    // lcms2 reads cmsMAXCHANNELS codes through the bare pointer, so the array must have exactly
    // that length.
    static_assert(std::tuple_size_v<AlarmCodes> == cmsMAXCHANNELS);
    cmsSetAlarmCodes(codes.data());
}

bool transformRgbInPlaceWithAlarm(void* transform, uint8_t* bits, size_t width, size_t height, size_t rowBytes,
                                  const AlarmCodes& codes, unsigned workers)
{
    // Must stay a named object: a temporary would release the lock before the transform runs.
    const AlarmCodesHeld held(codes);
    return transformRgbInPlace(transform, bits, width, height, rowBytes, workers);
}

}  // namespace zentyr::colour
