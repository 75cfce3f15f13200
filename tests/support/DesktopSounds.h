#pragma once
// The real system services for a test of sounds and speech: no bus and no X server, so only
// the sound server (PulseSession's, or none) and speech-dispatcher are reached. For tests that
// link zentyr_system.
#include "platform/system/DesktopSystemServices.h"

#include <memory>

namespace zentyr::test {

inline std::unique_ptr<system::DesktopSystemServices> desktopSounds()
{
    system::DesktopOptions options;
    options.sessionBusAddress = "unix:path=/nonexistent/bus";
    options.systemBusAddress = "unix:path=/nonexistent/bus";
    options.openUrl = [](const QUrl&) { return false; };
    options.xDisplays = QStringList();
    return std::make_unique<system::DesktopSystemServices>(std::move(options));
}

}  // namespace zentyr::test
