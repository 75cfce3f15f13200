/*
 * Decides from a profile's name and the average room light whether a display should change to
 * another member of its set. IsRLSProfileName splits the name into base and suffix, zoneOf turns
 * the level into a zone, and a new name is offered only when zone and suffix differ. The name is
 * only built here; whether such a profile exists is not looked up.
 */
#include "zentyrtray/core/RoomLightSwitching.h"

#include "zentyrtray/core/UtilityApp.h"

namespace zentyr::tray {
namespace {

enum class Zone { Low, Medium, High };

Zone zoneOf(int64_t level)
{
    const auto l = float(level);
    // Limits are inclusive, so a level equal to one belongs to the darker zone. Reaching either
    // low limit is enough, which makes the greater of the two decide.
    if (UtilityApp::AmbientVeryLowLevel() >= l || UtilityApp::AmbientModeratelyLowLevel() >= l)
        return Zone::Low;
    if (UtilityApp::AmbientMediumLevel() >= l)
        return Zone::Medium;
    return Zone::High;
}

const QString kLow = QStringLiteral("_low");
const QString kMed = QStringLiteral("_med");
const QString kHigh = QStringLiteral("_high");

}  // namespace

bool IsRLSProfileName(const QString& name, bool& isLow, bool& isMed, bool& isHigh, QString& baseName)
{
    isLow = name.endsWith(kLow, Qt::CaseInsensitive);
    isMed = name.endsWith(kMed, Qt::CaseInsensitive);
    isHigh = name.endsWith(kHigh, Qt::CaseInsensitive);
    if (!(isLow || isMed || isHigh))
        return false;
    // At most one flag is true, and the lengths differ: 4 characters for "_low" and "_med", 5 for
    // "_high".
    const qsizetype suffix = isLow ? kLow.size() : isMed ? kMed.size() : kHigh.size();
    baseName = name.left(name.size() - suffix);
    return true;
}

bool DoEvalRoomLightSwitching(UtilityState& state, const QString& name, QString& newName)
{
    newName.clear();
    bool isLow = false, isMed = false, isHigh = false;
    QString baseName;
    if (!IsRLSProfileName(name, isLow, isMed, isHigh, baseName))
        return false;
    state.fIsInRLSSet = true;
    // -1 stands for no known average, on which no switch is based.
    if (state.fCurrentAmbientAverageVal == -1)
        return false;
    const Zone zone = zoneOf(state.fCurrentAmbientAverageVal);
    // Example: "Desk_HIGH" carries High; in the Medium zone the new name is "Desk_med", in the
    // High zone the display stays.
    const Zone carried = isHigh ? Zone::High : isMed ? Zone::Medium : Zone::Low;
    if (zone == carried)
        return false;
    // The suffix written is always the table's lower-case one.
    newName = baseName + (zone == Zone::Low ? kLow : zone == Zone::Medium ? kMed : kHigh);
    return true;
}

}  // namespace zentyr::tray
