#pragma once
// The user interface level, the preference "programMode": 0 simplest, 1 middle, 2 full. Both
// programs read it at every question, so a change in the preferences window counts at once.
#include "common/store/prefs/Preferences.h"

namespace zentyr::store {

inline constexpr char kProgramModeKey[] = "programMode";

// 0 without a preferences store.
inline int interfaceLevel(Preferences* prefs)
{
    return prefs ? static_cast<int>(prefs->GetValueInteger(QString::fromLatin1(kProgramModeKey))) : 0;
}
inline bool IsLargeInterface(Preferences* prefs) { return interfaceLevel(prefs) == 2; }
inline bool IsMediumInterface(Preferences* prefs) { return interfaceLevel(prefs) == 1; }

}  // namespace zentyr::store
