#pragma once
// The plain kinds without a Qt class of their own: a canvas with an optional backdrop
// picture (drawn at its own size from the top-left corner), and a filled rectangle with a
// border in two colours.
#include <QColor>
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

}  // namespace zentyr::ui::builder
