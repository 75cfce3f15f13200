#include "zentyrtray/core/Globals.h"

#include "platform/system/SystemServices.h"

namespace zentyr::tray {

bool OnePermit::tryAcquire()
{
    if (m_taken)
        return false;
    m_taken = true;
    return true;
}

void Globals::BugSpeak(const QString& text) const
{
    // Queued, not waited for; without a speech service nothing is heard and the utility goes on.
    if (DEBUG_ && m_speech)
        (void)m_speech->speak(text);
}

bool Globals::IsZentyrC() const
{
    for (const char* name : {"ZentyrCKestel", "ZentyrCBrann", "ZentyrCal"})
        if (gMainAppName == QLatin1String(name))
            return true;
    return false;
}

QString Globals::LineFeed(int64_t count) { return count <= 0 ? QString() : QString(qsizetype(count), QChar('\n')); }

}  // namespace zentyr::tray
