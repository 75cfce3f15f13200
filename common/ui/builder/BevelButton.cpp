#include "common/ui/builder/BevelButton.h"

#include <QAction>

namespace zentyr::ui::builder {
namespace {
const char* const kMenuValue = "menuValue";
}

BevelButton::BevelButton(QWidget* parent) : QToolButton(parent)
{
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* rows = new QMenu(this);
    setMenu(rows);
    setProperty(kMenuValue, -1);
    connect(rows, &QMenu::triggered, this, [this](QAction* action) {
        if (QMenu* own = menu())
            chooseRow(int(own->actions().indexOf(action)));
    });
}

void BevelButton::AddRow(const QString& text) { menu()->addAction(text); }

void BevelButton::DeleteAllRows()
{
    menu()->clear();
    setMenuValue(-1);
}

int BevelButton::RowCount() const { return menu() ? int(menu()->actions().size()) : 0; }

QString BevelButton::List(int row) const
{
    return row >= 0 && row < RowCount() ? menu()->actions().at(row)->text() : QString();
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
