/*
 * Looks up a level's text by index and by member pointer, so one function serves the name and both
 * comments.
 */
#include "zentyrcal/pages/RoomLightParts.h"

namespace zentyr::pages::roomlight {

QString levelText(const ui::builder::BuildContext& context, int64_t index, const char* Level::*text,
                  const char* outside)
{
    if (index < 0 || index >= kLevels)
        return QString::fromLatin1(outside);
    return context.resolve(ui::builder::key(kLevelTable[static_cast<size_t>(index)].*text));
}

}  // namespace zentyr::pages::roomlight
