/*
 * Keeps a tool button and its drop-down menu in step. The chosen row is held in a dynamic
 * property, which MenuValue checks against the current row count. A pick in the menu runs through
 * chooseRow, which stores the row before emitting rowChosen, so a receiver already reads the new
 * value.
 */
#include "common/ui/builder/BevelButton.h"

#include <QAction>

namespace zentyr::ui::builder {
namespace {
const char* const kMenuValue = "menuValue";
}

BevelButton::BevelButton(QWidget* parent) : QToolButton(parent), m_rows(new QMenu(this))
{
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    // An unset property would convert to 0, which is the first row once rows exist.
    setProperty(kMenuValue, -1);
    connect(m_rows, &QMenu::triggered, this,
            [this](QAction* action) { chooseRow(int(m_rows->actions().indexOf(action))); });
    followRows();
}

void BevelButton::followRows()
{
    // Without rows the button is a push button: a click raises its Action, no empty menu opens.
    const bool hasRows = !m_rows->actions().isEmpty();
    setMenu(hasRows ? m_rows : nullptr);
    setPopupMode(hasRows ? QToolButton::InstantPopup : QToolButton::DelayedPopup);
}

void BevelButton::AddRow(const QString& text)
{
    m_rows->addAction(text);
    followRows();
}

void BevelButton::DeleteAllRows()
{
    m_rows->clear();
    // A stale index would otherwise select a row again as soon as enough new ones are added.
    setMenuValue(-1);
    followRows();
}

int BevelButton::RowCount() const { return int(m_rows->actions().size()); }

QString BevelButton::List(int row) const
{
    return row >= 0 && row < RowCount() ? m_rows->actions().at(row)->text() : QString();
}

int BevelButton::MenuValue() const
{
    const int row = property(kMenuValue).toInt();
    return row < RowCount() ? row : -1;
}

void BevelButton::setMenuValue(int row) { setProperty(kMenuValue, row >= 0 && row < RowCount() ? row : -1); }

void BevelButton::chooseRow(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    setMenuValue(row);
    emit rowChosen(row);
}

}  // namespace zentyr::ui::builder
