#include "zentyrcalqorvel/app/RefreshTimer.h"

#include <QWidget>

namespace zentyr::qorvel {

RefreshTimer::RefreshTimer(std::function<QWidget*()> reportWindow, QObject* parent)
    : QObject(parent), m_reportWindow(std::move(reportWindow))
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);  // never early: a coarse timer may fire 5% before
    m_timer.setInterval(kPeriodMs);
    connect(&m_timer, &QTimer::timeout, this, &RefreshTimer::Event_Action);
    m_timer.start();
}

void RefreshTimer::Event_Action()
{
    if (QWidget* window = m_reportWindow ? m_reportWindow() : nullptr)
        window->repaint();  // at once, not at the next paint event
}

}  // namespace zentyr::qorvel
