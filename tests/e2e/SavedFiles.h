#pragma once
// What a calibration run leaves on disk, read apart from the program: the installed profile
// checked with lcms2, the display records and the history with a real XML parser.
#include "tests/e2e/E2eSession.h"
#include "tests/e2e/HarnessRun.h"
#include "tests/e2e/harness/RunReport.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace zentyr::e2e {

/// The profile as lcms2 and its bytes say (gtest expectations): a display RGB profile with the
/// loaded LUT as its vcgt, the private tags, white at D50; and the root window's _ICC_PROFILE.
void expectInstalledProfile(const QString& path, const RunReport& report, const QByteArray& rootProfile);

using Xyz = std::array<double, 3>;

/// The uncorrected readings a saved profile holds: QV02's R, G, B and W as printed (4
/// decimals), and of the private record TCPt the last sample of each uncorrected ramp and the
/// white as first measured (s15Fixed16). Empty maps and zeros where the tag is missing.
struct UncorrectedInProfile {
    QMap<QString, Xyz> qv02;              ///< "R", "G", "B", "W"
    std::array<Xyz, 4> lastRampSample{};  ///< red, green, blue, gray
    Xyz whiteTrue{};
};
UncorrectedInProfile uncorrectedInProfile(const QString& path);
/// "X Y Z" as the run's report writes a colour; zeros for anything else.
Xyz xyzOf(const QString& text);

/// One XML file's key -> value (a preferences file, a record), read with an XML parser.
QMap<QString, QString> xmlValues(const QString& path);
/// Each display record file's key -> value, wherever the record file keeps them.
QMap<QString, QString> displayRecordValues(const QString& recordFolder);
/// The "Process" of every record in the history files under that folder, in file order.
QStringList historyProcesses(const QString& historyFolder);

/// The largest difference between two ramps as rampText writes them, entry by entry (1 << 16
/// when either is missing or they differ in size).
int largestRampStep(const QString& a, const QString& b);

/// The run ended by itself with code 0, its report written, no failure and no unexpected dialog
/// (gtest expectations, with the log).
void expectCleanRun(const HarnessRun& run);
/// No named mutex of the suite left held (gtest expectation).
void expectMutexReleased();
/// The server's ramp on DUMMY0 against the profile's vcgt: the largest difference in 16-bit steps.
double lutFromVcgt(const E2eSession& session, const QString& profilePath);
/// The largest difference of two tables of 16-bit steps; 2^20 when their sizes differ or both are empty.
int worstStep(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b);
/// A ramp's red, green and blue steps in one table, as lcmsVcgtSteps gives a vcgt's.
std::vector<uint16_t> flat(const Ramp16& ramp);
/// The table a report's fact holds (rampText's commas).
std::vector<uint16_t> fromText(const QString& text);
/// A table of red's, green's and blue's steps as a ramp to write.
Ramp16 rampOf(const std::vector<uint16_t>& steps);

}  // namespace zentyr::e2e
