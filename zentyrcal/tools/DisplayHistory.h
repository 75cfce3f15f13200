#pragma once
// The display history's writer (DisplayHistory.WriteFile): one record per applied correction
// or measurement of the current display, appended to that display's history file. Tests that
// only look at what a run hands over keep the records in memory (MemoryDisplayHistory).
#include "common/colour/Types.h"
#include "common/plugins/IGamma.h"
#include "common/plugins/ISensor.h"

#include <QDateTime>
#include <QString>
#include <QSysInfo>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class QXmlStreamWriter;

namespace zentyr::ui {
class DialogService;
}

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

// What a record is made of besides the run's readings. The program binds them to its globals.
struct HistorySources {
    std::function<std::unique_ptr<plugins::IGamma>()> gamma;    ///< Globals.gGamma; null for none
    std::function<std::unique_ptr<plugins::ISensor>()> sensor;  ///< Globals.gSensor; null for none
    std::function<QString(display::DisplayId)> displayName;     ///< DeviceSupport.GetMonitorNameNEW
    /// DisplayInfo.GetValue with an empty default ("DisplayInfo.GetValue" for a display without a record).
    std::function<QString(const plugins::IGamma&, const QString& key)> recordValue;
    std::function<QString()> baseFolder;  ///< the program's preferences folder; empty when it cannot be had
    std::function<QString()> computerName;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    QString cpuArchitecture = QSysInfo::currentCpuArchitecture();
    QString applicationName;               ///< blanks kept
    QString applicationVersion;            ///< the long version text
    ui::DialogService* dialogs = nullptr;  ///< tells the user of a history file kept aside
};

// Writes each record into the current display's history file. Every failure (no display or
// sensor object, a ramp shorter than its last index, a file that cannot be written) raises a
// base::RuntimeException before the file is touched or with the file as it was.
class DisplayHistory : public IDisplayHistory {
public:
    explicit DisplayHistory(HistorySources sources) : m_sources(std::move(sources)) {}

    void WriteFile(int64_t process, const XYZ& black, const XYZ& white, const XYZ& red, const XYZ& green,
                   const XYZ& blue, int64_t redCount, std::span<const XYZ> redRamp, int64_t grnCount,
                   std::span<const XYZ> grnRamp, int64_t bluCount, std::span<const XYZ> bluRamp, int64_t whiCount,
                   std::span<const XYZ> whiRamp) override;
    // The one-record document for the current display, as UTF-8 text.
    QByteArray CreateRecord(int64_t process, const XYZ& black, const XYZ& white, const XYZ& red, const XYZ& green,
                            const XYZ& blue, int64_t redCount, std::span<const XYZ> redRamp, int64_t grnCount,
                            std::span<const XYZ> grnRamp, int64_t bluCount, std::span<const XYZ> bluRamp,
                            int64_t whiCount, std::span<const XYZ> whiRamp) const;

    // The ramp element `name` inside the record the writer has open, with entries for a last
    // index of 1 or more.
    static void WriteRamp(QXmlStreamWriter& document, const QString& name, int64_t last, std::span<const XYZ> samples);
    // X;Y;Z, each as "#0.000000" with "." under every locale.
    static QString XYZ2Str(const XYZ& xyz);
    // The 8-bit patch level of sample i of a ramp whose last index is `last` (≥ 1).
    static int64_t rampLevel(int64_t last, int64_t i);

private:
    HistorySources m_sources;
};

}  // namespace zentyr::tools
