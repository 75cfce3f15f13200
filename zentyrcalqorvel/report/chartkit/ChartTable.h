#pragma once
// Text boxes and tables of the chart kit: a box styles one text, a table or one of its rows,
// columns or cells; a table lays its cells out in whole pixels and draws them.
#include "zentyrcalqorvel/report/chartkit/ChartStyle.h"

#include <QHash>
#include <QSize>
#include <QString>

#include <deque>
#include <optional>
#include <vector>

class QPainter;

namespace zentyr::qorvel::chart {

// What a box sets; unset entries come from the level below (table, column, row, cell).
struct BoxStyle {
    std::optional<int> marginLeft, marginRight, marginTop, marginBottom;
    std::optional<double> fontSize;
    std::optional<QString> font;
    std::optional<int> fontIndex;
    std::optional<Colour> fontColour;
    std::optional<int> alignment;
    std::optional<Colour> background, edge;
    std::optional<int> raised;
    std::optional<int> width, height;

    // This style with other's set entries over it.
    BoxStyle over(const BoxStyle& other) const;
};

class TextBox {
public:
    void setText(const QString& text) { m_text = text; }
    const QString& text() const { return m_text; }
    void setMargin(int left, int right, int top, int bottom);
    void setMargin(int all) { setMargin(all, all, all, all); }
    // The kit's font sizes are pixels at 72 dpi; a width of 0 is the same as the height.
    void setFontSize(double height, double width = 0);
    void setFontStyle(const QString& font, int index = 0);
    void setFontColor(Colour colour) { m_style.fontColour = colour; }
    void setAlignment(int alignment) { m_style.alignment = alignment; }
    void setBackground(Colour colour, Colour edge = kTransparent, int raised = 0);
    void setWidth(int width) { m_style.width = width; }
    void setHeight(int height) { m_style.height = height; }
    void setZOrder(int z) { m_z = z; }
    void setPos(int x, int y) { m_x = x, m_y = y; }
    int zOrder() const { return m_z; }

    // After layout: the box's laid-out place.
    int getLeftX() const { return m_x; }
    int getTopY() const { return m_y; }
    int getWidth() const { return m_laidWidth; }
    int getHeight() const { return m_laidHeight; }

    BoxStyle& style() { return m_style; }
    const BoxStyle& style() const { return m_style; }

    // A free box (addText): sized by its style or its text, anchored at its position.
    void layout(const QString& chartFont);
    void draw(QPainter& g, const QString& chartFont, DrawnItems& drawn) const;

private:
    friend class Table;
    QString m_text;
    BoxStyle m_style;
    int m_x = 0, m_y = 0, m_z = 0;
    int m_laidWidth = 0, m_laidHeight = 0;
};

// The text's size with a style's font and margins, in whole pixels.
QSize boxSize(const QString& text, const BoxStyle& style, const QString& chartFont);
// A box's background, edge and text into rect.
void drawBox(QPainter& g, const QRect& rect, const QString& text, const BoxStyle& style, const QString& chartFont,
             const QString& kind, DrawnItems& drawn);

class Table {
public:
    Table(int columns, int rows);

    void setText(int column, int row, const QString& text) { getCell(column, row).setText(text); }
    QString text(int column, int row) const;
    TextBox& getCell(int column, int row);
    TextBox& getStyle() { return m_default; }
    TextBox& getRowStyle(int row);
    TextBox& getColStyle(int column);
    TextBox& appendCol();
    TextBox& appendRow();
    TextBox& insertRow(int row);
    int getRowCount() const { return int(m_rows.size()); }
    int getColCount() const { return m_columns; }

    void setPos(int x, int y, int alignment = 7);
    void layout(const QString& chartFont);
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    int getColWidth(int column) const;
    int getRowHeight(int row) const;
    int getLeftX() const { return m_left; }
    int getTopY() const { return m_top; }
    // The row that stands for the first label of an axis's label table.
    int firstLabelRow() const { return m_firstLabelRow; }
    void setFirstLabelRow(int row) { m_firstLabelRow = row; }

    void draw(QPainter& g, const QString& chartFont, DrawnItems& drawn) const;

private:
    struct Row {
        TextBox style;
        std::vector<TextBox> cells;
    };
    BoxStyle cellStyle(int column, int row) const;
    Row newRow() const;
    // boxSize, each text and font measured once: the report's tables are laid out again for
    // every pixel their columns widen, and measuring is most of a layout's time.
    QSize measured(const QString& text, const BoxStyle& style, const QString& chartFont) const;

    int m_columns = 0;
    TextBox m_default;
    std::deque<TextBox> m_columnStyles;
    std::deque<Row> m_rows;
    std::vector<int> m_columnWidths, m_rowHeights;
    int m_x = 0, m_y = 0, m_alignment = 7;
    int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    int m_firstLabelRow = 0;
    mutable QHash<QString, QSize> m_measured;
};

}  // namespace zentyr::qorvel::chart
