/*
 * Searches the built controls by name and index, and reads a control's index back from its
 * property.
 */
#include "common/ui/builder/ControlTable.h"

#include <QVariant>

namespace zentyr::ui::builder {

QObject* ControlTable::object(QStringView name, int index) const
{
    // Should two entries share name and index, the one added first is found.
    for (const Entry& entry : m_entries)
        if (entry.index == index && entry.name == name)
            return entry.object;
    return nullptr;
}

QList<QObject*> ControlTable::all(QStringView name) const
{
    QList<QObject*> found;
    for (const Entry& entry : m_entries)
        if (entry.name == name)
            found << entry.object;
    return found;
}

int controlIndex(const QObject* control)
{
    bool ok = false;
    const int index = control ? control->property("controlIndex").toInt(&ok) : -1;
    // A missing property fails the conversion and so counts as a single control.
    return ok ? index : -1;
}

QString helpName(const QObject* control)
{
    if (!control)
        return {};
    const int index = controlIndex(control);
    // Member 2 of "Selected" gives "Selected2", a single control just "Selected".
    return index < 0 ? control->objectName() : control->objectName() + QString::number(index);
}

}  // namespace zentyr::ui::builder
