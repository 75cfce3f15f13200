#pragma once
// What one end-to-end run leaves for the test and the benchmark besides its log: each run
// entry's code, the readings the simulated colorimeter counted (pre-calibration apart), the
// times, and the scoring ramp read twice through the loaded LUT (by the colorimeter on painted
// patches; without noise from the panel model and the LUT read back from the server).
// Written by the run as JSON beside its log.
#include "tests/support/GrayRampScore.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zentyr::e2e {

struct RunReport {
    QString variant;      ///< "CalibrateGBL"
    int grayBalance = 1;  ///< 0, 1, 2
    double timescale = 1;
    qint64 mainWindowMs = 0;  ///< from the process's start to the main window shown
    qint64 wallMs = 0;        ///< the whole run
    int preCalibrationReadings = 0;
    double preCalibrationDelta = -1;  ///< the best ΔE the pre-calibration window showed; -1 when none
    int calibrationReadings = 0;
    QMap<QString, qint64> results;  ///< run entry -> its code
    std::vector<test::RampXyz> sensorRamp, modelRamp;
    std::vector<double> sensorLevels;  ///< what each sensor step was painted at (the model's are the 5 % steps)
    double nativeBlack = 0;            ///< the panel's at its final brightness, cd/m²
    /// What the run was calibrated to (its black the nativeBlack above): the luminance, the
    /// gamma or the tone curve the program held, the white's chromaticity.
    test::ScoreTarget target{};
    std::vector<float> lutRed, lutGreen, lutBlue;  ///< the primary display's LUT after the calibration, 0-1
    QString profilePath;                           ///< the installed profile; empty when none was written
    QMap<QString, QString> facts;  ///< what the program holds of the display's profile (Driver::noteProfileState)
    QList<int> pages;              ///< the wizard's page number at every entry, in order
    QStringList unexpectedDialogs;
    QString failure;  ///< empty when the run went through
};

bool writeRunReport(const QString& path, const RunReport& report);
std::optional<RunReport> readRunReport(const QString& path);

}  // namespace zentyr::e2e
