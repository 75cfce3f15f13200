/*
 * Relays the clicks of its two child buttons as the widget's own Up and Down signals, and places
 * the buttons by hand at each resize, as it has no layout.
 */
#include "common/ui/builder/UpDownArrows.h"

#include <QToolButton>

namespace zentyr::ui::builder {
namespace {

QToolButton* arrow(QWidget* parent, Qt::ArrowType type)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(type);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(false);
    return button;
}

}  // namespace

UpDownArrows::UpDownArrows(QWidget* parent)
    : QWidget(parent), m_up(arrow(this, Qt::UpArrow)), m_down(arrow(this, Qt::DownArrow))
{
    setFocusPolicy(Qt::NoFocus);
    connect(m_up, &QToolButton::clicked, this, &UpDownArrows::Up);
    connect(m_down, &QToolButton::clicked, this, &UpDownArrows::Down);
}

void UpDownArrows::resizeEvent(QResizeEvent*)
{
    // The upper half is the up arrow, the lower half the down arrow.
    const int upper = height() / 2;
    m_up->setGeometry(0, 0, width(), upper);
    // The lower arrow takes the rest, so an odd height leaves no gap: of 21 pixels, 10 go to Up
    // and 11 to Down.
    m_down->setGeometry(0, upper, width(), height() - upper);
}

}  // namespace zentyr::ui::builder
