#pragma once
// A frameless window over the whole primary screen painting one colour: the patch a
// simulated sensor measures.
#include <QColor>
#include <QWidget>

namespace zentyr::test {

class PatchWindow : public QWidget {
public:
    explicit PatchWindow(QColor colour = Qt::black);
    // Paints the new colour at once, so the next sample sees it.
    void paint(QColor colour);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor m_colour;
};

}  // namespace zentyr::test
