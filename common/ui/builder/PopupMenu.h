#pragma once
// The PopupMenu kind: rows with a text and a tag. A row reading "-" is drawn as a separator
// that the user cannot pick, while code still reads "-" as its text and may select it. No row
// is selected (-1) until one is picked or selected by code, also after rows are added to an
// empty popup. The change event follows every change of the selection, by the user or by
// code, but not the emptying of the rows.
#include <QComboBox>
#include <QVariant>

namespace zentyr::ui::builder {

class PopupMenu : public QComboBox {
    Q_OBJECT
public:
    static constexpr const char* kSeparator = "-";

    explicit PopupMenu(QWidget* parent = nullptr);

    void AddRow(const QString& text, const QVariant& tag = {});
    void AddSeparator() { AddRow(QString::fromLatin1(kSeparator)); }
    // Empties the popup without a change event; nothing is selected afterwards.
    void DeleteAllRows();

    int ListIndex() const { return currentIndex(); }
    void setListIndex(int index) { setCurrentIndex(index); }
    int ListCount() const { return count(); }
    QString List(int row) const { return itemText(row); }
    QVariant RowTag(int row) const { return itemData(row); }
    bool isSeparator(int row) const;
};

}  // namespace zentyr::ui::builder
