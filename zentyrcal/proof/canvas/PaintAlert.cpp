/*
 * Queues an alert on a zero-delay timer and drops later ones until paintSucceeded clears the flag.
 */
#include "zentyrcal/proof/canvas/PaintAlert.h"

#include <QTimer>

namespace zentyr::proof {

void PaintAlert::post(QObject* context, const QString& message, Show show)
{
    if (m_posted || !show)
        return;
    m_posted = true;
    QTimer::singleShot(0, context, [message, show = std::move(show)] { show(message); });
}

}  // namespace zentyr::proof
