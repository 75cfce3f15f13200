#include "zentyrcalqorvel/windows/measuring/PromptWindow.h"

#include "common/base/Utils.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/ZentyrIcon.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "zentyrcalqorvel/app/Globals.h"
#include "zentyrcalqorvel/app/QorvelIdentity.h"

#include <QCloseEvent>
#include <QLabel>

namespace zentyr::qorvel {

PromptWindow::PromptWindow(const TestWindowServices& services, const char* name, const char* textLabel)
    : HackWindow(*services.context), m_services(services), m_textLabel(textLabel)
{
    setObjectName(QString::fromLatin1(name));
    setAttribute(Qt::WA_DeleteOnClose);
}

ZENTYR_CONTROL_OF(PromptWindow, ui::builder::Canvas, AlertCanvas)

QLabel* PromptWindow::text() const { return controlLookup(m_controls).get<QLabel>(QString::fromLatin1(m_textLabel)); }

bool PromptWindow::Event_KeyDown(const QString& key) { return Globals::ProcessKeyDown(this, key); }

void PromptWindow::onOpen()
{
    if (ui::builder::Canvas* picture = AlertCanvas())
        picture->setBackdrop(ui::drawZentyrCIcon());  // App.GetZentyrIcon
    setWindowTitle(GetApplicationName() + QLatin1Char(' ') + base::Utils::GetApplicationVersion());
    if (m_context.placement)
        m_context.placement->PositionWindowOnThisDevice(this, m_services.display(), 2);
}

void PromptWindow::closeEvent(QCloseEvent* event)
{
    if (event->spontaneous())
        closedFromOutside();
    HackWindow::closeEvent(event);
    if (event->isAccepted()) {
        m_hasClosed = true;
        emit closed();
    }
}

}  // namespace zentyr::qorvel
