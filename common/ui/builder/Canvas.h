#pragma once
// The plain kinds without a Qt class of their own: a canvas with an optional backdrop
// picture (drawn at its own size from the top-left corner), a filled rectangle with a
// border in two colours, and a line between two points.
#include <QColor>
#include <QLine>
#include <QPixmap>
#include <QWidget>

namespace zentyr::ui::builder {

class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);
    void setBackdrop(const QPixmap& picture);
    const QPixmap& backdrop() const { return m_backdrop; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_backdrop;
};

class RectangleShape : public QWidget {
    Q_OBJECT
public:
    explicit RectangleShape(QWidget* parent = nullptr);
    void setFill(const QColor& colour)
    {
        m_fill = colour;
        update();
    }
    void setBorder(int width, const QColor& topLeft, const QColor& bottomRight);
    QColor fill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill = Qt::white;
    int m_borderWidth = 1;
    QColor m_topLeft = Qt::black, m_bottomRight = Qt::black;
};

// A straight line of a thickness and colour. The widget covers the line's bounding box
// widened by the thickness; the end points are kept in its parent's coordinates.
class LineShape : public QWidget {
    Q_OBJECT
public:
    explicit LineShape(QWidget* parent = nullptr);
    // Places the widget over the line from (x1, y1) to (x2, y2), in the parent's coordinates.
    void setEnds(QLine ends, int thickness);
    void setColour(const QColor& colour)
    {
        m_colour = colour;
        update();
    }
    // The end points in the parent's coordinates, following the widget when it moves.
    QLine ends() const { return m_ends.translated(pos()); }
    int thickness() const { return m_thickness; }
    QColor colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLine m_ends;  // in the widget's own coordinates
    int m_thickness = 1;
    QColor m_colour = Qt::black;
};

}  // namespace zentyr::ui::builder
