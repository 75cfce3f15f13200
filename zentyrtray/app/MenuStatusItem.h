#pragma once
// The status item with its menu side: the picture and tooltip of the core's StatusItem, the
// menu a desktop's panel opens itself (a StatusNotifierItem host asks for the exported menu)
// and the menu opened under the item on a left click. TrayStatusItem is the real one over
// QSystemTrayIcon; tests use a recording one.
#include "zentyrtray/core/StatusIcon.h"

#include <QMenu>

#include <functional>

namespace zentyr::tray {

class MenuStatusItem : public StatusItem {
public:
    // The menu a panel opens by itself; aboutToOpen runs before it is shown.
    virtual void setMenu(QMenu* menu, std::function<void()> aboutToOpen) = 0;
    // Opens the menu under the item.
    virtual void popUp(QMenu& menu) = 0;
};

// Over QSystemTrayIcon: a StatusNotifierItem where a host runs on the session bus, else an X11
// tray icon. A desktop without any tray host shows nothing; the utility runs on without it.
class TrayStatusItem : public MenuStatusItem {
public:
    TrayStatusItem();
    ~TrayStatusItem() override;
    void setIcon(const QImage& picture) override;
    void setToolTip(const QString& text) override;
    void setClickHandler(std::function<void()> handler) override;
    void setMenu(QMenu* menu, std::function<void()> aboutToOpen) override;
    void popUp(QMenu& menu) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace zentyr::tray
