#pragma once
// The BevelButton kind: a tool button whose click opens its drop-down menu (the menu belongs to
// the whole button). A chosen row becomes the menu value and raises the button's Action; the
// caption is the button's own text and is not changed by a choice. No row is selected (-1)
// until one is chosen or selected by code, also after rows are added; emptying the menu clears
// the selection. A button without rows is a push button: its click raises Action.
#include <QMenu>
#include <QToolButton>

namespace zentyr::ui::builder {

class BevelButton : public QToolButton {
    Q_OBJECT
public:
    explicit BevelButton(QWidget* parent = nullptr);

    void AddRow(const QString& text);
    void DeleteAllRows();
    int RowCount() const;
    QString List(int row) const;
    int MenuValue() const;
    // Selects a row (-1 or a row outside the menu: none) without raising Action.
    void setMenuValue(int row);
    // What the user's choice of a row does: the menu value, then Action.
    void chooseRow(int row);

signals:
    // The user chose a row; the builder raises Action from it.
    void rowChosen(int row);

private:
    // The menu is the button's only while it has rows.
    void followRows();

    QMenu* m_rows;
};

}  // namespace zentyr::ui::builder
