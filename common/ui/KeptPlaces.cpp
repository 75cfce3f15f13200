#include "common/ui/KeptPlaces.h"

#include "common/ui/ScreenFittedArea.h"

#include "common/ui/builder/FrameOnScreen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <utility>
#include <vector>

namespace zentyr::ui {
namespace {

// Tries to put a window back before it takes the window manager's place as its own: a manager
// that keeps a window off some area (a panel) moves it again each time.
constexpr int kAttempts = 3;

struct Kept {
    QPointer<QWidget> window;
    QPoint place;
    bool known = false;
    bool restoring = false;
    bool everShown = false;
    // Shown and not yet seen on the screen with its frame: then kept within the screen.
    bool fitPending = false;
    // The screens changed since the frame was last seen within its screen: the window manager's
    // own moves are kept within the screen too.
    bool followPending = false;
    // Its screen was taken away: brought onto a remaining one.
    bool stranded = false;
    int attempts = 0;
};

// The client area's place, as every placement of ours gives it.
QPoint clientAt(const QWidget& widget) { return widget.geometry().topLeft(); }

bool framedTopLevel(const QWidget* widget)
{
    if (!widget->isWindow() || !widget->windowHandle())
        return false;
    const Qt::WindowFlags flags = widget->windowFlags();
    const Qt::WindowType type = widget->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Desktop)
        return false;
    if (flags & (Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint))
        return false;
    return !(widget->windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized));
}

class PlaceKeeper : public QObject {
public:
    explicit PlaceKeeper(QGuiApplication& application) : QObject(&application)
    {
        for (QScreen* screen : QGuiApplication::screens())
            watch(*screen);
        connect(&application, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
            watch(*screen);
            screensChanged();
        });
        connect(&application, &QGuiApplication::screenRemoved, this, [this](QScreen* screen) {
            // Told while the screen is still there: its windows are known only now.
            for (Kept& kept : m_kept)
                if (kept.window && screenUnder(frameOf(*kept.window)) == screen)
                    kept.stranded = true;
            screensChanged();
        });
    }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            if (auto* widget = qobject_cast<QWidget*>(object); widget && widget->isWindow())
                onWidget(*widget, *event);
            break;
        case QEvent::Expose:
            if (auto* window = qobject_cast<QWindow*>(object); window && window->isExposed())
                if (QObject* widget = m_byWindow.value(window); widget && m_kept.contains(widget)) {
                    Kept& kept = m_kept[widget];
                    if (kept.restoring)
                        check(kept);
                    if (!kept.restoring && kept.fitPending)
                        fit(kept);
                }
            break;
        default: break;
        }
        return false;
    }

private:
    void watch(QScreen& screen)
    {
        connect(&screen, &QScreen::geometryChanged, this, &PlaceKeeper::screensChanged);
        connect(&screen, &QScreen::availableGeometryChanged, this, &PlaceKeeper::screensChanged);
    }

    // Screens come and go and change size in bursts: the windows are looked at once after each.
    void screensChanged()
    {
        if (std::exchange(m_followQueued, true))
            return;
        QMetaObject::invokeMethod(this, [this] {
            m_followQueued = false;
            std::vector<QObject*> windows;
            for (auto it = m_kept.begin(); it != m_kept.end(); ++it)
                windows.push_back(it.key());
            for (QObject* window : windows)
                if (auto it = m_kept.find(window); it != m_kept.end() && it->window && framedTopLevel(it->window)) {
                    it->followPending = true;
                    fit(*it);
                }
        }, Qt::QueuedConnection);
    }

    Kept& keptFor(QWidget& widget)
    {
        Kept& kept = m_kept[&widget];
        if (!kept.window) {
            kept.window = &widget;
            connect(&widget, &QObject::destroyed, this, [this](QObject* gone) { forget(gone); });
        }
        m_byWindow.insert(widget.windowHandle(), &widget);
        return kept;
    }

    void forget(QObject* gone)
    {
        m_kept.remove(gone);
        for (auto it = m_byWindow.begin(); it != m_byWindow.end();)
            it = it.value() == gone ? m_byWindow.erase(it) : std::next(it);
    }

    void onWidget(QWidget& widget, const QEvent& event)
    {
        if (m_applying || !framedTopLevel(&widget))
            return;
        Kept& kept = keptFor(widget);
        const bool onScreen = widget.isVisible() && widget.windowHandle()->isExposed();
        switch (event.type()) {
        case QEvent::Move:
            if (!event.spontaneous()) {
                // The program's own place (Qt's first placement of a window nobody placed is
                // the window manager's to choose).
                if (widget.testAttribute(Qt::WA_Moved)) {
                    kept.place = clientAt(widget);
                    kept.known = true;
                    kept.restoring = false;
                    if (onScreen)
                        fit(kept);
                }
            } else if (onScreen) {
                if (kept.restoring)
                    check(kept);
                else {
                    kept.place = clientAt(widget);
                    kept.known = true;
                    kept.everShown = true;
                    if (kept.fitPending || kept.followPending || scrollsToFitItsScreen(widget))
                        fit(kept);
                }
            }
            // A window manager's move while the window is off the screen is its hand-back.
            break;
        case QEvent::Resize:
            // The program's own size (a page area that follows its screen, a box grown to its
            // message) is kept within the screen too.
            if (!event.spontaneous() && onScreen && !kept.restoring)
                fit(kept);
            break;
        case QEvent::Show:
            if (!event.spontaneous())
                kept.fitPending = true;
            if (!event.spontaneous() && kept.known) {
                kept.restoring = true;
                kept.attempts = 0;
                if (clientAt(widget) != kept.place)
                    apply(kept);
            }
            break;
        case QEvent::Hide:
            if (!event.spontaneous())
                kept.restoring = false;
            break;
        default: break;
        }
    }

    // Once the window is on the screen: at its place, or moved there again.
    void check(Kept& kept)
    {
        QWidget& widget = *kept.window;
        if (!widget.isVisible() || !widget.windowHandle()->isExposed())
            return;
        const bool firstShow = !std::exchange(kept.everShown, true);
        if (clientAt(widget) == kept.place) {
            kept.restoring = false;
        } else if (firstShow && widget.frameGeometry().topLeft() == kept.place) {
            // Placed by its frame before it was ever framed (move()), as the window manager
            // honoured: the client's place is known only now.
            kept.restoring = false;
            kept.place = clientAt(widget);
        } else if (kept.attempts < kAttempts) {
            ++kept.attempts;
            apply(kept);
        } else {
            kept.restoring = false;
            kept.place = clientAt(widget);
        }
    }

    // The frame within the screen, once the window manager has framed the window; the place
    // the rule gives is the one kept from then on.
    void fit(Kept& kept)
    {
        QWidget& widget = *kept.window;
        if (!widget.isVisible() || !widget.windowHandle()->isExposed())
            return;
        kept.fitPending = false;
        m_applying = true;
        const bool moved =
            keepFrameWithinScreen(widget, kept.stranded ? OffEveryScreen::BringOntoNearest : OffEveryScreen::Leave);
        m_applying = false;
        if (moved) {
            kept.place = clientAt(widget);
            kept.known = true;
        } else if (const QScreen* screen = screenUnder(frameOf(widget));
                   screen && screen->availableGeometry().contains(frameOf(widget))) {
            kept.stranded = false;
            kept.followPending = false;
        }
    }

    void apply(Kept& kept)
    {
        m_applying = true;
        kept.window->setGeometry(QRect(kept.place, kept.window->size()));
        m_applying = false;
    }

    QHash<QObject*, Kept> m_kept;
    QHash<QWindow*, QObject*> m_byWindow;
    bool m_applying = false;
    bool m_followQueued = false;
};

}  // namespace

void keepWindowPlaces(QCoreApplication& application)
{
    constexpr char kInstalled[] = "zentyrPlaceKeeper";
    auto* gui = qobject_cast<QGuiApplication*>(&application);
    if (!gui || application.property(kInstalled).toBool())
        return;  // no windows without a GUI application
    application.setProperty(kInstalled, true);
    application.installEventFilter(new PlaceKeeper(*gui));
}

}  // namespace zentyr::ui
