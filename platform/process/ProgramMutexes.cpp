/*
 * Turns the three-way answer of NamedMutex::isHeldElsewhere (held, free, error) into the plain yes
 * or no that callers poll.
 */
#include "platform/process/ProgramMutexes.h"

#include "platform/process/NamedMutex.h"

namespace zentyr::process {

bool heldElsewhere(const char* name)
{
    const base::Result<bool> held = NamedMutex::isHeldElsewhere(QString::fromLatin1(name));
    return held.ok() && held.value();
}

bool UtilityRunning() { return heldElsewhere(kUtilityBusyMutex); }

}  // namespace zentyr::process
