#include "zentyrcal/tools/DisplayHistory.h"

#include <algorithm>

namespace zentyr::tools {
namespace {

std::vector<colour::XYZColor> firstEntries(int64_t count, std::span<const colour::XYZColor> ramp)
{
    const size_t kept = count < 0 ? 0 : std::min(ramp.size(), static_cast<size_t>(count) + 1);
    return {ramp.begin(), ramp.begin() + static_cast<std::ptrdiff_t>(kept)};
}

}  // namespace

HistoryRecord historyRecord(int64_t process, const colour::XYZColor& black, const colour::XYZColor& white,
                            const colour::XYZColor& red, const colour::XYZColor& green, const colour::XYZColor& blue,
                            int64_t redCount, std::span<const colour::XYZColor> redRamp, int64_t grnCount,
                            std::span<const colour::XYZColor> grnRamp, int64_t bluCount,
                            std::span<const colour::XYZColor> bluRamp, int64_t whiCount,
                            std::span<const colour::XYZColor> whiRamp)
{
    HistoryRecord record;
    record.process = process;
    record.black = black, record.white = white, record.red = red, record.green = green, record.blue = blue;
    record.redCount = redCount, record.grnCount = grnCount, record.bluCount = bluCount, record.whiCount = whiCount;
    record.redRamp = firstEntries(redCount, redRamp);
    record.grnRamp = firstEntries(grnCount, grnRamp);
    record.bluRamp = firstEntries(bluCount, bluRamp);
    record.whiRamp = firstEntries(whiCount, whiRamp);
    return record;
}

void MemoryDisplayHistory::WriteFile(int64_t process, const XYZ& black, const XYZ& white, const XYZ& red,
                                     const XYZ& green, const XYZ& blue, int64_t redCount, std::span<const XYZ> redRamp,
                                     int64_t grnCount, std::span<const XYZ> grnRamp, int64_t bluCount,
                                     std::span<const XYZ> bluRamp, int64_t whiCount, std::span<const XYZ> whiRamp)
{
    m_records.push_back(historyRecord(process, black, white, red, green, blue, redCount, redRamp, grnCount, grnRamp,
                                      bluCount, bluRamp, whiCount, whiRamp));
}

}  // namespace zentyr::tools
