/*
 * Lays out and draws single text boxes and tables of them in whole pixels. A style is a set of
 * optional fields stacked in layers, where a field left unset lets the layer below show through.
 * layout() has to come before draw(): it measures the texts and stores positions and sizes, and
 * draw() only paints from those and records each box in the list of drawn items. Tables grow on
 * demand when a cell, row or column beyond their edge is asked for.
 */
#include "zentyrcalqorvel/report/chartkit/ChartTable.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zentyr::qorvel::chart {

namespace {

template <class T>
void take(std::optional<T>& into, const std::optional<T>& from)
{
    // Being set is what counts, not the value: a cell set to kTransparent hides the background
    // colour of its row, while a cell with no background shows it.
    if (from)
        into = from;
}

// The kit's defaults under every box.
BoxStyle baseStyle()
{
    // Sets the fields that matter for drawing, but not font, width or height: an unset font means
    // the chart's own, and an unset size means the natural one.
    BoxStyle s;
    s.marginLeft = s.marginRight = s.marginTop = s.marginBottom = 3;
    s.fontSize = 8;
    s.fontIndex = 0;
    s.fontColour = kTextColor;
    s.alignment = 7;
    s.background = kTransparent;
    s.edge = kTransparent;
    s.raised = 0;
    return s;
}

QFont styleFont(const BoxStyle& style, const QString& chartFont)
{
    const QString name = style.font && !style.font->isEmpty() ? *style.font : chartFont;
    return chart::chartFont(name, style.fontSize.value_or(8));
}

}  // namespace

BoxStyle BoxStyle::over(const BoxStyle& o) const
{
    // The fields of `o` win over those of this style. A field added to BoxStyle needs its line
    // here, or it is lost whenever layers are combined.
    BoxStyle s = *this;
    take(s.marginLeft, o.marginLeft);
    take(s.marginRight, o.marginRight);
    take(s.marginTop, o.marginTop);
    take(s.marginBottom, o.marginBottom);
    take(s.fontSize, o.fontSize);
    take(s.font, o.font);
    take(s.fontIndex, o.fontIndex);
    take(s.fontColour, o.fontColour);
    take(s.alignment, o.alignment);
    take(s.background, o.background);
    take(s.edge, o.edge);
    take(s.raised, o.raised);
    take(s.width, o.width);
    take(s.height, o.height);
    return s;
}

void TextBox::setMargin(int left, int right, int top, int bottom)
{
    m_style.marginLeft = left;
    m_style.marginRight = right;
    m_style.marginTop = top;
    m_style.marginBottom = bottom;
}

void TextBox::setFontSize(double height, double width)
{
    (void)width;  // the same as the height: faces are drawn unstretched
    m_style.fontSize = height;
}

void TextBox::setFontStyle(const QString& font, int index)
{
    m_style.font = font;
    m_style.fontIndex = index;
}

void TextBox::setBackground(Colour colour, Colour edge, int raised)
{
    m_style.background = colour;
    m_style.edge = edge;
    m_style.raised = raised;
}

QSize boxSize(const QString& text, const BoxStyle& style, const QString& chartFont)
{
    const QFontMetricsF metrics(styleFont(style, chartFont));
    const QStringList lines = text.split(QLatin1Char('\n'));
    double width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    // An empty text still takes the height of one line, so empty cells do not collapse. For width,
    // a widest line of 40.2 pixels with margins of 3 and 3 gives 41 + 6 = 47.
    const double height = text.isEmpty() ? metrics.height() : metrics.height() * lines.size();
    return QSize(int(std::ceil(width)) + style.marginLeft.value_or(0) + style.marginRight.value_or(0),
                 int(std::ceil(height)) + style.marginTop.value_or(0) + style.marginBottom.value_or(0));
}

void drawBox(QPainter& g, const QRect& rect, const QString& text, const BoxStyle& style, const QString& chartFont,
             const QString& kind, DrawnItems& drawn)
{
    const QColor background = resolveColour(style.background.value_or(kTransparent));
    const QColor edge = resolveColour(style.edge.value_or(kTransparent));
    if (background.alpha() > 0)
        g.fillRect(rect, background);
    if (edge.alpha() > 0) {
        g.setPen(QPen(edge, 1));
        g.setBrush(Qt::NoBrush);
        // Qt draws this outline at x + width and y + height, one pixel beyond the filled area.
        // That is where the next cell of a table begins, so neighbours share one line instead of
        // showing two.
        g.drawRect(rect);
    }
    const QRect inner = rect.adjusted(style.marginLeft.value_or(0), style.marginTop.value_or(0),
                                      -style.marginRight.value_or(0), -style.marginBottom.value_or(0));
    const QColor ink = resolveColour(style.fontColour.value_or(kTextColor), Qt::black);
    if (!text.isEmpty()) {
        // The painter's font, pen and brush are not put back, so a caller must not count on them
        // after this call.
        g.setFont(styleFont(style, chartFont));
        g.setPen(ink);
        g.drawText(inner, alignmentFlags(style.alignment.value_or(7)), text);
    }
    // Recorded even when nothing visible was painted, and with the background colour, not that of
    // the text.
    drawn.push_back({kind, QRectF(rect), text, background});
}

void TextBox::layout(const QString& chartFont)
{
    const BoxStyle s = baseStyle().over(m_style);
    const QSize natural = boxSize(m_text, s, chartFont);
    // In a single box a set width or height replaces the natural one, even when the text needs
    // more. In a table it is only a lower bound.
    m_laidWidth = s.width.value_or(natural.width());
    m_laidHeight = s.height.value_or(natural.height());
}

void TextBox::draw(QPainter& g, const QString& chartFont, DrawnItems& drawn) const
{
    drawBox(g, QRect(m_x, m_y, m_laidWidth, m_laidHeight), m_text, baseStyle().over(m_style), chartFont,
            QStringLiteral("text"), drawn);
}

Table::Table(int columns, int rows) : m_columns(std::max(0, columns))
{
    // The table's own look: left-aligned cells in line-coloured edges.
    m_default.style().alignment = 4;
    m_default.style().edge = kLineColor;
    m_default.style().fontSize = 10;
    m_columnStyles.resize(size_t(m_columns));
    for (int r = 0; r < std::max(0, rows); ++r)
        m_rows.push_back(newRow());
}

Table::Row Table::newRow() const
{
    Row row;
    // Each row holds exactly m_columns cells. The loops in layout() and draw() index by that count
    // without checking the row.
    row.cells.resize(size_t(m_columns));
    return row;
}

QString Table::text(int column, int row) const
{
    if (row < 0 || row >= getRowCount() || column < 0 || column >= m_columns)
        return {};
    return m_rows[size_t(row)].cells[size_t(column)].text();
}

TextBox& Table::getCell(int column, int row)
{
    // Cells outside the table grow it, as the kit's tables do.
    while (column >= m_columns)
        appendCol();
    while (row >= getRowCount())
        appendRow();
    return m_rows[size_t(std::max(0, row))].cells[size_t(std::max(0, column))];
}

TextBox& Table::getRowStyle(int row)
{
    while (row >= getRowCount())
        appendRow();
    return m_rows[size_t(std::max(0, row))].style;
}

TextBox& Table::getColStyle(int column)
{
    while (column >= m_columns)
        appendCol();
    return m_columnStyles[size_t(std::max(0, column))];
}

TextBox& Table::appendCol()
{
    // The count, the cells of the rows and the column styles grow together; later rows take their
    // size from the new count.
    ++m_columns;
    for (Row& row : m_rows)
        row.cells.emplace_back();
    m_columnStyles.emplace_back();
    return m_columnStyles.back();
}

TextBox& Table::appendRow()
{
    m_rows.push_back(newRow());
    return m_rows.back().style;
}

TextBox& Table::insertRow(int row)
{
    // A position past the end appends the row, and a negative one puts it first.
    row = std::clamp(row, 0, getRowCount());
    // Keeps the index on the same row: with m_firstLabelRow at 1, an insertion at 0 or 1 moves it
    // to 2, and one at 2 leaves it.
    if (row <= m_firstLabelRow)
        ++m_firstLabelRow;
    // Rows behind the new one move, so references to cells or row styles taken earlier have to be
    // fetched again.
    auto it = m_rows.insert(m_rows.begin() + row, newRow());
    return it->style;
}

BoxStyle Table::cellStyle(int column, int row) const
{
    // Later layers win: kit defaults, table, column, row, then the cell itself. With alignment 6
    // on the column and 5 on the row, the cell gets 5.
    return baseStyle()
        .over(m_default.style())
        .over(m_columnStyles[size_t(column)].style())
        .over(m_rows[size_t(row)].style.style())
        .over(m_rows[size_t(row)].cells[size_t(column)].style());
}

void Table::setPos(int x, int y, int alignment)
{
    m_x = x;
    m_y = y;
    m_alignment = alignment;
}

QSize Table::measured(const QString& text, const BoxStyle& style, const QString& chartFont) const
{
    // Only what boxSize reads: a cell's colours and widths do not change its natural size.
    const QChar separator(0x1f);
    // The separator keeps neighbouring fields apart: without it margins 1 and 23 would give the
    // same key as 12 and 3. If boxSize() comes to read another style field, that field has to join
    // the key, or a size measured for a different style is returned.
    QString key = style.font.value_or(QString()) + separator + chartFont + separator;
    for (const double number : {style.fontSize.value_or(8), double(style.marginLeft.value_or(0)),
                                double(style.marginRight.value_or(0)), double(style.marginTop.value_or(0)),
                                double(style.marginBottom.value_or(0))})
        key += QString::number(number) + separator;
    key += text;
    if (const auto found = m_measured.constFind(key); found != m_measured.constEnd())
        return *found;
    const QSize size = boxSize(text, style, chartFont);
    m_measured.insert(key, size);
    return size;
}

void Table::layout(const QString& chartFont)
{
    const int rows = getRowCount();
    m_columnWidths.assign(size_t(m_columns), 0);
    m_rowHeights.assign(size_t(rows), 0);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < m_columns; ++c) {
            const BoxStyle s = cellStyle(c, r);
            const QSize natural = measured(text(c, r), s, chartFont);
            m_columnWidths[size_t(c)] = std::max(m_columnWidths[size_t(c)], natural.width());
            m_rowHeights[size_t(r)] = std::max(m_rowHeights[size_t(r)], natural.height());
        }
    }
    // A width or height set on a column or row is its least size.
    for (int c = 0; c < m_columns; ++c) {
        // The column's width replaces the table's before the comparison: with 50 on the table and
        // 30 on the column, the least width is 30. Widths set on a row or a cell are not read
        // here.
        if (const auto w = m_default.style().over(m_columnStyles[size_t(c)].style()).width)
            m_columnWidths[size_t(c)] = std::max(m_columnWidths[size_t(c)], *w);
    }
    for (int r = 0; r < rows; ++r) {
        // Likewise for heights, which come from the table and the row alone.
        if (const auto h = m_default.style().over(m_rows[size_t(r)].style.style()).height)
            m_rowHeights[size_t(r)] = std::max(m_rowHeights[size_t(r)], *h);
    }
    m_width = 0;
    for (int w : m_columnWidths)
        m_width += w;
    m_height = 0;
    for (int h : m_rowHeights)
        m_height += h;
    const QRectF place = alignedRect(QPointF(m_x, m_y), QSizeF(m_width, m_height), m_alignment);
    // Only the table's corner is rounded; cells are then placed by adding whole widths and
    // heights, so no gaps appear. A table 101 wide with alignment 8 at x = 200 starts at 149.5,
    // which rounds to 150.
    m_left = int(std::lround(place.left()));
    m_top = int(std::lround(place.top()));
    int y = m_top;
    for (int r = 0; r < rows; ++r) {
        int x = m_left;
        for (int c = 0; c < m_columns; ++c) {
            TextBox& cell = m_rows[size_t(r)].cells[size_t(c)];
            cell.m_x = x;
            cell.m_y = y;
            cell.m_laidWidth = m_columnWidths[size_t(c)];
            cell.m_laidHeight = m_rowHeights[size_t(r)];
            x += m_columnWidths[size_t(c)];
        }
        y += m_rowHeights[size_t(r)];
    }
}

int Table::getColWidth(int column) const
{
    // Gives 0 before the first layout and for a column outside the last one.
    return column >= 0 && column < int(m_columnWidths.size()) ? m_columnWidths[size_t(column)] : 0;
}

int Table::getRowHeight(int row) const
{
    return row >= 0 && row < int(m_rowHeights.size()) ? m_rowHeights[size_t(row)] : 0;
}

void Table::draw(QPainter& g, const QString& chartFont, DrawnItems& drawn) const
{
    // Rows and columns appended since the last layout have no size yet and are left out until the
    // next one.
    const int rows = std::min(getRowCount(), int(m_rowHeights.size()));
    const int columns = std::min(m_columns, int(m_columnWidths.size()));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const TextBox& cell = m_rows[size_t(r)].cells[size_t(c)];
            drawBox(g, QRect(cell.m_x, cell.m_y, cell.m_laidWidth, cell.m_laidHeight), cell.text(), cellStyle(c, r),
                    chartFont, QStringLiteral("cell"), drawn);
        }
    }
}

}  // namespace zentyr::qorvel::chart
