#pragma once
// The RoundRectangle kind: a filled rectangle with rounded corners and a border of one colour.
// The defaults are the dark tool windows' group frame; a row's properties change them.
#include <QColor>
#include <QWidget>

namespace zentyr::ui::builder {

class RoundRectangleShape : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor fillColor MEMBER m_fill)
    Q_PROPERTY(QColor borderColor MEMBER m_border)
    Q_PROPERTY(int cornerWidth MEMBER m_cornerWidth)
    Q_PROPERTY(int cornerHeight MEMBER m_cornerHeight)
    Q_PROPERTY(int borderWidth MEMBER m_borderWidth)
public:
    explicit RoundRectangleShape(QWidget* parent = nullptr);

    QColor fill() const { return m_fill; }
    QColor border() const { return m_border; }
    QSize corner() const { return {m_cornerWidth, m_cornerHeight}; }
    int borderWidth() const { return m_borderWidth; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill{0x2D, 0x2D, 0x2D};
    QColor m_border{0xFF, 0xFF, 0xFF};
    int m_cornerWidth = 16, m_cornerHeight = 16;
    int m_borderWidth = 1;
};

}  // namespace zentyr::ui::builder
