#include "zentyrcal/wizard/PointedHelp.h"

#include "zentyrcal/wizard/InteractiveHelp.h"
#include "zentyrcal/wizard/WizardPage.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QWidget>

namespace zentyr::app {
namespace {

ui::builder::AsksOwnHelp* asksHelp(QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    return widget && widget->isVisible() ? dynamic_cast<ui::builder::AsksOwnHelp*>(widget) : nullptr;
}

QRect placeOnScreen(const QWidget& widget) { return {widget.mapToGlobal(QPoint(0, 0)), widget.size()}; }

// A help area among the siblings stacked beneath `level`, the nearest first: one under the
// pointer, else one that covers at least half of `level` (a label only its right end lies on).
ui::builder::AsksOwnHelp* helpAreaBeneath(const QWidget& level, QPoint pointer)
{
    const QWidget* parent = level.parentWidget();
    if (!parent)
        return nullptr;
    const QObjectList& siblings = parent->children();
    const qsizetype at = siblings.indexOf(&level);
    const QRect own = placeOnScreen(level);
    const auto area = [](const QRect& r) { return qint64(r.width()) * r.height(); };
    ui::builder::AsksOwnHelp* covering = nullptr;
    for (qsizetype i = at - 1; i >= 0; --i) {
        ui::builder::AsksOwnHelp* help = asksHelp(siblings[i]);
        if (!help)
            continue;
        const QRect place = placeOnScreen(*static_cast<QWidget*>(siblings[i]));
        if (place.contains(pointer))
            return help;
        if (!covering && 2 * area(place & own) >= area(own))
            covering = help;
    }
    return covering;
}

}  // namespace

ui::builder::AsksOwnHelp* helpAnswering(QWidget& entered, const QWidget& page, QPoint pointer)
{
    for (QWidget* level = &entered; level && level != &page; level = level->parentWidget()) {
        if (auto* own = asksHelp(level))
            return own;
        if (auto* beneath = helpAreaBeneath(*level, pointer))
            return beneath;
    }
    return nullptr;
}

PointedHelp::PointedHelp(InteractiveHelp& help, std::function<WizardPage*()> currentPage)
    : m_help(help), m_currentPage(std::move(currentPage))
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

bool PointedHelp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Enter || !watched->isWidgetType() || asksHelp(watched))
        return false;  // a help control asks for its own
    WizardPage* page = m_currentPage ? m_currentPage() : nullptr;
    auto* entered = static_cast<QWidget*>(watched);
    // The page's own background is no control pointed at: its help came as the page did.
    if (!page || entered == page || !page->isAncestorOf(entered))
        return false;
    const QPoint pointer = static_cast<QEnterEvent*>(event)->globalPosition().toPoint();
    // The widgets around the one under the pointer hear it enter too (a closing popup or window
    // tells them all again): that one alone answers.
    if (entered->childAt(entered->mapFromGlobal(pointer)))
        return false;
    if (ui::builder::AsksOwnHelp* answering = helpAnswering(*entered, *page, pointer))
        answering->askOwnHelp();
    else
        m_help.DisplayPointedPageHelp(page);
    return false;
}

}  // namespace zentyr::app
