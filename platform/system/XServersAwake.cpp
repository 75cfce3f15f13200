/*
 * Counts holders under one mutex and keeps a ScreenSaverHold for each display that connected. The
 * first hold() fills that list, and the release() that brings the count to zero empties it. Both
 * then hand followCount() to the timer's thread, and each timeout runs beat() over the list.
 */
#include "platform/system/XServersAwake_p.h"

#include "platform/display/x11/ScreenSaverHold.h"

namespace zentyr::system {

XServersAwake::XServersAwake(QStringList displays, std::chrono::milliseconds beat) : m_displays(std::move(displays))
{
    m_beat.setInterval(beat);
    QObject::connect(&m_beat, &QTimer::timeout, [this] { this->beat(); });
}

XServersAwake::~XServersAwake() = default;

bool XServersAwake::hold()
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_count == 0) {
            for (const QString& name : m_displays) {
                auto hold = std::make_unique<display::x11::ScreenSaverHold>(name);
                if (hold->connected())
                    m_holds.push_back(std::move(hold));
            }
            if (m_holds.empty())
                return false;
        }
        ++m_count;
    }
    // A timer starts only on its own thread; from another the start waits for that thread's loop.
    QMetaObject::invokeMethod(&m_beat, [this] { followCount(); });
    return true;
}

void XServersAwake::release()
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_count == 0 || --m_count > 0)
            return;
        m_holds.clear();
    }
    QMetaObject::invokeMethod(&m_beat, [this] { followCount(); });
}

void XServersAwake::beat()
{
    const std::lock_guard lock(m_mutex);
    for (const auto& hold : m_holds)
        hold->reportActivity();
}

void XServersAwake::followCount()
{
    bool held = false;
    {
        const std::lock_guard lock(m_mutex);
        held = m_count > 0;
    }
    // The count is read afresh rather than passed along, so queued calls settle on the latest
    // state. A running timer is left alone, since start() would begin its interval again.
    if (!held)
        m_beat.stop();
    else if (!m_beat.isActive())
        m_beat.start();
}

}  // namespace zentyr::system
