#include "common/ui/StaticTextEX.h"

#include "common/ui/builder/ControlTable.h"
#include "common/ui/builder/Pane.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>

namespace zentyr::ui {

StaticTextEX::StaticTextEX(QWidget* parent) : QLabel(parent)
{
    setProperty("consumedEvents", QStringList{QStringLiteral("Open")});
}

int StaticTextEX::textWidth() const
{
    // The whole text as one line in the label's font; wrapping and alignment play no part.
    QString oneLine = text();
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return static_cast<int>(QFontMetricsF(font()).horizontalAdvance(oneLine));
}

bool StaticTextEX::Event_MouseDown(int x, int)
{
    const int width = textWidth();
    if (m_linkCtl.isEmpty())
        return false;
    if (m_textOnly && x > width)
        return true;
    // The pane or window that holds the label: two panes of one window keep their own boxes.
    QWidget* holder = parentWidget() ? parentWidget() : this;
    while (!holder->isWindow() && !qobject_cast<builder::Pane*>(holder))
        holder = holder->parentWidget();
    // Read afresh: an action handler run by a change may alter the window's controls.
    QList<QPointer<QWidget>> controls;
    for (QWidget* child : holder->findChildren<QWidget*>())
        controls << child;
    for (const QPointer<QWidget>& control : controls) {
        if (!control || control->objectName().compare(m_linkCtl, Qt::CaseInsensitive) != 0)
            continue;
        if (m_linkCtlIndex >= 0 && builder::controlIndex(control) != m_linkCtlIndex)
            continue;
        if (!control->isEnabled())
            continue;
        if (auto* radio = qobject_cast<QRadioButton*>(control)) {
            if (!radio->isChecked())
                radio->setChecked(true);
        } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
            check->setChecked(!check->isChecked());
        }
    }
    return true;
}

void StaticTextEX::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton &&
        Event_MouseDown(event->position().toPoint().x(), event->position().toPoint().y())) {
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

}  // namespace zentyr::ui
