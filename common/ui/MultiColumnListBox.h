#pragma once
// The framework's list box with columns: rows of cells, an optional heading row, column widths
// written as the framework writes them ("17%,120,*"), thin grid lines, several rows selected at
// once with at least one kept, resizable columns and rows the user drags into another order.
// The builder sets its design settings as properties (ControlSpec::with).
#include <QPersistentModelIndex>
#include <QStringList>
#include <QTreeWidget>

namespace zentyr::ui {

class MultiColumnListBox : public QTreeWidget {
    Q_OBJECT
    Q_PROPERTY(int columnCount READ columnCount WRITE setColumns)
    Q_PROPERTY(QString columnWidths READ columnWidths WRITE setColumnWidths)
    Q_PROPERTY(bool headingVisible READ headingVisible WRITE setHeadingVisible)
    Q_PROPERTY(bool gridLines READ gridLines WRITE setGridLines)
    Q_PROPERTY(bool scrollBarsAlways READ scrollBarsAlways WRITE setScrollBarsAlways)
    Q_PROPERTY(bool multipleSelection READ multipleSelection WRITE setMultipleSelection)
    Q_PROPERTY(bool requiresSelection READ requiresSelection WRITE setRequiresSelection)
    Q_PROPERTY(bool columnsResizable READ columnsResizable WRITE setColumnsResizable)
    Q_PROPERTY(bool rowsDraggable READ rowsDraggable WRITE setRowsDraggable)
public:
    explicit MultiColumnListBox(QWidget* parent = nullptr);

    void setColumns(int count);
    QString columnWidths() const { return m_widths; }
    // Each width a number of pixels, a percentage of the list's width or "*" (an equal share
    // of what is left); columns past the list get the last one.
    void setColumnWidths(const QString& widths);
    bool headingVisible() const;
    void setHeadingVisible(bool visible);
    void setHeadings(const QStringList& headings);
    QStringList headings() const;
    void setColumnAlignment(Qt::Alignment alignment);
    bool gridLines() const { return m_gridLines; }
    void setGridLines(bool on);
    bool scrollBarsAlways() const;
    void setScrollBarsAlways(bool on);
    bool multipleSelection() const;
    void setMultipleSelection(bool on);
    bool requiresSelection() const { return m_requiresSelection; }
    void setRequiresSelection(bool on) { m_requiresSelection = on; }
    bool columnsResizable() const;
    void setColumnsResizable(bool on);
    bool rowsDraggable() const;
    void setRowsDraggable(bool on);

    void addRow(const QStringList& cells);
    int rowCount() const { return topLevelItemCount(); }
    // An empty text for a cell that does not exist.
    QString cell(int row, int column) const;
    void removeAllRows() { clear(); }

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyWidths();
    void keepOneSelected();

    QString m_widths;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool m_gridLines = false;
    bool m_requiresSelection = false;
    QPersistentModelIndex m_lastSelected;
};

}  // namespace zentyr::ui
