/*
 * Passes a control's request for help on to the wired display once its checks pass; an unset
 * helpOn or mainWindowActive counts as no, an unset asks as yes.
 */
#include "common/ui/builder/HelpRouter.h"

#include "common/ui/builder/ControlTable.h"

namespace zentyr::ui::builder {

bool HelpRouter::askHelpFor(const QObject& control, bool variant) const
{
    if (!m_wiring.showControlHelp || !m_wiring.helpOn || !m_wiring.helpOn())
        return false;
    if (!m_wiring.mainWindowActive || !m_wiring.mainWindowActive())
        return false;
    if (m_byControl.asks && !m_byControl.asks(control))
        return false;
    // A wired pageOf decides alone: when it gives null, currentPage is not tried and the request
    // ends below.
    QObject* page = m_byControl.pageOf ? m_byControl.pageOf(control)
        : m_wiring.currentPage         ? m_wiring.currentPage()
                                       : nullptr;
    if (!page)
        return false;  // no page shown: nothing to ask, never a null page
    m_wiring.showControlHelp(*page, helpName(&control) + (variant ? QStringLiteral("_Orrin") : QString()));
    return true;
}

}  // namespace zentyr::ui::builder
