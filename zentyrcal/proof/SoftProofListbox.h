#pragma once
// The device preview's image list (kind "SoftProofListbox"): a list box of rows with a heading,
// one row selected at most, none required. Its columns cannot be resized and its rows cannot be
// dragged, reordered or expanded; it shows no drop indicator and keeps its vertical scroll bar.
// It passes on to its owner the events the owner binds: the cells' background painting, the
// change of the selected row and the pointer's moves over the rows (Qt delivers those to the
// viewport; here they reach the list's own watchers in the list's coordinates). A drop of the
// kinds its window registered goes whole to the window's DoDragAndDrop.
#include <QPointer>
#include <QTreeWidget>

#include <functional>

class QMimeData;
class QPainter;

namespace zentyr::ui::builder {
class KindRegistry;
}

namespace zentyr::proof {

class SoftProofDialog;

class SoftProofListbox : public QTreeWidget {
    Q_OBJECT
    Q_PROPERTY(int columnCount READ columnCount WRITE setColumns)
    Q_PROPERTY(bool headingVisible READ headingVisible WRITE setHeadingVisible)
    Q_PROPERTY(int defaultRowHeight READ defaultRowHeight WRITE setDefaultRowHeight)
    Q_PROPERTY(bool horizontalScrollBar READ horizontalScrollBar WRITE setHorizontalScrollBar)
public:
    // The owner's CellBackgroundPaint: fills the cell's background (the painter clipped to the
    // cell, its origin at the cell's top left) before the row is drawn over it.
    using CellBackgroundPaint = std::function<bool(QPainter& g, int row, int column)>;

    explicit SoftProofListbox(QWidget* parent = nullptr);

    void setCellBackgroundPaint(CellBackgroundPaint paint) { m_cellBackground = std::move(paint); }
    const CellBackgroundPaint& cellBackgroundPaint() const { return m_cellBackground; }

    void setColumns(int count) { setColumnCount(count); }
    bool headingVisible() const;
    void setHeadingVisible(bool visible);
    int defaultRowHeight() const { return m_rowHeight; }
    void setDefaultRowHeight(int height);
    bool horizontalScrollBar() const;
    void setHorizontalScrollBar(bool shown);

    // Binds the list to its window (the one before let go).
    void HookInto(SoftProofDialog* owner);
    // The ";"-list of file type names a drop is taken for; empty takes none.
    void AcceptFileDrop(const QString& typeNames);
    const QString& acceptedDropKinds() const { return m_dropKinds; }
    void Event_DropObject(const QMimeData& item);

    QPointer<SoftProofDialog> fOwner;

    // The framework's list operations.
    int ListCount() const { return topLevelItemCount(); }
    void AddRow(const QString& text);
    QString Cell(int row, int column = 0) const;
    void DeleteAllRows() { clear(); }
    // The selected row, -1 for none; setting -1 clears the selection.
    int ListIndex() const;
    void SetListIndex(int row);
    // The row under a point of the list (its own coordinates), -1 below the last row.
    int RowFromPoint(int x, int y) const;

signals:
    void Change();
    void MouseMove(int x, int y);

protected:
    bool viewportEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    CellBackgroundPaint m_cellBackground;
    int m_rowHeight = 0;
    QString m_dropKinds;
};

// Adds "SoftProofListbox".
void registerSoftProofListboxKind(ui::builder::KindRegistry& kinds);

}  // namespace zentyr::proof
