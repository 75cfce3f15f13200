#pragma once
// What a calibration run leaves on disk, read apart from the program: the installed profile
// checked with lcms2, the display records and the history with a real XML parser.
#include "tests/e2e/E2eSession.h"
#include "tests/e2e/harness/RunReport.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace zentyr::e2e {

/// The profile as lcms2 and its bytes say (gtest expectations): a display RGB profile with the
/// loaded LUT as its vcgt, the private tags, white at D50; and the root window's _ICC_PROFILE.
void expectInstalledProfile(const QString& path, const RunReport& report, const QByteArray& rootProfile);

/// Each display record file's key -> value, wherever the record file keeps them.
QMap<QString, QString> displayRecordValues(const QString& recordFolder);
/// The "Process" of every record in the history files under that folder, in file order.
QStringList historyProcesses(const QString& historyFolder);

}  // namespace zentyr::e2e
