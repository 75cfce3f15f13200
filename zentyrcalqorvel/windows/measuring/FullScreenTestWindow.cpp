/*
 * Places a full-screen window over the display under test and turns its closing into signals,
 * closedFromOutside() before a spontaneous close goes on and closed() after it.
 */
#include "zentyrcalqorvel/windows/measuring/FullScreenTestWindow.h"

#include "common/ui/DialogContext.h"
#include "common/ui/WindowPlacement.h"

#include <QCloseEvent>

namespace zentyr::qorvel {

FullScreenTestWindow::FullScreenTestWindow(const TestWindowServices& services) : m_services(services)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

void FullScreenTestWindow::coverDisplayUnderTest()
{
    if (m_services.context && m_services.context->placement)
        m_services.context->placement->PositionWindowOnThisDevice(this, m_services.display(), 4);
}

void FullScreenTestWindow::closeEvent(QCloseEvent* event)
{
    if (event->spontaneous())
        emit closedFromOutside();
    QWidget::closeEvent(event);
    // An ignored close event leaves the window up, so closed() is held back.
    if (event->isAccepted())
        emit closed();
}

}  // namespace zentyr::qorvel
