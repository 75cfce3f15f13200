#pragma once
// Who the tray utility is: its fixed name (never its executable's), the version record the
// build sets, and the company folder its files live under.
#include <QString>

namespace zentyr::tray {

inline constexpr char kApplicationName[] = "ZentyrTray";
inline constexpr char kCompanyName[] = "Orvanta";

// Stage codes of the version record.
enum Stage { kStageDevelopment = 0, kStageAlpha = 1, kStageBeta = 2, kStageFinal = 3 };

struct TrayVersion {
    int major = 0, minor = 0, patch = 0, build = 0, stage = kStageFinal;
    // major × 1000000 + minor × 10000 + patch × 100 + build number
    int number() const { return major * 1000000 + minor * 10000 + patch * 100 + build; }
    // The short version text: "5.4.0".
    QString shortText() const { return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch); }
};

// The record of this build.
TrayVersion buildVersion();

// Sets the application's name, version and organisation on the running QCoreApplication.
void installIdentity();

}  // namespace zentyr::tray
