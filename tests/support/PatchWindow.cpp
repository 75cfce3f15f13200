/*
 * Keeps one colour and fills the whole window with it at each paint event.
 */
#include "tests/support/PatchWindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace zentyr::test {

PatchWindow::PatchWindow(QColor colour) : m_colour(colour)
{
    setWindowFlag(Qt::FramelessWindowHint);
    setGeometry(QGuiApplication::primaryScreen()->geometry());
    show();
}

void PatchWindow::paint(QColor colour)
{
    m_colour = colour;
    // repaint() runs paintEvent before it returns, where update() would only queue it.
    repaint();
    QCoreApplication::processEvents();
}

void PatchWindow::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), m_colour); }

}  // namespace zentyr::test
