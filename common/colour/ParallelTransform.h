#pragma once
// One lcms2 transform run over a picture in row bands on worker threads while the caller
// waits. The transform is shared read-only: lcms2 copies its one-pixel cache into each call,
// so the bytes equal one cmsDoTransform over the whole picture whatever the worker count.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>

namespace zentyr::colour {

struct PixelRows {
    const uint8_t* input = nullptr;
    uint8_t* output = nullptr;  // may be input itself when both formats take the same bytes
    size_t width = 0;           // pixels a row
    size_t height = 0;          // rows
    size_t inputRowBytes = 0;   // distance from one row to the next
    size_t outputRowBytes = 0;
};

// The machine's cores (at least 1).
unsigned defaultTransformWorkers();

// Calls `band(first, count)` for consecutive row bands covering [0, height), one band a
// worker (workers 0: defaultTransformWorkers()), the first on the calling thread, and waits
// for all. Bands a worker could not be started for run on the calling thread.
void forEachBand(size_t height, const std::function<void(size_t first, size_t count)>& band, unsigned workers = 0);

// Runs `transform` (a cmsHTRANSFORM) over the rows; workers 0 means defaultTransformWorkers().
// Bands a worker could not be started for run on the calling thread.
void parallelTransform(void* transform, const PixelRows& rows, unsigned workers = 0);

// lcms2 pixel formats of one byte a channel, interleaved, nothing extra: 8-bit RGB, 8-bit gray.
bool isRgb8Format(uint32_t format);
bool isGray8Format(uint32_t format);

// Runs `transform` over an interleaved 8-bit RGB picture in place. Its output must be 8-bit
// RGB; an 8-bit RGB input reads the pixels, an 8-bit gray input their first channel (the
// picture's gray lies in every channel). False, the picture untouched, for any other format or
// when the gray copy cannot be had.
bool transformRgbInPlace(void* transform, uint8_t* bits, size_t width, size_t height, size_t rowBytes,
                         unsigned workers = 0);

// The out-of-gamut colour of a gamut-check transform, one 16-bit code a channel (lcms2's
// alarm codes).
using AlarmCodes = std::array<uint16_t, 16>;

// transformRgbInPlace for a gamut-check transform made in lcms2's global context: the global
// alarm codes are set to `codes` and held for the whole run, so runs with other codes never
// meet. (Such a transform looks its codes up on every out-of-gamut pixel; in a context of its
// own that lookup takes lcms2's context-list lock and the bands would queue on it.)
// lcms2's global alarm codes set to `codes` and held for the holder's life against other
// holders, for gamut-check transforms made in the global context.
class AlarmCodesHeld {
public:
    explicit AlarmCodesHeld(const AlarmCodes& codes);
    AlarmCodesHeld(const AlarmCodesHeld&) = delete;
    AlarmCodesHeld& operator=(const AlarmCodesHeld&) = delete;

private:
    std::lock_guard<std::mutex> m_lock;
};

bool transformRgbInPlaceWithAlarm(void* transform, uint8_t* bits, size_t width, size_t height, size_t rowBytes,
                                  const AlarmCodes& codes, unsigned workers = 0);

}  // namespace zentyr::colour
