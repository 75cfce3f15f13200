/*
 * Finds a window's descendants by name and array index, and passes lookup faults to the optional
 * policy, which may throw instead of letting null through.
 */
#include "common/ui/builder/ControlAccess.h"

namespace zentyr::ui::builder {

QList<QObject*> ControlLookup::children(QStringView name, int index) const
{
    QList<QObject*> found;
    for (QObject* child : m_window->findChildren<QObject*>(name.toString()))
        if (controlIndex(child) == index)
            found << child;
    return found;
}

std::nullptr_t ControlLookup::fault(ControlFault fault, QStringView name) const
{
    if (m_onFault)
        m_onFault(fault, name);
    return nullptr;
}

}  // namespace zentyr::ui::builder
