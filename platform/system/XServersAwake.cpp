#include "platform/system/XServersAwake_p.h"

#include "platform/display/x11/ScreenSaverHold.h"

namespace zentyr::system {
namespace {

constexpr int kBeatMs = 30000;

}  // namespace

XServersAwake::XServersAwake(QStringList displays) : m_displays(std::move(displays))
{
    m_beat.setInterval(kBeatMs);
    QObject::connect(&m_beat, &QTimer::timeout, [this] {
        for (const auto& hold : m_holds)
            hold->reportActivity();
    });
}

XServersAwake::~XServersAwake() = default;

bool XServersAwake::hold()
{
    if (m_count == 0) {
        for (const QString& name : m_displays) {
            auto hold = std::make_unique<display::x11::ScreenSaverHold>(name);
            if (hold->connected())
                m_holds.push_back(std::move(hold));
        }
        if (m_holds.empty())
            return false;
        m_beat.start();
    }
    ++m_count;
    return true;
}

void XServersAwake::release()
{
    if (m_count == 0 || --m_count > 0)
        return;
    m_beat.stop();
    m_holds.clear();
}

}  // namespace zentyr::system
