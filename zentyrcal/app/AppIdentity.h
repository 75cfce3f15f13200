#pragma once
// Who the calibration application is: its fixed name (never its executable's), its version
// and the company folder its files live under.
#include <QString>

namespace zentyr::app {

inline constexpr char kApplicationName[] = "ZentyrCal";
inline constexpr char kCompanyName[] = "Orvanta";
inline constexpr char kTrayApplicationName[] = "ZentyrTray";

struct AppVersion {
    int major = 0, minor = 0, revision = 0, nonRelease = 0;
    // major × 1000000 + minor × 10000 + revision × 100 + non-release number
    int number() const { return major * 1000000 + minor * 10000 + revision * 100 + nonRelease; }
    QString shortText() const { return QStringLiteral("%1.%2").arg(major).arg(minor); }
};
AppVersion applicationVersion();

// Sets the application's name, version and organisation on the running QCoreApplication.
void installIdentity();

}  // namespace zentyr::app
