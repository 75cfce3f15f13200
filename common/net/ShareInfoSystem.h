#pragma once
// What the "OperatingSystem" section of a report tells of the machine, and the rule that keeps
// the user's home folder (and so the login name) out of every report text.
#include <QString>

#include <cstdint>
#include <functional>

namespace zentyr::net {

// Where the facts are read; tests point them at fixtures.
struct ReportSystem {
    QString osReleaseFile = QStringLiteral("/etc/os-release");             // VERSION_ID
    QString modelFile = QStringLiteral("/sys/class/dmi/id/product_name");  // the computer's model
    std::function<int64_t()> groupId;                                      // none: the effective group
    QString homeFolder;                                                    // empty: the user's own
};

// The name for the release (only for major 10), a blank, major.minor.patch: " 12.0.0".
QString GetOSVersion(int64_t major, int64_t minor, int64_t patch);
// The distribution's VERSION_ID split at "."; a missing or unreadable part counts 0.
void releaseNumbers(const QString& osReleaseFile, int64_t& major, int64_t& minor, int64_t& patch);
QString GetOSVersion(const ReportSystem& system);
// True for the groups 0 and 80.
bool GetAdministratorStatus(int64_t groupId);
bool GetAdministratorStatus(const ReportSystem& system);
// The model name, trimmed; empty when it cannot be read.
QString MacModel(const ReportSystem& system);
// Every path under the home folder with "~" in the home folder's place.
QString withoutHomeFolder(const QString& text, const ReportSystem& system);

}  // namespace zentyr::net
