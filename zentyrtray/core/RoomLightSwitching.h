#pragma once
// Room-light switching sets: three profiles of one folder whose names end in "_low", "_med"
// and "_high", of which a display keeps the member that suits the average room light.
#include "zentyrtray/core/UtilityState.h"

#include <QString>

namespace zentyr::tray {

// The name (without extension) ends in one of the set suffixes, letter case ignored; baseName
// becomes the name without it (left alone otherwise).
bool IsRLSProfileName(const QString& name, bool& isLow, bool& isMed, bool& isHigh, QString& baseName);
// The member the display whose profile is called name must switch to, in newName (emptied
// first); false when it stays. Any set member sets fIsInRLSSet, even without a known level.
bool DoEvalRoomLightSwitching(UtilityState& state, const QString& name, QString& newName);

}  // namespace zentyr::tray
