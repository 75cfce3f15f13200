#pragma once
// The calibration program's sections of a usage or error report: its report types, one
// "Information" per reported display (the "Monitor" section with the uncorrected readings and
// ramps, then "Calibration": target, settings, corrected readings, the corrected white ramp and
// the user's display tuning), then "Hardware". Everything is read through ReportDisplays, so
// the library's display objects, the display records and the profiles stay the program's.
// Nothing here catches: a failure (a tuning text that does not parse) ends the report.
#include "common/colour/Types.h"
#include "common/net/ShareInfoRecord.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zentyr::net::calibration {

// The readings a display object keeps.
enum class Reading {
    UncorrectedBlack,
    UncorrectedWhite,
    UncorrectedGray,
    CorrectedBlack,
    CorrectedWhite,
    CorrectedRed,
    CorrectedGreen,
    CorrectedBlue,
    TargetWhitePoint,
};
// The gray ramp a gamma is fitted to.
enum class GammaFit { Calibrated, Uncalibrated };

// The ramps by selector, as the report names them.
inline constexpr int kRampRed = 1, kRampGreen = 2, kRampBlue = 3, kRampWhite = 4, kRampCorrectedWhite = 5;
inline constexpr size_t kRampRecordBytes = 3 * sizeof(double);  // X, Y, Z in the machine's order

// What the report reads of the displays, their records, the monitor list and the profiles.
class ReportDisplays {
public:
    virtual ~ReportDisplays() = default;
    // DisplayInfo.UpdateGammaObjects on the tracker, then every display in the tracker's order.
    virtual std::vector<const store::RecordGamma*> trackerDisplays() = 0;
    virtual int64_t GetCount() = 0;                          // the tracker's displays
    virtual const store::RecordGamma* currentDisplay() = 0;  // Globals.gGamma; none
    // DisplayInfo.GetValue with an empty default ("DisplayInfo.GetValue" without a record).
    virtual QString GetValue(const store::RecordGamma& display, const QString& key) = 0;
    virtual int64_t SensorMode(const store::RecordGamma& display) = 0;  // MonitorList.SensorMode
    virtual colour::XYZColor reading(const store::RecordGamma& display, Reading which) = 0;
    virtual double GetTargetGamma(const store::RecordGamma& display) = 0;
    virtual double GetTargetWhiteLuminance(const store::RecordGamma& display) = 0;
    // The gamma of Lutorix.GammaCalibrated or GammaUncalibrated: 0 below three readings.
    virtual double fittedGamma(const store::RecordGamma& display, GammaFit ramp) = 0;
    // The ramp getters: count -1 without readings; without a buffer only count and time, with
    // one count records of kRampRecordBytes copied into it.
    virtual void GetRamp(const store::RecordGamma& display, int selector, int32_t& count, int32_t& time,
                         std::byte* buffer) = 0;
    virtual QString GetProfileSensorSN(const store::RecordGamma& display) = 0;
    virtual int64_t mGrayBalanced(const store::RecordGamma& display) = 0;
    virtual int64_t mAmbientLight(const store::RecordGamma& display) = 0;
    virtual bool ZentyrTuneActive(const store::RecordGamma& display) = 0;  // ZentyrTune.Active
    virtual QString ZentyrTuneGetXML(const store::RecordGamma& display) = 0;
};

class ShareInfoLocal : public net::ShareInfoLocal {
public:
    explicit ShareInfoLocal(ReportDisplays& displays) : m_displays(displays) {}

    void WriteType(QDomDocument& document, QDomElement& root, bool wasError) override;
    // The given display, or every display of the tracker; then "Hardware". This program's
    // callers give no analysis report.
    void CreateRecord(QDomDocument& document, QDomElement& root, const store::RecordGamma* gamma,
                      const QDomDocument* analysisReport) override;
    // Globals.gGamma: what every caller of this program reports.
    const store::RecordGamma* currentDisplay() override { return m_displays.currentDisplay(); }
    void AddInformation(QDomDocument& document, QDomNode parent, const store::RecordGamma& display);
    void AddMeasurements(QDomDocument& document, QDomNode monitor, const store::RecordGamma& display);
    void AddCalibration(QDomDocument& document, QDomNode information, const store::RecordGamma& display);
    void AddZentyrTune(QDomDocument& document, QDomNode calibration, const store::RecordGamma& display);
    void AddXXXRamp(const store::RecordGamma& display, QDomDocument& document, QDomNode parent, int selector);
    void AddHardwareMonitor(QDomDocument& document, QDomNode parent);

    // The Ramp element: prefix (its name's first letter) and level per reading.
    static void WriteRamp(QDomDocument& document, QDomNode parent, const QString& name, int64_t lastIndex,
                          const std::vector<colour::XYZColor>& readings);
    // "#0.0000" for X, Y and Z joined by ";", a point as decimal separator in every locale.
    static QString XYZ2Str(const colour::XYZColor& color);
    // "0.0" with the user's locale's decimal separator.
    static QString oneDecimal(double value);

private:
    ReportDisplays& m_displays;
};

}  // namespace zentyr::net::calibration
