#pragma once
// What the private data of a display's current profile says: whether the system's own software
// made it (version 3 or more) and from which target.
#include "common/plugins/IGamma.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace zentyr::tray {

class UtilityApp;

struct PrivateData {
    int32_t version = 0;  ///< 0 when the profile has none
    QString targetName;   ///< asked only for version 3 or more
};

// The private data of the display's current profile read through a CTintaraTarget, which is
// closed in every case once made; nothing when the path, the open or the read fails.
std::optional<PrivateData> readPrivateData(UtilityApp& app, plugins::IGamma& display);
// -1 when the profile was found not to be the system's own (version 2 or less), else 0.
int64_t IsOrvantaProfile(UtilityApp& app, plugins::IGamma& display);

}  // namespace zentyr::tray
