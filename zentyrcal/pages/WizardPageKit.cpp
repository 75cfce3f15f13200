/*
 * Holds the small helpers behind the wizard's pages: frame, colours, placement, exclusive option
 * rows, popup correction and window activation. Pages set fills and text colours through
 * null-tolerant setters, and the matching getters return plain 0xRRGGBB values that compare
 * directly with the palette constants. WindowActivation filters events of a page and of its window
 * and calls the page back; activationDue can then hold back refreshes that come too soon, with the
 * time stamp kept by the caller.
 */
#include "zentyrcal/pages/WizardPageKit.h"

#include <QColor>
#include <QEvent>
#include <QPalette>

namespace zentyr::pages {

void applyPageFrame(QWidget& page)
{
    page.setGeometry(0, 0, kPageWidth, kPageHeight);
    page.setAutoFillBackground(false);
    page.setAttribute(Qt::WA_NoSystemBackground);
    page.setFocusPolicy(Qt::NoFocus);
}

bool eventImplemented(std::initializer_list<const char*> events, QStringView name)
{
    for (const char* event : events)
        if (name == QLatin1StringView(event))
            return true;
    return false;
}

void setFill(ui::builder::RectangleShape* rectangle, uint32_t rgb)
{
    if (rectangle)
        rectangle->setFill(QColor::fromRgb(QRgb(rgb)));
}

void setTextColour(QLabel* label, uint32_t rgb)
{
    if (!label)
        return;
    // The palette is copied, changed in one role and set back, so the label's other colours
    // survive.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(QRgb(rgb)));
    label->setPalette(palette);
}

uint32_t textColourOf(const QLabel* label)
{
    return label ? label->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF : 0;
}

QRect pagePlace(const QWidget* page, const QWidget* control)
{
    return QRect(control->mapTo(page, QPoint(0, 0)), control->size());
}

void setPagePlace(const QWidget* page, QWidget* control, QRect place)
{
    // The control's parent must be the page or lie inside it, as mapTo requires. With a container
    // at 100, 50 on the page, a place at 120, 80 becomes 20, 30 in the container.
    const QPoint origin = control->parentWidget()->mapTo(page, QPoint(0, 0));
    control->setGeometry(place.translated(-origin));
}

uint32_t fillOf(const ui::builder::RectangleShape* rectangle)
{
    return rectangle ? rectangle->fill().rgb() & 0xFFFFFF : 0;
}

void OptionRows::SelectRect(int index) const
{
    if (QRadioButton* radio = m_radio(index))
        radio->setChecked(true);
    setFill(m_rectangle(index), kSelectedFill);
}

void OptionRows::UnselectRects(int index) const
{
    // Qt's own exclusion works among radio buttons of one parent, so buttons in separate
    // rectangles must be switched off one by one here.
    for (int i = 0; i < m_count; ++i) {
        if (i == index)
            continue;
        setFill(m_rectangle(i), kUnselectedFill);
        if (QRadioButton* radio = m_radio(i))
            radio->setChecked(false);
    }
}

WindowActivation::WindowActivation(QWidget& page, std::function<void()> activated)
    : QObject(&page), m_page(page), m_activated(std::move(activated))
{
    page.installEventFilter(this);
    follow();
}

void WindowActivation::follow()
{
    // A page without a parent is its own window; there is nothing to follow until a ParentChange
    // arrives. Qt sends that event to the reparented widget itself, not to its descendants, so a
    // page whose ancestor moved has to call this directly.
    QWidget* top = m_page.window();
    if (top == &m_page || top == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = top;
    top->installEventFilter(this);
}

bool WindowActivation::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_page && event->type() == QEvent::ParentChange)
        follow();
    else if (watched == m_window && event->type() == QEvent::WindowActivate && m_activated)
        m_activated();
    return QObject::eventFilter(watched, event);
}

bool activationDue(std::optional<std::chrono::microseconds>& then, std::chrono::microseconds now)
{
    // A refused call leaves the stored time alone, so frequent activations cannot postpone the
    // refresh for ever: at 0, 3 and 5 seconds the first passes, the second is refused and the
    // third passes, being 5 seconds after the first.
    if (then && now - *then < std::chrono::seconds(4))
        return false;
    then = now;
    return true;
}

bool selectUsableRow(QComboBox& list, int firstIndex)
{
    if (list.currentIndex() < 0) {
        if (firstIndex < 0)
            return false;
        list.setCurrentIndex(firstIndex);
        return false;
    }
    if (list.currentText() == u"-" && list.currentIndex() > 0) {
        list.setCurrentIndex(list.currentIndex() - 1);
        return false;
    }
    return true;
}

}  // namespace zentyr::pages
