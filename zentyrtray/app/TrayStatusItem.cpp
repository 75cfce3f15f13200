#include "zentyrtray/app/MenuStatusItem.h"

#include <QCursor>
#include <QPixmap>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>

#include <cstdio>

namespace zentyr::tray {
namespace {

// How long the item has to dock in a tray that comes up with the program.
constexpr int kTrayGraceMs = 5000;

}  // namespace

struct TrayStatusItem::Impl {
    QSystemTrayIcon icon;
    std::function<void()> click;
    std::function<void()> aboutToOpen;
    QPointer<QMenu> menu;
    QMetaObject::Connection opening;
    bool poppingUp = false;
    bool askedForTray = false;
};

TrayStatusItem::TrayStatusItem() : m_impl(std::make_unique<Impl>())
{
    // Only a single activation runs the click: a double click changes nothing.
    QObject::connect(&m_impl->icon, &QSystemTrayIcon::activated, [impl = m_impl.get()](auto reason) {
        if (reason == QSystemTrayIcon::Trigger && impl->click)
            impl->click();
    });
}

TrayStatusItem::~TrayStatusItem() = default;

void TrayStatusItem::setIcon(const QImage& picture)
{
    m_impl->icon.setIcon(QIcon(QPixmap::fromImage(picture)));
    // Shown once it has a picture; Qt shows it when a tray appears later.
    m_impl->icon.show();
    if (m_impl->askedForTray)
        return;
    m_impl->askedForTray = true;
    // A panel started with the program takes the tray a moment after it, and the item docks in it
    // only then: asked at once, a tray that is about to show the icon would be said to be missing.
    QTimer::singleShot(kTrayGraceMs, &m_impl->icon, [] {
        if (!QSystemTrayIcon::isSystemTrayAvailable())
            std::fprintf(stderr, "ZentyrTray: this desktop has no system tray; the status icon and its menu appear "
                                 "once a tray (a panel's notification area) runs.\n");
    });
}

void TrayStatusItem::setToolTip(const QString& text) { m_impl->icon.setToolTip(text); }

void TrayStatusItem::setClickHandler(std::function<void()> handler) { m_impl->click = std::move(handler); }

void TrayStatusItem::setMenu(QMenu* menu, std::function<void()> aboutToOpen)
{
    QObject::disconnect(m_impl->opening);
    m_impl->menu = menu;
    m_impl->aboutToOpen = std::move(aboutToOpen);
    m_impl->icon.setContextMenu(menu);
    if (menu)
        m_impl->opening = QObject::connect(menu, &QMenu::aboutToShow, [impl = m_impl.get()] {
            // The click has just rebuilt the menu it opens.
            if (!impl->poppingUp && impl->aboutToOpen)
                impl->aboutToOpen();
        });
}

void TrayStatusItem::popUp(QMenu& menu)
{
    m_impl->poppingUp = true;
    const QRect where = m_impl->icon.geometry();
    menu.popup(where.isValid() ? where.bottomLeft() : QCursor::pos());
    m_impl->poppingUp = false;
}

}  // namespace zentyr::tray
