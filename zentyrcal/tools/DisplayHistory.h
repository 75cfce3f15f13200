#pragma once
// The display history's writer (DisplayHistory.WriteFile): one record per applied correction
// or measurement of the current display. The history file itself comes with the history
// window; until then the program keeps the records of its run in memory (MemoryDisplayHistory).
#include "common/colour/Types.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zentyr::tools {

// The process codes of a record.
inline constexpr int64_t kHistoryCalibration = 1, kHistoryProfiling = 3, kHistoryValidation = 4;

// One record: each ramp keeps its entries 0..count, count being the ramp's last index.
struct HistoryRecord {
    using XYZ = colour::XYZColor;
    int64_t process = 0;
    XYZ black, white, red, green, blue;
    int64_t redCount = 0, grnCount = 0, bluCount = 0, whiCount = 0;
    std::vector<XYZ> redRamp, grnRamp, bluRamp, whiRamp;
};

class IDisplayHistory {
public:
    using XYZ = colour::XYZColor;
    virtual ~IDisplayHistory() = default;
    // Appends one record for the current display; a ramp passes its last index and at least
    // count + 1 entries.
    virtual void WriteFile(int64_t process, const XYZ& black, const XYZ& white, const XYZ& red, const XYZ& green,
                           const XYZ& blue, int64_t redCount, std::span<const XYZ> redRamp, int64_t grnCount,
                           std::span<const XYZ> grnRamp, int64_t bluCount, std::span<const XYZ> bluRamp,
                           int64_t whiCount, std::span<const XYZ> whiRamp) = 0;
};

// Makes the record WriteFile stands for; a count beyond the ramp is cut to what it holds.
HistoryRecord historyRecord(int64_t process, const colour::XYZColor& black, const colour::XYZColor& white,
                            const colour::XYZColor& red, const colour::XYZColor& green, const colour::XYZColor& blue,
                            int64_t redCount, std::span<const colour::XYZColor> redRamp, int64_t grnCount,
                            std::span<const colour::XYZColor> grnRamp, int64_t bluCount,
                            std::span<const colour::XYZColor> bluRamp, int64_t whiCount,
                            std::span<const colour::XYZColor> whiRamp);

// The records of this run, in memory.
class MemoryDisplayHistory : public IDisplayHistory {
public:
    void WriteFile(int64_t process, const XYZ& black, const XYZ& white, const XYZ& red, const XYZ& green,
                   const XYZ& blue, int64_t redCount, std::span<const XYZ> redRamp, int64_t grnCount,
                   std::span<const XYZ> grnRamp, int64_t bluCount, std::span<const XYZ> bluRamp, int64_t whiCount,
                   std::span<const XYZ> whiRamp) override;
    const std::vector<HistoryRecord>& records() const { return m_records; }

private:
    std::vector<HistoryRecord> m_records;
};

}  // namespace zentyr::tools
